# The game in a web page: the same game compiled to WebAssembly with emscripten, its console's
# screen drawn by the page itself, its cues played by the page. The page is put together in
# MINEFIELD_WEB_SITE, ready for any static web server.
set(MINEFIELD_WEB_SITE ${PROJECT_BINARY_DIR}/site CACHE PATH "Where the web page is put together")

# The screen is the page's; cues and sentences are handed to the page through the calls of
# src/page/Page.h.
target_include_directories(minefield_game PUBLIC src/sound/own)
add_library(minefield_console STATIC src/console/ConsoleWeb.cpp)
target_include_directories(minefield_console PRIVATE src/console)
target_link_libraries(minefield_console PRIVATE minefield_streams)
add_library(minefield_sound STATIC src/sound/SoundWeb.cpp)
target_include_directories(minefield_sound PRIVATE src/sound/own src/page)
add_library(minefield_speech STATIC src/speech/SpeechWeb.cpp)
target_include_directories(minefield_speech PRIVATE src/speech src/page)
target_link_libraries(minefield PRIVATE minefield_game minefield_console minefield_sound
                      minefield_speech)

# Reads of standard input wait for the page without blocking it: Asyncify pauses the game in
# fd_read. The page starts main itself and learns its return value or exit status.
# Asyncify makes each function it is given able to pause and resume, which costs code: given
# only those that are ever on the stack while the game waits for a line, the game is 9.7 KB
# smaller (1.9 KB gzipped) than with every function that might be (anything that calls through
# a pointer might). They are main and the bomb prompt (the turn loop, called once, is inlined into
# main before Asyncify sees it), reading a number or a word (the stream's sentry skipping blanks, the number's
# parser, the iterators and buffer they read through) and the C library's reads under them, as
# the page's tests find them waiting. A new way of reading a line must add its functions here:
# without them the page's game tests fail.
set(waiting
  "main"
  # operator>> for a string: the tools cannot read its name's ">>", so "*" stands for it
  "std::__2::basic_istream<char, std::__2::char_traits<char> >& std::__2::operator*(std::__2::basic_istream<char, std::__2::char_traits<char> >&, std::__2::basic_string<char, std::__2::char_traits<char>, std::__2::allocator<char> >&)"
  "std::__2::basic_istream<char, std::__2::char_traits<char> >::sentry::sentry(std::__2::basic_istream<char, std::__2::char_traits<char> >&, bool)"
  "std::__2::num_get<char, std::__2::istreambuf_iterator<char, std::__2::char_traits<char> > >::do_get(std::__2::istreambuf_iterator<char, std::__2::char_traits<char> >, std::__2::istreambuf_iterator<char, std::__2::char_traits<char> >, std::__2::ios_base&, unsigned int&, long&) const"
  "bool std::__2::operator!=<char, std::__2::char_traits<char> >(std::__2::istreambuf_iterator<char, std::__2::char_traits<char> > const&, std::__2::istreambuf_iterator<char, std::__2::char_traits<char> > const&)"
  "std::__2::istreambuf_iterator<char, std::__2::char_traits<char> >::equal(std::__2::istreambuf_iterator<char, std::__2::char_traits<char> > const&) const"
  "std::__2::istreambuf_iterator<char, std::__2::char_traits<char> >::__test_for_eof() const"
  "std::__2::basic_streambuf<char, std::__2::char_traits<char> >::sgetc()"
  "std::__2::__stdinbuf<char>::underflow()"
  "std::__2::__stdinbuf<char>::uflow()"
  "std::__2::__stdinbuf<char>::__getchar(bool)"
  "getc" "__uflow" "__stdio_read")
list(JOIN waiting "\n" waiting)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/asyncify-waiting.txt "${waiting}\n")
set(page_calls ${PROJECT_SOURCE_DIR}/web/page-calls.js)
target_link_options(minefield PRIVATE
  -sASYNCIFY "-sASYNCIFY_IMPORTS=['wasi_snapshot_preview1.fd_read']"
  -sASYNCIFY_ONLY=@${CMAKE_CURRENT_BINARY_DIR}/asyncify-waiting.txt
  --js-library=${page_calls}
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=1 "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  -sENVIRONMENT=web -sFILESYSTEM=0
  # Of Module, the glue reads only what the page gives it there (page-calls.js reads the rest).
  "-sINCOMING_MODULE_JS_API=['instantiateWasm','onRuntimeInitialized','onAbort']"
  # Every byte is waited for on a phone's first visit: the smallest code, and the small
  # allocator (the game allocates a few strings).
  -Oz -sMALLOC=emmalloc)
set_target_properties(minefield PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${MINEFIELD_WEB_SITE}
  LINK_DEPENDS "${page_calls};${CMAKE_CURRENT_BINARY_DIR}/asyncify-waiting.txt")

# The page's scripts and stylesheet are made small by esbuild, from npm: `npm ci` at the
# project's root.
set(esbuild ${PROJECT_SOURCE_DIR}/node_modules/.bin/esbuild)
if(NOT EXISTS ${esbuild})
  message(FATAL_ERROR "${esbuild} is missing: run `npm ci` in ${PROJECT_SOURCE_DIR} first")
endif()

# Emscripten's glue made smaller still: esbuild shortens its local names, which emscripten
# leaves long without the Closure Compiler (a Java program): 1.3 KB less on a first visit.
add_custom_command(TARGET minefield POST_BUILD
  COMMAND ${esbuild} ${MINEFIELD_WEB_SITE}/minefield.js --minify --log-level=warning
          --allow-overwrite --outfile=${MINEFIELD_WEB_SITE}/minefield.js
  VERBATIM)

# The page's modules go out as one script, and its stylesheet inside the page, each made small:
# on a slow phone's first visit every file is a round trip more. Made again whenever a module,
# the stylesheet or the page changes.
file(GLOB page_modules CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*.js)
set(site_files ${MINEFIELD_WEB_SITE}/page.js ${MINEFIELD_WEB_SITE}/index.html)
add_custom_command(
  OUTPUT ${MINEFIELD_WEB_SITE}/page.js
  COMMAND ${esbuild} web/page.js --bundle --format=esm --minify --log-level=warning
          --outfile=${MINEFIELD_WEB_SITE}/page.js
  DEPENDS ${page_modules}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM)
set(style ${CMAKE_CURRENT_BINARY_DIR}/page.min.css)
add_custom_command(
  OUTPUT ${MINEFIELD_WEB_SITE}/index.html
  COMMAND ${esbuild} web/page.css --minify --log-level=warning --outfile=${style}
  COMMAND ${CMAKE_COMMAND} -DSITE=${MINEFIELD_WEB_SITE} -DTEMPLATE=web/index.html
          -DSTYLE=${style} -P cmake/WebPage.cmake
  DEPENDS web/page.css web/index.html cmake/WebPage.cmake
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
