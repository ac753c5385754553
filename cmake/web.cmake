# The web build: Debian's emscripten with this machine's header-only libraries. Their folder cannot be
# added whole (-I/usr/include shadows emscripten's own libc headers), so JSON is reached through a link
# to its folder alone, and stb through its own folder.

find_path(BLOCKFALL_HOST_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
find_path(STB_INCLUDE_DIR stb_truetype.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(_blockfall_host_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${_blockfall_host_include})
file(CREATE_LINK ${BLOCKFALL_HOST_JSON_DIR}/nlohmann ${_blockfall_host_include}/nlohmann SYMBOLIC)
add_library(blockfall_host_json INTERFACE)
target_include_directories(blockfall_host_json SYSTEM INTERFACE ${_blockfall_host_include})
add_library(nlohmann_json::nlohmann_json ALIAS blockfall_host_json)

# emscripten's optimiser runs under node and needs Debian's node modules (acorn) on its path.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Its clang 14 finds routines only through <experimental/coroutine> and says so on every file.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Whole-program optimisation: about 9% less to download (gzip), for the same traces.
add_compile_options(-flto)
add_link_options(-flto)

# Replays are compressed in the zlib format; emscripten has no zlib here (its ports cannot be fetched), so
# the node build carries pako (Debian's node-pako), the port of zlib to JavaScript, whose bytes are
# zlib's own. It is bound to Module.blockfallPako by a pre-js, wrapped so that its module loader finds
# nothing of the page's. The pages carry none: stb's deflater, compiled in, is smaller to download.
set(BLOCKFALL_PAKO_FILE /usr/share/nodejs/pako/dist/pako.es5.js)
if(NOT EXISTS ${BLOCKFALL_PAKO_FILE})
  message(FATAL_ERROR "${BLOCKFALL_PAKO_FILE} is missing: install node-pako (scripts/setup)")
endif()
file(READ ${BLOCKFALL_PAKO_FILE} _blockfall_pako)
set(BLOCKFALL_PAKO_PRE_JS ${CMAKE_BINARY_DIR}/pako-pre.js)
file(CONFIGURE OUTPUT ${BLOCKFALL_PAKO_PRE_JS} CONTENT
  "Module.blockfallPako = (function () {\nvar module = { exports: {} }; var exports = module.exports; var define;\n@_blockfall_pako@\nreturn module.exports;\n})();\n"
  @ONLY)
