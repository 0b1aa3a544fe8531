/*
 * Takes a music file from the device scan to a playable level and keeps the songs made that way. A
 * scan fills the name list and opens the search window; an import then loads the clip, has the
 * generator on this object chart it, saves the record and starts the level. The import is a
 * routine on the main loop that waits, frame by frame, first for the loading worker and then for
 * DIYNotesWriter::isWriting to fall. Saved songs live in the player's records as one list of ids
 * plus one JSON text per id. The generated notes are read from disk into a cache by PreLoadDIY,
 * which has to run before LoadDIY can find them.
 */
#include "services/DIYMgr.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <future>

#include "Debuger/GameLog.h"
#include "charts/BasicController.h"
#include "charts/ChartSettings.h"
#include "charts/DIYNotesWriter.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/GlobalDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/device/HostActivity.h"
#include "engine/file/FileRead.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Ref.h"
#include "gameplay/LevelManager.h"
#include "gameplay/RunHooks.h"
#include "screens/DIYSearchWnd.h"
#include "services/DIYSongId.h"
#include "services/OpenAdManager.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/GlobalFunc.h"
#include "ui/window/UIHandler.h"
#include "ui/window/UIRoot.h"

namespace fs = std::filesystem;

namespace {
constexpr char kIdSeparator = '_';

std::string Stem(const std::string& path) { return fs::path(eng::PathFromAddress(path)).stem().string(); }

// Reads ids joined by "_" and drops a part that is empty, not wholly a number or too large for
// int: "12_x__7" gives 12 and 7.
std::vector<int> ParseIdList(std::string_view text) {
  std::vector<int> ids;
  size_t start = 0;
  while (start <= text.size()) {
    // Clamped to the text's size because npos + 1 would wrap to 0 and start the loop over; after
    // the last part, start lies one past the size and the loop ends.
    const size_t end = std::min(text.find(kIdSeparator, start), text.size());
    const std::string_view part = text.substr(start, end - start);
    int id = 0;
    const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
    if (!part.empty() && ec == std::errc() && ptr == part.data() + part.size()) ids.push_back(id);
    start = end + 1;
  }
  return ids;
}

void SetPauseOnOther() {
  if (OpenAdManager* ads = OpenAdManager::Instance()) ads->pauseOnOther = true;
}
}  // namespace

// Step 8 of an import: whatever way the routine ends, the overlay goes and the next import may start.
// Weak: at shutdown the manager may go before the handler that runs the routine.
struct ImportGuard {
  eng::Ref<DIYMgr> mgr;
  bool overlayUp = true;
  ~ImportGuard() {
    DIYMgr* m = mgr.Get();
    if (!m) return;
    if (overlayUp) m->ShowWaiting(false);
    m->isLoading = false;
  }
  // Takes the overlay down before a toast or the level start, while isLoading stays set until the
  // routine ends. Clearing overlayUp keeps the destructor from hiding it a second time.
  void HideOverlay() {
    if (DIYMgr* m = mgr.Get(); m && overlayUp) m->ShowWaiting(false);
    overlayUp = false;
  }
};

DIYMgr::Hooks& DIYMgr::hooks() {
  static Hooks h;
  return h;
}

// The worker mode and the height source are set just when the generator is added; one already on
// the object is returned as it is.
BasicController* DIYMgr::diyController() {
  if (BasicController* existing = gameObject()->GetComponent<BasicController>()) return existing;
  BasicController* generator = gameObject()->AddComponent<BasicController>();
  generator->SetAnalyseOnWorker(true);
  // The main canvas's height in UI units: the chart's note speed is measured in it.
  generator->SetCanvasHeightSource([] {
    const UIRoot* root = UIRoot::Instance();
    return root ? static_cast<int>(root->GetMainCanvasV2Y()) : 0;
  });
  return generator;
}

fs::path DIYMgr::DIYNotePath() { return eng::Application::persistentDataPath() / BasicController::kNotesFolder; }

