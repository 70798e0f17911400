# Run by cpack once the packages of a generator are made: the entries of each zip and tar.gz put
# in the order of their names. cpack adds them in the order the file system lists its staging
# folder, which differs from one machine, or file system, to the next. (A .deb's are in order
# already, and the installer's compiler takes a folder's files in order.) No date moves: each is
# clamped to the release's date (SOURCE_DATE_EPOCH), which the staged files have already, or to
# now outside a release.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(latest $ENV{SOURCE_DATE_EPOCH})
else()
  string(TIMESTAMP latest "%s" UTC)
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    # Debian's strip-nondeterminism puts a zip's entries in order.
    execute_process(
      COMMAND strip-nondeterminism --type zip --timestamp ${latest} --clamp-timestamp ${package}
      COMMAND_ERROR_IS_FATAL ANY)
  elseif(package MATCHES "\\.tar\\.gz$")
    # GNU tar packs again what cpack packed, its entries in order, owned by root as before.
    set(unpacked ${package}.unpacked)
    file(REMOVE_RECURSE ${unpacked})
    file(MAKE_DIRECTORY ${unpacked})
    execute_process(COMMAND tar -xpzf ${package} -C ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB top RELATIVE ${unpacked} ${unpacked}/*)
    execute_process(
      COMMAND tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner
              --mtime=@${latest} --clamp-mtime -C ${unpacked} -cf - ${top}
      COMMAND gzip -9n
      OUTPUT_FILE ${package}
      COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${unpacked})
  endif()
endforeach()
