# The web build (emscripten 3.1.6): the game for the browser (sneakling.html/.js/.wasm with
# the content packed) and the attempt runner for node. Configured by `scripts/build Web`
# with emscripten's toolchain file. No emscripten port is used: they download at build time.
# The modules are the native build's (cmake/modules.cmake) with the browser's backend in
# place of the desktop's; this file only supplies the third-party libraries they name.
set(SNEAKLING_WEB_DIR ${CMAKE_SOURCE_DIR}/cmake/web)
set(SNEAKLING_BULLET_SRC "${CMAKE_SOURCE_DIR}/build/bullet-src" CACHE PATH "Bullet's source (scripts/web/fetch-bullet)")
if(NOT EXISTS ${SNEAKLING_BULLET_SRC}/src/btBulletDynamicsAll.cpp)
  message(FATAL_ERROR "web build: no Bullet source in ${SNEAKLING_BULLET_SRC}; run scripts/web/fetch-bullet")
endif()

# Clang reports fields that gcc builds use; the native gcc build keeps the rest honest.
set(SNEAKLING_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers
  -Wshadow -Wconversion -Wpedantic -Wnon-virtual-dtor -Wno-sign-conversion -Wno-unused-private-field)
# Content errors are exceptions, so they must work. Emscripten's default JS exception
# handling routes every call that may unwind through JS; wasm's own exceptions do not.
set(SNEAKLING_WEB_EXCEPTIONS "-fwasm-exceptions" CACHE STRING "-fwasm-exceptions, or -fexceptions for browsers without wasm exceptions")
add_compile_options(${SNEAKLING_WEB_EXCEPTIONS})
add_link_options(${SNEAKLING_WEB_EXCEPTIONS})

# Bullet as its three unity files; the objects stay in build/web between builds.
add_library(web_bullet STATIC
  ${SNEAKLING_BULLET_SRC}/src/btLinearMathAll.cpp
  ${SNEAKLING_BULLET_SRC}/src/btBulletCollisionAll.cpp
  ${SNEAKLING_BULLET_SRC}/src/btBulletDynamicsAll.cpp)
target_include_directories(web_bullet SYSTEM PUBLIC ${SNEAKLING_BULLET_SRC}/src)
target_compile_options(web_bullet PRIVATE -w)
# Bullet's three files are batches already, and their helpers collide when joined.
set_target_properties(web_bullet PROPERTIES UNITY_BUILD OFF)
set(BULLET_LIBRARIES web_bullet)
set(BULLET_INCLUDE_DIRS ${SNEAKLING_BULLET_SRC}/src)

# Header-only libraries come from the machine's /usr/include, after emscripten's own headers.
# /usr/include as a whole would shadow emscripten's libc; only the header-only libraries
# are exposed, through a folder of links made at configure time.
set(web_host ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${web_host})
foreach(lib nlohmann glm fmt CLI)
  if(NOT EXISTS ${web_host}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${web_host}/${lib} SYMBOLIC)
  endif()
endforeach()
foreach(h stb_image.h stb_image_write.h stb_truetype.h)
  if(NOT EXISTS ${web_host}/${h})
    file(CREATE_LINK /usr/include/stb/${h} ${web_host}/${h} SYMBOLIC)
  endif()
endforeach()
add_library(web_thirdparty INTERFACE)
target_include_directories(web_thirdparty SYSTEM INTERFACE ${web_host})
target_compile_definitions(web_thirdparty INTERFACE FMT_HEADER_ONLY)

# The names the modules link, as the browser build has them: header-only libraries, WebGL
# (engine/render/gl.hpp picks its header), stb's code compiled once by the backend.
foreach(name fmt::fmt nlohmann_json::nlohmann_json PkgConfig::EPOXY)
  add_library(${name} INTERFACE IMPORTED)
  target_link_libraries(${name} INTERFACE web_thirdparty)
endforeach()
add_library(stb INTERFACE)
target_link_libraries(stb INTERFACE web_thirdparty)

include(${CMAKE_SOURCE_DIR}/cmake/modules.cmake)
# The fuzzer stays native.
set_target_properties(sneakling_tools_fuzz PROPERTIES EXCLUDE_FROM_ALL ON)

# Both builds hold the same code (GL and fetch included), the node one never calls them.
set(web_common_link -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFETCH=1)

# The attempt runner under node: the native executable's headless modes, reading content
# straight from the machine's file system.
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
add_executable(sneakling-node ${WEB_APP_SOURCES})
target_compile_options(sneakling-node PRIVATE ${SNEAKLING_WARNINGS})
target_link_libraries(sneakling-node PRIVATE ${SNEAKLING_MODULES})
target_link_options(sneakling-node PRIVATE ${web_common_link} -sNODERAWFS=1 -sENVIRONMENT=node
  -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1)

include(${SNEAKLING_WEB_DIR}/page.cmake OPTIONAL)
