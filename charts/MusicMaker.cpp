#include "charts/MusicMaker.h"

#include <algorithm>
#include <system_error>

#include "Debuger/GameLog.h"
#include "charts/BasicController.h"
#include "charts/DIYNotesWriter.h"
#include "charts/SongDataStr.h"
#include "charts/SongTableFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"

namespace {

constexpr const char* kMusicSuffix = ".mp3";
constexpr int kSongIdFloor = 1000;  // ids above it are imported songs
// The whole analysis of a song in one frame: the tool has no frame rate to keep.
constexpr int kPumpBudget = 1 << 30;
constexpr int kFrameLimit = 100;  // frames of one generation; it needs about three
constexpr float kFrameDelta = 1.0f / 60;

bool MoveFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec) {
  std::filesystem::rename(from, to, ec);
  if (!ec) return true;
  // Across file systems a rename fails: copy, then remove.
  ec.clear();
  if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec))
    return false;
  std::filesystem::remove(from, ec);
  return true;
}

std::vector<std::string> SplitRow(std::string_view row) {
  std::vector<std::string> cells;
  size_t begin = 0;
  for (size_t tab = row.find('\t'); tab != std::string_view::npos; tab = row.find('\t', begin)) {
    cells.emplace_back(row.substr(begin, tab - begin));
    begin = tab + 1;
  }
  if (begin < row.size()) cells.emplace_back(row.substr(begin));
  return cells;
}

}  // namespace

MusicMaker::MusicMaker(ImportSettings settings, const ChartSettings& chart, std::ostream& out)
    : settings_(std::move(settings)),
      chart_(chart),
      out_(out),
      random_(settings_.seed ? *settings_.seed : eng::Random::Shared().NextUInt()) {}

std::vector<std::string> MusicMaker::NewTableNames() {
  std::vector<std::string> names(SongDataStr::kColumns.begin(), SongDataStr::kColumns.end());
  names.emplace_back(kSpeedColumn);
  return names;
}

void MusicMaker::Report(std::string_view verdict, const std::filesystem::path& file,
                        std::string_view detail) {
  out_ << verdict << std::string(verdict.size() < 8 ? 8 - verdict.size() : 0, ' ') << " "
       << file.filename().string() << ": " << detail << "\n";
}

int MusicMaker::ProcessMusic() {
  // 1. The table: where the new song ids start, and its columns.
  std::unique_ptr<SongTableFile> table = SongTableFile::Open(settings_.table);
  std::optional<SongTableContent> content = table ? table->Read() : std::nullopt;
  if (!content) {
    Report("failed", settings_.table, "the song table can not be read; nothing was imported");
    return kExitFailed;
  }
  tableNames_ = content->names.empty() ? NewTableNames() : content->names;
  startIndex_ = FirstIndex(*content);

  // 2. The folders.
  std::error_code ec;
  std::filesystem::create_directories(settings_.songsDir, ec);
  std::filesystem::create_directories(settings_.notesDir, ec);
  workDir_ = std::filesystem::temp_directory_path(ec) / ("quor-import-" + std::to_string(random_.NextUInt()));
  std::filesystem::create_directories(workDir_, ec);
  if (ec || !std::filesystem::is_directory(settings_.songsDir) ||
      !std::filesystem::is_directory(settings_.notesDir)) {
    Report("failed", settings_.notesDir, "the output folders can not be made; nothing was imported");
    return kExitFailed;
  }

  // 3. The files, in name order so that a run is repeatable.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(settings_.sourceDir, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  eng::GameObject* host = eng::GameObject::Create("MusicMaker");
  BasicController* generator = host->AddComponent<BasicController>();
  generator->SetSettings(chart_);
  generator->SetScreenHeight(settings_.height);
  generator->SetOutputFolder(workDir_);
  generator->SetRandom(random_);
  generator->SetPumpBudget(kPumpBudget);
  bool failed = false;
  for (const std::filesystem::path& file : files)
    failed |= CreateNotePoint(file, *generator) == FileResult::Failed;
  eng::DestroyImmediate(host);

  // 4. The rows, then the sources they came from.
  if (!songDataStrList_.empty()) failed |= !SaveRows();
  std::filesystem::remove_all(workDir_, ec);
  return failed ? kExitFailed : kExitOk;
}

int MusicMaker::FirstIndex(const SongTableContent& table) {
  const auto column = std::find(table.names.begin(), table.names.end(), "SongId");
  int imported = 0;
  if (column != table.names.end()) {
    const size_t at = static_cast<size_t>(column - table.names.begin());
    for (const std::vector<std::string>& row : table.rows) {
      int id = 0;
      if (at >= row.size() || !eng::Culture::TryParseInt(row[at], id)) continue;
      songIds_.insert(id);
      imported += id > kSongIdFloor;
    }
  }
  return kFirstIndex + imported;
}

