# quor_e2e_test(NAME name RUNS a.txt [window:b.txt ...] [SHOTS a.png ...] [RECORDS KEY=N|KEY>N|KEY~TEXT ...]
#               [FILES a.png ...] [GAME_ARGS args...] [WINDOW_GAME cmd args...])
# Registers one end-to-end check (tests/e2e/E2eRun.cmake): the scripts of tests/e2e/scripts played
# one after another by the real game on one fresh data folder, headless at 540 x 960 unless named
# window:SCRIPT (then under Xvfb with the real window, by WINDOW_GAME, the built game by default);
# then the pictures against tests/e2e/references and the records in the store. FILES are copied
# from tests/e2e/fixtures into the runs' working folder first (a pick line names them there).
set(QUOR_E2E_DIR ${CMAKE_CURRENT_LIST_DIR})
find_program(XVFB_RUN xvfb-run)
find_program(SQLITE3 sqlite3)

function(quor_e2e_test)
  cmake_parse_arguments(E "" "NAME" "RUNS;SHOTS;RECORDS;FILES;GAME_ARGS;WINDOW_GAME" ${ARGN})
  set(size 540x960)
  set(seed 1)  # the same random numbers every run, so that the pictures can be kept
  set(headless $<TARGET_FILE:quor> --headless --size ${size} --seed ${seed} ${E_GAME_ARGS})
  if(NOT E_WINDOW_GAME)
    set(E_WINDOW_GAME $<TARGET_FILE:quor>)
  endif()
  set(xvfb ${XVFB_RUN})
  if(NOT xvfb)
    set(xvfb /usr/bin/xvfb-run)  # missing: the check says so and skips
  endif()
  set(window ${xvfb} -a ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 ${E_WINDOW_GAME} --size ${size} --seed ${seed} ${E_GAME_ARGS})
  foreach(var headless window E_RUNS E_SHOTS E_RECORDS E_FILES)
    string(REPLACE ";" "|" ${var} "${${var}}")
  endforeach()
  add_test(NAME ${E_NAME}
    COMMAND ${CMAKE_COMMAND} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/${E_NAME} -DSCRIPT_DIR=${QUOR_E2E_DIR}/scripts
            -DREFERENCE_DIR=${QUOR_E2E_DIR}/references -DFIXTURE_DIR=${QUOR_E2E_DIR}/fixtures "-DFILES=${E_FILES}"
            -DSHOT_MATCH=$<TARGET_FILE:quor-shot-match>
            -DSQLITE=${SQLITE3} "-DHEADLESS=${headless}" "-DWINDOW=${window}" "-DRUNS=${E_RUNS}"
            "-DSHOTS=${E_SHOTS}" "-DRECORDS=${E_RECORDS}" -P ${QUOR_E2E_DIR}/E2eRun.cmake)
  set_tests_properties(${E_NAME} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 600 SKIP_REGULAR_EXPRESSION "E2E-SKIP:")
endfunction()
