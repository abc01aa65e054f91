# Regenerates the weapon templates into a fresh folder and fails on any file that differs from
# the committed one under content/templates (or is missing there).
file(REMOVE_RECURSE ${FRESH})
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${CONTENT} ${FRESH} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} failed (${rc})")
endif()
file(GLOB_RECURSE made RELATIVE ${FRESH} ${FRESH}/*.json)
foreach(name ${made})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FRESH}/${name} ${CONTENT}/templates/${name}
                    RESULT_VARIABLE diff)
    if(NOT diff EQUAL 0)
        message(FATAL_ERROR "content/templates/${name} is out of date: run python3 ${SCRIPT} ${CONTENT}")
    endif()
endforeach()
