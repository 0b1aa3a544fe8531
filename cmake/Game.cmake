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
