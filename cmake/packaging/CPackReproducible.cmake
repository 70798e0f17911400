# Run by cpack once the files of a package are staged and before they are packed: every file
# and folder gets the date of the last commit (SOURCE_DATE_EPOCH, where a release sets it) and
# the same permissions whatever the umask of whoever built it, so that the same source packs to
# the same bytes.
execute_process(
  COMMAND chmod -R u+rwX,go+rX,go-w ${CPACK_TEMPORARY_DIRECTORY}
  COMMAND_ERROR_IS_FATAL ANY)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
    COMMAND_ERROR_IS_FATAL ANY)
endif()
