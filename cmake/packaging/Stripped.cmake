# The game installed into a package as Debian's dh_strip leaves a program: no symbol table, no
# debug information and none of the compiler's notes. The build folder keeps it whole, for the
# tests that read its functions. Usage: minefield_install_stripped(<folder> [COMPONENT <name>])
function(minefield_install_stripped folder)
  install(TARGETS minefield RUNTIME DESTINATION ${folder} ${ARGN})
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                  --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}/$<TARGET_FILE_NAME:minefield>\"
                COMMAND_ERROR_IS_FATAL ANY)"
          ${ARGN})
endfunction()
