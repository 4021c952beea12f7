# The house's floors as build targets. Each folder of engine/, game/ and tools/ is one object
# library that names the folders it uses (USES) and the third-party libraries it links (LINKS).
# Object libraries keep every reflection registration linked; executables link all modules.
# The same declarations are written to layers.txt, which the include check reads, so a source
# file that includes a folder its module does not declare fails the tests.

set(SNEAKLING_MODULES "")
set_property(GLOBAL PROPERTY SNEAKLING_LAYERS_TEXT "")

# sneakling_floor(<folder> [USES <folder>...] [ALLOW <header>...]): the declaration alone, for a
# folder whose sources build into an executable (app/) or a backend another build links.
function(sneakling_floor folder)
  cmake_parse_arguments(M "" "" "USES;ALLOW" ${ARGN})
  string(REPLACE ";" " " uses "${M_USES}")
  string(REPLACE ";" " " allow "${M_ALLOW}")
  set_property(GLOBAL APPEND_STRING PROPERTY SNEAKLING_LAYERS_TEXT "${folder}: ${uses} | ${allow}\n")
endfunction()

# sneakling_module(<folder> [BACKEND] [OWN_PROGRAM] [USES <folder>...] [LINKS <target>...] [ALLOW <header>...])
# ALLOW names single headers of a folder that is not used as a whole: the allowed cross-calls.
# BACKEND marks a platform backend: only the build's own (SNEAKLING_BACKEND) is built, the
# other is declared for the include check alone. OWN_PROGRAM keeps a module out of the
# executables and the game program's floor: only its own program (and tests) link it.
# Every other tools/ module joins SNEAKLING_TOOLS, the tools the game program may use.
function(sneakling_module folder)
  cmake_parse_arguments(M "BACKEND;OWN_PROGRAM" "" "USES;LINKS;ALLOW" ${ARGN})
  sneakling_floor(${folder} USES ${M_USES} ALLOW ${M_ALLOW})
  if(M_BACKEND AND NOT folder STREQUAL SNEAKLING_BACKEND)
    return()
  endif()
  string(REPLACE "/" "_" target "sneakling_${folder}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} OBJECT ${sources})
  target_compile_options(${target} PRIVATE ${SNEAKLING_WARNINGS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(use ${M_USES})
    string(REPLACE "/" "_" dep "sneakling_${use}")
    target_link_libraries(${target} PUBLIC ${dep})
  endforeach()
  if(M_LINKS)
    target_link_libraries(${target} PUBLIC ${M_LINKS})
  endif()
  if(M_OWN_PROGRAM)
    return()
  endif()
  set(SNEAKLING_MODULES ${SNEAKLING_MODULES} ${target} PARENT_SCOPE)
  if(folder MATCHES "^tools/")
    set_property(GLOBAL APPEND PROPERTY SNEAKLING_TOOLS ${folder})
  endif()
endfunction()

# engine/: math and rx at the bottom, the run loop at the top.
sneakling_module(engine/math LINKS fmt::fmt)
target_compile_definitions(sneakling_engine_math PUBLIC GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)
sneakling_module(engine/rx)
sneakling_module(engine/core USES engine/math engine/rx LINKS nlohmann_json::nlohmann_json fmt::fmt)
target_compile_definitions(sneakling_engine_core PUBLIC SNEAKLING_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
sneakling_module(engine/tween USES engine/core)
sneakling_module(engine/physics USES engine/core engine/math engine/rx LINKS ${BULLET_LIBRARIES})
target_include_directories(sneakling_engine_physics SYSTEM PUBLIC ${BULLET_INCLUDE_DIRS})
sneakling_module(engine/nav USES engine/core engine/math engine/physics)
sneakling_module(engine/render USES engine/core engine/math LINKS PkgConfig::EPOXY stb)
target_include_directories(sneakling_engine_render SYSTEM PUBLIC /usr/include/stb)
sneakling_module(engine/anim USES engine/core engine/math engine/render)
sneakling_module(engine/audio USES engine/core)
sneakling_module(engine/platform USES engine/core engine/math engine/rx engine/render LINKS PkgConfig::EPOXY stb)
sneakling_module(engine/input USES engine/core engine/math engine/platform engine/rx)
sneakling_module(engine/ui USES engine/core engine/input engine/math engine/physics engine/platform engine/render engine/rx)
sneakling_module(engine/runtime USES engine/core engine/input engine/platform engine/render)

# The backends, siblings on the top floor, each behind the same doors (platform, audio output,
# haptics, HTTP transport): the desktop's (SDL and libcurl, both opened on first use, so a
# headless run never loads them) and the browser's (html5, WebGL2, Web Audio, vibrate,
# fetch, localStorage). The one a build links is chosen here.
if(EMSCRIPTEN)
  set(SNEAKLING_BACKEND engine/web)
else()
  set(SNEAKLING_BACKEND engine/desktop)
endif()
set(SNEAKLING_BACKEND_USES engine/core engine/math engine/rx engine/render engine/audio engine/input engine/platform)
sneakling_module(engine/desktop BACKEND USES ${SNEAKLING_BACKEND_USES} LINKS ${CMAKE_DL_LIBS} Threads::Threads PkgConfig::EPOXY)
sneakling_module(engine/web BACKEND USES ${SNEAKLING_BACKEND_USES} LINKS stb)
if(SNEAKLING_BACKEND STREQUAL engine/desktop)
  # Only the headers: the libraries are opened with dlopen (engine/desktop/shared_library.hpp).
  target_include_directories(sneakling_engine_desktop SYSTEM PUBLIC $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)
  if(SNEAKLING_SANITIZE)
    # Every program keeps its shared libraries loaded to the end (engine/desktop/keep_loaded.cpp).
    target_compile_definitions(sneakling_engine_desktop PRIVATE SNEAKLING_KEEP_LIBRARIES_LOADED)
  endif()
endif()

# The engine's API for game/ and tools/: every engine folder but the run loop and the backends,
# which only the executables (app/) choose.
set(SNEAKLING_ENGINE engine/math engine/rx engine/core engine/tween engine/physics engine/nav engine/render
  engine/anim engine/audio engine/platform engine/input engine/ui)

# game/: events, then services, then flow; meta and the set pieces above flow; the player above
# them, the chasers on top. The cones of vision sit at the bottom beside events.
sneakling_module(game/events USES ${SNEAKLING_ENGINE})
# The cones of vision need only the engine: the player collects them, the chasers carry them.
sneakling_module(game/vision USES ${SNEAKLING_ENGINE})
sneakling_module(game/services USES ${SNEAKLING_ENGINE} game/events)
sneakling_module(game/flow USES ${SNEAKLING_ENGINE} game/events game/services)
sneakling_module(game/meta USES ${SNEAKLING_ENGINE} game/events game/services game/flow)
sneakling_module(game/setpieces USES ${SNEAKLING_ENGINE} game/events game/services game/flow)
sneakling_module(game/player USES ${SNEAKLING_ENGINE} game/events game/services game/flow game/meta game/setpieces
  game/vision)
sneakling_module(game/chasers USES ${SNEAKLING_ENGINE} game/events game/services game/flow game/setpieces game/vision
  game/player)

set(SNEAKLING_GAME game/events game/vision game/services game/flow game/meta game/setpieces game/player game/chasers)

# The level maker's floor: level files built into scenes and where they put things.
sneakling_module(tools/levels USES ${SNEAKLING_ENGINE})
# tools/: the floor above the game that plays it (walkthroughs, attempts, the level check).
sneakling_module(tools/playback USES ${SNEAKLING_ENGINE} ${SNEAKLING_GAME} tools/levels)
sneakling_module(tools/solver USES ${SNEAKLING_ENGINE} ${SNEAKLING_GAME} tools/playback)
sneakling_module(tools/map USES engine/core engine/math engine/render tools/solver LINKS stb fmt::fmt)
target_include_directories(sneakling_tools_map SYSTEM PUBLIC /usr/include/stb)
# A person's thumb on the joystick, seeing what the camera shows: win rates a player meets.
sneakling_module(tools/human USES ${SNEAKLING_ENGINE} ${SNEAKLING_GAME} tools/playback tools/solver)
sneakling_module(tools/report USES ${SNEAKLING_ENGINE} ${SNEAKLING_GAME} tools/playback tools/levels tools/solver tools/human tools/map)
# The recipes of the game's sound effects (content/sounds/ is made from them by sneakling-synth).
sneakling_module(tools/sounds USES engine/audio engine/core)
# Proposes levels and keeps those the level check passes, a straight run loses, the solver
# wins and the human model wins as often as the difficulty asks.
sneakling_module(tools/generator USES ${SNEAKLING_ENGINE} ${SNEAKLING_GAME} tools/playback tools/levels tools/solver tools/report tools/human)
# The content fuzzer's rounds and damage; only the fuzzer and its regression test link it.
sneakling_module(tools/fuzz OWN_PROGRAM USES ${SNEAKLING_ENGINE} ${SNEAKLING_GAME} tools/playback)

# app/: the executables, on top of everything; the only floor that may name a backend or the run
# loop. Their sources build into the executables (CMakeLists.txt, cmake/synth.cmake,
# cmake/web/page.cmake), so these are declarations only.
get_property(SNEAKLING_TOOLS GLOBAL PROPERTY SNEAKLING_TOOLS)
sneakling_floor(app USES ${SNEAKLING_ENGINE} engine/runtime ${SNEAKLING_GAME} ${SNEAKLING_TOOLS})
sneakling_floor(app/synth USES engine/audio engine/core tools/sounds)
sneakling_floor(app/web USES ${SNEAKLING_ENGINE} engine/runtime engine/web ${SNEAKLING_GAME} tools/playback tools/sounds)
sneakling_floor(app/fuzz USES engine/core tools/fuzz)

get_property(layers GLOBAL PROPERTY SNEAKLING_LAYERS_TEXT)
file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${layers}")
