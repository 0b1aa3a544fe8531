/*
 * Builds the search window's rows as one flat list of songs, files and header markers, and gives
 * each row's height. Main lists the matches first and then the suggestions, Device filters the
 * scan; both compare lower-cased text.
 */
#include "screens/SearchRows.h"

#include <algorithm>

#include "screens/SongSearch.h"

namespace SearchRows {

std::vector<SearchEntry> Main(std::vector<SongData> songs, std::string_view str,
                              const std::function<bool(int songId)>& unlocked) {
  std::vector<SearchEntry> rows;
  // songs is a by-value copy, so sorting leaves the caller's order alone; matches and suggestions
  // both follow SortId.
  std::sort(songs.begin(), songs.end(), [](const SongData& a, const SongData& b) { return a.SortId < b.SortId; });
  bool matched = false;
  // An empty query is kept out because an empty substring is found in every name.
  if (!str.empty()) {
    const std::string query = SongSearch::LowerQuery(str);
    for (const SongData& song : songs)
      if (SongSearch::Matches(song, query)) {
        rows.emplace_back(song);
        matched = true;
      }
  }
  if (!matched && str != kFirstStr) rows.emplace_back(DiyItemType::noResult);
  rows.emplace_back(DiyItemType::mainText);

  int placed = 0;
  // The passes share placed: 5 songs from the first leave room for 3 from the second and none from
  // the third.
  const auto pass = [&](const std::function<bool(const SongData&)>& take) {
    for (const SongData& song : songs) {
      if (placed >= kMaxSuggestions) return;
      if (!take(song)) continue;
      rows.emplace_back(song);
      ++placed;
    }
  };
  pass([&](const SongData& s) { return s.Tag == kHotTag && !unlocked(s.SongId); });
  pass([&](const SongData& s) { return s.Tag != kHotTag && s.Tag != kUntaggedTag && !unlocked(s.SongId); });
  pass([&](const SongData& s) { return s.Tag == kHotTag && unlocked(s.SongId); });
  return rows;
}

std::vector<SearchEntry> Device(const std::vector<std::pair<std::string, std::string>>& scan, std::string_view str) {
  // The header row is there even when no file matches.
  std::vector<SearchEntry> rows{DiyItemType::diyText};
  const bool all = str.empty() || str == kFirstStr;
  const std::string query = SongSearch::LowerQuery(str);
  for (const auto& [name, path] : scan) {
    if (!all && SongSearch::LowerQuery(name).find(query) == std::string::npos) continue;
    DIYData data;
    data.songName = name;
    data.audioPath = path;
    rows.emplace_back(std::move(data));
  }
  return rows;
}

float Height(const SearchEntry& entry) {
  if (const DiyItemType* marker = std::get_if<DiyItemType>(&entry))
    return *marker == DiyItemType::noResult ? kNoResultHeight : kHeaderHeight;
  return kSongRowHeight;
}

}  // namespace SearchRows