void DIYMgr::SetScanDict(std::vector<std::pair<std::string, std::string>> entries) {
  scanDict_.clear();
  scanList_.clear();
  // The map takes copies of name and path, so both can still be moved into the list afterwards. A
  // repeated name fails to enter the map and is left out of the list too, which keeps the two in
  // step.
  for (auto& [name, path] : entries)
    if (scanDict_.emplace(name, path).second) scanList_.emplace_back(std::move(name), std::move(path));
}

void DIYMgr::ShowWaiting(bool show) const {
  if (hooks().showWaiting) return hooks().showWaiting(show);
  if (UIRoot* root = UIRoot::Instance()) root->ShowAdWaiting(show);
}

void DIYMgr::Toast(const char* key) const {
  RunHooks::Toast(LanguageManager::GetValidatedString(key), kToastSeconds);
}

// When permission must first be requested, this call ends without a scan.
void DIYMgr::GetPerMissionScanning() {
  eng::HostActivity& activity = eng::HostActivity::Current();
  switch (activity.GetPermission()) {
    case eng::StoragePermission::Refused:
      Toast(kAuthorityKey);
      return;
    case eng::StoragePermission::MustRequest:
      SetPauseOnOther();
      activity.RequestPermission();
      return;
    case eng::StoragePermission::Granted:
      SetPauseOnOther();
      ScanningSongs();
      return;
  }
}

void DIYMgr::ScanningSongs() {
  eng::HostActivity& activity = eng::HostActivity::Current();
  activity.NewClip();
  std::vector<std::pair<std::string, std::string>> found;
  const int count = activity.ListCount();
  for (int i = 0; i < count; ++i) {
    const std::string path = activity.GetMusic(i);
    if (path.empty()) continue;
    found.emplace_back(fs::path(path).stem().string(), std::string(DIYData::kAudioScheme) + path);
  }
  // Stored before the window opens, so that ScanList already holds the new scan by then.
  SetScanDict(std::move(found));
  if (hooks().openSearch) return hooks().openSearch(kSearchDiyMode);
  GlobalFunc::OpenWnd<DIYSearchWnd>(nullptr, kSearchDiyMode);
}

// The flag is tested here but set by LoadDIYSong, which tests it again because it can also be
// started directly.
void DIYMgr::StartImport(const std::string& path) {
  if (isLoading || path.empty()) return;
  UIHandler::Instance()->StartIE(LoadDIYSong(path));
}

