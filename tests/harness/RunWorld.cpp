/*
 * Surrounds a run of the game with scripted sources and recorders. Table texts are written from
 * the rows a test sets, clips and note texts are answered as their scripts say, and calls to
 * windows, ads and toasts are noted. The sources keep a reference to the fixture and queue their
 * answers in it; a hook in the input phase delivers those that are due, while manual ones wait for
 * the test. Changing a row drops the table managers, so the next use parses fresh text.
 */
#include "tests/harness/RunWorld.h"

#include <algorithm>
#include <sstream>
#include "core/GameClock.h"
#include "core/RecordDataMgr.h"
#include "core/TouchMgr.h"
#include "core/tables/ConfigState.h"
#include "core/tables/ContentTableTextSource.h"
#include "core/tables/GlobalDataManager.h"
#include "core/tables/NoteDataManager.h"
#include "core/tables/SongDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/WallClock.h"
#include "engine/sdk/TrackingService.h"
#include "engine/store/Prefs.h"
#include "gameplay/AudioClipSource.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameScenes.h"
#include "gameplay/LevelAssets.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Vibration.h"
#include "services/SdkMgr.h"

namespace quor::test {
namespace {
// 10 s of song takes 40,000 samples. The wave in MakeClip repeats every 40 samples, so another
// rate here would also change its pitch.
constexpr int kClipRate = 4000;
constexpr double kFxSeconds = 0.5;
constexpr const char* kSongTablePrefix = "Tables/SoundData";

template <class T>
std::string Join(const std::vector<T>& values) {
  std::ostringstream out;
  for (size_t i = 0; i < values.size(); ++i) out << (i ? "," : "") << values[i];
  return out.str();
}

// Captions and field names: the reader takes line 2.
std::string Header(const std::string& fields) { return fields + "\n" + fields + "\n"; }

// A manager that has already parsed its table would keep the old rows; dropping the singletons
// makes the next use parse again.
void ResetTableManagers() {
  SongDataManager::DestroyInstanceForTest();
  SceneDataManager::DestroyInstanceForTest();
  SkinDataManager::DestroyInstanceForTest();
  ChangeDataManager::DestroyInstanceForTest();
  ItemDataManager::DestroyInstanceForTest();
  RewardDataManager::DestroyInstanceForTest();
  GlobalDataManager::DestroyInstanceForTest();
  NoteDataManager::DestroyInstanceForTest();
}
}  // namespace

// Table texts made from the fixture's rows when a manager parses; everything else from the
// shipped content.
class WorldTextSource final : public ITableTextSource {
 public:
  explicit WorldTextSource(std::function<std::optional<std::string>(const std::string&)> texts)
      : texts_(std::move(texts)) {}
  std::optional<std::string> LoadText(const std::string& name) const override {
    // Only a missing text falls through to the shipped content; an empty string counts as an
    // answer.
    if (auto text = texts_(name)) return text;
    return content_.LoadText(name);
  }

 private:
  std::function<std::optional<std::string>(const std::string&)> texts_;
  ContentTableTextSource content_;
};

// Answers song requests with generated clips through the fixture's queue, so that a load can
// succeed, fail, arrive late or wait for the test.
class ScriptedClips final : public AudioClipSource {
 public:
  explicit ScriptedClips(RunWorld& world) : world_(world) {}
  void LoadSong(const std::string& file, SongLoaded onload) override {
    ++world_.songRequests_[file];
    const auto script = world_.songScripts_.contains(file) ? world_.songScripts_[file] : LoadScript::AtOnce();
    // A file that was never given a length gets a clip with no samples, not null; null is kept for
    // a scripted failure.
    const double seconds = world_.clipSeconds_.contains(file) ? world_.clipSeconds_[file] : 0;
    // The answer may run many frames later, so it holds copies. The length is fixed at the
    // request: scripting another one afterwards doesn't change this clip.
    world_.Queue("song:" + file, script, [file, seconds, onload](bool fail) {
      onload(fail ? nullptr : RunWorld::MakeClip(file, seconds));
    });
  }
  std::shared_ptr<eng::AudioClip> LoadFx(const std::string& name) override {
    // Effects are answered directly, without the queue; a name passed to MissingFx gives null.
    if (std::ranges::find(world_.missingFx_, name) != world_.missingFx_.end()) return nullptr;
    return RunWorld::MakeClip(name, kFxSeconds);
  }
  std::optional<float> DownloadProgress(const std::string& file) const override {
    const auto it = world_.downloads.find(file);
    return it == world_.downloads.end() ? std::nullopt : std::optional<float>(it->second);
  }

