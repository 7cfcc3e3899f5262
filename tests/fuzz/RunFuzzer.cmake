# cmake -DFUZZER=... -DSEEDS=dir -DWORK=dir -DSECONDS=n [-DOPTIONS=list] -P RunFuzzer.cmake
#
# Runs a fuzzer for SECONDS on a fresh copy of its seed corpus in WORK, so the checked-in
# seeds are never changed; fails when the fuzzer finds a crash or a failed check, and says
# where the input that failed was written.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/failures")
file(COPY "${SEEDS}/" DESTINATION "${WORK}/corpus")

execute_process(
    COMMAND "${FUZZER}" -max_total_time=${SECONDS} -timeout=10 -print_final_stats=1
        -artifact_prefix=${WORK}/failures/ ${OPTIONS} "${WORK}/corpus"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the failing input is in ${WORK}/failures")
endif()
