# Two launches of the game from an empty data folder, offline: each passes the whole start-up and
# exits 0, and the first leaves its first-launch records in the store file.
#   cmake -DDATA=DIR -P StartupRun.cmake -- QUOR [ARGS...]
include(${CMAKE_CURRENT_LIST_DIR}/CommandAfterSeparator.cmake)

file(REMOVE_RECURSE ${DATA})
foreach(launch first second)
  execute_process(COMMAND ${command} --data ${DATA} RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT code STREQUAL "0")
    message(FATAL_ERROR "the ${launch} launch exited with ${code}\n${errors}")
  endif()
  if(NOT EXISTS ${DATA}/prefs.sqlite3)
    message(FATAL_ERROR "the ${launch} launch left no settings store in ${DATA}")
  endif()
  file(STRINGS ${DATA}/prefs.sqlite3 records REGEX "FirstLoginDay|StartGameForRateCount")
  if(NOT records)
    message(FATAL_ERROR "the settings store holds no first-launch records after the ${launch} launch")
  endif()
endforeach()
