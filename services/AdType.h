#pragma once
// Why an ad is asked for. The values are stored in placement data and must not change.
#include <string_view>

enum class AdType : int {
  UnlockSong = 0,
  Revive = 1,
  NoEnoughCoin = 2,
  UnlockSkin = 3,
  ReusltAd = 4,
  TagChanged = 5,
  AdHp = 6,
  AddCustomMusic = 7,
  PrepareAd = 8,
  waitForADI = 9,
};

// The member name ("Revive"): it labels the placeholder ads and the logs.
std::string_view AdTypeName(AdType type);
