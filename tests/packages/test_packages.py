"""The release archives: unpacked into an empty folder, each holds what a player needs and
plays from there."""

import os
import pathlib
import re
import select
import shlex
import struct
import subprocess
import time
from xml.etree import ElementTree

import pytest

import web_page
from package_files import ASSET_FILES, PACKAGES, VERSION, files_in, png_size, unpacked
from rules import (PROMPT, STATUS_1337, STATUS_NO_INPUT, expected_game, find_walk, layout,
                   onto_a_bomb, seconds)
from runners import EMULATOR, WINE, command_for, play, play_slowly, run, started


ROOT = pathlib.Path(__file__).parents[2]

# The Linux packages of one processor: amd64 by default, arm64 or armhf for a cross-build.
DEB_ARCH = os.environ.get("MINEFIELD_DEB_ARCH", "amd64")
LINUX_ARCHIVE = f"minefield-{VERSION}-{os.environ.get('MINEFIELD_SYSTEM_NAME', 'Linux')}.tar.gz"
OBJDUMP = os.environ.get("MINEFIELD_OBJDUMP", "objdump")
LOADER = {"amd64": "ld-linux-x86-64.so.2", "arm64": "ld-linux-aarch64.so.1",
          "armhf": "ld-linux-armhf.so.3"}[DEB_ARCH]
LAUNCHER = ROOT / "packaging/minefield-launcher"
# A static game (armhf's) needs no library at all, and so no C library's floor.
STATIC = os.environ.get("MINEFIELD_STATIC") == "ON"
# The oldest C library the binary is to run on, as the build states it.
GLIBC_FLOOR = os.environ.get("MINEFIELD_GLIBC_FLOOR", "")
# The checks of the hardening a release build has: skipped, saying so, where the build turns it
# off on purpose (the sanitizers' build, which brings protections of its own).
hardened_build = pytest.mark.skipif(
    os.environ.get("MINEFIELD_HARDENED", "ON") != "ON",
    reason="this build turns hardening off on purpose (MINEFIELD_HARDENING=OFF)")


@pytest.mark.linux_package
def test_linux_package_plays_with_its_sounds(tmp_path, sound_server):
    top = unpacked(os.path.join(PACKAGES, LINUX_ARCHIVE), tmp_path)
    assert set(files_in(top)) == {*ASSET_FILES, "minefield", "minefield.6"}
    manual = (top / "minefield.6").read_text()
    assert "EXIT STATUS" in manual
    # Its version is the build's, and its date a day's, as the build filled them in.
    header = rf'\.TH MINEFIELD 6 "\d{{4}}-\d\d-\d\d" "minefield {re.escape(VERSION)}" "Games"\n'
    assert re.match(header, manual), manual.splitlines()[0]
    # A refused word is heard only where the game found its Assets beside it.
    assert play_slowly("10 hello\n", top, sound_server.env(),
                       command=command_for(top / "minefield"), until_heard=sound_server) == b""
    assert sound_server.sound_so_far() > 0


@pytest.mark.linux_package
@pytest.mark.plain_build
def test_linux_binary_needs_only_what_the_build_states(tmp_path):
    top = unpacked(os.path.join(PACKAGES, LINUX_ARCHIVE), tmp_path)
    binary = str(top / "minefield")
    headers = subprocess.run([OBJDUMP, "-p", binary], capture_output=True, text=True,
                             check=True).stdout
    if STATIC:
        # No loader, no library: the program is started by the kernel alone. Its code is
        # ARMv5TE with Thumb-1 at most, which every ARMv6 core runs; ARMv7's Thumb-2 would stop
        # a Pi 1 or Zero on its first such instruction.
        assert ("INTERP" in headers, re.findall(r"NEEDED\s+(\S+)", headers)) == (False, [])
        attributes = subprocess.run([OBJDUMP.replace("objdump", "readelf"), "-A", binary],
                                    capture_output=True, text=True, check=True).stdout
        assert re.findall(r"Tag_(CPU_arch|THUMB_ISA_use): (\S+)", attributes) \
            == [("CPU_arch", "v5TE"), ("THUMB_ISA_use", "Thumb-1")], attributes
        return
    # Terminfo and the sound stack are opened when first needed; the rest is carried inside.
    assert set(re.findall(r"NEEDED\s+(\S+)", headers)) <= {"libc.so.6", LOADER}
    symbols = subprocess.run([OBJDUMP, "-T", binary], capture_output=True, text=True,
                             check=True).stdout
    wanted = set(re.findall(r"\(([A-Z]+)_([0-9.]+)\)", symbols))
    assert {name for name, _ in wanted} <= {"GLIBC", "GCC"}, "the C++ runtime is not linked in"
    newest = max((tuple(map(int, v.split("."))) for name, v in wanted if name == "GLIBC"))
    assert GLIBC_FLOOR, "the build states no glibc floor"
    assert newest == tuple(map(int, GLIBC_FLOOR.split(".")))


