# The game for Windows x64: its own runtime carried inside the .exe, Windows Multimedia for the
# cues, the icon and version Explorer shows; packed as a zip and as an installer
# (cmake/packaging/WindowsPackages.cmake).

# Only the parts of windows.h the game uses, and no min and max macros over the library's.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)
if(MINGW)
  # A plain Windows machine has no MinGW runtime: carry it inside the .exe.
  target_link_options(minefield PRIVATE -static)
  # An overflowed stack buffer stops the game; its addresses are randomised over the whole
  # 64-bit space, and its data is never run as code. As on Linux: a stack that grows past its
  # guard page caught page by page, and every function a place indirect branches may land on
  # (ENDBR64), ready for Windows' shadow stack once the linker can mark the program for it
  # (/CETCOMPAT, which binutils cannot set yet).
  string(APPEND CMAKE_CXX_FLAGS " -fstack-protector-strong -fstack-clash-protection -fcf-protection")
  target_link_options(minefield PRIVATE -fstack-protector-strong
                      -Wl,--dynamicbase,--high-entropy-va,--nxcompat)
endif()
# The front end: the C runtime's reads and writes, the command interpreter's clear, the screen
# reader flag of the user interface library, and Windows Multimedia's sndPlaySoundA.
add_library(minefield_platform OBJECT src/frontend/FrontEndWindows.cpp)
target_link_libraries(minefield_platform PUBLIC minefield_front_end user32 winmm)
# The icon and the version that Explorer, the Start menu and Add/Remove Programs show.
enable_language(RC)
set(MINEFIELD_ICON ${PROJECT_SOURCE_DIR}/packaging/icons/minefield.ico)
configure_file(packaging/windows/minefield.rc.in minefield.rc @ONLY)
target_sources(minefield PRIVATE ${PROJECT_BINARY_DIR}/minefield.rc)
# The icon is read into the .exe as its resources are compiled: a new icon compiles them again.
set_source_files_properties(${PROJECT_BINARY_DIR}/minefield.rc PROPERTIES
                            OBJECT_DEPENDS ${MINEFIELD_ICON})

include(cmake/packaging/WindowsPackages.cmake)