// Runs one import from the address to the level start. Each early exit hides the overlay first and
// then shows its toast; the guard clears isLoading on the way out.
eng::Routine DIYMgr::LoadDIYSong(std::string path) {
  if (isLoading) co_return;
  ShowWaiting(true);
  isLoading = true;
  ImportGuard guard{eng::Ref<DIYMgr>(this)};

  // The file is read where it lies, on a worker; the routine polls once a frame, from the next one
  // on, so the import never ends inside the tap that started it, however fast the worker is.
  std::future<std::shared_ptr<eng::AudioClip>> request = std::async(
      std::launch::async, [path] { return eng::AudioClip::Load(path, eng::ClipLoad::Stream); });
  // A wait of zero seconds merely asks whether the worker is done, so no frame is held up. If the
  // routine is destroyed while it waits here, the destructor of a std::async future blocks until
  // the load has ended.
  do co_await eng::NextFrame{};
  while (request.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
  std::shared_ptr<eng::AudioClip> clip = request.get();
  if (!clip) {
    guard.HideOverlay();
    GameLog::Error("DIYMgr: the music file could not be loaded as sound: " + path);
    Toast(kLoadFailedKey);
    co_return;
  }
  // Kept before the length check, so a clip that turns out too short stays in audioDIY as well.
  audioDIY = clip;
  // Written as a negated "greater than" so that a length equal to the minimum, or one that is not
  // a number, is refused too.
  if (!(clip->length() > BasicController::kMinClipLength)) {
    guard.HideOverlay();
    Toast(kTooShortKey);
    co_return;
  }

  const std::string name = Stem(path);
  clip->SetName(name);
  // Shared with the generator's handler, which may outlive this routine when it is stopped.
  auto outcome = std::make_shared<std::optional<ChartResult>>();
  BasicController* generator = diyController();
  generator->SetSettings(ChartSettings::FromTables());
  // The handler captures the shared result and nothing of this routine's frame, so a late call
  // writes to memory that still exists.
  generator->SetOnFinished([outcome](const ChartResult& r) { *outcome = r; });
  // The loop below ends when other code clears this flag, so it goes up before the generator gets
  // the clip. Raised afterwards, it could cover a clearing already done, and the import would wait
  // without end.
  DIYNotesWriter::isWriting = true;
  generator->SetAudioClip(clip);
  while (DIYNotesWriter::isWriting) co_await eng::NextFrame{};
  // Still empty if the flag fell without a call of the handler; the log then reports that case as
  // Cancelled.
  const std::optional<ChartResult> result = *outcome;
  if (!result || !result->ok()) {
    guard.HideOverlay();
    GameLog::Error("DIYMgr: no chart for " + path + ": " +
                   std::string(ChartOutcomeText(result ? result->outcome : ChartOutcome::Cancelled)));
    // The too-short case has already told the player.
    if (!result || result->outcome != ChartOutcome::ClipTooShort) Toast(kChartFailedKey);
    co_return;
  }
  diyCreateSpeed = result->speed;

  DIYData data;
  data.songName = data.noteName = name;
  data.audioPath = path;
  data.audioLength = clip->length();
  data.speed = diyCreateSpeed;
  guard.HideOverlay();
  // The record is written before the level starts, so the song is already in the saved list by
  // then.
  SaveDIYSong(data);
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::DIYAddMusicFlag, 0, 0);
  if (hooks().closeSearch)
    hooks().closeSearch();
  else if (DIYSearchWnd::Exist())
    DIYSearchWnd::Instance()->Close();

  auto song = std::make_shared<const SongData>(CreateSongDataFromDIY(data));
  if (hooks().loadLevel)
    hooks().loadLevel(song);
  else
    LevelManager::Instance()->LoadLevel(song);
}

// Follows the id list, so songs come in the order in which they were first saved.
std::vector<DIYData> DIYMgr::GetDIYList() const {
  const RecordDataMgr& records = *RecordDataMgr::Instance();
  std::vector<DIYData> list;
  for (const int id : ParseIdList(records.GetRecordDataStr(RecordKey::DIYIdList, 0, ""))) {
    const std::string text = records.GetRecordDataStr(RecordKey::DIYDataList, id, "");
    std::optional<DIYData> data = DIYData::FromJson(text);
    // A record that names no music file is of no use to any list.
    if (!data || data->FilePath().empty()) {
      GameLog::Warn("DIYMgr: own song " + std::to_string(id) + " has no usable record; skipped");
      continue;
    }
    list.push_back(std::move(*data));
  }
  return list;
}

std::vector<DIYData> DIYMgr::GetPlayableDIYList() const {
  std::vector<DIYData> list = GetDIYList();
  // With an error code exists does not throw: a file that cannot be checked counts as missing and
  // its song is left out, though its record stays.
  std::erase_if(list, [](const DIYData& d) {
    std::error_code ec;
    return !fs::exists(d.FilePath(), ec);
  });
  return list;
}

// The id comes from the name, so importing a song of the same name again replaces its record and
// leaves the id list as it is. A new id is appended, as in "1000000005_1200000000".
void DIYMgr::SaveDIYSong(const DIYData& data) {
  RecordDataMgr& records = *RecordDataMgr::Instance();
  const int id = GetDIYSongId(data.songName);
  const std::string list = records.GetRecordDataStr(RecordKey::DIYIdList, 0, "");
  const std::vector<int> ids = ParseIdList(list);
  if (list.empty())
    records.SetRecordDataStr(RecordKey::DIYIdList, std::to_string(id), 0);
  else if (std::find(ids.begin(), ids.end(), id) == ids.end())
    records.SetRecordDataStr(RecordKey::DIYIdList, list + kIdSeparator + std::to_string(id), 0);
  records.SetRecordDataStr(RecordKey::DIYDataList, data.ToJson(), id);
}

