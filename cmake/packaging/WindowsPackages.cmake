# The two Windows packages, each of the game beside its Assets folder:
# - minefield-<version>-win64.zip, to unpack anywhere;
# - minefield-<version>-win64-setup.exe, an installer of our own NSIS script
#   (packaging/windows/NSIS.template.in).

# In both the game is stripped.
include(cmake/packaging/Stripped.cmake)
minefield_install_stripped(.)
include(cmake/packaging/Cues.cmake)
install(FILES ${MINEFIELD_CUES} DESTINATION Assets)
# What the uninstaller deletes, in the order of the files' names, in a file the installer's script
# includes: cpack's own list follows the order in which the file system lists its staging
# folder, which differs from one machine to the next.
set(uninstalled "")
foreach(file IN LISTS MINEFIELD_CUES ITEMS minefield.exe)
  string(REPLACE "/" "\\" file "${file}")
  string(APPEND uninstalled "  Delete \"$INSTDIR\\${file}\"\n")
endforeach()
set(CPACK_MINEFIELD_UNINSTALLED ${PROJECT_BINARY_DIR}/uninstalled.nsh)
file(CONFIGURE OUTPUT ${CPACK_MINEFIELD_UNINSTALLED} CONTENT "${uninstalled}")
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/packaging/CPackWindows.cmake)
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_NSIS_DISPLAY_NAME Minefield)
set(CPACK_NSIS_MUI_ICON ${MINEFIELD_ICON})
set(CPACK_NSIS_MUI_UNIICON ${MINEFIELD_ICON})
set(CPACK_NSIS_LEGAL_COPYRIGHT "2026 The minefield developers; all rights reserved")
