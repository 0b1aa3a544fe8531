/*
 * Builds a song's row in two passes. GetSongDataStr splits the file name into title and author and
 * writes the cells, with marker texts where a value depends on the chart. CompleteRow later swaps
 * those markers for numbers in the finished string, so it needs no knowledge of the column order.
 */
#include "charts/SongDataStr.h"

#include <cctype>

#include "engine/kernel/Culture.h"
#include "engine/kernel/Random.h"

namespace SongDataStr {
namespace {

constexpr std::string_view kAuthorSeparator = " by ";
constexpr int kAdUnlockPercent = 80;  // of imported songs unlock by video, the rest by coins
// Two of the shipped run scenes (SceneData ids).
constexpr const char* kSceneIds = "1001,1002";

// The search goes on behind the inserted text, so "to" may contain "from". An empty "from" would
// match at every position and never end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  ReplaceAll(text, from, to);
  return text;
}

bool IsLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// A word is a run of letters (and apostrophes within it).
bool IsWordChar(const std::string_view text, size_t i) {
  // Counting the apostrophe after a letter keeps "don't" one word, giving "Don't" and not "Don'T".
  return IsLetter(text[i]) || (text[i] == '\'' && i > 0 && IsLetter(text[i - 1]));
}

}  // namespace

Rating RatingOf(int notesPerMinute) {
  if (notesPerMinute >= 150) return {3, 500};
  if (notesPerMinute >= 135) return {2, 400};
  return {1, 300};
}

// Looks at each word twice: first for any small letter, then to change the case if there was one.
// "tHE" becomes "The" and "DJ" stays.
std::string TitleCase(std::string_view text) {
  std::string out(text);
  for (size_t begin = 0; begin < text.size();) {
    if (!IsWordChar(text, begin)) {
      ++begin;
      continue;
    }
    size_t end = begin;
    bool capitals = true;
    for (; end < text.size() && IsWordChar(text, end); ++end)
      capitals = capitals && !std::islower(static_cast<unsigned char>(text[end]));
    for (size_t i = begin; !capitals && i < end; ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      out[i] = static_cast<char>(i == begin ? std::toupper(c) : std::tolower(c));
    }
    begin = end;
  }
  return out;
}

std::string GetSongDataStr(std::string_view fileName, int startIndex, std::string_view sourceSuffix,
                           eng::RandomSource& random, std::string& noteName) {
  std::string_view title = fileName;
  std::string_view author;
  // The first separator decides: "One by Two by Three" gives the title "One" and the author "Two
  // by Three".
  if (const size_t by = fileName.find(kAuthorSeparator); by != std::string_view::npos) {
    title = fileName.substr(0, by);
    author = fileName.substr(by + kAuthorSeparator.size());
  }
  // The suffix ends the whole file name, so it sits on the title when there is no author.
  std::string_view& tail = author.empty() ? title : author;
  if (tail.ends_with(sourceSuffix)) tail.remove_suffix(sourceSuffix.size());
  const std::string titleKey = Replaced(std::string(title), "-", "_");
  const std::string authorKey = Replaced(std::string(author), "-", "_");
  noteName = std::to_string(startIndex) + "_" + titleKey + "_BY_" + authorKey;

  const std::string name = TitleCase(Replaced(titleKey, "_", " "));
  // Doubled underscores go first: "A--B" is "A__B" by now and becomes "A&B". In the other order
  // only two spaces would be left.
  const std::string artist = TitleCase(Replaced(Replaced(authorKey, "__", "&"), "_", " "));
  const int unlockType = random.Range(0, 100) < kAdUnlockPercent ? 2 : 1;
  // The id is joined as text, not added: index 1001 gives SongId "11001" and SortId "1". The order
  // must follow kColumns; the assertion below checks only the number of cells.
  const std::string cells[] = {"1" + std::to_string(startIndex),
                               std::to_string(startIndex - 1000),
                               name,
                               artist,
                               "0",
                               std::string(kRewardNum),
                               std::to_string(unlockType),
                               "1000",
                               std::string(kCardType),
                               "0",
                               noteName,
                               std::string(kStarTime),
                               std::string(kPortalOver),
                               kSceneIds,
                               "5",
                               noteName,
                               "20",
                               "0",
                               "15",
                               "0"};
  static_assert(std::size(cells) == kColumns.size());
  std::string row;
  // The last cell gets a tab as well, so splitting the row at tabs yields an empty piece at the
  // end.
  for (const std::string& cell : cells) row.append(cell).append("\t");
  return row;
}

// The clip length is in seconds and must be above zero, as the density divides by it. 300 notes in
// 120 seconds give 150 a minute, so rating 3 with reward 500, star times "42000,78000,108000" and
// a portal time of 122000. Fractions are cut off, not rounded.
int CompleteRow(std::string& row, int noteNum, float clipLength) {
  const int density = static_cast<int>(static_cast<float>(noteNum) / clipLength * 60);
  const Rating rating = RatingOf(density);
  ReplaceAll(row, kCardType, std::to_string(rating.cardType));
  ReplaceAll(row, kSnowflake, std::to_string(density));
  ReplaceAll(row, kRewardNum, std::to_string(rating.reward));
  ReplaceAll(row, kStarTime,
             eng::Culture::Format("{0},{1},{2}", static_cast<int>(clipLength * 350),
                                  static_cast<int>(clipLength * 650), static_cast<int>(clipLength * 900)));
  ReplaceAll(row, kPortalOver, std::to_string(static_cast<int>((clipLength + 2) * 1000)));
  return density;
}

}  // namespace SongDataStr
