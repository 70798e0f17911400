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
# Beyond Debian 12's own: what later Debian releases add to every package, and a game pays
# nothing for. A stack that grows past its guard page is caught page by page; on amd64 every
# place an indirect jump or call may land starts with ENDBR64 and returns can be checked on a
# shadow stack (CET); on arm64 return addresses are signed and branch targets marked (PAC, BTI).
set(beyond_debian -fstack-clash-protection)
if(MINEFIELD_DEB_ARCH STREQUAL "amd64")
  list(APPEND beyond_debian -fcf-protection)
elseif(MINEFIELD_DEB_ARCH STREQUAL "arm64")
  list(APPEND beyond_debian -mbranch-protection=standard)
endif()
list(JOIN beyond_debian " " beyond_debian)
string(PREPEND CMAKE_CXX_FLAGS "${debian_CPPFLAGS} ${debian_CXXFLAGS} ${beyond_debian} ")
string(PREPEND CMAKE_EXE_LINKER_FLAGS "${debian_LDFLAGS} ")
