#!/usr/bin/env python3
"""What the game's WebAssembly is made of: its bytes by section, and its code by where each
function came from (the game's own sources, the C++ library, the C library, the allocator, the
runtime's glue, or code the tools wrote: Asyncify's and the import stubs).

Usage: bench/page/wasm-sizes.py NAMED_WASM INPUT...

NAMED_WASM is the game linked with function names kept (emcc --profiling-funcs), which changes
nothing else of the code; the INPUTs are the objects and archives of that link (the game's and
emscripten's libraries), which say where each function was defined. The figures are each function's body as it
stands in the game the player gets, and, for each group, how much smaller the gzipped code
would be without it: what a player would no longer wait for. It measures, it never fails."""

import gzip
import re
import subprocess
import sys
from collections import defaultdict

# Where a function came from, by the path of the object or archive that defines it.
GROUPS = [
    ("the game's own code", re.compile(r"/CMakeFiles/|/libminefield_")),
    ("C++ library (libc++)", re.compile(r"/libc\+\+-")),
    ("C++ runtime (libc++abi)", re.compile(r"/libc\+\+abi")),
    ("C library (musl)", re.compile(r"/libc-|/libc\.a")),
    ("allocator (emmalloc)", re.compile(r"/libemmalloc")),
    ("compiler runtime (long double)", re.compile(r"/libcompiler_rt")),
]
TOOLS = "written by the tools (Asyncify, stubs)"


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def name(data, at):
    length, at = leb(data, at)
    return data[at:at + length].decode("utf-8", "replace"), at + length


def sections(data):
    assert data[:4] == b"\0asm", "not a WebAssembly module"
    at = 8
    while at < len(data):
        kind = data[at]
        size, body = leb(data, at + 1)
        yield kind, data[body:body + size], body - at + size
        at = body + size


SECTION_NAMES = {0: "custom", 1: "type", 2: "import", 3: "function", 4: "table", 5: "memory",
                 6: "global", 7: "export", 8: "start", 9: "element", 10: "code", 11: "data",
                 12: "data count"}


def read_module(path):
    data = open(path, "rb").read()
    imported = 0
    bodies = []
    names = {}
    sizes = defaultdict(int)
    for kind, body, whole in sections(data):
        label = SECTION_NAMES.get(kind, str(kind))
        if kind == 0:
            label = "custom: " + name(body, 0)[0]
        sizes[label] += whole
        if kind == 2:
            count, at = leb(body, 0)
            for _ in range(count):
                _, at = name(body, at)
                _, at = name(body, at)
                what = body[at]
                at += 1
                if what == 0:
                    imported += 1
                    _, at = leb(body, at)
                elif what == 1:
                    at += 1
                    flags, at = leb(body, at + 0)
                    _, at = leb(body, at)
                    if flags & 1:
                        _, at = leb(body, at)
                elif what == 2:
                    flags, at = leb(body, at)
                    _, at = leb(body, at)
                    if flags & 1:
                        _, at = leb(body, at)
                else:
                    at += 2
        elif kind == 10:
            count, at = leb(body, 0)
            for _ in range(count):
                size, start = leb(body, at)
                bodies.append(body[at:start + size])
                at = start + size
        elif kind == 0 and name(body, 0)[0] == "name":
            at = name(body, 0)[1]
            while at < len(body):
                sub = body[at]
                size, at = leb(body, at + 1)
                if sub == 1:
                    count, inner = leb(body, at)
                    for _ in range(count):
                        index, inner = leb(body, inner)
                        names[index], inner = name(body, inner)
                at += size
    functions = [(names.get(imported + i, f"function {imported + i}"), b)
                 for i, b in enumerate(bodies)]
    return functions, dict(sizes)


# Where each function was defined: every input of the link, asked with llvm-nm. A library's
# function written out in the game's own objects from a header (a string's size) is the
# library's.
def origins(inputs):
    found = {}
    for path in sorted(inputs, key=lambda path: "/CMakeFiles/" in path):
        listed = subprocess.run(["llvm-nm-14", "--defined-only", "--demangle", "--just-symbol-name",
                                 path], capture_output=True, text=True, check=False).stdout
        for symbol in listed.splitlines():
            if symbol and not symbol.endswith(":"):
                found.setdefault(symbol, path)
    return found


def group_of(function, where):
    source = where.get(function)
    if source is None:
        return TOOLS
    if function.startswith("std::") and "/CMakeFiles/" in source:
        return GROUPS[1][0]
    for label, pattern in GROUPS:
        if pattern.search(source):
            return label
    return "emscripten's own"


def main():
    if len(sys.argv) < 3:
        print(__doc__.split("\n\n")[1])
        return 2
    functions, sizes = read_module(sys.argv[1])
    where = origins(sys.argv[2:])
    code = b"".join(body for _, body in functions)
    whole = len(gzip.compress(code, 9))
    grouped = defaultdict(list)
    for function, body in functions:
        grouped[group_of(function, where)].append((function, body))

    print(f"{sys.argv[1]}: {sum(sizes.values()) / 1024:.1f} KB")
    print("\nby section (KB; the names section is only in this measuring copy)")
    for label, size in sorted(sizes.items(), key=lambda item: -item[1]):
        print(f"  {label:32} {size / 1024:7.1f}")
    print(f"\nthe code by origin: functions, KB, KB of the gzipped code saved without it"
          f" (the whole code: {len(code) / 1024:.1f} KB, {whole / 1024:.1f} KB gzipped)")
    for label, members in sorted(grouped.items(),
                                 key=lambda item: -sum(len(b) for _, b in item[1])):
        kept = b"".join(body for function, body in functions
                        if group_of(function, where) != label)
        saved = whole - len(gzip.compress(kept, 9))
        print(f"  {label:40} {len(members):5} {sum(len(b) for _, b in members) / 1024:7.1f}"
              f" {saved / 1024:7.1f}")
    print("\nthe largest functions (bytes)")
    for function, body in sorted(functions, key=lambda item: -len(item[1]))[:25]:
        print(f"  {len(body):6}  {group_of(function, where)[:12]:12}  {function[:90]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
