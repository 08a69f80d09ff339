# The browser build's libraries: the ones scripts/web-deps built for wasm from Debian's sources,
# under the targets the desktop build finds on the system, so the folders' CMake is one for both.
set(PIPPLEFOX_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web/deps/prefix"
    CACHE PATH "Where scripts/web-deps installed the browser build's libraries")
if(NOT EXISTS "${PIPPLEFOX_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${PIPPLEFOX_WEB_DEPS}: run scripts/web-deps first")
endif()

function(web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(archives "")
  foreach(name ${ARGN})
    list(APPEND archives "${PIPPLEFOX_WEB_DEPS}/lib/lib${name}.a")
  endforeach()
  target_include_directories(${target} INTERFACE "${PIPPLEFOX_WEB_DEPS}/include")
  target_link_libraries(${target} INTERFACE ${archives})
endfunction()

web_library(PkgConfig::SDL2 SDL2_ttf freetype SDL2_image SDL2_mixer SDL2)
target_include_directories(PkgConfig::SDL2 INTERFACE "${PIPPLEFOX_WEB_DEPS}/include/SDL2")
web_library(SQLite::SQLite3 sqlite3)
web_library(EXPAT::EXPAT expat)
web_library(ZLIB::ZLIB z)
# Headers only; the prefix holds a link to Debian's.
web_library(nlohmann_json::nlohmann_json)
# No threads in the browser: the engine's backends run their work on the main thread there.
add_library(Threads::Threads INTERFACE IMPORTED)

# Exceptions are caught in the game (a malformed file is refused, not a crash), so they are on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
