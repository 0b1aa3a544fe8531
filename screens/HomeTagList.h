#pragma once
// The home list's rows for one tag, and the height of each row.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/HomeListEntry.h"

struct HomeTagFacts {
  int gamesPlayed = 0;
  std::string testGroup;
  std::function<bool(int songId)> isFavourite;  // null: no favourites
  // Saved own songs whose music file still exists, in import order; null: none.
  std::function<std::vector<SongData>()> ownSongs = nullptr;
};

class HomeTagList {
 public:
  static constexpr int kTagCount = 8;
  static constexpr int kFavouritesTag = 3;
  static constexpr const char* kRewardGroup = "star5";

  static constexpr float kFavouriteFlagHeight = 170;
  static constexpr float kRewardHeight = 195;
  static constexpr float kFirstSectionHeight = 700;
  static constexpr float kSectionHeight = 800;
  static constexpr float kRowHeight = 260;

  // An unknown tag keeps every song in table order.
  static std::vector<HomeListEntry> Build(int tag, const std::vector<SongData>& songs, const HomeTagFacts& facts);
  // Section headers show on tag 0 only.
  static float RowHeight(const HomeListEntry& entry, int tag);
};
