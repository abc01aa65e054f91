# The first gameplay scene from a fresh data folder, driven by a script: walk up the track,
# step left into line with the first practice target, open the inventory and change from the
# pistol to the CQ16, then fire a burst at the target until it falls. The shot statistics are
# read back from the database file with the sqlite3 tool.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --headless --scene GamePlay_Env_1 --data-dir ${WORK}/data --input ${SCRIPT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}:\n${out}${err}")
endif()
foreach(line "weapon drawn: slot 17 \\(Pistol\\)" "weapon drawn: slot 24 \\(CQ16\\)"
             "practice target 'Dummy Target 1' is down")
    if(NOT err MATCHES "${line}")
        message(FATAL_ERROR "the run never logged '${line}':\n${err}")
    endif()
endforeach()
# The target fell to the rifle, after the change of weapon.
string(FIND "${err}" "slot 24 (CQ16)" drawn)
string(FIND "${err}" "'Dummy Target 1' is down" down)
if(down LESS drawn)
    message(FATAL_ERROR "the target fell before the CQ16 was drawn:\n${err}")
endif()

find_program(SQLITE sqlite3 REQUIRED)
execute_process(COMMAND ${SQLITE} ${WORK}/data/settings.db
                "select coalesce(max(case key when 'TotalShoot' then value end), 0) || ' ' ||
                        coalesce(max(case key when 'TotalShootHit' then value end), 0) || ' ' ||
                        coalesce(max(case key when 'PlayerHeadshots' then value end), 0)
                 from prefs where key in ('TotalShoot', 'TotalShootHit', 'PlayerHeadshots')"
                RESULT_VARIABLE rc OUTPUT_VARIABLE row ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sqlite3 could not read the saved data: ${err}")
endif()
string(STRIP "${row}" row)
message(STATUS "TotalShoot TotalShootHit PlayerHeadshots = ${row}")
string(REPLACE " " ";" counts "${row}")
list(GET counts 0 shots)
list(GET counts 1 hits)
list(GET counts 2 headshots)
# A burst of well over ten rounds, some of them hits (the target fell); hits never outnumber
# shots, nor headshots hits.
if(shots LESS 10 OR hits LESS 1 OR hits GREATER shots OR headshots GREATER hits)
    message(FATAL_ERROR "unlikely shot statistics: TotalShoot ${shots}, TotalShootHit ${hits}, "
                        "PlayerHeadshots ${headshots}")
endif()
