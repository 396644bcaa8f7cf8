# Plays one seed with --require-all and a quit before a given step, and fails unless the run passed (so it
# reached every registered screen) and held a relaunch (more than one launch).
# cmake -DMONKEY=<game_monkey> -DSEED=<n> -DSTEPS=<n> -DQUIT_AT=<step> -P reach_check.cmake
execute_process(COMMAND ${MONKEY} ${SEED} ${STEPS} --require-all --no-draw --quit-at ${QUIT_AT}
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "seed ${SEED} failed (${rc}):\n${out}")
endif()
string(REGEX MATCH "([0-9]+) launches" launches "${out}")
if(NOT launches OR CMAKE_MATCH_1 LESS 2)
    message(FATAL_ERROR "seed ${SEED} was never relaunched:\n${out}")
endif()
message(STATUS "${out}")
