#pragma once
// The batch importer: turns a folder of music files into shipped songs. For each .mp3 file it
// makes a chart, copies the audio into the songs folder and the chart into the notes folder, and
// at the end adds the songs' rows to the song table, sorted by note density. A source file is
// removed only once its row is saved; a file that fails is reported and left where it is.
//
// Runs frames of the engine for the generator's routine, so the engine must be set up, without
// a backend.
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "charts/ChartSettings.h"
#include "charts/ImportSettings.h"
#include "charts/TempSongData.h"
#include "engine/kernel/Random.h"

class BasicController;
struct SongTableContent;

class MusicMaker {
 public:
  static constexpr int kFirstIndex = 1001;
  static constexpr int kExitOk = 0;
  static constexpr int kExitFailed = 1;
  // The song's chart speed goes into the row too, so that the run moves tiles at the speed their
  // spacing was made for.
  static constexpr const char* kSpeedColumn = "speed";

  MusicMaker(ImportSettings settings, const ChartSettings& chart, std::ostream& out);

  // Answers kExitFailed when any file or the table failed.
  int ProcessMusic();

  // The field names of a new table: the row's columns and the speed.
  static std::vector<std::string> NewTableNames();

 private:
  enum class FileResult { Written, Skipped, Failed };

  int FirstIndex(const SongTableContent& table);
  FileResult CreateNotePoint(const std::filesystem::path& source, BasicController& generator);
  bool SaveRows();
  // Why the table read can not take rows ("" when it can): a file with no field names, or without
  // the columns a row is found by.
  std::string CheckTable(const SongTableContent& content) const;
  // The File of the row whose song holds the same bytes as the source, if any.
  std::optional<std::string> ImportedAs(const std::filesystem::path& source) const;
  static void RemoveOutputs(std::vector<std::filesystem::path>& outputs);
  std::vector<std::string> CellsFor(const TempSongData& row, const std::vector<std::string>& names) const;
  void Report(std::string_view verdict, const std::filesystem::path& file, std::string_view detail);

  ImportSettings settings_;
  ChartSettings chart_;
  std::ostream& out_;
  eng::RandomSource random_;
  std::filesystem::path workDir_;
  std::vector<std::string> tableNames_;
  std::set<int> songIds_;
  int startIndex_ = kFirstIndex;
  std::vector<TempSongData> songDataStrList_;
  std::vector<std::string> importedFiles_;        // File of every row the table had
  std::vector<std::filesystem::path> outputs_;    // songs and charts this run wrote
};