int DIYMgr::GetDIYSongId(std::string_view name) { return DIYSongId::Of(name); }

SongData DIYMgr::CreateSongDataFromDIY(const DIYData& data) {
  const GlobalDataManager& config = *GlobalDataManager::Instance();
  SongData song;
  song.SongId = GetDIYSongId(data.songName);
  song.Name = data.songName;
  song.Author = data.authorName;
  song.Reward = static_cast<int>(config.GetConfigValue(kRewardConfig));
  song.Scene = {kOwnSongScene};
  song.Note = data.noteName;
  song.File = data.audioPath;
  // Multiplied before the cast, so one decimal survives: a configured 2.5 becomes 25.
  song.Hard = static_cast<int>(config.GetConfigValue(kHardConfig) * 10);
  const float length = data.audioLength;
  // The length is in seconds and these marks are in thousandths, at 33, 66 and 99 percent of the
  // song: 100 s gives 33000, 66000 and 99000, with PortalOver at 100000.
  song.StarProgess = {static_cast<int>(length * 330), static_cast<int>(length * 660), static_cast<int>(length * 990)};
  song.PortalOver = static_cast<int>(length * 1000);
  song.isDiy = true;
  song.speed = data.speed;
  return song;
}

// Reads a notes file when its path, write time or size differs from what was noted at the last
// read, and otherwise keeps the cached text.
void DIYMgr::PreLoadDIY() {
  const std::optional<std::vector<std::string>> files = GetSpecifyFilesInFolder(DIYNotePath().string(), {}, false);
  if (!files) return;
  for (const std::string& file : *files) {
    const std::string name = fs::path(file).stem().string();
    std::error_code timeError;
    std::error_code sizeError;
    // Taken before the read: if the file changes in between, the older stamp is stored and the
    // next call sees a difference and reads again.
    const NotesSource source{file, fs::last_write_time(file, timeError), fs::file_size(file, sizeError)};
    const auto known = notesSources_.find(name);
    // The text map is public and can be emptied from outside, so a matching stamp alone does not
    // prove that the text is still there.
    if (!timeError && !sizeError && known != notesSources_.end() && known->second == source &&
        mDIYAssetsNotes.contains(name))
      continue;
    std::string error;
    std::optional<std::string> text = eng::ReadRegularFile(file, kMaxNotesBytes, error);
    if (!text) {
      GameLog::Error("DIYMgr: notes file not read: " + error);
      // Neither map is touched, so an earlier text stays in use and the next call tries this file
      // again.
      continue;
    }
    mDIYAssetsNotes[name] = std::move(*text);
    notesSources_[name] = source;
  }
}

// Looks in the cache and not on disk; the caller gets a copy.
std::optional<std::string> DIYMgr::LoadDIY(const std::string& name) const {
  const auto it = mDIYAssetsNotes.find(name);
  if (it == mDIYAssetsNotes.end()) return std::nullopt;
  return it->second;
}

// With {".mp3"} and exclude false "a.MP3" is kept; with exclude true it is dropped and other files
// stay. An empty extension list lets each regular file through, whatever exclude says. A folder
// that does not exist gives an empty list, not null.
std::optional<std::vector<std::string>> DIYMgr::GetSpecifyFilesInFolder(const std::string& path,
                                                                        const std::vector<std::string>& extensions,
                                                                        bool exclude) {
  if (path.empty()) return std::nullopt;
  std::vector<std::string> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec);
  // increment reports through ec where ++ would throw; an error ends the walk with the files found
  // so far.
  for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    // A separate code, so that one file whose type cannot be read is skipped without ending the
    // walk.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string file = it->path().string();
    if (!extensions.empty()) {
      const bool listed = std::find(extensions.begin(), extensions.end(), GetFileExtension(file)) != extensions.end();
      if (listed == exclude) continue;
    }
    files.push_back(file);
  }
  // The order of a directory walk is unspecified; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

std::string DIYMgr::GetFileExtension(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

std::string DIYMgr::GetIosImportSong() const { return iosImportPath.empty() ? "" : Stem(iosImportPath); }
