#pragma once
// A run on the real playing field: the shipped tables, charts and templates, the UI root with an
// event system, a game scene with the object pool, the in-run window opened by the run, the timer
// service ticked each frame, and recorded windows, toasts and analytics. Song clips are silent
// clips of the shipped song's length, so that a run lasts as long as the song.
//
//   TEST_F(FieldRunTest, ...) {
//     StartSong(1001);          // loads the level and starts play
//     RunUntilStage(GameStage::GameResult);
//   }
#include <functional>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/GameStage.h"
#include "gameplay/RunHooks.h"
#include "tests/harness/GameHarness.h"

class AdsManager;
class PathItem;
class PlayingCom;
namespace eng {
class FakeAdMediationSdk;
}

namespace quor::test {

class FieldWorld : public GameHarness {
 public:
  static constexpr int kFirstShippedSong = 11001;
  static constexpr int kLastShippedSong = 11008;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the song's level and presses start once the run waits for it. False when it never got there.
  bool StartSong(int songId);
  // Starts a run on a chart given here instead of the song's own (Line, StartTime, EndTime, Id per
  // note), with the theme marks of the first notes when given.
  bool StartChart(int songId, const std::vector<std::array<int, 4>>& notes, const std::vector<int>& backgrounds = {});
  // Loads the song's level on that chart and waits at the prepare view, without pressing start.
  bool LoadChart(int songId, const std::vector<std::array<int, 4>>& notes);
  bool LoadSong(int songId);
  bool RunUntilStage(GameStage stage, int frameLimit = 200000);

  PlayingCom* field() const;
  // Every live tile on the field, lowest first.
  std::vector<PathItem*> tiles() const;
  // Screen pixels (y up) of a point in canvas units.
  static eng::Vector2 ToScreen(eng::Vector2 canvas);
  // The centre of a lane at a canvas height, in screen pixels.
  eng::Vector2 LaneAt(int lane, float canvasY) const;
  // The lowest live tile of that note time, once it exists (null when none comes).
  PathItem* Tile(int startTime);
  // A touch on a lane at a canvas height.
  void TapLane(int lane, float y) { TapAt(LaneAt(lane, y).x, LaneAt(lane, y).y); }

  // ---- what the run asked for ----
  const std::vector<std::string>& calls() const { return calls_; }
  int called(const std::string& name) const;
  int sent(const std::string& name) const;
  const std::vector<std::pair<std::string, EventProps>>& analytics() const { return analytics_; }
  const std::vector<int>& hpChanges() const { return hpChanges_; }
  const std::vector<int>& results() const { return results_; }
  int gameEndings() const { return gameEndings_; }
  const std::vector<std::string>& toasts() const { return toasts_; }

  // ---- doubles ----
  // The ad front on the scripted ad network, with a rewarded video loaded.
  void StartAds();
  static const std::string& rewardedUnit();
  AdsManager* ads = nullptr;
  eng::FakeAdMediationSdk* fake = nullptr;
  // Set when the revive window is open: it covers the field and takes every touch.
  bool reviveWindowOpen = false;

 private:
  void InstallHooks();
  // The chart given in place of the song's own.
  bool SetChart(int songId, const std::vector<std::array<int, 4>>& notes, const std::vector<int>& backgrounds);
  std::vector<std::string> calls_;
  std::vector<std::string> toasts_;
  std::vector<std::pair<std::string, EventProps>> analytics_;
  std::vector<int> hpChanges_;
  std::vector<int> results_;
  int gameEndings_ = 0;
  int clockHook_ = 0;
  int listeners_[3] = {0, 0, 0};
  std::map<std::string, std::string> chartOverride_;  // notes text by its table name
};

}  // namespace quor::test
