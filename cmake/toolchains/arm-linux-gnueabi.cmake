# Cross-compiling the Linux game for every 32-bit ARM board (Raspberry Pi OS 32-bit on any Pi,
# the Pi 1, Zero and Zero W among them, and any armhf Debian) with Debian's armel cross compiler.
# Its code is ARMv5TE, which every ARMv6 core and every later one runs; Debian's armhf compiler,
# its start-up files and runtimes are ARMv7 with Thumb-2, which stops an ARMv6 core on its first
# instruction. Nothing of the system's libraries can be linked (Raspberry Pi OS's are hard-float,
# armel's soft-float), so the game is linked statically with armel's own C library
# (MINEFIELD_STATIC, which the presets set) and opens no library. Tests run its programs here
# through qemu's user-mode emulator on the Pi 1's and Zero's core, an ARM1176.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
# The dynamic emulator: a library preloaded in the environment reaches the emulator itself,
# which a static program cannot take one into. The emulator asks the host's clock for the guest,
# so libfaketime preloaded into it freezes the game's clock too.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -cpu arm1176)
# Programs are the build machine's; libraries and headers armel's (GoogleTest's multiarch ones).
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
