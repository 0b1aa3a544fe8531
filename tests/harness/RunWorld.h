#pragma once
// The world of a run test, stated in a few lines: table rows, configuration values and saved
// records in memory, recorded windows, toasts, analytics and ads, scripted song clips and notes
// texts with delays and failures, and a settable clock for vibrations.
//
//   class RunTest : public quor::test::RunWorld {};
//   TEST_F(RunTest, UnknownSongLeavesHome) {
//     Song(1001).Scene = {1};
//     LevelManager::Instance()->LoadLevel(4242);
//     EXPECT_EQ(toasts(), (std::vector<std::string>{"未配置的歌曲ID"}));
//   }
//
// Table rows set through Song(), Scene() ... reach the managers at the first access after a
// change (the fixture reloads them). Songs answer at once unless a script says otherwise.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "core/tables/ChangeData.h"
#include "core/tables/ItemData.h"
#include "core/tables/RewardData.h"
#include "core/tables/SceneData.h"
#include "core/tables/SkinData.h"
#include "core/tables/SongData.h"
#include "engine/kernel/DateTime.h"
#include "engine/sdk/RecordingSdk.h"
#include "gameplay/RunHooks.h"
#include "reskit/ResType.h"
#include "tests/harness/GameHarness.h"

namespace eng {
class AudioClip;
}

namespace quor::test {

// How a scripted load answers.
struct LoadScript {
  enum class Kind { AtOnce, After, Manual, Fail };
  Kind kind = Kind::AtOnce;
  double seconds = 0;  // After: unscaled seconds from the request
  static LoadScript AtOnce() { return {}; }
  static LoadScript After(double s) { return {Kind::After, s}; }
  static LoadScript Manual() { return {Kind::Manual, 0}; }
  static LoadScript Fail() { return {Kind::Fail, 0}; }
};

struct SpawnRequest {
  ResType type;
  std::string name;
  int count;
  bool operator==(const SpawnRequest&) const = default;
};

class RunWorld : public GameHarness {
 public:
  // A synthetic clip of that many seconds (mono, 4 kHz), named name.
  static std::shared_ptr<eng::AudioClip> MakeClip(const std::string& name, double seconds);

 protected:
  void SetUp() override;
  void TearDown() override;

  // ---- tables: rows by key, created on first use with the id filled ----
  SongData& Song(int id);
  SceneData& Scene(int id, const std::string& name = "Game01");
  SkinData& Skin(int id);
  ChangeData& Theme(int id);
  void Reward(int starNum, int type, int sum);
  void Config(int id, float value);
  // The shipped tables, configuration and notes instead of the fixture's rows.
  void UseShippedTables();
  // The real resource manager and kit for clips, notes and the pool instead of the scripts.
  void UseShippedLoaders();
  // A song with one scene "Game01", skin 1 with theme 1, a clip of clipSeconds and a chart with
  // one tap note per time (ms). Answers the row.
  SongData& ReadySong(int id, double clipSeconds, const std::vector<int>& noteTimesMs);
  // The notes text of a song ("Notes/<Note>.txt") as the notes table reader sees it.
  void Notes(const std::string& note, const std::vector<int>& noteTimesMs);
  void NotesText(const std::string& note, const std::string& text);

  // ---- scripted loads ----
  void ScriptSong(const std::string& file, LoadScript script, double clipSeconds = 0);
  void ScriptNotes(const std::string& note, LoadScript script);
  // Answers a Manual request now (null clip / no text when fail).
  void DeliverSong(const std::string& file, bool fail = false);
  void DeliverNotes(const std::string& note, bool fail = false);
  int songRequests(const std::string& file) const;
  int notesRequests() const { return notesRequests_; }
  void MissingFx(const std::string& name);

  // ---- what the run asked for ----
  const std::vector<std::string>& calls() const { return calls_; }  // window hooks by name
  bool called(const std::string& name) const;
  const std::vector<std::string>& toasts() const { return toasts_; }
  // Tracked analytics events, oldest first.
  std::vector<std::pair<std::string, EventProps>> analytics() const;
  int sent(const std::string& name) const;
  const std::vector<SpawnRequest>& spawns() const { return spawns_; }
  int clearTasks() const { return clearTasks_; }
  int poolResets() const { return poolResets_; }
  void ClearRecords();

  // ---- doubles ----
  bool interstitialReady = false;
  int interstitialsShown = 0;
  bool reviveWindowOpen = false;
  bool loadingWindowActive = false;
  double clockSeconds = 0;  // the vibration clock
  // The wall clock (daily records); the system clock again after the test.
  void SetToday(const eng::DateTime& now);
  std::map<std::string, float> downloads;  // running song downloads by File, progress 0..1
  std::optional<std::string> diyNotesText;
  std::shared_ptr<eng::AudioClip> diyClip;

 private:
  friend class ScriptedClips;
  friend class ScriptedAssets;
  struct Pending {
    std::string key;
    double dueAt;  // unscaled time; < 0 for manual
    bool fail;
    std::function<void(bool)> answer;  // fail?
  };
  void WriteTables();
  void InstallHooks();
  void Pump();
  void Queue(const std::string& key, const LoadScript& script, std::function<void(bool)> answer);
  void Deliver(const std::string& key, bool fail);

  std::map<int, SongData> songs_;
  std::map<int, SceneData> scenes_;
  std::map<int, SkinData> skins_;
  std::map<int, ChangeData> themes_;
  std::vector<RewardData> rewards_;
  std::map<int, float> config_;
  std::map<std::string, std::string> texts_;
  bool shippedTables_ = false;

  std::map<std::string, LoadScript> songScripts_, notesScripts_;
  std::map<std::string, double> clipSeconds_;
  std::map<std::string, int> songRequests_;
  std::vector<std::string> missingFx_;
  int notesRequests_ = 0;
  std::vector<Pending> pending_;

  std::vector<std::string> calls_;
  std::vector<std::string> toasts_;
  eng::SdkCallLog sdkLog_ = eng::NewSdkCallLog();
  std::vector<SpawnRequest> spawns_;
  int clearTasks_ = 0;
  int poolResets_ = 0;
  int pumpHook_ = 0;
};

}  // namespace quor::test
