#pragma once
// What a song row shows for its lock state and progress, and the width of its difficulty badges.
#include <string>
#include <string_view>

#include "core/tables/SongData.h"

struct SongCellLook {
  bool play = false;
  bool coinButton = false;
  bool lock = false;
  bool videoButton = false;
  bool coinBesideVideo = false;  // with the doublePrice label
  bool crowns = false;           // crown groups; stars otherwise, for an available song
  bool stars = false;
  std::string coinPrice;         // coin-only rule
  std::string doublePrice;

  bool operator==(const SongCellLook&) const = default;

  // firstRun: the application's first run after installation.
  static SongCellLook For(const SongData& song, bool unlocked, bool firstRun, int crowns);
  // Badge widths grow with the length of the localised difficulty name.
  static float BadgeWidth(std::string_view localisedText);

  static constexpr float kBadgeWidth = 140;
  static constexpr float kBadgeWidthPerChar = 17;
  static constexpr int kBadgeFreeChars = 4;
};
