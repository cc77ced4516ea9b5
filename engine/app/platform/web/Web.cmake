# The web build: the same engine and game compiled to WebAssembly by
# emscripten, drawn through WebGL 2, heard through Web Audio, the profile kept
# in the browser's IndexedDB. scripts/web configures it; nothing here is
# downloaded: the libraries are Debian's header-only ones and the SQLite
# amalgamation scripts/web unpacked and checked.

set(KV_SQLITE_DIR "" CACHE PATH "Folder holding the SQLite amalgamation (sqlite3.c, sqlite3.h)")
if(NOT EXISTS "${KV_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "KV_SQLITE_DIR must name the SQLite amalgamation (scripts/web finds it)")
endif()
set(KV_WEB_DIR ${PROJECT_SOURCE_DIR}/engine/app/platform/web)

# Debian's header-only libraries, without the rest of /usr/include (the
# host's C library headers must never reach the web compiler).
set(KV_WEB_INCLUDE ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${KV_WEB_INCLUDE})
foreach(lib glm nlohmann)
  if(NOT EXISTS ${KV_WEB_INCLUDE}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${KV_WEB_INCLUDE}/${lib} SYMBOLIC)
  endif()
endforeach()
target_include_directories(kv_usage SYSTEM INTERFACE ${KV_WEB_INCLUDE} /usr/include/stb
  ${KV_SQLITE_DIR})
# The content and the font sit at the root of the page's file system.
target_compile_definitions(kv_usage INTERFACE KV_SOURCE_DIR="")
# The game catches a few exceptions (bad content, a failed save): keep catching on.
target_compile_options(kv_usage INTERFACE -fexceptions)
# Routines hand over to one another by tail calls (symmetric transfer), which
# WebAssembly has as its own feature; clang takes a routine that starts its
# next round for endless recursion.
target_compile_options(kv_usage INTERFACE -mtail-call -Wno-infinite-recursion)
target_link_options(kv_usage INTERFACE -mtail-call)
target_link_options(kv_usage INTERFACE -fexceptions)

# SQLite on its own, compiled once: the build tree keeps its object, so
# rebuilding the game never recompiles it. One thread, no extensions loaded.
add_library(kv_sqlite STATIC ${KV_SQLITE_DIR}/sqlite3.c)
target_compile_options(kv_sqlite PRIVATE -w)
target_compile_definitions(kv_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_DEFAULT_MEMSTATUS=0)
target_link_libraries(kv_usage INTERFACE kv_sqlite)

# A browser opens store links and answers the connection probe itself
# (WebServices.cpp): it has no programs to start and no sockets to try.
list(FILTER KV_ENGINE_SOURCES EXCLUDE REGEX
  ".*/engine/services/(StoreLinks|ConnectionProbe)\\.cpp$")

# The page: our own shell (no toolchain furniture), the script, the wasm and
# one data file holding the content and the font.
function(kv_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  # SHELL: keeps each flag with its value (CMake would fold repeated flags into one).
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
    -sEXPORTED_RUNTIME_METHODS=[ccall] -sMINIFY_HTML=0  # the page stays as written
    "SHELL:--shell-file ${KV_WEB_DIR}/shell.html"
    "SHELL:--pre-js ${KV_WEB_DIR}/page.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${font}@${font}"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/tests/e2e@/e2e"
    "SHELL:--exclude-file */generators/*")
  # The data file is made at link time: a change to the content links again.
  file(GLOB_RECURSE data CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.json
    ${PROJECT_SOURCE_DIR}/tests/e2e/*.json)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${KV_WEB_DIR}/shell.html
    ${KV_WEB_DIR}/page.js ${data})
endfunction()

# CMake knows no whole-archive link for this toolchain; wasm-ld takes the usual flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
