# Runs PROGRAM, which is meant to fail, for at most SECONDS: passes when it ended by itself
# with a nonzero status and its output holds EXPECTED.
execute_process(COMMAND ${PROGRAM} TIMEOUT ${SECONDS} RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${PROGRAM} did not end by itself within ${SECONDS} s: ${result}")
endif()
if(result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} passed, but it is meant to fail")
endif()
string(FIND "${output}" "${EXPECTED}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} failed without saying '${EXPECTED}'")
endif()