ICON_SIZES = (16, 24, 32, 48, 64, 128, 192, 256, 512)
APP_ID = "org.example.minefield"
DESKTOP_FILES = (
    [f"usr/share/applications/{APP_ID}.desktop", f"usr/share/metainfo/{APP_ID}.metainfo.xml",
     "usr/share/icons/hicolor/scalable/apps/minefield.svg"]
    + [f"usr/share/icons/hicolor/{size}x{size}/apps/minefield.png" for size in ICON_SIZES])


def debian_package(tmp_path):
    """The Debian package's path and the folder it is unpacked into."""
    deb = os.path.join(PACKAGES, f"minefield_{VERSION}_{DEB_ARCH}.deb")
    root = tmp_path / "root"
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    return deb, root


@pytest.mark.linux_package
def test_debian_package_plays_from_anywhere(tmp_path, game_folder, sound_server):
    deb, root = debian_package(tmp_path)
    assert files_in(root) == sorted(
        ["usr/games/minefield", "usr/lib/games/minefield/minefield",
         "usr/share/man/man6/minefield.6.gz", "usr/share/doc/minefield/copyright",
         "usr/share/doc/minefield/changelog.gz", "usr/share/lintian/overrides/minefield"]
        + [f"usr/share/games/minefield/{name}" for name in ASSET_FILES] + DESKTOP_FILES)
    fields = subprocess.run(["dpkg-deb", "-f", deb], capture_output=True, text=True,
                            check=True).stdout
    assert re.search(r"Architecture: (\S+)", fields).group(1) == DEB_ARCH

    # The launcher starts the game in its data folder, wherever the player stands.
    launcher = root / "usr/games/minefield"
    folder = game_folder
    if EMULATOR:
        # Without the kernel's help the launcher cannot start an emulated program here: do what
        # it does, through the emulator, with the very launcher the amd64 package tests.
        assert launcher.read_bytes() == LAUNCHER.read_bytes()
        launcher = root / "usr/lib/games/minefield/minefield"
        folder = root / "usr/share/games/minefield"
    when, bombs, walk = find_walk(15, onto_a_bomb)
    words = ["hello"] + walk
    result = play("15 " + " ".join(words) + " bye", when, game=launcher, cwd=folder)
    assert result == (expected_game(bombs, words), "", STATUS_1337)
    assert play_slowly("10 hello\n", folder, sound_server.env(),
                       command=command_for(launcher), until_heard=sound_server) == b""
    sound_server.wait_for_sound()


@pytest.mark.linux_package
@pytest.mark.plain_build
def test_debian_package_depends_on_exactly_what_it_needs(tmp_path):
    """A sanitized build's package depends on the sanitizers' libraries too: not this test's."""
    deb, _ = debian_package(tmp_path)
    fields = subprocess.run(["dpkg-deb", "-f", deb], capture_output=True, text=True,
                            check=True).stdout
    depends = re.search(r"^Depends: (.*)$", fields, re.M)
    recommends = re.search(r"^Recommends: (.*)$", fields, re.M).group(1)
    if STATIC:
        # It needs nothing, and plays its cues through aplay where alsa-utils is installed.
        assert (depends, recommends) == (None, "alsa-utils")
    else:
        # Terminfo is named by hand, as nothing the game links names it; the C library from the
        # newest symbol version the game takes. Nothing else.
        assert depends.group(1) == f"libtinfo6, libc6 (>= {GLIBC_FLOOR})"
        assert "libsdl2-mixer" in recommends, recommends


@pytest.mark.linux_package
@pytest.mark.native_only
# CI, which runs as root, must run it: there a skip would pass without a package installed.
@pytest.mark.skipif(os.geteuid() != 0 and not os.environ.get("CI"),
                    reason="making a fresh Debian root needs root")
