# Runs a command and checks its exit code, that its error output holds a fragment and, when asked,
# how many lines it has (only the lines matching LINES_MATCHING, when given):
#   cmake -DEXPECT_EXIT=N [-DEXPECT_STDERR=text] [-DEXPECT_STDERR_LINES=K [-DLINES_MATCHING=regex]]
#         -P ExpectExit.cmake -- COMMAND [ARGS...]
include(${CMAKE_CURRENT_LIST_DIR}/CommandAfterSeparator.cmake)

execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT code STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "'${command}' exited with ${code}, expected ${EXPECT_EXIT}\n${errors}")
endif()
if(DEFINED EXPECT_STDERR)
  string(FIND "${errors}" "${EXPECT_STDERR}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "error output lacks '${EXPECT_STDERR}':\n${errors}")
  endif()
endif()
if(DEFINED EXPECT_STDERR_LINES)
  string(REGEX MATCHALL "[^\n]*\n" lines "${errors}")
  if(DEFINED LINES_MATCHING)
    list(FILTER lines INCLUDE REGEX "${LINES_MATCHING}")
  endif()
  list(LENGTH lines count)
  if(NOT count EQUAL EXPECT_STDERR_LINES)
    message(FATAL_ERROR "error output has ${count} lines, expected ${EXPECT_STDERR_LINES}:\n${errors}")
  endif()
endif()
# -DREFUSE_STDERR="a;b": none of these fragments may appear in the error output.
foreach(refused ${REFUSE_STDERR})
  string(FIND "${errors}" "${refused}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "error output holds '${refused}':\n${errors}")
  endif()
endforeach()
