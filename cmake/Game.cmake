# The game's subsystems form one static library: they call each other as the game needs.
set(QUOR_GAME_FOLDERS Debuger core reskit ui gameplay screens charts services)
set(QUOR_GAME_SOURCES)
foreach(folder ${QUOR_GAME_FOLDERS})
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND QUOR_GAME_SOURCES ${folder_sources})
endforeach()
add_library(quor_game STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp ${QUOR_GAME_SOURCES})
target_link_libraries(quor_game PUBLIC quor_engine)
# The batch song importer (charts/) edits the song workbook.
target_link_libraries(quor_game PRIVATE PkgConfig::LIBZIP PkgConfig::PUGIXML PkgConfig::XLSXWRITER)
# The tracking service's app id (32 lower-case hex digits) and the time server it calibrates
# against. The id is given at configure time and never kept in the repository.
set(QUOR_TRACKING_APP_ID "" CACHE STRING "App id of the event-tracking analytics service")
set(QUOR_TRACKING_NTP_HOST "pool.ntp.org" CACHE STRING "Time server of the event-tracking analytics service")
set_source_files_properties(${CMAKE_SOURCE_DIR}/services/TrackingSettings.cpp PROPERTIES COMPILE_DEFINITIONS
  "QUOR_TRACKING_APP_ID=\"${QUOR_TRACKING_APP_ID}\";QUOR_TRACKING_NTP_HOST=\"${QUOR_TRACKING_NTP_HOST}\"")
# The hidden debug panel (taps on the resource bar's hidden button): on for developer and test
# builds; a packaged build turns it off with -DQUOR_DEBUG_PANEL=OFF, as it can change records and
# the lifetime ad revenue that is reported outside.
option(QUOR_DEBUG_PANEL "Let the hidden button open the debug panel" ON)
if(QUOR_DEBUG_PANEL)
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/core/boot/SeamWiring.cpp APPEND PROPERTY COMPILE_DEFINITIONS QUOR_DEBUG_PANEL=1)
else()
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/core/boot/SeamWiring.cpp APPEND PROPERTY COMPILE_DEFINITIONS QUOR_DEBUG_PANEL=0)
endif()
