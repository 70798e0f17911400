# The Linux game is hardened as Debian hardens its own packages: dpkg-buildflags with every
# hardening feature on gives the stack protector, _FORTIFY_SOURCE, format checks, PIE and
# read-only relocations bound at start-up, for the processor built for. The flags come first,
# as CXXFLAGS from the environment would, so a build type's own optimisation level still holds.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            DEB_HOST_ARCH=${MINEFIELD_DEB_ARCH} ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE debian_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(PREPEND CMAKE_CXX_FLAGS "${debian_CPPFLAGS} ${debian_CXXFLAGS} ")
string(PREPEND CMAKE_EXE_LINKER_FLAGS "${debian_LDFLAGS} ")
