# One static library per engine or game module. A module is the .cpp files of the folders it
# names (not their sub-folders), so each folder of the tree is one visible unit of the design.
function(quill_module NAME)
    cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    # A build for another platform replaces some files by its own (QUILL_EXCLUDED_SOURCES).
    if(sources AND QUILL_EXCLUDED_SOURCES)
        list(REMOVE_ITEM sources ${QUILL_EXCLUDED_SOURCES})
    endif()
    if(sources)
        add_library(${NAME} STATIC ${sources})
        target_include_directories(${NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${NAME} PUBLIC ${ARG_DEPS})
    else()
        # A module whose code has not landed yet still exists, so its users link.
        add_library(${NAME} INTERFACE)
        target_include_directories(${NAME} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${NAME} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# A unit-test executable per folder of tests/unit: tests/unit/<module>/ tests the module of that
# name and may name further libraries.
function(quill_test_folder DIR)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    get_filename_component(name ${DIR} NAME)
    file(GLOB sources CONFIGURE_DEPENDS ${DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    set(target test_${name})
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${DIR})
    # The shared test environment (tests/support): the game flavour also resets the game's
    # statics, so a binary that links any game module takes it.
    if(ARG_DEPS MATCHES "game_|quill_puzzle_driver")
        set(test_main quill_test_main_game)
    else()
        set(test_main quill_test_main_engine)
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} ${test_main} GTest::gmock)
    target_compile_definitions(${target} PRIVATE
        QUILL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QUILL_BINARY_DIR="${CMAKE_BINARY_DIR}")
    # Parameterised cases are named by their own names, not by a dump of their bytes.
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "QUILL_ASSETS=${CMAKE_SOURCE_DIR}/assets")
    # The whole binary once more in one process, in an order drawn for this run: a state that
    # leaks from one test into another fails here even though each test alone passes.
    add_test(NAME ${target}.shuffled
        COMMAND ${CMAKE_COMMAND} -DTEST_BINARY=$<TARGET_FILE:${target}>
            -P ${CMAKE_SOURCE_DIR}/cmake/RunShuffled.cmake)
    set_tests_properties(${target}.shuffled PROPERTIES
        ENVIRONMENT "QUILL_ASSETS=${CMAKE_SOURCE_DIR}/assets")
endfunction()
