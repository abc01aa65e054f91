# Runs a generator into a fresh file and fails when it differs from the committed one.
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${CONTENT} ${FRESH} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FRESH} ${COMMITTED} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
    message(FATAL_ERROR "${COMMITTED} is out of date: run ${SCRIPT} ${CONTENT}")
endif()