def test_debian_package_installs_with_apt_on_a_fresh_system_and_plays():
    """apt installs the package into a fresh minimal Debian root, nothing it recommends, and a
    user who is no administrator plays from it: a dependency apt cannot meet fails here, and so
    does a game that cannot start with what it depends on alone."""
    deb = os.path.join(PACKAGES, f"minefield_{VERSION}_{DEB_ARCH}.deb")
    words = ["hello", "w", "bye"]  # refused, the top edge, refused: the game ends with its input
    first = int(time.time())
    result = subprocess.run([ROOT / "scripts/check-fresh-machine", "--install", deb],
                            input="10\n" + "\n".join(words) + "\n", capture_output=True,
                            text=True, timeout=600)
    # The game's clock is this machine's: its bombs are those of a second of the run.
    games = {expected_game(layout(time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(second)), 10),
                           words)
             for second in range(first, int(time.time()) + 1)}
    assert (result.stdout in games, result.returncode) == (True, STATUS_NO_INPUT), \
        result.stdout + result.stderr[-3000:]


@pytest.mark.linux_package
def test_apt_can_install_the_debian_package_on_its_own_architecture():
    """apt resolves the package against the packages of its own architecture (arm64 and armhf
    are this machine's foreign ones), as it would install it there; a simulation installs
    nothing."""
    deb = os.path.join(PACKAGES, f"minefield_{VERSION}_{DEB_ARCH}.deb")
    result = subprocess.run(["apt-get", "install", "--simulate", "--no-install-recommends", deb],
                            capture_output=True, text=True, timeout=120,
                            env=dict(os.environ, LC_ALL="C.UTF-8"))
    installed = re.findall(r"^Inst minefield\S* \(\S+ local-deb \[(\S+)\]\)", result.stdout, re.M)
    assert (result.returncode, installed) == (0, [DEB_ARCH]), result.stdout + result.stderr


@pytest.mark.linux_package
@hardened_build
def test_debian_package_binary_is_hardened(tmp_path):
    _, root = debian_package(tmp_path)
    report = subprocess.run(["hardening-check", root / "usr/lib/games/minefield/minefield"],
                            capture_output=True, text=True).stdout
    answers = dict(re.findall(r"^ ([^:\n]+): (.*)$", report, re.M))
    # Fortify can say yes only where a call's buffer size is known at compile time; the game
    # has no such call (a lintian override in the package says so). A static program binds
    # nothing at start-up, and armel's C library cannot start one at a random address.
    protections = ("Read-only relocations",)
    if not STATIC:
        protections += ("Position Independent Executable", "Stack protected", "Immediate binding")
    assert all(answers.get(name, "").startswith("yes") for name in protections), report


@pytest.mark.linux_package
@hardened_build
@pytest.mark.skipif(not STATIC, reason="hardening-check finds the stack protector of a dynamic "
                    "game by its import")
def test_the_static_games_own_functions_check_their_stacks(tmp_path):
    """hardening-check finds a stack protector by the program's import of its check, which a
    static program has none of: read in the program as built, whose code the archive's stripped
    one is, that the game's own functions with a buffer call it."""
    top = unpacked(os.path.join(PACKAGES, LINUX_ARCHIVE), tmp_path)
    built = os.environ["MINEFIELD_GAME"]
    assert section_bytes(top / "minefield", ".text") == section_bytes(built, ".text"), \
        "the archive's program is not the one built"
    listing = subprocess.run([OBJDUMP, "-d", "-l", "-C", built],
                             capture_output=True, text=True, check=True).stdout
    checking = set()
    for block in listing.split("\n\n"):
        function = re.match(r"[0-9a-f]+ <(.+)>:\n(?:[^\n]*:\n)?(\S+?):\d+", block)
        if function and re.search(r"(^|/)src/", function[2]) and "<__stack_chk_fail>" in block:
            checking.add(function[1])
    # The cue player's arguments, its one array on the stack, at least.
    assert "sndPlaySoundA" in checking, checking


def board_reporting(machine, folder):
    """The environment of a board whose `uname -m` says `machine`."""
    bin_folder = folder / "board"
    bin_folder.mkdir()
    (bin_folder / "uname").write_text(f"#!/bin/sh\necho {machine}\n")
    (bin_folder / "uname").chmod(0o755)
    return dict(os.environ, PATH=f"{bin_folder}:{os.environ['PATH']}")


