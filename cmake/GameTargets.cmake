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
