# Cross-compiling the Linux game for 64-bit ARM (Raspberry Pi OS 64-bit, arm64 Debian and
# Ubuntu) with Debian's cross compiler, against the arm64 libraries of a multiarch system.
# Tests run the arm64 programs here through qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# pkgconf:arm64 reads only the arm64 libraries' .pc files.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")
# The static emulator: a preloaded library in the environment reaches the arm64 game only,
# and the arm64 loader's $LIB picks its arm64 copy.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
# Programs are the build machine's; libraries and headers the arm64 multiarch ones.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
