# Fails, naming the files, when a tracked C++ source differs from what clang-format makes of it.
execute_process(COMMAND git ls-files "*.cpp" "*.h"
    WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE files RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
    message(STATUS "not a git checkout: nothing to check")
    return()
endif()
string(REPLACE "\n" ";" files "${files}")
list(FILTER files EXCLUDE REGEX "^$|^tests/layers/bad/")
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted" offending "${errors}")
    list(REMOVE_DUPLICATES offending)
    string(REPLACE ";" "\n" offending "${offending}")
    message(FATAL_ERROR "not in the house style (run clang-format -i on them):\n${offending}")
endif()
