# Runs a scripted game and checks that it exits 0 and wrote a PNG screenshot of the given size:
#   cmake -DWORK_DIR=dir -DSHOT=name.png -DWIDTH=w -DHEIGHT=h -P ScriptRun.cmake -- COMMAND [ARGS...]
include(${CMAKE_CURRENT_LIST_DIR}/CommandAfterSeparator.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND ${command} WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE code
                OUTPUT_VARIABLE out ERROR_VARIABLE errors)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "'${command}' exited with ${code}\n${out}\n${errors}")
endif()
set(shot "${WORK_DIR}/${SHOT}")
if(NOT EXISTS "${shot}")
  message(FATAL_ERROR "no screenshot ${shot}\n${out}\n${errors}")
endif()
# A PNG starts with its signature, then the IHDR chunk: width and height as 4-byte big-endian numbers.
file(READ "${shot}" head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
string(SUBSTRING "${head}" 32 8 w_hex)
string(SUBSTRING "${head}" 40 8 h_hex)
math(EXPR w "0x${w_hex}")
math(EXPR h "0x${h_hex}")
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT w EQUAL WIDTH OR NOT h EQUAL HEIGHT)
  message(FATAL_ERROR "${shot} is not a ${WIDTH} x ${HEIGHT} PNG (signature ${signature}, ${w} x ${h})")
endif()
message(STATUS "${shot}: ${w} x ${h}\n${out}")
