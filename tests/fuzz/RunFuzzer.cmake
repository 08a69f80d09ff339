# Runs one fuzzer for a few seconds over a scratch copy of its seed corpus, so the committed
# corpus never changes. Called by CTest with FUZZER, CORPUS and WORK set. The seed is fixed, so
# a run that fails fails again for whoever looks at it; scripts/fuzz-all is where the fuzzers
# explore with fresh seeds for as long as one likes.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/artifacts")
file(COPY "${CORPUS}/" DESTINATION "${WORK}/corpus")
execute_process(
  COMMAND "${FUZZER}" -seed=1 -max_total_time=5 -rss_limit_mb=2048 -timeout=10
          "-artifact_prefix=${WORK}/artifacts/" "${WORK}/corpus"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the crashing input is in ${WORK}/artifacts")
endif()
file(REMOVE_RECURSE "${WORK}/corpus")
