"""What the Windows build takes from the system: nothing but Windows' own libraries."""

import os
import re
import subprocess

EXE = os.environ.get("MINEFIELD_GAME", "")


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
    # The C++ runtime is linked in: a plain Windows machine has every DLL named here.
    assert set(imports()) == {"KERNEL32.dll", "msvcrt.dll", "WINMM.dll"}


def test_uses_the_c_runtime_clock_generator_and_command_interpreter():
    functions = set(imports()["msvcrt.dll"])
    assert {"_time64", "srand", "rand", "system"} <= functions  # time() is _time64 on x64
