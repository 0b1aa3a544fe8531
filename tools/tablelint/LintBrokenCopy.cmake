# Copies the shipped tables to OUT, breaks one cell and expects the lint to fail on it:
#   cmake -DLINT=quor-tablelint -DCONTENT=content -DOUT=dir -P LintBrokenCopy.cmake
# The hold tile's Type becomes "presss", which names no ItemType member: row 4, column 2.
file(REMOVE_RECURSE "${OUT}")
file(COPY "${CONTENT}/Tables" DESTINATION "${OUT}")
file(READ "${OUT}/Tables/ItemData.txt" text)
string(REPLACE "1201\tpress\t" "1201\tpresss\t" broken "${text}")
if(broken STREQUAL text)
  message(FATAL_ERROR "the hold tile row of ItemData.txt was not found; update this test")
endif()
file(WRITE "${OUT}/Tables/ItemData.txt" "${broken}")

execute_process(COMMAND "${LINT}" "${OUT}" RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT code EQUAL 1)
  message(FATAL_ERROR "the lint exited with ${code} on a broken copy, expected 1\n${errors}")
endif()
set(expected "Tables/ItemData.txt: row 4, column 2: \"presss\" is not a valid value for Type (ItemType)")
string(FIND "${errors}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the lint output lacks '${expected}':\n${errors}")
endif()
