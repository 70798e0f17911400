# Writes the page's service worker into SITE from TEMPLATE: the list of every file of the site,
# and a cache name made from their content, so that any change to any file names a new cache.
# Run as: cmake -DSITE=<folder> -DTEMPLATE=<service-worker.js.in> -P WebWorker.cmake
file(GLOB_RECURSE paths RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM paths service-worker.js)
list(SORT paths)
set(MINEFIELD_FILES "\"./\"")  # the page's own address, which serves index.html
set(contents "")
foreach(path IN LISTS paths)
  file(SHA256 ${SITE}/${path} sum)
  string(APPEND contents "${path} ${sum}\n")
  string(APPEND MINEFIELD_FILES ", \"${path}\"")
endforeach()
string(SHA256 build "${contents}")
string(SUBSTRING ${build} 0 16 MINEFIELD_BUILD)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
