/*
 * Imports a folder of music files into the song table, with a generated chart and a copy of the
 * audio for each. ProcessMusic checks the table first, then prepares the folders, runs the files
 * one by one through a single BasicController, and saves all rows together at the end.
 * CreateNotePoint leaves finished rows in songDataStrList_ and the files it made in outputs_. The
 * sources are deleted only after the rows are saved; if saving fails, the new files are removed
 * and the sources stay. All charts share random_, so the file order matters for a seeded run.
 */
#include "charts/MusicMaker.h"

#include <algorithm>
#include <system_error>

#include "Debuger/GameLog.h"
#include "charts/BasicController.h"
#include "charts/DIYNotesWriter.h"
#include "charts/SongDataStr.h"
#include "charts/SongTableFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/file/RelativePath.h"
#include "engine/file/SafeFile.h"
#include "engine/file/TempFolder.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Printable.h"
#include "engine/net/Digest.h"

namespace {

constexpr const char* kMusicSuffix = ".mp3";
constexpr int kSongIdFloor = 1000;  // ids above it are imported songs
// The whole analysis of a song in one frame: the tool has no frame rate to keep.
constexpr int kPumpBudget = 1 << 30;
constexpr int kFrameLimit = 100;  // frames of one generation; it needs about three
constexpr float kFrameDelta = 1.0f / 60;

constexpr std::string_view kWorkFolderPrefix = "quor-import-";
// The columns a row is found by: its id, and the name of its song and chart files.
constexpr std::string_view kIdentityColumns[] = {"SongId", "File"};

// Whether two files hold the same bytes; sizes first, so that most pairs are never read.
bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(a, ec);
  // The last test looks at the error of the second size, which its call has just stored. A missing
  // file thus counts as different.
  if (ec || size != std::filesystem::file_size(b, ec) || ec) return false;
  const std::optional<eng::Sha1Digest> first = eng::Sha1OfFile(a.string());
  return first && first == eng::Sha1OfFile(b.string());
}

// Empty cells between tabs are kept, but an empty last one is dropped: "a", tab, tab, "b" gives
// three cells, while "a" and a tab give one.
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

// The seed is read from settings_, because the parameter has been moved from by then; settings_
// must therefore be declared before random_.
MusicMaker::MusicMaker(ImportSettings settings, const ChartSettings& chart, std::ostream& out)
    : settings_(std::move(settings)),
      chart_(chart),
      out_(out),
      random_(settings_.seed ? *settings_.seed : eng::Random::Shared().NextUInt()) {}

// The columns for a table that has no names yet, with the speed column last.
std::vector<std::string> MusicMaker::NewTableNames() {
  std::vector<std::string> names(SongDataStr::kColumns.begin(), SongDataStr::kColumns.end());
  names.emplace_back(kSpeedColumn);
  return names;
}

void MusicMaker::Report(std::string_view verdict, const std::filesystem::path& file,
                        std::string_view detail) {
  out_ << verdict << std::string(verdict.size() < 8 ? 8 - verdict.size() : 0, ' ') << " "
       << eng::Printable(file.filename().string()) << ": " << detail << "\n";
}

// Returns the reason for refusal, or an empty string when the table will do. A table that doesn't
// exist or is an empty file passes, and ProcessMusic then gives it the columns of NewTableNames.
std::string MusicMaker::CheckTable(const SongTableContent& content) const {
  std::error_code ec;
  const bool present = std::filesystem::exists(settings_.table, ec);
  if (!present) return {};
  if (content.names.empty() && std::filesystem::file_size(eng::RealTarget(settings_.table), ec) > 0)
    return "is not a song table: it has no field names";
  for (const std::string_view column : kIdentityColumns)
    if (!content.names.empty() &&
        std::find(content.names.begin(), content.names.end(), column) == content.names.end())
      return "is not a song table: it has no column \"" + std::string(column) + "\"";
  return {};
}

// Compares contents, not names, because an imported song is stored under its noteName. The list
// holds the table's songs as they were read at the start of the run.
std::optional<std::string> MusicMaker::ImportedAs(const std::filesystem::path& source) const {
  for (const std::string& file : importedFiles_)
    if (SameContent(source, settings_.songsDir / (file + kMusicSuffix))) return file;
  return std::nullopt;
}

// A file that can't be removed is passed over. The list is emptied, so a second call does nothing.
void MusicMaker::RemoveOutputs(std::vector<std::filesystem::path>& outputs) {
  std::error_code ec;
  for (const std::filesystem::path& path : outputs) std::filesystem::remove(path, ec);
  outputs.clear();
}