# What a board reports of its processor: a Pi 1, Zero or Zero W says armv6l, a Pi 2 armv7l,
# and a later Pi with a 64-bit kernel under a 32-bit system aarch64. None is turned away.
BOARDS = ["armv6l", "armv7l", "aarch64"]


@pytest.mark.linux_package
@pytest.mark.native_only
@pytest.mark.parametrize("machine", BOARDS)
def test_every_board_is_let_through(tmp_path, machine):
    _, root = debian_package(tmp_path)
    result = subprocess.run([root / "usr/games/minefield"], input=b"10\n",
                            capture_output=True, env=board_reporting(machine, tmp_path),
                            cwd=tmp_path, timeout=20)
    assert (result.stdout.decode().startswith(PROMPT), result.stderr, result.returncode) \
        == (True, b"", STATUS_NO_INPUT)


def installed_by_dpkg(deb, root):
    """`root` with the package installed into it by dpkg, which said so; dpkg's own database
    there, as on a system with no other package."""
    admin = root / "var/lib/dpkg"
    for folder in ("info", "updates"):
        (admin / folder).mkdir(parents=True)
    (admin / "status").touch()
    dpkg = ["dpkg", f"--root={root}", "--force-not-root", "--force-script-chrootless"]
    subprocess.run([*dpkg, "--add-architecture", DEB_ARCH], check=True)
    result = subprocess.run([*dpkg, "-i", deb], capture_output=True, text=True)
    assert result.returncode == 0, result.stdout + result.stderr
    status = subprocess.run([*dpkg, "-s", f"minefield:{DEB_ARCH}"], capture_output=True,
                            text=True).stdout
    assert "Status: install ok installed" in status, status
    return root


# The 32-bit ARM cores of every Raspberry Pi, as qemu names them, with the board `uname -m`
# then reports: the Pi 1's, Zero's and Zero W's (ARMv6), the Pi 2's (ARMv7), and an ARMv8 core
# running 32-bit code, as a Pi 3, 4, 5 or Zero 2 does under the 32-bit Raspberry Pi OS.
PI_CORES = [("arm1176", "armv6l"), ("cortex-a7", "armv7l"), ("max", "armv7l")]


@pytest.mark.linux_package
@pytest.mark.skipif(DEB_ARCH != "armhf", reason="the armhf game alone serves every 32-bit core")
@pytest.mark.parametrize("core, board", PI_CORES)
def test_the_armhf_packages_play_a_whole_game_on_every_pi(tmp_path, core, board):
    """The archive's game, unpacked, and the Debian package's, installed by dpkg into a root of
    the test's own (as an armhf system's dpkg would: nothing here runs its launcher's
    programs), from its data folder as its launcher starts it, each on the core of each
    Raspberry Pi."""
    emulator = [EMULATOR[0], "-cpu", core]
    seen_as = subprocess.run([*emulator, os.environ["MINEFIELD_MACHINE_NAME"]],
                             capture_output=True, text=True, timeout=60).stdout
    assert seen_as == f"{board}\n", core
    root = installed_by_dpkg(os.path.join(PACKAGES, f"minefield_{VERSION}_{DEB_ARCH}.deb"),
                             tmp_path / "installed")
    top = unpacked(os.path.join(PACKAGES, LINUX_ARCHIVE), tmp_path / "archive")
    when, bombs, walk = find_walk(15, onto_a_bomb)
    words = ["hello", "w"] + walk
    for game, folder in [(top / "minefield", top),
                         (root / "usr/lib/games/minefield/minefield",
                          root / "usr/share/games/minefield")]:
        _, env = started(game, when, None, "linux")
        result = run(("15 " + " ".join(words) + " bye").encode(), [*emulator, game], folder, env,
                     60)
        assert result == (expected_game(bombs, words), "", STATUS_1337), (core, game)


# What an indirect branch may land on at the start of a function: ENDBR64 on amd64 (CET); on
# arm64 a BTI, or PACIASP, which signs the return address and is a landing pad too. 32-bit ARM
# has no such instruction.
LANDING_PADS = {"amd64": {"endbr64"}, "arm64": {"bti", "paciasp"}}


