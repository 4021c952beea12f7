# sneakling-synth: generates the game's sound effects into content/sounds/. The recipes are
# also linked into the tests (CMakeLists.txt), which check that the committed files match them.
add_library(sneakling_sound_recipes OBJECT app/synth/sound_recipes.cpp)
target_compile_options(sneakling_sound_recipes PRIVATE ${SNEAKLING_WARNINGS})
target_link_libraries(sneakling_sound_recipes PUBLIC sneakling_engine_audio sneakling_engine_core)

add_executable(sneakling-synth app/synth/sneakling_synth.cpp)
target_compile_options(sneakling-synth PRIVATE ${SNEAKLING_WARNINGS})
target_link_libraries(sneakling-synth PRIVATE sneakling_sound_recipes ${SNEAKLING_LIBS} CLI11::CLI11)
