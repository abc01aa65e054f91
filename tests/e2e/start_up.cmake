# A fresh install: consent is answered, the splash passes, the menu opens; the first-run values
# are then read back from the database file with the sqlite3 tool.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --headless --frames 420 --data-dir ${WORK}/data --input ${SCRIPT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}:\n${out}${err}")
endif()
foreach(scene Splash MM)
    if(NOT err MATCHES "scene '${scene}' is active")
        message(FATAL_ERROR "the run never reached '${scene}':\n${err}")
    endif()
endforeach()

find_program(SQLITE sqlite3 REQUIRED)
execute_process(COMMAND ${SQLITE} ${WORK}/data/settings.db
                "select key || '=' || value from prefs where key in ('v1.0','haveCoins','IsFirstTime','Env_1','TDMID','SetupSettings') order by key"
                RESULT_VARIABLE rc OUTPUT_VARIABLE rows ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sqlite3 could not read the saved data: ${err}")
endif()
string(REPLACE "\n" ";" rows "${rows}")
set(expected "Env_1=1;IsFirstTime=1;SetupSettings=1;TDMID=1;haveCoins=1000;v1.0=1;")
if(NOT "${rows}" STREQUAL "${expected}")
    message(FATAL_ERROR "saved data read back as '${rows}', expected '${expected}'")
endif()
file(READ ${WORK}/data/analytics.jsonl log)
if(NOT log MATCHES "\"text\":\"Splash\"")
    message(FATAL_ERROR "the analytics log has no Splash event: ${log}")
endif()
