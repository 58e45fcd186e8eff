# Runs the fuzz target over a fresh copy of the checked-in seeds, so no run
# ever changes the source tree (new finds go to the copy only; a crash input is
# kept under the build folder). Called as
#   cmake -DFUZZ=<binary> -DSEEDS=<dir> -DWORK=<dir> -DSECONDS=<n> -P RunFuzz.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/crashes)
file(GLOB _seeds ${SEEDS}/*)
file(COPY ${_seeds} DESTINATION ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZ} -max_total_time=${SECONDS} -max_len=4096 -timeout=10
          -artifact_prefix=${WORK}/crashes/ ${WORK}/corpus
  RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the fuzz run failed (${_rc}); the input is in ${WORK}/crashes")
endif()
