# The game in a web page: the same game compiled to WebAssembly with emscripten, its console's
# screen drawn by the page itself, its cues played by the page. The page is put together in
# MINEFIELD_WEB_SITE, ready for any static web server.
set(MINEFIELD_WEB_SITE ${PROJECT_BINARY_DIR}/site CACHE PATH "Where the web page is put together")

# No exceptions: a string the game cannot grow stops the game as any other failure does, and
# the code to throw and catch is left out. Compiled for optimisation across every file at link.
string(APPEND CMAKE_CXX_FLAGS " -fno-exceptions -flto")

# The screen is the page's; cues and sentences are handed to the page through the calls of
# src/page/Page.h.
target_include_directories(minefield_game PUBLIC src/sound/own)
add_library(minefield_console STATIC src/console/ConsoleWeb.cpp)
target_include_directories(minefield_console PRIVATE src/console)
target_link_libraries(minefield_console PRIVATE minefield_streams)
add_library(minefield_sound STATIC src/sound/SoundWeb.cpp)
target_include_directories(minefield_sound PRIVATE src/sound/own src/page)
# Standard input and output: what the player types, and the page's screen.
set(MINEFIELD_STANDARD_STREAMS ${PROJECT_SOURCE_DIR}/src/streams/StandardStreamsWeb.cpp)
target_sources(minefield PRIVATE ${MINEFIELD_STANDARD_STREAMS})
target_include_directories(minefield PRIVATE src/page)
add_library(minefield_speech STATIC src/speech/SpeechWeb.cpp)
target_include_directories(minefield_speech PRIVATE src/speech src/page)
target_link_libraries(minefield PRIVATE minefield_game minefield_console minefield_sound
                      minefield_speech)

# Emscripten's glue made small by the Closure Compiler, and the page's scripts and stylesheet
# by esbuild, both from npm: `npm ci` at the project's root.
set(closure_compiler ${PROJECT_SOURCE_DIR}/node_modules/.bin/google-closure-compiler)
set(esbuild ${PROJECT_SOURCE_DIR}/node_modules/.bin/esbuild)
foreach(tool ${closure_compiler} ${esbuild})
  if(NOT EXISTS ${tool})
    message(FATAL_ERROR "${tool} is missing: run `npm ci` in ${PROJECT_SOURCE_DIR} first")
  endif()
endforeach()

# How a program is linked for the page, as small as it goes: the game, and the page benchmark's
# bare floor (bench/bare.cpp), which must pay what the game pays and no more.
# Reads of standard input wait for the page without blocking it: Asyncify pauses the program in
# pageReadsTyped. The page starts main itself and learns its return value or exit status.
# Asyncify makes each function that may be on the stack while the program waits able to pause
# and resume, which costs code. The game calls nothing through a pointer on its way to a read, so
# only the functions that call down to pageReadsTyped directly are made so (main, reading a word,
# the blanks skipped and the byte peeked at): told that calls through a pointer never wait,
# Asyncify finds them itself.
set(page_calls ${PROJECT_SOURCE_DIR}/web/page-calls.js)
set(lean_for_the_page
  -sASYNCIFY "-sASYNCIFY_IMPORTS=['env.pageReadsTyped']" -sASYNCIFY_IGNORE_INDIRECT
  --js-library=${page_calls}
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=1 "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  -sENVIRONMENT=web -sFILESYSTEM=0
  # Of Module, the glue reads only what the page gives it there (page-calls.js reads the rest).
  "-sINCOMING_MODULE_JS_API=['instantiateWasm','onRuntimeInitialized','onAbort']"
  # The page's browsers all decode text themselves: no decoder of the glue's own.
  -sTEXTDECODER=2
  # Every byte is waited for on a phone's first visit: the smallest code, optimised across the
  # program and the libraries as one, and the small allocator (the game allocates a few strings).
  -Oz -flto -sMALLOC=emmalloc
  # The Closure Compiler drops what the page never calls of the glue (loading the code itself,
  # reading files, passing strings into the game) and shortens every name: 1.8 KB less gzipped
  # than esbuild's minifying alone.
  --closure 1)

# `target` linked for the page into `folder` as minefield.js and minefield.wasm.
function(link_for_the_page target folder)
  target_link_options(${target} PRIVATE ${lean_for_the_page})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME minefield
    RUNTIME_OUTPUT_DIRECTORY ${folder}
    LINK_DEPENDS ${page_calls}
    # Emscripten is told where the Closure Compiler is for the link alone.
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;EM_CLOSURE_COMPILER=${closure_compiler}")
  # esbuild then takes a few names more out of what the Closure Compiler kept: 55 bytes gzipped.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${esbuild} ${folder}/minefield.js --minify --log-level=warning --allow-overwrite
            --outfile=${folder}/minefield.js
    VERBATIM)
endfunction()

link_for_the_page(minefield ${MINEFIELD_WEB_SITE})
add_executable(minefield_bare EXCLUDE_FROM_ALL bench/bare.cpp ${MINEFIELD_STANDARD_STREAMS})
target_include_directories(minefield_bare PRIVATE src/streams src/page)
link_for_the_page(minefield_bare ${PROJECT_BINARY_DIR}/bare)

# The page's modules go out as one script, and its stylesheet and start-up script inside the
# page, each made small:
# on a slow phone's first visit every file is a round trip more. Made again whenever a module,
# the stylesheet or the page changes.
file(GLOB page_modules CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*.js)
list(REMOVE_ITEM page_modules ${PROJECT_SOURCE_DIR}/web/start.js)
set(site_files ${MINEFIELD_WEB_SITE}/page.js ${MINEFIELD_WEB_SITE}/index.html)
add_custom_command(
  OUTPUT ${MINEFIELD_WEB_SITE}/page.js
  COMMAND ${esbuild} web/page.js --bundle --format=esm --minify --log-level=warning
          --outfile=${MINEFIELD_WEB_SITE}/page.js
  DEPENDS ${page_modules}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM)
set(style ${CMAKE_CURRENT_BINARY_DIR}/page.min.css)
set(start ${CMAKE_CURRENT_BINARY_DIR}/start.min.js)
add_custom_command(
  OUTPUT ${MINEFIELD_WEB_SITE}/index.html
  COMMAND ${esbuild} web/page.css --minify --log-level=warning --outfile=${style}
  COMMAND ${esbuild} web/start.js --minify --log-level=warning --outfile=${start}
  COMMAND node cmake/WebPage.mjs web/index.html ${style} ${start}
          ${MINEFIELD_WEB_SITE}/index.html
  DEPENDS web/page.css web/start.js web/index.html cmake/WebPage.mjs
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM)

# The page's manifest and the cues beside the game; copied again whenever one changes.
configure_file(web/manifest.webmanifest ${MINEFIELD_WEB_SITE}/manifest.webmanifest COPYONLY)
list(APPEND site_files ${MINEFIELD_WEB_SITE}/manifest.webmanifest)
foreach(name NO.wav death.wav victory.wav)
  configure_file(Assets/${name} ${MINEFIELD_WEB_SITE}/Assets/${name} COPYONLY)
  list(APPEND site_files ${MINEFIELD_WEB_SITE}/Assets/${name})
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