// Returns kExitFailed when the table or folders can't be used, when a file failed or when the rows
// were not saved. Skipped files don't change the exit code.
int MusicMaker::ProcessMusic() {
  // 1. The table: writable, a song table, where the new song ids start, and its columns. Nothing
  // is touched before it passes.
  if (const std::string why = eng::WhyNotWritable(settings_.table); !why.empty()) {
    Report("failed", settings_.table, eng::Printable(why) + "; nothing was imported");
    return kExitFailed;
  }
  std::unique_ptr<SongTableFile> table = SongTableFile::Open(settings_.table);
  std::optional<SongTableContent> content = table ? table->Read() : std::nullopt;
  if (!content) {
    Report("failed", settings_.table, "the song table can not be read; nothing was imported");
    return kExitFailed;
  }
  if (const std::string why = CheckTable(*content); !why.empty()) {
    Report("failed", settings_.table, why + "; nothing was imported");
    return kExitFailed;
  }
  tableNames_ = content->names.empty() ? NewTableNames() : content->names;
  startIndex_ = FirstIndex(*content);

  // 2. The folders, and what killed runs left in them.
  std::error_code ec;
  std::filesystem::create_directories(settings_.songsDir, ec);
  std::filesystem::create_directories(settings_.notesDir, ec);
  eng::TempFolder::RemoveAbandoned(kWorkFolderPrefix);
  std::string error;
  std::optional<eng::TempFolder> work = eng::TempFolder::Make(kWorkFolderPrefix, error);
  if (!work || !std::filesystem::is_directory(settings_.songsDir, ec) ||
      !std::filesystem::is_directory(settings_.notesDir, ec)) {
    Report("failed", settings_.notesDir,
           "the output folders can not be made" + (error.empty() ? "" : ": " + error) + "; nothing was imported");
    return kExitFailed;
  }
  // The generator writes its charts here, and they are copied to notesDir afterwards, so a chart
  // whose generation fails doesn't reach that folder.
  workDir_ = work->path();
  random_.NextUInt();  // once named the work folder; still drawn so that a seed makes the charts it made
  for (const std::filesystem::path& folder :
       {eng::RealTarget(settings_.table).parent_path(), settings_.songsDir, settings_.notesDir})
    eng::RemoveLeftoverTemporaries(folder.empty() ? "." : folder);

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
  // The |= always runs its right side, so one failed file doesn't keep the later ones from being
  // tried.
  for (const std::filesystem::path& file : files)
    failed |= CreateNotePoint(file, *generator) == FileResult::Failed;
  eng::DestroyImmediate(host);

  // 4. The rows, then the sources they came from; without their rows the new files go again.
  if (!songDataStrList_.empty() && !SaveRows()) {
    RemoveOutputs(outputs_);
    failed = true;
  }
  return failed ? kExitFailed : kExitOk;
}

// Returns the index to start from and also fills songIds_ and importedFiles_, so it must run
// before the first CreateNotePoint. Three rows with ids above 1000 give kFirstIndex + 3; an id
// that doesn't parse is left out. The count is just a starting point, since CreateNotePoint steps
// over ids in use.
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
  const auto file = std::find(table.names.begin(), table.names.end(), "File");
  if (file != table.names.end()) {
    const size_t at = static_cast<size_t>(file - table.names.begin());
    // Names that fail the relative path test are left out, because ImportedAs joins each of these
    // to songsDir and reads the file.
    for (const std::vector<std::string>& row : table.rows)
      if (at < row.size() && eng::IsSafeRelativePath(row[at])) importedFiles_.push_back(row[at]);
  }
  return kFirstIndex + imported;
}

