# Cross-compiling the Linux game for 32-bit ARM (Raspberry Pi OS 32-bit on a Pi 2 or later,
# armhf Debian) with Debian's cross compiler, against the armhf libraries of a multiarch system.
# Debian's armhf is ARMv7 with hard floats and Thumb-2; tests run its programs here through qemu's
# user-mode emulator on the Pi 2's core, a Cortex-A7.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
# pkgconf:armhf reads only the armhf libraries' .pc files.
set(PKG_CONFIG_EXECUTABLE arm-linux-gnueabihf-pkg-config CACHE FILEPATH "pkg-config for armhf")
# The static emulator: a preloaded library in the environment reaches the armhf game only, and
# the armhf loader's $LIB picks its armhf copy.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm-static -cpu cortex-a7)
# Programs are the build machine's; libraries and headers the armhf multiarch ones.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
