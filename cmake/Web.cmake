# The game in a web page: the same game compiled to WebAssembly with emscripten, its console's
# screen drawn by the page itself, its cues played by the page. The page is put together in
# MINEFIELD_WEB_SITE (cmake/WebSite.cmake), ready for any static web server.
set(MINEFIELD_WEB_SITE ${PROJECT_BINARY_DIR}/site CACHE PATH "Where the web page is put together")

# No exceptions: a string the game cannot grow stops the game as any other failure does, and
# the code to throw and catch is left out. Compiled for optimisation across every file at link.
string(APPEND CMAKE_CXX_FLAGS " -fno-exceptions -flto")

# The front end: every call to the page, declared in src/frontend/FrontEndWeb.cpp and defined
# under the same names in web/front-end-web.js.
add_library(minefield_platform OBJECT src/frontend/FrontEndWeb.cpp)
target_link_libraries(minefield_platform PUBLIC minefield_front_end)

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
# readTyped. The page starts main itself and learns its return value or exit status.
# Asyncify makes each function that may be on the stack while the program waits able to pause
# and resume, which costs code. The game calls nothing through a pointer on its way to a read, so
# only the functions that call down to readTyped directly are made so (main, reading a word,
# the blanks skipped and the byte peeked at): told that calls through a pointer never wait,
# Asyncify finds them itself.
set(page_calls ${PROJECT_SOURCE_DIR}/web/front-end-web.js)
set(lean_for_the_page
  -sASYNCIFY "-sASYNCIFY_IMPORTS=['env.readTyped']" -sASYNCIFY_IGNORE_INDIRECT
  --js-library=${page_calls}
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=1 "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  -sENVIRONMENT=web -sFILESYSTEM=0
  # Of Module, the glue reads only what the page gives it there (front-end-web.js reads the rest).
  "-sINCOMING_MODULE_JS_API=['instantiateWasm','onRuntimeInitialized','onAbort']"
  # The page's browsers all decode text themselves: no decoder of the glue's own.
  -sTEXTDECODER=2
  # Every byte is waited for on a phone's first visit: the smallest code, optimised across the
  # program and the libraries as one, and the small allocator (the game allocates a few strings).
  -Oz -flto -sMALLOC=emmalloc
  # The Closure Compiler drops what the page never calls of the glue (loading the code itself,
  # reading files, passing strings into the game) and shortens every name, which esbuild's
  # minifying alone does not.
  --closure 1)

# `target` linked for the page into `folder` as minefield.js and minefield.wasm.
function(link_for_the_page target folder)
  target_link_options(${target} PRIVATE ${lean_for_the_page})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME minefield
    RUNTIME_OUTPUT_DIRECTORY ${folder}
    LINK_DEPENDS ${page_calls}
    # Emscripten is told where the Closure Compiler is for the link alone, and finds the Node.js
    # modules its optimiser needs (acorn) where Debian keeps them, whatever shell builds it.
    CXX_LINKER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;EM_CLOSURE_COMPILER=${closure_compiler};NODE_PATH=/usr/share/nodejs")
  # esbuild then takes a few names more out of what the Closure Compiler kept.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${esbuild} ${folder}/minefield.js --minify --log-level=warning --allow-overwrite
            --outfile=${folder}/minefield.js
    VERBATIM)
endfunction()

link_for_the_page(minefield ${MINEFIELD_WEB_SITE})

# The site around the game: the page, its modules, its files and the offline worker.
include(cmake/WebSite.cmake)
