#pragma once
// Revive-interstitial pacing for the test group "revivewill": remembers across runs whether the
// player tends to take the revive, and decides at each revive offer whether an interstitial comes.
// Its state lives in the saved records only.
//
// A player who revives keeps WillRevive at 1 and sees an interstitial at the next offer after each
// revive; one who lets offers pass counts up to 4 (an offer passed while the free revive is still
// unused counts 2), drops to WillRevive 0, and from then on sees an interstitial at every offer
// until the next revive. The two cases are exclusive: the offer that drops WillRevive to 0 does not
// also ask for an interstitial.
#include "core/MonoSingleton.h"

class ReviveMgr : public MonoSingleton<ReviveMgr> {
  ENG_COMPONENT(ReviveMgr)
 public:
  static constexpr const char* kTestGroup = "revivewill";
  static constexpr int kNoClickLimit = 4;

  // 1 while the player is taken for someone who revives. Setting a value >= 0 that differs from
  // the stored one writes it and zeroes both counters; anything else changes nothing.
  int WillRevive() const;
  void SetWillRevive(int value);
  // Revives taken since the last revive interstitial.
  int ClickReviveCount() const;
  void SetClickReviveCount(int value);
  // Offers not taken, weighted.
  int NotClickReviveCount() const;
  void SetNotClickReviveCount(int value);

  // The player was revived (free revive or after the video).
  void GetRevive();
  // A revive offer is shown; isNormal once the free first revive is used up.
  void CheckRevive(bool isNormal);
  bool CanShowReviveADI() const;
};
