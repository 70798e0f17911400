# The game for Linux, on amd64 or arm64: terminfo for clearing the screen (opened at the first
# clear of a terminal), SDL2_mixer for the cues (opened at the first one), the C++ runtime and the
# unwinder carried inside; on armhf a static game (cmake/LinuxStatic.cmake). Packed as a folder
# to unpack and as a Debian package (cmake/packaging/LinuxPackages.cmake).

# Debian's name for the processor the game is built for. The packages of the ARM builds carry
# it in their names too: minefield-<version>-Linux-aarch64.tar.gz and
# minefield_<version>_arm64.deb, minefield-<version>-Linux-armhf.tar.gz and
# minefield_<version>_armhf.deb.
set(MINEFIELD_DEB_ARCH amd64)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(MINEFIELD_DEB_ARCH arm64)
  set(CPACK_SYSTEM_NAME Linux-aarch64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
  set(MINEFIELD_DEB_ARCH armhf)
  set(CPACK_SYSTEM_NAME Linux-armhf)
endif()
if(MINEFIELD_HARDENING)
  include(cmake/DebianBuildFlags.cmake)
endif()
# The 32-bit ARM game is static, with a front end of its own (cmake/LinuxStatic.cmake).
option(MINEFIELD_STATIC "Link the Linux game statically, opening no library" OFF)
if(MINEFIELD_STATIC)
  include(cmake/LinuxStatic.cmake)
  return()
endif()
# The front end: POSIX's read and write, terminfo's clear, and the cues through SDL2_mixer. Only
# the declarations of terminfo and SDL are used here: each library is opened at its first use.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TINFO REQUIRED tinfo)
pkg_check_modules(SDL2_MIXER REQUIRED SDL2_mixer)
# Its console (reads, writes and clear) apart from its cues, which the tests' cue recorder takes
# the place of.
set(MINEFIELD_CONSOLE_SOURCES src/frontend/FrontEndPosix.cpp src/frontend/FrontEndLinux.cpp)
add_library(minefield_platform OBJECT ${MINEFIELD_CONSOLE_SOURCES} src/frontend/CueSdl.cpp)
target_include_directories(minefield_platform PRIVATE ${TINFO_INCLUDE_DIRS}
                           ${SDL2_MIXER_INCLUDE_DIRS})
target_link_libraries(minefield_platform PUBLIC minefield_front_end PRIVATE ${CMAKE_DL_LIBS})
# The C++ runtime and the unwinder are carried inside, so the loader starts the game with the C
# library alone. The parts of the runtime the game never calls are dropped, and with them their
# calls into the newest C library.
target_link_options(minefield PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
# The oldest C library the game is built to run on (Debian 12, Ubuntu 22.04): the package tests
# check the binary asks for exactly this one. The unwinder's static copy sets it where it finds a
# function's unwinding tables through the loader (_dl_find_object, new in 2.35).
set(MINEFIELD_GLIBC_FLOOR 2.35)

include(cmake/packaging/LinuxPackages.cmake)
