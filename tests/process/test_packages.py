"""The release archives: unpacked into an empty folder, each holds what a player needs and
plays from there."""

import os
import pathlib
import re
import subprocess
import tarfile
import time
import zipfile

import web_page
from minefield import (EMULATOR, STATUS_1337, WINE, command_for, expected_game, find_walk,
                       onto_a_bomb, play, seconds)
from test_sound import play_slowly

PACKAGES = os.environ.get("MINEFIELD_PACKAGES", "")
VERSION = os.environ.get("MINEFIELD_VERSION", "")
ASSET_FILES = ["Assets/NO.wav", "Assets/death.wav", "Assets/victory.wav"]
ROOT = pathlib.Path(__file__).parents[2]
README = ROOT / "README.md"

# The Linux packages of one processor: amd64 by default, arm64 for the cross-build.
DEB_ARCH = os.environ.get("MINEFIELD_DEB_ARCH", "amd64")
LINUX_ARCHIVE = f"minefield-{VERSION}-{os.environ.get('MINEFIELD_SYSTEM_NAME', 'Linux')}.tar.gz"
OBJDUMP = os.environ.get("MINEFIELD_OBJDUMP", "objdump")
LOADER = {"amd64": "ld-linux-x86-64.so.2", "arm64": "ld-linux-aarch64.so.1"}[DEB_ARCH]
# Where the README states each binary's oldest C library.
GLIBC_FLOOR = {"amd64": r"so the binary needs glibc (\d+)\.(\d+) or later",
               "arm64": r"the arm64 binary needs glibc (\d+)\.(\d+) or later"}[DEB_ARCH]


def files_in(folder):
    """Every file under `folder`, as sorted paths relative to it."""
    return sorted(str(p.relative_to(folder)) for p in folder.rglob("*") if p.is_file())


def unpacked(archive, folder):
    assert os.path.exists(archive), f"no package at {archive}"
    if archive.endswith(".zip"):
        with zipfile.ZipFile(archive) as z:
            z.extractall(folder)
            for info in z.infolist():  # zip keeps the executable bit only as an attribute
                mode = info.external_attr >> 16
                if mode:
                    os.chmod(folder / info.filename, mode)
    else:
        with tarfile.open(archive) as t:
            t.extractall(folder)
    (top,) = folder.iterdir()
    return top


def test_linux_package_plays_with_its_sounds(tmp_path, sound_server):
    top = unpacked(os.path.join(PACKAGES, LINUX_ARCHIVE), tmp_path)
    assert files_in(top) == sorted(
        ASSET_FILES + ["minefield", "minefield.6"])
    assert "EXIT STATUS" in (top / "minefield.6").read_text()
    # A refused word is heard only where the game found its Assets beside it.
    assert play_slowly("10 hello\n", top, sound_server.env(), command=command_for(top / "minefield")) == b""
    time.sleep(0.3)
    assert sound_server.sound_so_far() > 0


def test_linux_binary_needs_only_what_the_readme_says(tmp_path):
    top = unpacked(os.path.join(PACKAGES, LINUX_ARCHIVE), tmp_path)
    binary = str(top / "minefield")
    headers = subprocess.run([OBJDUMP, "-p", binary], capture_output=True, text=True,
                             check=True).stdout
    assert set(re.findall(r"NEEDED\s+(\S+)", headers)) <= {
        "libc.so.6", LOADER, "libgcc_s.so.1", "libtinfo.so.6"}
    symbols = subprocess.run([OBJDUMP, "-T", binary], capture_output=True, text=True,
                             check=True).stdout
    wanted = set(re.findall(r"\(([A-Z]+)_([0-9.]+)\)", symbols))
    assert {name for name, _ in wanted} <= {"GLIBC", "GCC"}, "the C++ runtime is not linked in"
    newest = max((tuple(map(int, v.split("."))) for name, v in wanted if name == "GLIBC"))
    floor = re.search(GLIBC_FLOOR, " ".join(README.read_text().split()))
    assert floor, "the README states no glibc floor"
    assert newest == tuple(map(int, floor.groups()))


