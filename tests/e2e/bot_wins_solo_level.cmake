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

include(${CMAKE_CURRENT_LIST_DIR}/first_level_paid.cmake)
