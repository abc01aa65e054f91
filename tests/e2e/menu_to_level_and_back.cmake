# The game's loop from a fresh install, as a player walks it: consent Yes, the splash, in "MM" Play
# through mode choice (Solo), loadout, level 1 and the first start's difficulty list into
# GamePlay_Env_1; the bot plays the level (--through-menus), the script taps the complete screen's
# menu button, and back in "MM" the coins paid and level 2 opened must show. The script waits for
# scenes and screens, so it does not depend on how long the bot takes.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(SHOTS ${WORK})
configure_file(${SCRIPT} ${WORK}/script.json @ONLY)
# Ten minutes of game time at most; the script quits once the menu has been read.
execute_process(COMMAND ${GAME} --headless --bot --through-menus --seed 1 --frame-time 0.0166666667
                        --size 960x540 --frames 40000 --data-dir ${WORK}/data --input ${WORK}/script.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE ${WORK}/game.log "${out}${err}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc} (log: ${WORK}/game.log):\n${err}")
endif()
function(expect what regex)
    if(NOT err MATCHES "${regex}")
        message(FATAL_ERROR "${what} (log: ${WORK}/game.log):\n${err}")
    endif()
endfunction()
expect("the script never tapped its way into the level" "waitScene 'GamePlay_Env_1' met")
if(NOT err MATCHES "autoplay: mission complete after ([0-9.e+]+) s of game time \\(([0-9]+) frames")
    message(FATAL_ERROR "the bot never reached the mission complete screen (log: ${WORK}/game.log):\n${err}")
endif()
message(STATUS "won in ${CMAKE_MATCH_1} s of game time, ${CMAKE_MATCH_2} frames")
expect("the run never came back to the menu" "waitShown '[^']*Complete[^']*' met.*waitScene 'MM' met")
if(err MATCHES "input script: cannot tap '([^']*)'")
    message(FATAL_ERROR "the script could not tap '${CMAKE_MATCH_1}' (log: ${WORK}/game.log)")
endif()
# A fresh install shows level 2 locked before the level ...
expect("level 2 was open before the first level"
       "report '[^']*Page1/Level 2': shown[^\n]*not interactable.*waitScene 'GamePlay_Env_1'")

include(${CMAKE_CURRENT_LIST_DIR}/first_level_paid.cmake)

# ... and the menu after it shows the coins saved and level 2 open, level 3 still locked.
expect("the menu's coin read-out does not show the saved ${coins}"
       "waitScene 'MM' met[^\n]*\n.*report 'Canvas/TopBar/Coins/Value': shown, text '${coins}'")
expect("level 2 is not open on the level screen after the win"
       "report '[^']*Page1/Level 2': shown[^\n]*, interactable[^\n]*\n[^\n]*report '[^']*Page1/Level 3': shown[^\n]*not interactable")
foreach(shot menu_after_win levels_after_win)
    if(NOT EXISTS ${WORK}/${shot}.png)
        message(FATAL_ERROR "no screenshot ${WORK}/${shot}.png")
    endif()
endforeach()
