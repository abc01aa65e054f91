# Included by the end-to-end scripts that win Solo level 1 from a fresh install: reads the saved
# data in ${WORK}/data/settings.db and fails unless the level was paid and unlocked the next one.
# Leaves coins, env, kills and headshots set for the caller.
#
# A fresh install starts with 1000 coins and Env_1 = 1; level 1 has 4 or 5 enemies to kill. The
# complete screen pays 400 a kill and 600 a counted headshot (a headshot while the headshot pop-up
# is still up is not counted, so "PlayerHeadshots" bounds them from above).
find_program(SQLITE sqlite3 REQUIRED)
execute_process(COMMAND ${SQLITE} ${WORK}/data/settings.db
                "select key || '=' || value from prefs where key in ('haveCoins','Env_1','PlayerKills','PlayerHeadshots') order by key"
                RESULT_VARIABLE rc OUTPUT_VARIABLE rows ERROR_VARIABLE sqlerr)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sqlite3 could not read the saved data: ${sqlerr}")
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
if(kills LESS 4 OR kills GREATER 5)
    message(FATAL_ERROR "PlayerKills is ${kills}, expected 4 or 5 (rows: ${rows})")
endif()
math(EXPR least "1000 + 400 * ${kills}")
math(EXPR most "1000 + 400 * ${kills} + 600 * ${headshots}")
if(coins LESS least OR coins GREATER most)
    message(FATAL_ERROR "haveCoins is ${coins}, expected ${least}..${most} for ${kills} kills and ${headshots} "
                        "headshots (rows: ${rows})")
endif()
if(NOT env EQUAL 2)
    message(FATAL_ERROR "Env_1 is ${env}, expected 2 (rows: ${rows})")
endif()