def test_debian_package_plays_from_anywhere(tmp_path, game_folder, sound_server):
    deb = os.path.join(PACKAGES, f"minefield_{VERSION}_{DEB_ARCH}.deb")
    root = tmp_path / "root"
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    assert files_in(root) == sorted(
        ["usr/games/minefield", "usr/lib/games/minefield/minefield",
         "usr/share/man/man6/minefield.6.gz", "usr/share/doc/minefield/copyright",
         "usr/share/doc/minefield/changelog.gz"]
        + [f"usr/share/games/minefield/{name}" for name in ASSET_FILES])
    fields = subprocess.run(["dpkg-deb", "-f", deb, "Depends", "Recommends"], capture_output=True,
                            text=True, check=True).stdout
    assert re.search(r"Depends: .*libc6", fields) and "libsdl2-mixer" in fields

    assert re.search(r"Architecture: (\S+)", fields_of(deb)).group(1) == DEB_ARCH

    # The launcher starts the game in its data folder, wherever the player stands.
    launcher = root / "usr/games/minefield"
    folder = game_folder
    if EMULATOR:
        # Without the kernel's help the launcher cannot start an arm64 program here: do what
        # it does, through the emulator, with the very launcher the amd64 package tests.
        assert launcher.read_bytes() == (ROOT / "packaging/minefield-launcher").read_bytes()
        launcher = root / "usr/lib/games/minefield/minefield"
        folder = root / "usr/share/games/minefield"
    when, bombs, walk = find_walk(15, onto_a_bomb)
    words = ["hello"] + walk
    result = play("15 " + " ".join(words) + " bye", when, game=launcher, cwd=folder)
    assert result == (expected_game(bombs, words), "", STATUS_1337)
    assert play_slowly("10 hello\n", folder, sound_server.env(),
                       command=command_for(launcher)) == b""
    sound_server.wait_for_sound()


def fields_of(deb):
    """The control fields of a Debian package."""
    return subprocess.run(["dpkg-deb", "-f", deb], capture_output=True, text=True,
                          check=True).stdout


def test_windows_package_plays_from_its_folder(tmp_path, wine, sound_server):
    top = unpacked(os.path.join(PACKAGES, f"minefield-{VERSION}-win64.zip"), tmp_path)
    assert files_in(top) == sorted(
        ASSET_FILES + ["minefield.exe"])
    when, bombs, walk = find_walk(15, onto_a_bomb, target="windows")
    words = ["hello"] + walk
    result = play("15 " + " ".join(words) + " bye", when, game=str(top / "minefield.exe"),
                  cwd=top, target="windows")
    assert result == (expected_game(bombs, words), "", STATUS_1337)
    # The cue is listened for on the real clock: a Windows game with its sound server and a
    # frozen calendar once hung under Wine.
    assert play_slowly("10 hello\n", top, sound_server.env(),
                       command=[WINE, top / "minefield.exe"]) == b""
    time.sleep(0.3)
    assert sound_server.sound_so_far() > 0, "the Windows build's refusal cue was not heard"


def test_web_package_plays_in_a_browser(tmp_path):
    top = unpacked(os.path.join(PACKAGES, f"minefield-{VERSION}-web.zip"), tmp_path)
    assert files_in(top) == sorted(
        ASSET_FILES + ["index.html", "page.js", "minefield.js", "minefield.wasm", "xterm.js",
                       "xterm.css"])
    server = web_page.Server(top)
    try:
        when, bombs, walk = find_walk(15, onto_a_bomb, target="web")
        with web_page.open_game(seconds(when) * 1000, site=server.url) as page:
            page.type("15 " + " ".join(walk) + " bye\n")
            page.wait_for("() => minefieldPage.status !== null")
            game = page.game()
    finally:
        server.stop()
    assert game["output"].replace(web_page.CLEAR, "") == expected_game(bombs, walk)
    assert (game["errors"], game["status"]) == ("", 1337)
