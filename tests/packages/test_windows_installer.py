"""The Windows installer, run silently under Wine in a new prefix of its own, as a player's first
install: what it puts where, the game started as its Start-menu shortcut starts it, and an
uninstall that leaves nothing behind."""

import os
import pathlib
import re
import struct
import subprocess

import pytest

from rules import STATUS_1337, expected_game, find_walk, onto_a_bomb
from runners import WINE, make_wine_prefix, play, play_slowly, run
from package_files import ASSET_FILES, PACKAGES, VERSION, files_in

ENTRY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\minefield"
SHORTCUT = r"%APPDATA%\Microsoft\Windows\Start Menu\Programs\Minefield.lnk"


def wine(env, *command):
    """Runs a Windows program; returns (its output, its exit status). The output is read from
    a file, which a service Wine starts on the way (its desktop, its COM server) and leaves
    running cannot hold open."""
    out, _, status = run(b"", [WINE, *command], None, dict(os.environ, **env), 300)
    return out, status


def wine_and_wait(env, *command):
    """Runs a Windows program and waits for every process it started (an NSIS uninstaller
    goes on in a copy of itself) to end; returns its exit status."""
    _, status = wine(env, *command)
    subprocess.run(["wineserver", "-w"], env=dict(os.environ, **env), check=True, timeout=300)
    return status


def windows_path(env, text):
    """`text` with the Windows environment variables in it expanded: a full path."""
    # Wine quotes an argument holding a space, and echo shows the quotes.
    path = wine(env, "cmd", "/c", "echo", text)[0].strip().strip('"')
    assert re.fullmatch(r"[A-Z]:\\[^%]*", path), f"{text} expanded to {path!r}"
    return path


def unix_path(env, path):
    """Where a full Windows path lies in the prefix: under the link Wine keeps for its drive.
    Not asked of winepath: an empty answer from it would name the folder the tests run in."""
    drive, rest = path.split(":\\", 1)
    return pathlib.Path(env["WINEPREFIX"], "dosdevices", drive.lower() + ":", *rest.split("\\"))


def registry_values(env, key):
    """{name: data} of a registry key; None where there is no such key."""
    out, status = wine(env, "reg", "query", key)
    if status != 0:
        return None
    values = {}
    for line in out.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) == 3 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2]
    return values


def machine(exe):
    """The processor a Windows program is made for, from its PE header (0x8664: x64)."""
    data = pathlib.Path(exe).read_bytes()
    header = struct.unpack_from("<I", data, 0x3C)[0]
    assert data[header:header + 4] == b"PE\0\0", "not a Windows program"
    return struct.unpack_from("<H", data, header + 4)[0]


def shortcut(path):
    """(target, working folder) of a Windows shortcut (.lnk): the target's local path from
    the link's location block, the working folder from its strings."""
    data = path.read_bytes()
    assert data[:4] == b"L\0\0\0", "not a shortcut"
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & 0x01:  # a shell item list, skipped
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if flags & 0x02:  # where the target lies: its local path, in the ANSI code page
        size, _, info_flags, _, base = struct.unpack_from("<IIIII", data, at)
        if info_flags & 0x01:
            target = data[at + base:data.index(b"\0", at + base)].decode("latin-1")
        at += size
    unicode = flags & 0x80
    strings = {}
    for bit, name in ((0x04, "name"), (0x08, "relative path"), (0x10, "working folder"),
                      (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            size = count * 2 if unicode else count
            text = data[at + 2:at + 2 + size]
            # Wine counts the string's closing NUL; Windows does not.
            strings[name] = text.decode("utf-16-le" if unicode else "latin-1").rstrip("\0")
            at += 2 + size
    return target, strings.get("working folder")


@pytest.mark.windows_package
def test_installs_for_the_user_plays_from_its_shortcut_and_uninstalls_cleanly(
        tmp_path, sound_server):
    setup = os.path.join(PACKAGES, f"minefield-{VERSION}-win64-setup.exe")
    assert machine(setup) == 0x8664, "not a 64-bit installer"
    manifest = subprocess.run(["wrestool", "-x", "--raw", "-t", "24", setup],
                              capture_output=True, check=True).stdout
    assert b'level="asInvoker"' in manifest, "the installer asks for administrator rights"

    env = make_wine_prefix(tmp_path / "prefix")
    drive = tmp_path / "prefix" / "drive_c"
    before = files_in(drive)
    assert wine_and_wait(env, setup, "/S") == 0

    folder = windows_path(env, r"%LOCALAPPDATA%\Programs\minefield")
    installed = unix_path(env, folder)
    assert files_in(installed) == sorted(ASSET_FILES + ["Uninstall.exe", "minefield.exe"])
    entry = registry_values(env, ENTRY)
    assert entry is not None, "no entry in Add/Remove Programs"
    assert {name: entry.get(name) for name in ("DisplayName", "DisplayVersion", "Publisher",
                                               "DisplayIcon", "UninstallString",
                                               "QuietUninstallString")} == {
        "DisplayName": "Minefield", "DisplayVersion": VERSION,
        "Publisher": "The minefield developers", "DisplayIcon": folder + r"\minefield.exe,0",
        "UninstallString": f'"{folder}\\Uninstall.exe"',
        "QuietUninstallString": f'"{folder}\\Uninstall.exe" /S'}
    assert int(entry["EstimatedSize"], 16) > 0

    link = unix_path(env, windows_path(env, SHORTCUT))
    target, working_folder = shortcut(link)
    assert (target, working_folder) == (folder + r"\minefield.exe", folder)

    # Started as the shortcut starts it: the game in its working folder finds its cues there.
    game, cwd = unix_path(env, target), unix_path(env, working_folder)
    when, bombs, walk = find_walk(15, onto_a_bomb, target="windows")
    words = ["hello"] + walk
    result = play("15 " + " ".join(words) + " bye", when, game=str(game), cwd=cwd, env=env,
                  target="windows")
    assert result == (expected_game(bombs, words), "", STATUS_1337)
    assert play_slowly("10 hello\n", cwd, dict(env, **sound_server.env()),
                       command=[WINE, game], until_heard=sound_server) == b""
    sound_server.wait_for_sound()

    quiet = entry["QuietUninstallString"].rsplit(" ", 1)
    assert wine_and_wait(env, quiet[0].strip('"'), quiet[1]) == 0
    assert not installed.exists() and not link.exists()
    assert registry_values(env, ENTRY) is None
    assert files_in(drive) == before, "the uninstaller left files behind"
