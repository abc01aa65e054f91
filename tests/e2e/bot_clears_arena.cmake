# The real executable with --bot in the bot's arena (the player rig, four of the game's enemies, a
# wall of cover): every enemy goes down to the rig's own shots, each kill credited in the saved
# data ("PlayerKills"). The arena is
# not part of the game's content, so it plays on a copy of the content folder made of links.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/content/scenes)
file(GLOB entries LIST_DIRECTORIES true ${CONTENT}/*)
foreach(entry ${entries})
    get_filename_component(name ${entry} NAME)
    if(NOT name STREQUAL "scenes")
        file(CREATE_LINK ${entry} ${WORK}/content/${name} SYMBOLIC)
    endif()
endforeach()
file(GLOB scenes ${CONTENT}/scenes/*.json)
foreach(scene ${scenes})
    get_filename_component(name ${scene} NAME)
    if(NOT name STREQUAL "build_order.json")
        file(CREATE_LINK ${scene} ${WORK}/content/scenes/${name} SYMBOLIC)
    endif()
endforeach()
file(READ ${CONTENT}/scenes/build_order.json order)
string(REGEX REPLACE "\\][ \t\r\n]*$" ", \"AutoPlayArena\"]" order "${order}")
file(WRITE ${WORK}/content/scenes/build_order.json "${order}")
file(COPY ${ARENA} DESTINATION ${WORK}/content/scenes)

execute_process(COMMAND ${GAME} --headless --bot --content-dir ${WORK}/content --data-dir ${WORK}/data
                        --scene AutoPlayArena --frames 3600
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}:\n${out}${err}")
endif()
if(NOT err MATCHES "autoplay: nothing left to go for \\(4 kills so far\\)")
    message(FATAL_ERROR "the bot did not bring down the arena's four enemies:\n${err}")
endif()
find_program(SQLITE sqlite3 REQUIRED)
execute_process(COMMAND ${SQLITE} ${WORK}/data/settings.db "select value from prefs where key = 'PlayerKills'"
                RESULT_VARIABLE rc OUTPUT_VARIABLE kills ERROR_VARIABLE err)
string(STRIP "${kills}" kills)
if(NOT rc EQUAL 0 OR NOT kills EQUAL 4)
    message(FATAL_ERROR "PlayerKills is '${kills}', expected 4 (${err})")
endif()