def readelf_sections(program):
    """{name: (file offset, size)} of an ELF program's sections, read by readelf, which reads
    every processor's."""
    listing = subprocess.run(["readelf", "-S", "-W", program], capture_output=True, text=True,
                             check=True).stdout
    return {name: (int(offset, 16), int(size, 16)) for name, offset, size in re.findall(
        r"^\s*\[\s*\d+\]\s+(\S+)\s+\S+\s+[0-9a-f]+\s+([0-9a-f]+)\s+([0-9a-f]+)", listing, re.M)}


def section_bytes(program, name):
    offset, size = readelf_sections(program)[name]
    with open(program, "rb") as f:
        f.seek(offset)
        return f.read(size)


def debug_info_and_symbols(program):
    """What a program carries of its debug information and symbol table, by section name (an
    ELF program's, or a Windows program's with the count of its COFF symbols)."""
    data = pathlib.Path(program).read_bytes()
    if data[:4] == b"\x7fELF":
        names = list(readelf_sections(program))
    else:
        listing = subprocess.run(["objdump", "-h", program], capture_output=True, text=True,
                                 check=True).stdout
        names = re.findall(r"^\s*\d+\s+(\S+)", listing, re.M)
        header = struct.unpack_from("<I", data, 0x3C)[0]
        symbols = struct.unpack_from("<I", data, header + 16)[0]  # NumberOfSymbols
        if symbols:
            names.append(f"a symbol table of {symbols} symbols")
    return [name for name in names
            if name.startswith((".debug", ".zdebug", ".symtab", "a symbol table"))]


@pytest.mark.linux_package
def test_linux_packages_ship_their_program_stripped(tmp_path):
    """As Debian ships a program: its debug information and symbols are the build's alone."""
    top = unpacked(os.path.join(PACKAGES, LINUX_ARCHIVE), tmp_path / "archive")
    _, root = debian_package(tmp_path)
    programs = {LINUX_ARCHIVE: top / "minefield",
                f"the {DEB_ARCH} .deb": root / "usr/lib/games/minefield/minefield"}
    assert {package: debug_info_and_symbols(program) for package, program in programs.items()} \
        == {package: [] for package in programs}


def the_games_functions(binary):
    """Each of the program's global functions whose code the build says comes from src/ (its
    debugging lines), with the first instruction it runs."""
    def dump(*how):
        return subprocess.run([OBJDUMP, *how, "-C", binary], capture_output=True, text=True,
                              check=True).stdout
    # A function's name, its first instruction's source file and the instruction; the name once
    # more, on a line of its own, before the file.
    starts = re.findall(
        r"^[0-9a-f]+ <(.+)>:\n(?:[^\n]*:\n)?(\S+?):\d+[^\n]*\n\s*[0-9a-f]+:\s+(\S+)",
        dump("-d", "-l", "--no-show-raw-insn"), re.M)
    global_functions = {line.split("\t", 1)[1].split(None, 1)[1]
                        for line in dump("-t").splitlines() if re.search(r" g +F \.text\t", line)}
    return {name: instruction for name, source, instruction in starts
            if re.search(r"(^|/)src/", source) and name in global_functions}


@pytest.mark.linux_package
@hardened_build
def test_the_games_own_functions_start_where_indirect_branches_may_land(tmp_path):
    """Control-flow protection beyond Debian 12's defaults, read from the program as built,
    whose symbols and debugging lines the packages' stripped copy no longer has: its code is
    the archive's, byte for byte. The ELF note that would say so of the whole program cannot be
    there: Debian 12's C start-up files carry none, and the linker notes only what every part
    has."""
    if DEB_ARCH not in LANDING_PADS:
        pytest.skip(f"{DEB_ARCH} has no landing pads for indirect branches")
    top = unpacked(os.path.join(PACKAGES, LINUX_ARCHIVE), tmp_path)
    built = os.environ["MINEFIELD_GAME"]
    assert section_bytes(top / "minefield", ".text") == section_bytes(built, ".text"), \
        "the archive's program is not the one built"
    ours = the_games_functions(built)
    # main and the rest of the game's code: a reading that found none would prove nothing.
    assert "main" in ours and len(ours) >= 10, ours
    assert {name: i for name, i in ours.items() if i not in LANDING_PADS[DEB_ARCH]} == {}


