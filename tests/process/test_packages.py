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
from minefield import STATUS_1337, WINE, expected_game, find_walk, onto_a_bomb, play, seconds
from test_sound import play_slowly

PACKAGES = os.environ.get("MINEFIELD_PACKAGES", "")
VERSION = os.environ.get("MINEFIELD_VERSION", "")
ASSET_FILES = ["Assets/NO.wav", "Assets/death.wav", "Assets/victory.wav"]
README = pathlib.Path(__file__).parents[2] / "README.md"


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
    top = unpacked(os.path.join(PACKAGES, f"minefield-{VERSION}-Linux.tar.gz"), tmp_path)
    assert files_in(top) == sorted(
        ASSET_FILES + ["minefield", "minefield.6"])
    assert "EXIT STATUS" in (top / "minefield.6").read_text()
    # A refused word is heard only where the game found its Assets beside it.
    assert play_slowly("10 hello\n", top, sound_server.env(), command=[top / "minefield"]) == b""
    time.sleep(0.3)
    assert sound_server.sound_so_far() > 0


def test_linux_binary_needs_only_what_the_readme_says(tmp_path):
    top = unpacked(os.path.join(PACKAGES, f"minefield-{VERSION}-Linux.tar.gz"), tmp_path)
    binary = str(top / "minefield")
    headers = subprocess.run(["objdump", "-p", binary], capture_output=True, text=True,
                             check=True).stdout
    assert set(re.findall(r"NEEDED\s+(\S+)", headers)) <= {
        "libc.so.6", "ld-linux-x86-64.so.2", "libgcc_s.so.1", "libtinfo.so.6"}
    symbols = subprocess.run(["objdump", "-T", binary], capture_output=True, text=True,
                             check=True).stdout
    wanted = set(re.findall(r"\(([A-Z]+)_([0-9.]+)\)", symbols))
    assert {name for name, _ in wanted} <= {"GLIBC", "GCC"}, "the C++ runtime is not linked in"
    newest = max((tuple(map(int, v.split("."))) for name, v in wanted if name == "GLIBC"))
    floor = re.search(r"needs glibc (\d+)\.(\d+) or later", README.read_text())
    assert floor, "the README states no glibc floor"
    assert newest == tuple(map(int, floor.groups()))


def test_debian_package_plays_from_anywhere(tmp_path, game_folder, sound_server):
    deb = os.path.join(PACKAGES, f"minefield_{VERSION}_amd64.deb")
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

    # The launcher starts the game in its data folder, wherever the player stands.
    launcher = str(root / "usr/games/minefield")
    when, bombs, walk = find_walk(15, onto_a_bomb)
    words = ["hello"] + walk
    result = play("15 " + " ".join(words) + " bye", when, game=launcher, cwd=game_folder)
    assert result == (expected_game(bombs, words), "", STATUS_1337)
    assert play_slowly("10 hello\n", game_folder, sound_server.env(), command=[launcher]) == b""
    sound_server.wait_for_sound()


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
