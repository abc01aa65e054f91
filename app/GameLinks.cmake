# Libraries the game executable links. Component libraries are linked whole so their
# types register themselves.
target_include_directories(game PRIVATE ${PROJECT_SOURCE_DIR})
game_link_components(game eng_core eng_input eng_ui)
