# Installs a build into an empty prefix and starts the installed game headless from there:
#   cmake -DBUILD_DIR=B -DPREFIX=P -DFRAMES=N -P InstallRun.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "install into ${PREFIX} failed (${code}):\n${errors}")
endif()
foreach(installed bin/quor bin/quor-import bin/quor-publish share/quor/content/Tables
                  share/applications/quor.desktop share/icons/hicolor/scalable/apps/quor.svg)
  if(NOT EXISTS ${PREFIX}/${installed})
    message(FATAL_ERROR "the install lacks ${installed}")
  endif()
endforeach()
# Neither variable may point the installed game elsewhere.
unset(ENV{QUOR_CONTENT})
unset(ENV{QUOR_DATA})
execute_process(COMMAND ${PREFIX}/bin/quor --headless --frames ${FRAMES} --data ${PREFIX}/data
                WORKING_DIRECTORY ${PREFIX} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed quor exited with ${code}:\n${out}\n${errors}")
endif()