MusicMaker::FileResult MusicMaker::CreateNotePoint(const std::filesystem::path& source,
                                                   BasicController& generator) {
  const std::string fileName = source.filename().string();
  if (!fileName.ends_with(kMusicSuffix)) {
    Report("skipped", source, "not an .mp3 file");
    return FileResult::Skipped;
  }
  if (fileName.find('\t') != std::string::npos) {
    Report("skipped", source, "a tab in the name would shift the table's columns");
    return FileResult::Skipped;
  }
  // A song id that the table already has is passed over.
  while (songIds_.count(eng::Culture::ParseInt("1" + std::to_string(startIndex_)))) ++startIndex_;

  TempSongData row;
  std::string noteName;
  row.songDataStr =
      SongDataStr::GetSongDataStr(fileName, startIndex_, settings_.sourceSuffix, random_, noteName);
  row.sourcePath = source.string();

  std::shared_ptr<eng::AudioClip> clip = eng::AudioClip::Load(source.string(), eng::ClipLoad::Stream);
  if (!clip) {
    Report("failed", source, "can not be read as audio; left in place");
    return FileResult::Failed;
  }
  clip->SetName(noteName);
  DIYNotesWriter::isWriting = true;
  generator.SetAudioClip(clip);
  for (int frame = 0; frame < kFrameLimit && generator.isGenerating(); ++frame)
    eng::Engine::Frame(kFrameDelta);
  if (generator.isGenerating()) generator.SetAudioClip(nullptr);  // ends it; cannot happen in kFrameLimit
  const ChartResult result = generator.lastResult().value_or(ChartResult{});
  if (result.outcome == ChartOutcome::ClipTooShort) {
    Report("skipped", source, "shorter than 30 s; left in place");
    return FileResult::Skipped;
  }
  if (!result.ok()) {
    Report("failed", source, std::string(ChartOutcomeText(result.outcome)) + "; left in place");
    return FileResult::Failed;
  }

  const std::filesystem::path song = settings_.songsDir / (noteName + kMusicSuffix);
  const std::filesystem::path notes = settings_.notesDir / (noteName + ".txt");
  std::error_code ec;
  std::filesystem::copy_file(source, song, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec || !MoveFile(result.path, notes, ec)) {
    Report("failed", source,
           "can not be copied into the game's folders: " + ec.message() + "; left in place");
    return FileResult::Failed;
  }
  row.noteNumPerMinutes = SongDataStr::CompleteRow(row.songDataStr, DIYNotesWriter::noteNum, clip->length());
  row.speed = result.speed;
  songIds_.insert(eng::Culture::ParseInt("1" + std::to_string(startIndex_)));
  ++startIndex_;
  songDataStrList_.push_back(row);
  GameLog::Info("{0}点文件生成", noteName);
  Report("written", source,
         eng::Culture::Format("{0} notes, {1} per minute -> {2}, {3}", DIYNotesWriter::noteNum,
                              row.noteNumPerMinutes, song.string(), notes.string()));
  return FileResult::Written;
}

std::vector<std::string> MusicMaker::CellsFor(const TempSongData& row,
                                              const std::vector<std::string>& names) const {
  const std::vector<std::string> values = SplitRow(row.songDataStr);
  std::vector<std::string> cells(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == kSpeedColumn) {
      cells[i] = eng::Culture::ToString(row.speed);
      continue;
    }
    for (size_t k = 0; k < SongDataStr::kColumns.size() && k < values.size(); ++k)
      if (names[i] == SongDataStr::kColumns[k]) cells[i] = values[k];
  }
  return cells;
}

bool MusicMaker::SaveRows() {
  TempSongData::Sort(songDataStrList_);
  std::vector<std::vector<std::string>> rows;
  for (const TempSongData& row : songDataStrList_) rows.push_back(CellsFor(row, tableNames_));
  std::unique_ptr<SongTableFile> table = SongTableFile::Open(settings_.table);
  std::string error;
  if (!table->InsertRows(rows, tableNames_, error)) {
    Report("failed", settings_.table, error + "; no rows added, the sources stay");
    return false;
  }
  std::error_code ec;
  for (const TempSongData& row : songDataStrList_) std::filesystem::remove(row.sourcePath, ec);
  Report("table", settings_.table,
         eng::Culture::Format("{0} rows added; their sources removed from {1}", rows.size(),
                              settings_.sourceDir.string()));
  return true;
}
