# sneakling-synth: generates the game's sound effects into content/sounds/ from the recipes
# (tools/sounds), which the tests check the committed files against.
add_executable(sneakling-synth app/synth/sneakling_synth.cpp)
target_compile_options(sneakling-synth PRIVATE ${SNEAKLING_WARNINGS})
target_link_libraries(sneakling-synth PRIVATE ${SNEAKLING_LIBS} CLI11::CLI11)
