# Plays one seed twice and fails unless both runs end with the same replay digest: every chance in a run
# (the monkey's, the game's, the Java side's answer times) must come from the seed and the virtual clock.
# cmake -DMONKEY=<game_monkey> -DSEED=<n> -DSTEPS=<n> -P replay_check.cmake
foreach(run 1 2)
    execute_process(COMMAND ${MONKEY} ${SEED} ${STEPS} OUTPUT_VARIABLE out_${run} RESULT_VARIABLE rc_${run})
    if(NOT rc_${run} EQUAL 0)
        message(FATAL_ERROR "run ${run} of seed ${SEED} failed (${rc_${run}}):\n${out_${run}}")
    endif()
    string(REGEX MATCH "replay digest: [0-9a-f]+" digest_${run} "${out_${run}}")
    if(NOT digest_${run})
        message(FATAL_ERROR "run ${run} printed no replay digest:\n${out_${run}}")
    endif()
endforeach()
if(NOT digest_1 STREQUAL digest_2)
    message(FATAL_ERROR "seed ${SEED} did not replay: ${digest_1} then ${digest_2}")
endif()
message(STATUS "seed ${SEED} replayed: ${digest_1}")
