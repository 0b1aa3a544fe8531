#pragma once
// The scripted ad-mediation SDK of the tests. Scripts say which units are ready, how each load ends
// and how each show ends; the test closes a full-screen ad when it wants, so it can look at the game
// while the ad is up. Callbacks arrive through the main-thread queue like the real SDK's.
//
//   sdk.ScriptLoads("rv", {FakeLoad::Failure("No Fill"), FakeLoad::Success()});
//   sdk.SetShowOutcome("rv", FakeShowOutcome::CloseWithoutReward);
//   ... game shows the ad ...   sdk.CloseAd();
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/sdk/AdMediationSdkBase.h"

namespace eng {

struct FakeLoad {
  bool ok = true;
  std::string message;
  static FakeLoad Success() { return {true, ""}; }
  static FakeLoad Failure(std::string message) { return {false, std::move(message)}; }
};

enum class FakeShowOutcome {
  RewardThenClose,     // the video ran to its end (rewarded units; an interstitial just closes)
  CloseWithoutReward,  // closed early
  CloseThenReward,     // the reward callback comes after the hidden one
  DisplayFails,        // the show fails at once (as does any show while another ad is up)
};

class FakeAdMediationSdk : public AdMediationSdkBase {
 public:
  // ---- script ----
  void SetReady(const std::string& unit, bool ready) { ready_[unit] = ready; }
  // Appended to the unit's script; a load with an empty script succeeds.
  void ScriptLoads(const std::string& unit, const std::vector<FakeLoad>& loads);
  void SetShowOutcome(const std::string& unit, FakeShowOutcome outcome) { outcomes_[unit] = outcome; }
  // The information GetAdInfo answers for the unit; nullopt makes it answer none.
  void SetAdInfo(const std::string& unit, std::optional<AdInfo> info) { adInfos_[unit] = std::move(info); }
  // A phone holds other units' callbacks while a full-screen ad is up; false delivers them at once.
  void SetHoldOtherUnits(bool hold) { holdOtherUnits_ = hold; }

  // ---- drive ----
  // Ends the full-screen ad that is up with its unit's scripted outcome.
  void CloseAd();
  // A paid banner impression.
  void PayBanner();
  void ClickAd(const std::string& unit);

  // ---- observe ----
  int loadCount(const std::string& unit) const { return Count(loads_, unit); }
  int showCount(const std::string& unit) const { return Count(shows_, unit); }
  const std::vector<std::string>& showPlacements() const { return placements_; }

 protected:
  void Load(const std::string& unit, AdKind kind) override;
  void Show(const std::string& unit, const std::string& placement, AdKind kind) override;
  bool IsReady(const std::string& unit) const override;

 private:
  AdInfo InfoOf(const std::string& unit) const;
  static int Count(const std::map<std::string, int>& counts, const std::string& unit);

  std::map<std::string, bool> ready_;
  std::map<std::string, std::deque<FakeLoad>> scripts_;
  std::map<std::string, FakeShowOutcome> outcomes_;
  std::map<std::string, int> loads_;
  std::map<std::string, int> shows_;
  std::vector<std::string> placements_;
  AdKind showingKind_ = AdKind::Rewarded;
};

}  // namespace eng
