# The libraries of the browser build, under the target names the desktop build finds them by, so
# the folders' CMake files read the same for both. SDL2, Bullet and SQLite come from
# STUNTGAME_WEB_DEPS (tools/web/build-deps.sh builds them from Debian's sources); the header-only
# libraries (nlohmann-json, glm, stb, tinygltf) are Debian's own headers; OpenAL and WebGL 2 are emscripten's.
set(STUNTGAME_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "Prefix of the libraries built for the browser")
set(STUNTGAME_ASSETS_DIR "/assets")  # packed into the page's file system

# Debian's header-only libraries, seen through a folder of links so the rest of /usr/include (the
# native C library) stays out of the browser build.
set(WEB_HEADERS "${CMAKE_BINARY_DIR}/debian-headers")
foreach(dir nlohmann glm stb CLI tiny_gltf.h)
  if(NOT EXISTS "${WEB_HEADERS}/${dir}")
    file(MAKE_DIRECTORY "${WEB_HEADERS}")
    file(CREATE_LINK "/usr/include/${dir}" "${WEB_HEADERS}/${dir}" SYMBOLIC)
  endif()
endforeach()

function(web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES ${ARGN})
endfunction()

set(TINYGLTF_INCLUDE_DIR "${WEB_HEADERS}" CACHE PATH "tinygltf's header (Debian's)")
web_library(nlohmann_json::nlohmann_json INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${WEB_HEADERS}"
  INTERFACE_INCLUDE_DIRECTORIES "${WEB_HEADERS}")
web_library(glm::glm INTERFACE_INCLUDE_DIRECTORIES "${WEB_HEADERS}")
web_library(SQLite::SQLite3 INTERFACE_INCLUDE_DIRECTORIES "${STUNTGAME_WEB_DEPS}/include"
  INTERFACE_LINK_LIBRARIES "${STUNTGAME_WEB_DEPS}/lib/libsqlite3.a")
web_library(SDL2::SDL2 INTERFACE_INCLUDE_DIRECTORIES "${STUNTGAME_WEB_DEPS}/include/SDL2"
  INTERFACE_LINK_LIBRARIES "${STUNTGAME_WEB_DEPS}/lib/libSDL2.a")
web_library(OpenAL::OpenAL INTERFACE_LINK_LIBRARIES "-lopenal")
# The renderer includes libepoxy's header on desktops; here that header names the GLES 3 ones.
web_library(PkgConfig::EPOXY INTERFACE_INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/platform/render/gl/web")
set(BULLET_INCLUDE_DIRS "${STUNTGAME_WEB_DEPS}/include/bullet")
set(BULLET_LIBRARIES "${STUNTGAME_WEB_DEPS}/lib/libBulletDynamics.a" "${STUNTGAME_WEB_DEPS}/lib/libBulletCollision.a"
  "${STUNTGAME_WEB_DEPS}/lib/libLinearMath.a")

# Headers the C++ library of this emscripten lacks (<coroutine>).
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/platform/web/include")

# C++ exceptions as WebAssembly's own (the scene loader refuses bad files by throwing).
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# The components register themselves from static initialisers, so the game links its libraries
# whole (game/CMakeLists.txt); CMake knows how only for its own platforms, and wasm-ld takes the
# same flags as GNU ld.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
