# One end-to-end check: scripted runs of the real game, one after another on one fresh data folder
# (each run a new process, so a later run is a restart), then its screenshots against the kept
# references and its saved records in the store. Registered by quor_e2e_test (tests/e2e/E2eTest.cmake).
#
#   -DWORK_DIR=dir          emptied first; the runs' working folder (screenshots land here), data in dir/data
#   -DSCRIPT_DIR=dir        where the runs' scripts are
#   -DHEADLESS=cmd|args     the game without a window
#   -DWINDOW=cmd|args       the game in a window under Xvfb (runs named window:SCRIPT)
#   -DRUNS=a.txt|window:b.txt
#   -DSHOTS=a.png|b.png     compared with REFERENCE_DIR/<name> by SHOT_MATCH
#   -DRECORDS=Coin=400|SongBestScore_11003>0|Path~bg.png   records in the store after the last run:
#                           integers equal to or above a number, or a text that ends with TEXT
#   -DFIXTURE_DIR=dir -DFILES=a.png|b.png   copied into WORK_DIR before the first run
#   -DSQLITE=sqlite3        the store's command-line shell
# With QUOR_UPDATE_REFERENCES=1 in the environment the pictures replace the references instead
# (look at them before committing).
# A window run when Xvfb cannot start prints "E2E-SKIP: ..." (the test's skip expression) and stops.
foreach(var HEADLESS WINDOW RUNS SHOTS RECORDS FILES)
  string(REPLACE "|" ";" ${var} "${${var}}")
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/data")
foreach(fixture ${FILES})
  file(COPY "${FIXTURE_DIR}/${fixture}" DESTINATION "${WORK_DIR}")
endforeach()

function(xvfb_or_skip)
  list(GET WINDOW 0 launcher)
  if(NOT EXISTS "${launcher}")
    message("E2E-SKIP: Xvfb cannot start: '${launcher}' is missing (tools/setup installs xvfb and xauth)")
    return()
  endif()
  execute_process(COMMAND "${launcher}" -a true RESULT_VARIABLE code ERROR_VARIABLE errors)
  if(NOT code STREQUAL "0")
    message("E2E-SKIP: Xvfb cannot start (exit ${code}): ${errors}")
    return()
  endif()
  set(xvfb_ok TRUE PARENT_SCOPE)
endfunction()

set(sanitizer_options "$ENV{ASAN_OPTIONS}")
foreach(run ${RUNS})
  set(game ${HEADLESS})
  set(ENV{ASAN_OPTIONS} "${sanitizer_options}")
  if(run MATCHES "^window:(.*)$")
    set(run "${CMAKE_MATCH_1}")
    set(game ${WINDOW})
    # A real window loads the X client and desktop-bus libraries (some loaded and unloaded by SDL
    # itself), whose allocations left at exit a sanitizer build reports as leaks; the game's own
    # leaks are checked by the headless runs.
    set(ENV{ASAN_OPTIONS} "${sanitizer_options}:detect_leaks=0")
    if(NOT xvfb_ok)
      xvfb_or_skip()
      if(NOT xvfb_ok)
        return()
      endif()
    endif()
  endif()
  execute_process(COMMAND ${game} --data "${WORK_DIR}/data" --script "${SCRIPT_DIR}/${run}"
                  WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  if(NOT code STREQUAL "0")
    message(FATAL_ERROR "run of ${run} exited with ${code}\n${out}\n${errors}")
  endif()
  message(STATUS "${run}: done")
endforeach()

set(failures "")
foreach(shot ${SHOTS})
  if("$ENV{QUOR_UPDATE_REFERENCES}" STREQUAL "1")
    file(COPY_FILE "${WORK_DIR}/${shot}" "${REFERENCE_DIR}/${shot}")
    message(STATUS "reference ${REFERENCE_DIR}/${shot} replaced")
    continue()
  endif()
  execute_process(COMMAND "${SHOT_MATCH}" "${WORK_DIR}/${shot}" "${REFERENCE_DIR}/${shot}"
                  RESULT_VARIABLE code ERROR_VARIABLE errors)
  if(NOT code STREQUAL "0")
    string(APPEND failures "${errors}")
  endif()
endforeach()

foreach(check ${RECORDS})
  # One test at a time: a failed match clears the groups of an earlier one.
  if(check MATCHES "^([A-Za-z0-9_/]+)(=|>)(-?[0-9]+)$")
  elseif(check MATCHES "^([A-Za-z0-9_/]+)(~)(.+)$")
  else()
    message(FATAL_ERROR "malformed record check '${check}' (KEY=N, KEY>N or KEY~TEXT)")
  endif()
  set(key "${CMAKE_MATCH_1}")
  set(op "${CMAKE_MATCH_2}")
  set(want "${CMAKE_MATCH_3}")
  execute_process(COMMAND "${SQLITE}" "${WORK_DIR}/data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = '${key}'"
                  RESULT_VARIABLE code OUTPUT_VARIABLE value ERROR_VARIABLE errors OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT code STREQUAL "0")
    message(FATAL_ERROR "cannot read the store: ${errors}")
  endif()
  if(value STREQUAL "")
    string(APPEND failures "record ${key}: not in the store (expected ${op} ${want})\n")
  elseif(op STREQUAL "~")
    string(LENGTH "${value}" value_length)
    string(LENGTH "${want}" want_length)
    if(value_length LESS want_length)
      set(tail "")
    else()
      math(EXPR from "${value_length} - ${want_length}")
      string(SUBSTRING "${value}" ${from} -1 tail)
    endif()
    if(NOT tail STREQUAL want)
      string(APPEND failures "record ${key}: '${value}' in the store, expected it to end with '${want}'\n")
    endif()
  elseif((op STREQUAL "=" AND NOT value EQUAL want) OR (op STREQUAL ">" AND NOT value GREATER want))
    string(APPEND failures "record ${key}: ${value} in the store, expected ${op} ${want}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