// Takes one source through its checks, the generation and the two copies. Nothing is added to
// outputs_, songIds_ or the rows until both copies exist, so a file that fails or is skipped on
// the way leaves no trace in the table.
MusicMaker::FileResult MusicMaker::CreateNotePoint(const std::filesystem::path& source,
                                                   BasicController& generator) {
  const std::string fileName = source.filename().string();
  // The match is exact, so a name ending in ".MP3" is skipped.
  if (!fileName.ends_with(kMusicSuffix)) {
    Report("skipped", source, "not an .mp3 file");
    return FileResult::Skipped;
  }
  if (fileName.find('\t') != std::string::npos) {
    Report("skipped", source, "a tab in the name would shift the table's columns");
    return FileResult::Skipped;
  }
  if (eng::HasControlCharacter(fileName)) {
    Report("skipped", source, "a control character in the name would break the table's rows");
    return FileResult::Skipped;
  }
  // A run killed after its table was saved left the source: its song is in the table already.
  if (const std::optional<std::string> imported = ImportedAs(source)) {
    std::error_code ec;
    std::filesystem::remove(source, ec);
    Report("skipped", source,
           "already in the table as " + eng::Printable(*imported) + (ec ? "; left in place" : "; source removed"));
    return FileResult::Skipped;
  }
  // A song id that the table already has is passed over.
  while (songIds_.count(eng::Culture::ParseInt("1" + std::to_string(startIndex_)))) ++startIndex_;

  TempSongData row;
  std::string noteName;
  // Besides the row text this fills noteName, which then names the clip, the stored audio and the
  // chart file.
  row.songDataStr =
      SongDataStr::GetSongDataStr(fileName, startIndex_, settings_.sourceSuffix, random_, noteName);
  row.sourcePath = source.string();

  std::shared_ptr<eng::AudioClip> clip = eng::AudioClip::Load(source.string(), eng::ClipLoad::Stream);
  if (!clip) {
    Report("failed", source, "can not be read as audio; left in place");
    return FileResult::Failed;
  }
  // Name and flag are set before SetAudioClip, the order the generator asks of its caller.
  clip->SetName(noteName);
  DIYNotesWriter::isWriting = true;
  generator.SetAudioClip(clip);
  // The generation moves on only while frames run, so this loop drives the engine by hand until a
  // result is there.
  for (int frame = 0; frame < kFrameLimit && generator.isGenerating(); ++frame)
    eng::Engine::Frame(kFrameDelta);
  if (generator.isGenerating()) generator.SetAudioClip(nullptr);  // ends it; cannot happen in kFrameLimit
  // Without a result the default one has the outcome NoClip, which ends as a failure below.
  const ChartResult result = generator.lastResult().value_or(ChartResult{});
  // Told apart from the other outcomes so that a short clip doesn't make the whole run fail.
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
  std::vector<std::filesystem::path> written;
  std::string error;
  // The comma expressions note a file in written only once its copy has succeeded. If the chart
  // can't be copied, written holds just the song, and that is what gets removed.
  const bool copied = eng::CopyFileSafely(source, song, error) && (written.push_back(song), true) &&
                      eng::CopyFileSafely(result.path, notes, error) && (written.push_back(notes), true);
  if (!copied) {
    RemoveOutputs(written);
    Report("failed", source,
           "can not be copied into the game's folders: " + eng::Printable(error) + "; left in place");
    return FileResult::Failed;
  }
  // From here on the files belong to the run: ProcessMusic removes them if the rows can't be
  // saved.
  outputs_.insert(outputs_.end(), written.begin(), written.end());
  // noteNum is a static that the next chart overwrites, so it has to be read before another file
  // is started.
  row.noteNumPerMinutes = SongDataStr::CompleteRow(row.songDataStr, DIYNotesWriter::noteNum, clip->length());
  row.speed = result.speed;
  // The id is the digit 1 followed by the index: index 205 gives 1205. The index moves on only
  // after a success, so a failed file uses up no id.
  songIds_.insert(eng::Culture::ParseInt("1" + std::to_string(startIndex_)));
  ++startIndex_;
  songDataStrList_.push_back(row);
  GameLog::Info("{0}点文件生成", noteName);
  Report("written", source,
         eng::Culture::Format("{0} notes, {1} per minute -> {2}, {3}", DIYNotesWriter::noteNum,
                              row.noteNumPerMinutes, eng::Printable(song.string()),
                              eng::Printable(notes.string())));
  return FileResult::Written;
}

// Matches values to the table's columns by name, so the columns may stand in another order or
// include extra ones. A column with no value of that name gets an empty cell, as does one whose
// value SplitRow dropped at the end.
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

// All rows go in with one call, and the sources are removed only after it succeeds. If the run is
// killed in between, the next one finds the songs through ImportedAs and removes the sources then.
bool MusicMaker::SaveRows() {
  TempSongData::Sort(songDataStrList_);
  std::vector<std::vector<std::string>> rows;
  // The cells follow tableNames_, so the same list is passed to InsertRows along with them.
  for (const TempSongData& row : songDataStrList_) rows.push_back(CellsFor(row, tableNames_));
  std::unique_ptr<SongTableFile> table = SongTableFile::Open(settings_.table);
  std::string error;
  if (!table->InsertRows(rows, tableNames_, error)) {
    Report("failed", settings_.table,
           eng::Printable(error) + "; no rows added, their songs and charts removed, the sources stay");
    return false;
  }
  std::error_code ec;
  // A source that can't be removed doesn't undo the import; the next run recognises it by its
  // content.
  for (const TempSongData& row : songDataStrList_) std::filesystem::remove(row.sourcePath, ec);
  Report("table", settings_.table,
         eng::Culture::Format("{0} rows added; their sources removed from {1}", rows.size(),
                              eng::Printable(settings_.sourceDir.string())));
  return true;
}
