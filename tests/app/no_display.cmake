# The game without --headless on a machine with no display: exit code 1 and one line that says
# why and what to do.
execute_process(COMMAND ${GAME} --data-dir ${WORK} --frames 1
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
    message(FATAL_ERROR "expected exit code 1, got ${rc}:\n${out}${err}")
endif()
if(NOT err MATCHES "^cannot open a window: no display[^\n]*; run with --headless\n$")
    message(FATAL_ERROR "expected one line saying there is no display, got:\n${out}${err}")
endif()