@pytest.mark.linux_package
@pytest.mark.native_only
def test_debian_package_appears_in_desktop_menus(tmp_path, sound_server):
    _, root = debian_package(tmp_path)
    desktop = root / f"usr/share/applications/{APP_ID}.desktop"
    metainfo = root / f"usr/share/metainfo/{APP_ID}.metainfo.xml"
    checked = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
    assert (checked.returncode, checked.stdout + checked.stderr) == (0, "")  # hints fail too
    checked = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo],
                             capture_output=True, text=True)
    assert checked.returncode == 0, checked.stdout + checked.stderr
    component = ElementTree.parse(metainfo).getroot()
    assert component.findtext("launchable") == desktop.name
    assert component.findtext("provides/binary") == "minefield"
    assert component.find("releases/release").get("version") == VERSION
    for size in ICON_SIZES:
        assert png_size(root / f"usr/share/icons/hicolor/{size}x{size}/apps/minefield.png") \
            == (size, size)

    # Started as a terminal emulator starts the entry: its Exec line, found on the PATH, in a
    # terminal of its own, from a folder that has nothing of the game's.
    entry = dict(line.split("=", 1) for line in desktop.read_text().splitlines() if "=" in line)
    assert (entry["Terminal"], entry["Icon"]) == ("true", "minefield")
    elsewhere = tmp_path / "elsewhere"
    elsewhere.mkdir()
    env = dict(os.environ, PATH=f"{root / 'usr/games'}:{os.environ['PATH']}",
               TERM="xterm-256color", **sound_server.env())
    master, terminal = os.openpty()
    game = subprocess.Popen(shlex.split(entry["Exec"]), cwd=elsewhere, env=env, stdin=terminal,
                            stdout=terminal, stderr=terminal, start_new_session=True)
    os.close(terminal)
    try:
        shown = read_terminal(master, "(10-55)")
        os.write(master, b"10\nhello\n")
        shown += read_terminal(master, "Make a move", times=2)
        sound_server.wait_for_sound()  # the buzz: the game found its Assets
        os.write(master, b"\x04")  # Ctrl+D: the end of input
        assert game.wait(timeout=30) == 1, shown
    finally:
        game.kill()
        game.wait()
        os.close(master)


def read_terminal(master, text, times=1, timeout=20):
    """What the program in the terminal shows until `text` has shown `times` times."""
    shown, deadline = "", time.monotonic() + timeout
    while shown.count(text) < times:
        left = deadline - time.monotonic()
        assert left > 0 and select.select([master], [], [], left)[0], f"no {text!r}: {shown!r}"
        shown += os.read(master, 65536).decode("latin-1")
    return shown


@pytest.mark.windows_package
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
                       command=[WINE, top / "minefield.exe"], until_heard=sound_server) == b""
    assert sound_server.sound_so_far() > 0, "the Windows build's refusal cue was not heard"


@pytest.mark.windows_package
def test_windows_packages_ship_their_program_stripped(tmp_path):
    """The zip's minefield.exe, and the one the installer puts in place (read from its payload
    by 7-Zip), carry no debug information and no symbols."""
    top = unpacked(os.path.join(PACKAGES, f"minefield-{VERSION}-win64.zip"), tmp_path / "zip")
    setup = f"minefield-{VERSION}-win64-setup.exe"
    subprocess.run(["7z", "x", f"-o{tmp_path / 'setup'}", os.path.join(PACKAGES, setup),
                    "minefield.exe"], capture_output=True, check=True)
    programs = {"the zip": top / "minefield.exe", setup: tmp_path / "setup/minefield.exe"}
    assert {package: debug_info_and_symbols(program) for package, program in programs.items()} \
        == {package: [] for package in programs}


@pytest.mark.web_package
def test_web_package_plays_in_a_browser(tmp_path):
    top = unpacked(os.path.join(PACKAGES, f"minefield-{VERSION}-web.zip"), tmp_path)
    # Every file of the built page, and nothing else.
    assert files_in(top) == files_in(pathlib.Path(web_page.SITE))
    assert {"index.html", "minefield.wasm", "service-worker.js", *ASSET_FILES} <= set(files_in(top))
    server = web_page.Server(top)
    try:
        when, bombs, walk = find_walk(15, onto_a_bomb, target="web")
        with web_page.open_game(seconds(when) * 1000, site=server.url) as page:
            page.type("15 " + " ".join(walk) + " bye\n")
            game = page.ended()
    finally:
        server.stop()
    assert game["transcript"] == expected_game(bombs, walk)
    assert (game["errors"], game["status"]) == ("", 1337)
