# The web version, built by emscripten from this same source tree in a build of its own
# (web-build/), with this build's content tool. The page lands in VELMARIN_WEB_SITE, a folder
# to copy to any web server. Without emscripten the web version is left out (and its browser
# tests skip).
set(VELMARIN_WEB_SITE ${CMAKE_BINARY_DIR}/web CACHE PATH "Where the web version's page goes")
option(VELMARIN_WEB_REQUIRED "Fail when the web version cannot be built" OFF)
set(VELMARIN_WEB_BUILT OFF)

if(VELMARIN_WEB)
  find_program(VELMARIN_EMCMAKE emcmake)
  find_program(VELMARIN_EM_CONFIG em-config)
  # emscripten's JavaScript optimizer needs Debian's Node modules (acorn), which a Node.js
  # installed from elsewhere does not search; NODE_PATH names their folder for every step.
  find_path(VELMARIN_NODE_MODULES acorn/package.json
    PATHS /usr/share/nodejs /usr/lib/nodejs /usr/lib/node_modules /usr/local/lib/node_modules
    NO_DEFAULT_PATH)
  if(VELMARIN_EMCMAKE AND VELMARIN_EM_CONFIG AND VELMARIN_NODE_MODULES)
    execute_process(COMMAND ${VELMARIN_EM_CONFIG} EMSCRIPTEN_ROOT
      OUTPUT_VARIABLE emscripten_root OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
    set(toolchain ${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
    if(rc EQUAL 0 AND EXISTS ${toolchain})
      set(VELMARIN_WEB_BUILT ON)
    endif()
  endif()
  set(missing "emscripten (with Debian's node-acorn) not found")
  if(NOT VELMARIN_WEB_BUILT AND VELMARIN_WEB_REQUIRED)
    message(FATAL_ERROR "${missing}: scripts/install-dependencies --web installs it")
  elseif(NOT VELMARIN_WEB_BUILT)
    message(STATUS "${missing}: no web version, and its browser tests skip")
  endif()
endif()

if(VELMARIN_WEB_BUILT)
  include(ExternalProject)
  set(node_path ${VELMARIN_NODE_MODULES})
  if(DEFINED ENV{NODE_PATH} AND NOT "$ENV{NODE_PATH}" STREQUAL "")
    string(APPEND node_path ":$ENV{NODE_PATH}")
  endif()
  set(with_node_path ${CMAKE_COMMAND} -E env NODE_PATH=${node_path})
  # Under make, the inner build shares the outer one's jobs.
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(build_command ${with_node_path} $(MAKE))
  else()
    set(build_command ${with_node_path} ${CMAKE_COMMAND} --build <BINARY_DIR>)
  endif()
  ExternalProject_Add(velmarin_web
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/web-build
    CONFIGURE_COMMAND ${with_node_path} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
      -G ${CMAKE_GENERATOR}
      -DCMAKE_TOOLCHAIN_FILE=${toolchain}
      -DCMAKE_BUILD_TYPE=Release
      -DVELMARIN_TESTS=OFF
      -DVELMARIN_CONTENT_TOOL=$<TARGET_FILE:velmarin-content>
      -DVELMARIN_WEB_SITE=${VELMARIN_WEB_SITE}
    BUILD_COMMAND ${build_command}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    DEPENDS velmarin-content
    USES_TERMINAL_BUILD ON)
endif()
