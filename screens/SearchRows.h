#pragma once
// The rows of the search window: table songs found by name or author and suggested, or the
// music files of the device scan, with header markers between them.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/tables/SongData.h"
#include "services/DIYData.h"

enum class SearchEnum { mainSearch = 0, DiySearch = 1 };
enum class DiyItemType { mainText = 0, noResult = 1, diyText = 2 };

using SearchEntry = std::variant<SongData, DIYData, DiyItemType>;

namespace SearchRows {

// The query that stands for "nothing typed yet".
inline constexpr std::string_view kFirstStr = "firstX_2021_9_17";
inline constexpr float kSongRowHeight = 255;
inline constexpr float kNoResultHeight = 266;
inline constexpr float kHeaderHeight = 140;
inline constexpr int kMaxSuggestions = 8;
inline constexpr int kHotTag = 2;
inline constexpr int kUntaggedTag = 0;

// Matches, the no-result marker, the most-popular header and up to eight suggestions.
std::vector<SearchEntry> Main(std::vector<SongData> songs, std::string_view str,
                              const std::function<bool(int songId)>& unlocked);
// The device-songs header and the scanned files (scan order) whose name holds str.
std::vector<SearchEntry> Device(const std::vector<std::pair<std::string, std::string>>& scan, std::string_view str);
float Height(const SearchEntry& entry);

}  // namespace SearchRows
