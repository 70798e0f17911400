#!/usr/bin/env bash
# What the game's WebAssembly is made of: the web build linked again, in build/web-named, with
# its functions' names kept (which changes nothing else of its code), then read by
# bench/page/wasm-sizes.py against the objects and libraries it was linked from. It measures, it
# never fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
named=build/web-named
cmake --preset web -B "$named" -DMINEFIELD_WEB_SITE="$PWD/$named/site" \
  -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs >/dev/null
cmake --build "$named" --target minefield >/dev/null
libraries=/usr/share/emscripten/cache/sysroot/lib/wasm32-emscripten
/usr/bin/python3 bench/page/wasm-sizes.py "$named/site/minefield.wasm" "$named"/CMakeFiles/*/src/*/*.o \
  "$named"/libminefield_*.a \
  "$libraries"/{libc-optz,libc++-noexcept,libc++abi-noexcept,libemmalloc,libcompiler_rt,libstubs}.a
