# A short, repeatable fuzzing run for the tests: a fixed number of inputs from a fixed seed,
# mutated from the seed corpora, with new finds kept in a scratch folder that starts empty.
# Usage: cmake -DFUZZER=... -DSCRATCH=... -DRUNS=N -DCORPORA="dir;dir" -P smoke.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(
  COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -max_len=8192 -timeout=10 -rss_limit_mb=2048
    -artifact_prefix=${SCRATCH}/ ${SCRATCH} ${CORPORA}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the content fuzzer failed (${result}); the input is kept in ${SCRATCH}")
endif()
