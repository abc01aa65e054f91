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
function(game_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    game_target_defaults(${name})
endfunction()

# Component libraries register their types from static initialisers, so executables must
# keep every object file of them: link them whole.
function(game_link_components target)
    foreach(lib ${ARGN})
        target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    endforeach()
endfunction()

# game_test(NAME SOURCES... LIBS ...): one GoogleTest executable registered with CTest.
function(game_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;COMPONENT_LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    game_link_components(${name} ${ARG_COMPONENT_LIBS})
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
    get_property(libs GLOBAL PROPERTY GAME_COMPONENT_LIBS)
    if(libs)
        list(REMOVE_DUPLICATES libs)
    endif()
    set(${out_var} ${libs} PARENT_SCOPE)
endfunction()
