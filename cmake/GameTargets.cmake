# Helpers shared by every module's CMakeLists.

# Common warnings and flags for our own targets.
function(game_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(GAME_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# game_module(NAME SOURCES... DEPS ...): a static library for one module folder.
# Its public headers live in the folder itself and are included as "<layer>/<module>/x.h"
# through the repository root.
#
# Our libraries register their component types from static initialisers, so every executable
# keeps all of their object files: game_whole_archive() marks each of our libraries to be
# linked whole wherever it appears in that executable's link line (direct or transitive).
function(game_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    game_target_defaults(${name})
    set_property(GLOBAL APPEND PROPERTY GAME_LIBS ${name})
endfunction()

function(game_whole_archive target)
    get_property(libs GLOBAL PROPERTY GAME_LIBS)
    foreach(lib ${libs})
        set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
    endforeach()
endfunction()

# Our libraries that `lib` pulls in, directly or through others.
function(game_lib_closure lib out)
    get_property(ours GLOBAL PROPERTY GAME_LIBS)
    set(result)
    set(todo ${lib})
    while(todo)
        list(POP_FRONT todo current)
        get_target_property(deps ${current} INTERFACE_LINK_LIBRARIES)
        if(NOT deps)
            continue()
        endif()
        foreach(dep ${deps})
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
            if(dep IN_LIST ours AND NOT dep IN_LIST result)
                list(APPEND result ${dep})
                list(APPEND todo ${dep})
            endif()
        endforeach()
    endwhile()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# Links our libraries into an executable so that all their component types are registered.
# A library another listed one already pulls in is left to CMake, which places it after its
# users; listing it too would put it on the line twice, linked whole both times.
function(game_link_components target)
    set(libs ${ARGN})
    list(REMOVE_DUPLICATES libs)
    # A library is left out only when another listed library pulls it in and is not itself
    # pulled in by it (libraries that pull in each other stay listed).
    set(pulled)
    foreach(lib ${libs})
        if(TARGET ${lib})
            game_lib_closure(${lib} closure)
            foreach(dep ${closure})
                if(NOT dep STREQUAL lib AND TARGET ${dep})
                    game_lib_closure(${dep} back)
                    if(NOT lib IN_LIST back)
                        list(APPEND pulled ${dep})
                    endif()
                endif()
            endforeach()
        endif()
    endforeach()
    foreach(lib ${libs})
        if(NOT lib IN_LIST pulled)
            target_link_libraries(${target} PRIVATE ${lib})
        endif()
    endforeach()
    game_whole_archive(${target})
endfunction()

# game_test(NAME SOURCES... LIBS ...): one GoogleTest executable registered with CTest.
function(game_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;COMPONENT_LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    game_link_components(${name} ${ARG_LIBS} ${ARG_COMPONENT_LIBS})
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE GAME_CONTENT_DIR="${GAME_CONTENT_DIR}")
    game_target_defaults(${name})
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "GAME_CONTENT_DIR=${GAME_CONTENT_DIR}")
endfunction()

# Component libraries. Every library that defines component types joins the global property
# GAME_COMPONENT_LIBS with one line in its CMakeLists, after its game_module():
#     game_component_library(eng_xyz)
# Executables that must know every type by name (the content checker) read the list once all
# folders are added (tools/ and app/ come last) and link it whole:
#     game_component_libraries(libs)
#     game_link_components(content_check eng_core ${libs})
# eng_core, the base of them all, is always linked and need not join.
function(game_component_library lib)
    set_property(GLOBAL APPEND PROPERTY GAME_COMPONENT_LIBS ${lib})
endfunction()

function(game_component_libraries out_var)
    # Every library of ours may define components, so all of them count (the app's own
    # library excepted); game_component_library() remains for libraries added some other way.
    get_property(libs GLOBAL PROPERTY GAME_LIBS)
    get_property(extra GLOBAL PROPERTY GAME_COMPONENT_LIBS)
    list(APPEND libs ${extra})
    list(REMOVE_ITEM libs game_app_lib)
    if(libs)
        list(REMOVE_DUPLICATES libs)
    endif()
    set(${out_var} ${libs} PARENT_SCOPE)
endfunction()
