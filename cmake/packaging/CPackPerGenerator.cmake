# Read by cpack once for each generator: each package installs only its own set of files. The
# Debian package's go under /usr; the archive's folder is taken as it is.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(component debian)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
else()
  set(component archive)
endif()
# The project to install is given as: build folder;project;component;subfolder.
string(REPLACE ";ALL;" ";${component};" CPACK_INSTALL_CMAKE_PROJECTS
       "${CPACK_INSTALL_CMAKE_PROJECTS}")
