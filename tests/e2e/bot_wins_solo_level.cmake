# A fresh install plays Solo level 1 of the first environment with the bot until the mission
# complete screen; the saved data must then hold the payment, the next environment opened and
# the kills. Read back from the database file with the sqlite3 tool.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# Ten minutes of game time at most; the bot ends the run a few seconds after the result screen.
execute_process(COMMAND ${GAME} --headless --bot --scene GamePlay_Env_1 --level 0 --frames 36000
                        --data-dir ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}:\n${out}${err}")
endif()
if(NOT err MATCHES "autoplay: mission complete after ([0-9.e+]+) s of game time \\(([0-9]+) frames, ([0-9.e+-]+) s wall")
    message(FATAL_ERROR "the bot never reached the mission complete screen:\n${err}")
endif()
message(STATUS "won in ${CMAKE_MATCH_1} s of game time, ${CMAKE_MATCH_2} frames, ${CMAKE_MATCH_3} s wall clock")

find_program(SQLITE sqlite3 REQUIRED)
execute_process(COMMAND ${SQLITE} ${WORK}/data/settings.db
                "select key || '=' || value from prefs where key in ('haveCoins','Env_1','PlayerKills','PlayerHeadshots') order by key"
                RESULT_VARIABLE rc OUTPUT_VARIABLE rows ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sqlite3 could not read the saved data: ${err}")
endif()
string(REPLACE "\n" ";" rows "${rows}")
set(coins -1)
set(env -1)
set(kills -1)
set(headshots 0)
foreach(row ${rows})
    if(row MATCHES "^haveCoins=([0-9]+)$")
        set(coins ${CMAKE_MATCH_1})
    elseif(row MATCHES "^Env_1=([0-9]+)$")
        set(env ${CMAKE_MATCH_1})
    elseif(row MATCHES "^PlayerKills=([0-9]+)$")
        set(kills ${CMAKE_MATCH_1})
    elseif(row MATCHES "^PlayerHeadshots=([0-9]+)$")
        set(headshots ${CMAKE_MATCH_1})
    endif()
endforeach()
# A fresh install starts with 1000 coins and Env_1 = 1; level 1 has 4 or 5 enemies to kill. The
# complete screen pays 400 a kill and 600 a counted headshot (a headshot while the headshot pop-up
# is still up is not counted, so "PlayerHeadshots" bounds them from above).
math(EXPR least "1000 + 400 * ${kills}")
math(EXPR most "1000 + 400 * ${kills} + 600 * ${headshots}")
if(coins LESS least OR coins GREATER most)
    message(FATAL_ERROR "haveCoins is ${coins}, expected ${least}..${most} for ${kills} kills and ${headshots} "
                        "headshots (rows: ${rows})")
endif()
if(NOT env EQUAL 2)
    message(FATAL_ERROR "Env_1 is ${env}, expected 2 (rows: ${rows})")
endif()
if(kills LESS 4 OR kills GREATER 5)
    message(FATAL_ERROR "PlayerKills is ${kills}, expected 4 or 5 (rows: ${rows})")
endif()
