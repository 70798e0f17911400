"""What the Windows build takes from the system (nothing but Windows' own libraries) and what
it carries for Explorer and for its own protection."""

import os
import re
import struct
import subprocess

EXE = os.environ.get("MINEFIELD_GAME", "")
VERSION = os.environ.get("MINEFIELD_VERSION", "")


def imports():
    """{DLL name: [function names]} from the .exe's import table."""
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", EXE], capture_output=True,
                          text=True, check=True).stdout
    table, dll = {}, None
    for line in dump.splitlines():
        named = re.match(r"\s*DLL Name: (\S+)", line)
        if named:
            dll = named.group(1)
            table[dll] = []
        elif dll and re.match(r"\s+[0-9a-f]+\s+\d+\s+\w+$", line):
            table[dll].append(line.split()[-1])
    return table


def test_sounds_through_windows_multimedia():
    assert "sndPlaySoundA" in imports().get("WINMM.dll", [])


def test_needs_no_runtime_beside_it():
    # The C++ runtime is linked in: a plain Windows machine has every DLL named here. The stack
    # protector seeds its guard from ADVAPI32's random numbers; USER32 keeps the screen reader
    # flag.
    assert set(imports()) == {"KERNEL32.dll", "msvcrt.dll", "WINMM.dll", "ADVAPI32.dll",
                              "USER32.dll"}


def test_asks_windows_whether_a_screen_reader_runs():
    assert "SystemParametersInfoA" in imports().get("USER32.dll", [])


def resource(kind):
    """The raw resources of one kind (3 icon, 14 icon group, 16 version) in the .exe."""
    return subprocess.run(["wrestool", "-x", "--raw", "-t", str(kind), EXE], capture_output=True,
                          check=True).stdout


def test_carries_its_icon_and_version_for_explorer():
    group = resource(14)
    # An icon group: reserved 0, type 1, then its images; Explorer wants 16 to 256 pixels.
    reserved, kind, count = struct.unpack_from("<HHH", group)
    sizes = {group[6 + 14 * i] or 256 for i in range(count)}
    assert (reserved, kind) == (0, 1) and {16, 32, 48, 256} <= sizes
    assert len(resource(3)) > 0
    version = resource(16).decode("utf-16-le", errors="replace")
    for name, value in [("ProductName", "minefield"), ("ProductVersion", VERSION),
                        ("FileDescription", "Cross a hidden minefield in the console")]:
        assert re.search(name + r"\x00+" + re.escape(value) + r"\x00", version), name


def test_addresses_are_randomised_and_data_is_never_run():
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", EXE], capture_output=True,
                          text=True, check=True).stdout
    traits = set(dump.split("DllCharacteristics", 1)[1].split("SizeOfStackReserve")[0].split())
    assert {"HIGH_ENTROPY_VA", "DYNAMIC_BASE", "NX_COMPAT"} <= traits
    symbols = subprocess.run(["x86_64-w64-mingw32-nm", EXE], capture_output=True, text=True,
                             check=True).stdout
    assert "__stack_chk_fail" in symbols, "built without the stack protector"


def test_the_games_functions_start_where_indirect_branches_may_land():
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-d", "--no-show-raw-insn", EXE],
                          capture_output=True, text=True, check=True).stdout
    first = dict(re.findall(r"^[0-9a-f]+ <(.+)>:\n\s*[0-9a-f]+:\s+(\S+)", dump, re.M))
    assert first["main"] == "endbr64"
    assert first["_Z11isBombThereii"] == "endbr64"


def test_uses_the_c_runtime_clock_generator_and_command_interpreter():
    functions = set(imports()["msvcrt.dll"])
    assert {"_time64", "srand", "rand", "system"} <= functions  # time() is _time64 on x64