 private:
  RunWorld& world_;
};

// Serves note texts through the same queue as the songs and records pool, task and DIY calls
// instead of carrying them out.
class ScriptedAssets final : public LevelAssets {
 public:
  explicit ScriptedAssets(RunWorld& world) : world_(world) {}
  void LoadNotesText(const std::string& path, TextLoaded onload) override {
    ++world_.notesRequests_;
    const auto script = world_.notesScripts_.contains(path) ? world_.notesScripts_[path] : LoadScript::AtOnce();
    // The answer refers to the fixture and not to this object, so it can still run after the asset
    // source has been replaced.
    RunWorld& world = world_;
    world_.Queue("notes:" + path, script, [&world, path, onload](bool fail) {
      if (fail) {
        onload(std::nullopt);
        return;
      }
      // Looked up on delivery, not on request, so notes set while the load is waiting are still
      // the ones delivered. A path without a text answers like a failed load.
      const auto it = world.texts_.find(path);
      onload(it == world.texts_.end() ? std::nullopt : std::optional<std::string>(it->second));
    });
  }
  void ClearTask() override { ++world_.clearTasks_; }
  void PreSpawn(ResType type, const std::string& name, int count) override {
    world_.spawns_.push_back({type, name, count});
  }
  void ResetPool() override { ++world_.poolResets_; }
  void PreLoadDIY() override { world_.calls_.push_back("DIYMgr.PreLoadDIY"); }
  std::shared_ptr<eng::AudioClip> AudioDIY() override { return world_.diyClip; }
  std::optional<std::string> LoadDIY(const std::string&) override { return world_.diyNotesText; }

