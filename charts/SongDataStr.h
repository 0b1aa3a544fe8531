#pragma once
// The song-table row of an imported music file: made with placeholders from the file name, then
// completed once the song's chart is known.
#include <array>
#include <string>
#include <string_view>

namespace eng {
class RandomSource;
}

namespace SongDataStr {

// The column of each cell of a row, in order. Rows go into a table by these names, so the table
// may order its columns as it likes.
constexpr std::array<std::string_view, 20> kColumns = {
    "SongId",    "SortId", "Name",    "Author", "Cover",         "Reward",     "UnlockType",
    "UnlockNum", "Hard",   "Section", "Note",   "StarProgess",   "PortalOver", "Scene",
    "TryStart",  "File",   "TryEnd",  "Tag",    "TotalHitCount", "SongType"};

constexpr std::string_view kRewardNum = "RewardNum";
constexpr std::string_view kCardType = "+CardType-";
constexpr std::string_view kStarTime = "+starTime-";
constexpr std::string_view kPortalOver = "+PortalOver-";
constexpr std::string_view kSnowflake = "+snowflake-";
constexpr std::string_view kSortId = "-sortid+";

struct Rating {
  int cardType;
  int reward;
};
// By notes per minute: 150 and more 3 / 500, 135 to 149 2 / 400, else 1 / 300.
Rating RatingOf(int notesPerMinute);

// Words (runs of letters) with a capital first letter and the rest small; words written all in
// capitals stay so. Bytes outside ASCII are left as they are.
std::string TitleCase(std::string_view text);

// "Some-Title by The-Artist<suffix>" gives noteName "1001_Some_Title_BY_The_Artist" and a row
// whose placeholders CompleteRow fills. The suffix is cut from the end of the author.
std::string GetSongDataStr(std::string_view fileName, int startIndex, std::string_view sourceSuffix,
                           eng::RandomSource& random, std::string& noteName);
// Fills the placeholders from the chart; answers the notes per minute.
int CompleteRow(std::string& row, int noteNum, float clipLength);

}  // namespace SongDataStr
