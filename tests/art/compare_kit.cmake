# Regenerates the art kit into a fresh folder and compares it byte for byte with the committed
# content: every generated file must match, and the kit's own folders (templates/art,
# models/art) must hold nothing the generator no longer makes.
file(REMOVE_RECURSE ${FRESH})
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${FRESH} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed (${rc})")
endif()

set(problems "")
file(GLOB_RECURSE fresh_files RELATIVE ${FRESH} ${FRESH}/*)
list(LENGTH fresh_files count)
if(count EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} wrote nothing into ${FRESH}")
endif()
foreach(rel ${fresh_files})
    if(NOT EXISTS ${CONTENT}/${rel})
        string(APPEND problems "  missing: content/${rel}\n")
        continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FRESH}/${rel} ${CONTENT}/${rel}
                    RESULT_VARIABLE diff)
    if(NOT diff EQUAL 0)
        string(APPEND problems "  differs: content/${rel}\n")
    endif()
endforeach()

foreach(owned templates/art models/art)
    file(GLOB_RECURSE committed RELATIVE ${CONTENT} ${CONTENT}/${owned}/*)
    foreach(rel ${committed})
        if(NOT EXISTS ${FRESH}/${rel})
            string(APPEND problems "  not generated any more: content/${rel}\n")
        endif()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "the committed art kit is out of date; run: python3 tools/artgen/artgen.py content\n${problems}")
endif()
