# The static Linux game (the 32-bit ARM one, cmake/toolchains/arm-linux-gnueabi.cmake): linked
# whole with its C library, so it opens no library at all. Its front end is POSIX's read and
# write with a clear of its own (home and erase on a terminal) and the system's own player for
# the cues (aplay), each started without a shell.
set(MINEFIELD_CONSOLE_SOURCES src/frontend/FrontEndPosix.cpp src/frontend/ClearAnsi.cpp)
add_library(minefield_platform OBJECT ${MINEFIELD_CONSOLE_SOURCES} src/frontend/CueAplay.cpp)
target_link_libraries(minefield_platform PUBLIC minefield_front_end)
# Every program of this build is static, its tests too. A static program cannot be
# position-independent here (armel's C library has no start-up file for one) and needs no
# binding at start-up; the stack protector, _FORTIFY_SOURCE and read-only relocations hold.
string(APPEND CMAKE_EXE_LINKER_FLAGS " -static -Wl,--gc-sections")

include(cmake/packaging/LinuxPackages.cmake)
