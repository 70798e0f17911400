# The web page put together in MINEFIELD_WEB_SITE around the game Web.cmake links there: the
# page with its stylesheet and start-up script inside, its modules as one script, its manifest,
# cues and icons, and the offline worker; then packed as a zip.

# The page's modules go out as one script, and its stylesheet and start-up script inside the
# page, each made small:
# on a slow phone's first visit every file is a round trip more. Made again whenever a module,
# the stylesheet or the page changes.
file(GLOB page_modules CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*.js)
list(REMOVE_ITEM page_modules ${PROJECT_SOURCE_DIR}/web/start.js)
set(site_files ${MINEFIELD_WEB_SITE}/main.js ${MINEFIELD_WEB_SITE}/index.html)
add_custom_command(
  OUTPUT ${MINEFIELD_WEB_SITE}/main.js
  COMMAND ${esbuild} web/main.js --bundle --format=esm --minify --log-level=warning
          --outfile=${MINEFIELD_WEB_SITE}/main.js
  DEPENDS ${page_modules}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM)
set(style ${CMAKE_CURRENT_BINARY_DIR}/page.min.css)
set(start ${CMAKE_CURRENT_BINARY_DIR}/start.min.js)
add_custom_command(
  OUTPUT ${MINEFIELD_WEB_SITE}/index.html
  COMMAND ${esbuild} web/page.css --minify --log-level=warning --outfile=${style}
  COMMAND ${esbuild} web/start.js --minify --log-level=warning --outfile=${start}
  COMMAND node cmake/WebPage.mjs web/index.html ${style} ${start} src/game/Minefield.h
          ${MINEFIELD_WEB_SITE}/index.html
  DEPENDS web/page.css web/start.js web/index.html src/game/Minefield.h cmake/WebPage.mjs
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM)

# The page's manifest and the cues beside the game; copied again whenever one changes.
configure_file(web/manifest.webmanifest ${MINEFIELD_WEB_SITE}/manifest.webmanifest COPYONLY)
list(APPEND site_files ${MINEFIELD_WEB_SITE}/manifest.webmanifest)
include(cmake/packaging/Cues.cmake)
foreach(cue IN LISTS MINEFIELD_CUES)
  configure_file(${cue} ${MINEFIELD_WEB_SITE}/${cue} COPYONLY)
  list(APPEND site_files ${MINEFIELD_WEB_SITE}/${cue})
endforeach()
# The icons a phone shows for the page installed as an app, and the browser's tab.
set(icons ${PROJECT_SOURCE_DIR}/packaging/icons)
configure_file(${icons}/hicolor/48x48/apps/minefield.png ${MINEFIELD_WEB_SITE}/icon-48.png
               COPYONLY)
configure_file(${icons}/hicolor/192x192/apps/minefield.png ${MINEFIELD_WEB_SITE}/icon-192.png
               COPYONLY)
configure_file(${icons}/hicolor/512x512/apps/minefield.png ${MINEFIELD_WEB_SITE}/icon-512.png
               COPYONLY)
configure_file(${icons}/minefield.svg ${MINEFIELD_WEB_SITE}/icon.svg COPYONLY)
list(APPEND site_files ${MINEFIELD_WEB_SITE}/icon-48.png ${MINEFIELD_WEB_SITE}/icon-192.png
     ${MINEFIELD_WEB_SITE}/icon-512.png ${MINEFIELD_WEB_SITE}/icon.svg)

# The service worker names every file of the site, and its cache after their content: written
# once the game itself is built, again whenever any file changes.
set(worker ${MINEFIELD_WEB_SITE}/service-worker.js)
add_custom_command(
  OUTPUT ${worker}
  COMMAND ${CMAKE_COMMAND} -DSITE=${MINEFIELD_WEB_SITE}
          -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/service-worker.js.in
          -P ${PROJECT_SOURCE_DIR}/cmake/WebWorker.cmake
  DEPENDS minefield ${site_files} web/service-worker.js.in cmake/WebWorker.cmake
  VERBATIM)
add_custom_target(minefield_offline ALL DEPENDS ${worker})

# The page's zip: the site as it is, for any static host.
install(DIRECTORY ${MINEFIELD_WEB_SITE}/ DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME web)
