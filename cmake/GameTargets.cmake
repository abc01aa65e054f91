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

# Links component libraries into an executable so that all their types are registered.
function(game_link_components target)
    target_link_libraries(${target} PRIVATE ${ARGN})
    game_whole_archive(${target})
endfunction()

# game_test(NAME SOURCES... LIBS ...): one GoogleTest executable registered with CTest.
function(game_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;COMPONENT_LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set(libs ${ARG_LIBS} ${ARG_COMPONENT_LIBS})
    list(REMOVE_DUPLICATES libs)
    target_link_libraries(${name} PRIVATE ${libs} GTest::gtest GTest::gtest_main)
    game_whole_archive(${name})
    target_compile_definitions(${name} PRIVATE GAME_CONTENT_DIR="${GAME_CONTENT_DIR}")
    game_target_defaults(${name})
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "GAME_CONTENT_DIR=${GAME_CONTENT_DIR}")
endfunction()
