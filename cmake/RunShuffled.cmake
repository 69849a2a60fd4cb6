# Runs one test binary whole, in one process, with its tests shuffled: cmake -DTEST_BINARY=...
# -P RunShuffled.cmake. The order's seed is drawn for each run and printed, so a failing order
# replays: QUILL_SHUFFLE_SEED=<seed> ctest -R '<binary>.shuffled' --output-on-failure.
if(NOT TEST_BINARY)
    message(FATAL_ERROR "RunShuffled.cmake: TEST_BINARY is not set")
endif()
if(DEFINED ENV{QUILL_SHUFFLE_SEED} AND NOT "$ENV{QUILL_SHUFFLE_SEED}" STREQUAL "")
    set(seed "$ENV{QUILL_SHUFFLE_SEED}")
else()
    # Seeds 1 to 99999 (0 would mean "from the time" to the test framework).
    string(RANDOM LENGTH 5 ALPHABET 0123456789 seed)
    math(EXPR seed "${seed} % 99999 + 1")
endif()
get_filename_component(binary_name "${TEST_BINARY}" NAME)
message(STATUS "${binary_name}: shuffled with seed ${seed} "
               "(replay: QUILL_SHUFFLE_SEED=${seed} ctest -R '${binary_name}.shuffled' "
               "--output-on-failure)")
execute_process(COMMAND "${TEST_BINARY}" --gtest_shuffle --gtest_random_seed=${seed}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${binary_name}: the shuffled run with seed ${seed} failed (${result})")
endif()