 private:
  RunWorld& world_;
};

std::shared_ptr<eng::AudioClip> RunWorld::MakeClip(const std::string& name, double seconds) {
  // Cuts to whole samples: 0.5 s gives 2000, and 0 s gives an empty clip.
  const auto samples = static_cast<size_t>(seconds * kClipRate);
  std::vector<float> data(samples);
  for (size_t i = 0; i < samples; ++i) data[i] = (i % 40 < 20) ? 0.25f : -0.25f;  // a 100-Hz square
  return eng::AudioClip::FromSamples(name, std::move(data), 1, kClipRate);
}

// The base set-up runs first because it resets the engine and sets the paths. Singletons left from
// an earlier test are dropped next, before this fixture's sources and hooks are put in.
void RunWorld::SetUp() {
  GameHarness::SetUp();
  eng::Prefs::Use(nullptr);
  RecordDataMgr::DestroyInstanceForTest();
  GameDataMgr::DestroyInstanceForTest();
  TouchMgr::DestroyInstanceForTest();
  GameClock::DestroyInstanceForTest();
  ResetTableManagers();
  ConfigState::isConfigFinish = true;
  LevelManager::startGame = false;
  Vibration::ResetForTest();
  // Vibration now takes its time from clockSeconds, which a test moves by hand. The lambda refers
  // to this fixture, so TearDown has to take it out again.
  Vibration::SetClockForTest([this] { return clockSeconds; });
  // A fixed seed gives each test the same random sequence, whatever ran before it.
  eng::Random::Seed(1);
  ITableTextSource::Use(std::make_unique<WorldTextSource>([this](const std::string& name) -> std::optional<std::string> {
    if (shippedTables_) return std::nullopt;
    // Rewritten on each request, so the text holds the rows as they are at that moment, including
    // fields a test changed through a reference from Song or Skin.
    WriteTables();
    const std::string key = name.ends_with(".txt") ? name : name + ".txt";
    // Names may come with or without the ending: Tables/SkinData looks up Tables/SkinData.txt. Any
    // name that begins with the song prefix reads the one song table.
    const std::string table = name.starts_with(kSongTablePrefix) ? "Tables/SoundData.txt" : key;
    const auto it = texts_.find(table);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
  }));
  AudioClipSource::Use(std::make_unique<ScriptedClips>(*this));
  LevelAssets::Use(std::make_unique<ScriptedAssets>(*this));
  InstallHooks();
  RegisterGameScenes();
  // Analytics recorded, with sending open and none of the start-up events.
  eng::TrackingService::Use(std::make_unique<eng::RecordingTracking>(sdkLog_));
  SdkMgr::Instance()->isInit = true;
  // The handle is kept because the hook refers to this fixture and must be removed before the
  // fixture goes.
  pumpHook_ = eng::Engine::AddPhaseHook(eng::FramePhase::Input, [this] { Pump(); });
  Theme(1);  // the tap tile length and a theme exist in every world
}

// The pump goes first, so no scripted answer is delivered by a frame hook during the clean-up. The
// base then destroys the game's objects while the hooks, loaders and tables are still in place,
// since objects may call them on their way out. Only after that are the globals that refer to this
// fixture cleared.
void RunWorld::TearDown() {
  eng::Engine::RemovePhaseHook(pumpHook_);
  GameHarness::TearDown();
  RunHooks::Reset();
  eng::TrackingService::Use(nullptr);
  AudioClipSource::Use(nullptr);
  LevelAssets::Use(nullptr);
  ITableTextSource::Use(nullptr);
  Vibration::SetClockForTest(nullptr);
  Vibration::ResetForTest();
  ResetTableManagers();
  ConfigState::isConfigFinish = false;
  LevelManager::startGame = false;
  GameDataMgr::DestroyInstanceForTest();
  RecordDataMgr::DestroyInstanceForTest();
  eng::Prefs::Use(nullptr);
  // Undoes a date set with SetToday, which would otherwise carry over into the next test.
  eng::WallClock::ResetToSystem();
}

void RunWorld::SetToday(const eng::DateTime& now) { eng::WallClock::SetForTest(now); }

void RunWorld::InstallHooks() {
  RunHooks::Reset();
  RunHooks& hooks = RunHooks::Current();
  // The name is kept as a pointer until the hook runs, so pass string literals only.
  auto record = [this](const char* name) { return [this, name] { calls_.emplace_back(name); }; };
  RunWindowHooks& w = hooks.windows;
  w.openPlaying = record("PlayingWnd.Open");
  w.closePlaying = record("PlayingWnd.Close");
  w.openPlayGame = record("PlayGameWnd.Open");
  w.closePlayGame = record("PlayGameWnd.Close");
  // Besides recording the call, this sets the flag that reviveExists reads, so the game finds the
  // window it has opened. The loading window is paired with loadingActive in the same way.
  w.openRevive = [this] {
    calls_.emplace_back("ReviveWnd.Open");
    reviveWindowOpen = true;
  };
  w.closeRevive = [this] {
    calls_.emplace_back("ReviveWnd.Close");
    reviveWindowOpen = false;
  };
  w.reviveExists = [this] { return reviveWindowOpen; };
  w.openResult = record("ResultWnd.Open");
  w.openLoading = [this] {
    calls_.emplace_back("LoadingWnd.Open");
    loadingWindowActive = true;
  };
  w.hideLoading = [this] {
    calls_.emplace_back("LoadingWnd.Hide");
    loadingWindowActive = false;
  };
  w.loadingHideWithAlpha = record("LoadingWnd.HideWithAlpha");
  w.loadingShowProcess = [this](float) { calls_.emplace_back("LoadingWnd.ShowProcess"); };
  w.loadingActive = [this] { return loadingWindowActive; };
  w.openMain = record("MainWnd.Open");
  w.hideMain = record("MainWnd.Hide");
  w.closeDIYSearch = record("DIYSearchWnd.Close");
  hooks.ads.interstitialReady = [this] { return interstitialReady; };
  hooks.ads.showReviveInterstitial = [this] { ++interstitialsShown; };
  hooks.toast = [this](const std::string& text, float) { toasts_.push_back(text); };
}

// Empties the lists only. Counters such as the song and notes requests, the pool resets and the
// interstitials shown run on, so compare those with an earlier value.
void RunWorld::ClearRecords() {
  calls_.clear();
  toasts_.clear();
  sdkLog_->clear();
  spawns_.clear();
}

bool RunWorld::called(const std::string& name) const { return std::ranges::find(calls_, name) != calls_.end(); }

// Keeps the tracking calls in the order they were recorded, with property values turned into text;
// a call without properties gives an empty list.
std::vector<std::pair<std::string, EventProps>> RunWorld::analytics() const {
  std::vector<std::pair<std::string, EventProps>> events;
  for (const eng::SdkCall& call : eng::CallsOfKind(*sdkLog_, "track")) {
    EventProps props;
    if (call.props)
      for (const auto& [key, value] : *call.props) props.emplace_back(key, eng::ToText(value));
    events.emplace_back(call.name, std::move(props));
  }
  return events;
}

int RunWorld::sent(const std::string& name) const {
  const auto names = eng::NamesOfKind(*sdkLog_, "track");
  return static_cast<int>(std::ranges::count(names, name));
}

int RunWorld::songRequests(const std::string& file) const {
  const auto it = songRequests_.find(file);
  return it == songRequests_.end() ? 0 : it->second;
}

// ---- tables ----

SongData& RunWorld::Song(int id) {
  // The same id gives the same row again with its earlier fields kept. Changes through the
  // returned reference count until a manager parses the table; after that, call this again so that
  // the managers are dropped.
  ResetTableManagers();
  SongData& row = songs_[id];
  row.SongId = id;
  return row;
}

SceneData& RunWorld::Scene(int id, const std::string& name) {
  ResetTableManagers();
  SceneData& row = scenes_[id];
  row.Id = id;
  // The first name wins: if a test names scene 1 before calling ReadySong, the Game01 given there
  // doesn't replace it.
  if (row.Name.empty()) row.Name = name;
  return row;
}

SkinData& RunWorld::Skin(int id) {
  ResetTableManagers();
  SkinData& row = skins_[id];
  row.SkinId = id;
  return row;
}

ChangeData& RunWorld::Theme(int id) {
  ResetTableManagers();
  ChangeData& row = themes_[id];
  row.Id = id;
  return row;
}

void RunWorld::Reward(int starNum, int type, int sum) {
  ResetTableManagers();
  // Rewards have no id to look them up by, so two calls with the same star number leave two rows.
  rewards_.push_back({});
  rewards_.back().StarNum = starNum;
  rewards_.back().RewardType = type;
  rewards_.back().RewardSum = sum;
}

void RunWorld::UseShippedTables() {
  // From here on the text source passes over the rows and config values set by the test, and the
  // managers read the shipped tables.
  shippedTables_ = true;
  ResetTableManagers();
}

void RunWorld::UseShippedLoaders() {
  AudioClipSource::Use(nullptr);
  LevelAssets::Use(nullptr);
}

void RunWorld::Config(int id, float value) {
  ResetTableManagers();
  config_[id] = value;
}

void RunWorld::NotesText(const std::string& note, const std::string& text) {
  texts_["Notes/" + note + ".txt"] = text;
  NoteDataManager::DestroyInstanceForTest();
}

void RunWorld::Notes(const std::string& note, const std::vector<int>& noteTimesMs) {
  std::ostringstream text;
  text << Header("Line\tStartTime\tEndTime\tId");
  int lane = 0;
  // Lanes go round 1, 2, 3, 4 and back to 1, and each note ends when it starts. Times of 1000 and
  // 1500 give lane 1 at 1000 and lane 2 at 1500, both with id 1101, the click row of the item
  // table.
  for (const int t : noteTimesMs) text << (lane++ % 4) + 1 << "\t" << t << "\t" << t << "\t1101\n";
  texts_["Notes/" + note + ".txt"] = text.str();
  NoteDataManager::DestroyInstanceForTest();
}

// Fills in a scene, a skin, a config value, the song row, its clip and its notes, with both loads
// answered at once. The returned row can still be changed before the tables are parsed.
SongData& RunWorld::ReadySong(int id, double clipSeconds, const std::vector<int>& noteTimesMs) {
  Scene(1, "Game01");
  Skin(1).BgId = {1};
  Config(19, 1);
  SongData& song = Song(id);
  song.Name = "Song " + std::to_string(id);
  song.File = "file_" + std::to_string(id);
  song.Note = "note_" + std::to_string(id);
  song.Scene = {1};
  song.speed = 1;
  song.Hard = 2;
  song.Reward = 100;
  // The clip is scripted under the file name, and the notes below are stored under the note name.
  // A test that changes either field afterwards has to set up the new name too.
  ScriptSong(song.File, LoadScript::AtOnce(), clipSeconds);
  Notes(song.Note, noteTimesMs);
  return song;
}

// Writes the tables from the rows in memory, replacing the earlier texts. Cells are matched to
// fields by position, so a new column needs its place in both the header and the row.
void RunWorld::WriteTables() {
  std::ostringstream songs;
  songs << Header("SongId\tName\tReward\tUnlockType\tScene\tNote\tFile\tHard\tTryStart\tTryEnd\tspeed\tSortId\tUnlockNum");
  for (const auto& [id, s] : songs_)
    songs << id << "\t" << s.Name << "\t" << s.Reward << "\t" << static_cast<int>(s.UnlockType) << "\t" << Join(s.Scene)
          << "\t" << s.Note << "\t" << s.File << "\t" << s.Hard << "\t" << s.TryStart << "\t" << s.TryEnd << "\t"
          << s.speed << "\t" << s.SortId << "\t" << s.UnlockNum << "\n";
  texts_["Tables/SoundData.txt"] = songs.str();

  std::ostringstream scenes;
  scenes << Header("Id\tName");
  for (const auto& [id, s] : scenes_) scenes << id << "\t" << s.Name << "\n";
  texts_["Tables/SceneData.txt"] = scenes.str();

  std::ostringstream skins;
  skins << Header("SkinId\tBgId\tSkinName\tIconImage\tConsumptionType\tConsumptionNumber");
  for (const auto& [id, s] : skins_)
    skins << id << "\t" << Join(s.BgId) << "\t" << s.SkinName << "\t" << s.IconImage << "\t" << s.ConsumptionType
          << "\t" << s.ConsumptionNumber << "\n";
  texts_["Tables/SkinData.txt"] = skins.str();

  std::ostringstream themes;
  themes << Header("Id\tBGEffectRes\tPressEffect");
  for (const auto& [id, t] : themes_) themes << id << "\t" << t.BGEffectRes << "\t" << t.PressEffect << "\n";
  texts_["Tables/ChangeData.txt"] = themes.str();

  std::ostringstream rewards;
  rewards << Header("StarNum\tRewardType\tRewardSum");
  for (const RewardData& r : rewards_) rewards << r.StarNum << "\t" << r.RewardType << "\t" << r.RewardSum << "\n";
  texts_["Tables/RewardData.txt"] = rewards.str();

  texts_["Tables/ItemData.txt"] = Header("Id\tType\tDefaultLength") + "1101\tclick\t240\n1201\tpress\t240\n";

  // The shipped design values, then the test's: of two rows with one id the later wins.
  std::string global = ContentTableTextSource().LoadText("Tables/GlobalData").value_or(Header("Index\tValue"));
  // Without a line break at the end, the first added row would run on from the last shipped one.
  if (!global.ends_with('\n')) global += '\n';
  // Added rows must have the same columns as the text they follow. Config(19, 1) becomes 19, k,
  // 1.000000, an empty cell and a remark in the shipped layout, but just 19 and 1.000000 under the
  // two-column header. Values keep six decimals.
  const bool shippedLayout = global.find("Index\tGlobalKey\tValue\tStringValue") != std::string::npos;
  for (const auto& [id, value] : config_)
    global += shippedLayout ? std::to_string(id) + "\tk\t" + std::to_string(value) + "\t\tset by the test\n"
                            : std::to_string(id) + "\t" + std::to_string(value) + "\n";
  texts_["Tables/GlobalData.txt"] = global;
}

// ---- scripted loads ----

void RunWorld::ScriptSong(const std::string& file, LoadScript script, double clipSeconds) {
  songScripts_[file] = script;
  // A length of 0 doesn't overwrite one already known: after ReadySong with 70 s, scripting the
  // same file again with 0 changes how it is answered and keeps the 70 s.
  if (clipSeconds > 0 || !clipSeconds_.contains(file)) clipSeconds_[file] = clipSeconds;
}

void RunWorld::ScriptNotes(const std::string& note, LoadScript script) { notesScripts_["Notes/" + note + ".txt"] = script; }

void RunWorld::MissingFx(const std::string& name) { missingFx_.push_back(name); }

// The first two kinds call back before the request returns, so the caller has to cope with an
// answer inside its own call. The other two wait in pending_ and succeed unless Deliver is told to
// fail them.
void RunWorld::Queue(const std::string& key, const LoadScript& script, std::function<void(bool)> answer) {
  switch (script.kind) {
    case LoadScript::Kind::AtOnce:
      answer(false);
      return;
    case LoadScript::Kind::Fail:
      answer(true);
      return;
    case LoadScript::Kind::After:
      // Measured in unscaled time, so a paused game doesn't hold the load back: asked for at 2.0 s
      // with a delay of 0.5 s, it is due at 2.5 s.
      pending_.push_back({key, eng::Time::unscaledTime() + script.seconds, false, std::move(answer)});
      return;
    case LoadScript::Kind::Manual:
      // A negative due time keeps the entry out of Pump, so only Deliver can answer it.
      pending_.push_back({key, -1, false, std::move(answer)});
      return;
  }
}

void RunWorld::Pump() {
  const double now = eng::Time::unscaledTime();
  // Due entries leave pending_ before the first answer runs, because an answer may request another
  // load and add to the list being walked. They are answered in the order they were requested.
  std::vector<Pending> due;
  std::erase_if(pending_, [&](Pending& p) {
    if (p.dueAt < 0 || p.dueAt > now) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (Pending& p : due) p.answer(p.fail);
}

// Answers the oldest waiting load with this key, so two requests for one file need two calls. A
// timed load can also be answered early this way, or made to fail.
void RunWorld::Deliver(const std::string& key, bool fail) {
  const auto it = std::ranges::find_if(pending_, [&](const Pending& p) { return p.key == key; });
  if (it == pending_.end()) {
    ADD_FAILURE() << "nothing is waiting for " << key;
    return;
  }
  // Taken out before the answer runs, since the answer may queue another load and make the
  // iterator invalid.
  Pending p = std::move(*it);
  pending_.erase(it);
  p.answer(fail);
}

void RunWorld::DeliverSong(const std::string& file, bool fail) { Deliver("song:" + file, fail); }

// The key must be built just as the request built it: note_7 waits under notes:Notes/note_7.txt.
void RunWorld::DeliverNotes(const std::string& note, bool fail) { Deliver("notes:Notes/" + note + ".txt", fail); }

}  // namespace quor::test
