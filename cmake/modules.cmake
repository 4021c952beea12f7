# The house's floors as build targets. Each folder of engine/, game/ and tools/ is one object
# library that names the folders it uses (USES) and the third-party libraries it links (LINKS).
# Object libraries keep every reflection registration linked; executables link all modules.
# The same declarations are written to layers.txt, which the include check reads, so a source
# file that includes a folder its module does not declare fails the tests.

set(SNEAKLING_MODULES "")
set(SNEAKLING_LAYERS_TEXT "")

# sneakling_module(<folder> [USES <folder>...] [LINKS <target>...] [ALLOW <header>...])
# ALLOW names single headers of a folder that is not used as a whole: the allowed cross-calls.
function(sneakling_module folder)
  cmake_parse_arguments(M "" "" "USES;LINKS;ALLOW" ${ARGN})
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
  set(SNEAKLING_MODULES ${SNEAKLING_MODULES} ${target} PARENT_SCOPE)
  string(REPLACE ";" " " uses "${M_USES}")
  string(REPLACE ";" " " allow "${M_ALLOW}")
  set(SNEAKLING_LAYERS_TEXT "${SNEAKLING_LAYERS_TEXT}${folder}: ${uses} | ${allow}\n" PARENT_SCOPE)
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
# SDL is opened with dlopen on first use (engine/sdl): a headless run never loads it.
sneakling_module(engine/sdl LINKS ${CMAKE_DL_LIBS})
if(SNEAKLING_SANITIZE)
  # Every program keeps its shared libraries loaded to the end (engine/sdl/keep_loaded.cpp).
  target_compile_definitions(sneakling_engine_sdl PRIVATE SNEAKLING_KEEP_LIBRARIES_LOADED)
endif()
target_include_directories(sneakling_engine_sdl SYSTEM PUBLIC $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
sneakling_module(engine/audio USES engine/core engine/sdl)
sneakling_module(engine/platform USES engine/core engine/math engine/rx engine/render engine/sdl LINKS PkgConfig::EPOXY stb)
sneakling_module(engine/input USES engine/core engine/math engine/platform engine/rx)
sneakling_module(engine/ui USES engine/core engine/input engine/math engine/physics engine/platform engine/render engine/rx)
# The browser backend; natively only its portable parts (key names, vibration lists) build.
sneakling_module(engine/platform/web USES engine/core engine/math engine/rx engine/audio engine/input engine/platform engine/render)
sneakling_module(engine/runtime USES engine/core engine/input engine/platform engine/render)

set(SNEAKLING_ENGINE engine/math engine/rx engine/core engine/sdl engine/tween engine/physics engine/nav engine/render
  engine/anim engine/audio engine/platform engine/platform/web engine/input engine/ui engine/runtime)

# game/: events, then services, then flow; meta and the set pieces above flow; the player above
# them, the chasers on top. The player collects the cones of vision: the one allowed call up.
sneakling_module(game/events USES ${SNEAKLING_ENGINE})
# libcurl is opened with dlopen on the first POST; only its headers are needed here.
sneakling_module(game/services USES ${SNEAKLING_ENGINE} game/events LINKS Threads::Threads ${CMAKE_DL_LIBS})
target_include_directories(sneakling_game_services SYSTEM PUBLIC $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)
sneakling_module(game/flow USES ${SNEAKLING_ENGINE} game/events game/services)
sneakling_module(game/meta USES ${SNEAKLING_ENGINE} game/events game/services game/flow)
sneakling_module(game/setpieces USES ${SNEAKLING_ENGINE} game/events game/services game/flow)
sneakling_module(game/player USES ${SNEAKLING_ENGINE} game/events game/services game/flow game/meta game/setpieces
  ALLOW game/chasers/cone_of_vision.hpp)
sneakling_module(game/chasers USES ${SNEAKLING_ENGINE} game/events game/services game/flow game/setpieces game/player)

set(SNEAKLING_GAME game/events game/services game/flow game/meta game/setpieces game/player game/chasers)

# tools/: the floor above the game that plays it (walkthroughs, attempts, the level check).
sneakling_module(tools/playback USES ${SNEAKLING_ENGINE} ${SNEAKLING_GAME})
# The level maker's floor: level files built into scenes, the solver that proves a level.
sneakling_module(tools/levels USES ${SNEAKLING_ENGINE})
sneakling_module(tools/solver USES ${SNEAKLING_ENGINE} ${SNEAKLING_GAME} tools/playback)
sneakling_module(tools/map USES engine/math tools/solver LINKS stb fmt::fmt)
target_include_directories(sneakling_tools_map SYSTEM PUBLIC /usr/include/stb)
# A person's thumb on the joystick, seeing what the camera shows: win rates a player meets.
sneakling_module(tools/human USES ${SNEAKLING_ENGINE} ${SNEAKLING_GAME} tools/playback tools/solver)
sneakling_module(tools/report USES ${SNEAKLING_ENGINE} ${SNEAKLING_GAME} tools/playback tools/levels tools/solver tools/human tools/map)
# Proposes levels and keeps those the level check passes, a straight run loses, the solver
# wins and the human model wins as often as the difficulty asks.
sneakling_module(tools/generator USES ${SNEAKLING_ENGINE} ${SNEAKLING_GAME} tools/playback tools/levels tools/solver tools/report tools/human)
# The content fuzzer's rounds and damage; only the fuzzer and its regression test link it.
sneakling_module(tools/fuzz USES ${SNEAKLING_ENGINE} ${SNEAKLING_GAME} tools/playback)
list(REMOVE_ITEM SNEAKLING_MODULES sneakling_tools_fuzz)

file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${SNEAKLING_LAYERS_TEXT}")
