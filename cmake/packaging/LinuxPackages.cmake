# The two Linux packages, each made from its own set of installed files:
# - archive: minefield-<version>-Linux.tar.gz, a folder to unpack and play from, the game
#   beside its Assets/ and its manual page;
# - debian: minefield_<version>_amd64.deb, laid out as Debian lays out games. The command in
#   /usr/games is a launcher that starts the game in its data folder, /usr/share/games/minefield,
#   where the cues are; the game itself lives in /usr/lib/games/minefield.
# In both the game is stripped.

include(cmake/packaging/Stripped.cmake)
minefield_install_stripped(. COMPONENT archive)
include(cmake/packaging/Cues.cmake)
install(FILES ${MINEFIELD_CUES} DESTINATION Assets COMPONENT archive)
# The project's one-line summary, begun in lower case as Debian's synopses and the manual
# page's name line are.
string(SUBSTRING "${PROJECT_DESCRIPTION}" 0 1 first)
string(SUBSTRING "${PROJECT_DESCRIPTION}" 1 -1 rest)
string(TOLOWER "${first}" first)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${first}${rest}")
# The manual page, with the version and the date of the release (SOURCE_DATE_EPOCH, which a
# release sets; the day the build was set up otherwise).
string(TIMESTAMP MINEFIELD_MANUAL_DATE "%Y-%m-%d" UTC)
set(manual ${PROJECT_BINARY_DIR}/minefield.6)
configure_file(doc/minefield.6.in ${manual} @ONLY)
install(FILES ${manual} DESTINATION . COMPONENT archive)

# Debian wants its manual pages and changelogs compressed, without a time stamp inside.
set(debian_dir ${PROJECT_BINARY_DIR}/debian)
set(compressed ${debian_dir}/minefield.6.gz ${debian_dir}/changelog.gz)
add_custom_command(
  OUTPUT ${compressed}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${debian_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${manual} ${PROJECT_SOURCE_DIR}/packaging/changelog
          ${debian_dir}
  COMMAND gzip -9nf ${debian_dir}/minefield.6 ${debian_dir}/changelog
  DEPENDS ${manual} packaging/changelog
  VERBATIM)
add_custom_target(minefield_debian_files ALL DEPENDS ${compressed})

minefield_install_stripped(lib/games/minefield COMPONENT debian)
install(PROGRAMS packaging/minefield-launcher DESTINATION games RENAME minefield
        COMPONENT debian)
install(FILES ${MINEFIELD_CUES} DESTINATION share/games/minefield/Assets COMPONENT debian)
install(FILES ${debian_dir}/minefield.6.gz DESTINATION share/man/man6 COMPONENT debian)
install(FILES packaging/copyright ${debian_dir}/changelog.gz DESTINATION share/doc/minefield
        COMPONENT debian)
# What lintian is told of the program, a static one's apart.
set(lintian_overrides packaging/lintian-overrides)
if(MINEFIELD_STATIC)
  set(lintian_overrides packaging/lintian-overrides-static)
endif()
install(FILES ${lintian_overrides} DESTINATION share/lintian/overrides RENAME minefield
        COMPONENT debian)

# In the desktop's menus and software centres: an entry that starts the game in a terminal,
# its icon in every size the icon theme looks for, and the AppStream description.
set(app_id org.example.minefield)
install(FILES packaging/${app_id}.desktop DESTINATION share/applications COMPONENT debian)
configure_file(packaging/${app_id}.metainfo.xml.in ${debian_dir}/${app_id}.metainfo.xml @ONLY)
install(FILES ${debian_dir}/${app_id}.metainfo.xml DESTINATION share/metainfo COMPONENT debian)
install(DIRECTORY packaging/icons/hicolor/ DESTINATION share/icons/hicolor COMPONENT debian)
install(FILES packaging/icons/minefield.svg DESTINATION share/icons/hicolor/scalable/apps
        COMPONENT debian)

set(CPACK_GENERATOR TGZ DEB)
# Which files go into which package is settled per generator, in this file.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/packaging/CPackPerGenerator.cmake)

set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${MINEFIELD_DEB_ARCH})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The minefield developers <minefield@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Cross a field of 15 by 10 cells from the top-left corner
to one of the three goal cells at the right edge. The bombs are never shown:
after every move the game tells only how many bombs lie around you.
Move with W, A, S and D, in either case. A refused move buzzes, and death and
victory have their own sounds.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(MINEFIELD_STATIC)
  # A static game needs no library; its cues are played by aplay, without which it is silent.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "alsa-utils")
else()
  # Terminfo clears the screen and is opened at the first clear, so nothing the game links names
  # it.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libtinfo6")
  # Sound is loaded at the first cue; without SDL2_mixer the game plays silently.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-mixer-2.0-0")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
