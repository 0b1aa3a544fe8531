// The shipped translation table (content/Translator/Languages.txt) and the older per-language grid
// (content/Resources/tables/Languages.txt), read with a reader of their own: complete in all
// seventeen languages, consistent with English, and drawable by each language's fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Bidi.h"
#include "engine/text/FontChain.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "tests/harness/GameHarness.h"

namespace {

// The columns of the translation rows, in their declaration order.
// clang-format off
constexpr std::array<std::string_view, 17> kLanguages = {
    "Arabic", "ChineseSimplified", "ChineseTraditional", "English", "French", "German", "Indonesian",
    "Italian", "Japanese", "Korean", "Portuguese", "Russian", "Spanish", "Thai", "Vietnamese", "Turkish",
    "Hindi"};
// clang-format on

// The language list's order, with the names the grid shows (Arabic unshaped: the grid's reader
// shapes it itself).
struct NativeName {
  std::string_view language;
  std::string_view name;
};
constexpr std::array<NativeName, 17> kLanguageList = {{
    {"Arabic", "\u0627\u0644\u0639\u0631\u0628\u064A\u0629"},
    {"English", "English"},
    {"French", "Fran\u00E7ais"},
    {"German", "Deutsch"},
    {"Indonesian", "Indonesia"},
    {"Italian", "Italiano"},
    {"Japanese", "\u65E5\u672C\u8A9E"},
    {"Korean", "\uD55C\uAD6D\uC5B4"},
    {"Portuguese", "Portugu\u00EAs"},
    {"Russian", "\u0420\u0443\u0441\u0441\u043A\u0438\u0439"},
    {"Spanish", "Espa\u00F1ol"},
    {"Thai", "\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22"},
    {"Vietnamese", "Ti\u1EBFng Vi\u1EC7t Nam"},
    {"ChineseSimplified", "\u7B80\u4F53\u4E2D\u6587"},
    {"ChineseTraditional", "\u7E41\u9AD4\u4E2D\u6587"},
    {"Turkish", "T\u00FCrk"},
    {"Hindi", "\u0939\u093F\u0902\u0926\u0940"},
}};

// Keys the game looks up by name, grouped by where they show.
// clang-format off
constexpr std::string_view kRequiredKeys[] = {
    // toasts
    "disk_full", "download_failed", "no_ads", "comingsoon", "getmorestar", "tips_diybg", "diy_delete",
    "diy_authority", "over_30_seconds_1", "diy_chart_failed",
    // play screen, start button, endless toggle, revive button on the tile
    "best", "round", "start", "use", "unlock", "3startounlock", "newmode", "free", "revive",
    "revive_tip", "extra_lives", "skins", "normal_mode", "endless_mode", "perfect", "great", "miss",
    "paused", "continue", "custom_background", "default_background", "change_picture",
    // home list, search, song cells, own songs
    "songs", "settings", "all", "hot", "new", "classic", "my_music", "easy", "hard", "expert", "crazy",
    "favorites", "favorites_empty", "jointhem", "import_song_1", "import_song_2", "import_confirm",
    "play", "search_hint", "cancel", "most_popular", "no_result", "device_songs",
    // skin shop
    "in_use",
    // settings page, sensitivity and audio-sync pages, in-run settings panel
    "vibration", "sound_effects", "hit_effects", "camera_shake", "language", "about_us",
    "privacy_policy", "contact_us", "rate_us", "music_offset", "music_offset_tip",
    "touch_sensitivity", "low", "medium", "high", "custom", "version", "on", "off", "ok", "back",
    // result, rewards, popups
    "score", "new_best", "all_perfect", "next", "replay", "home", "recommended", "star_rewards",
    "reward", "surprise", "play_now", "not_enough_coins", "watch_video_unlock", "no_thanks",
    "rate_us_title", "rate_us_text", "submit",
    // loading and guide windows, waiting overlay
    "loading", "ad_loading", "for_the_best_experience", "wear_the_earphone", "how_to_play", "got_it",
    // reminder notifications
    "pushtitle1", "pushcontent1", "pushtitle2", "pushcontent2"};
// clang-format on

// Texts the code glues a number to without a space ("{0}<color>{1}</color>"): the gap is the
// text's own, at its end in reading order.
const std::set<std::string, std::less<>> kGluedToNumber = {"best"};

// Names and loanwords that these Latin-script languages spell as English does.
const std::set<std::string, std::less<>> kSameAsEnglish = {"OK",       "Songs",  "Skins",  "Expert",
                                                           "Amethyst", "Neon",   "Aurora", "Vibration",
                                                           "Version",  "Normal", "Score"};

struct ScriptRange {
  char32_t first;
  char32_t last;
};
struct Script {
  std::string_view language;
  std::vector<ScriptRange> ranges;
};

const std::vector<Script>& NonLatinScripts() {
  static const std::vector<ScriptRange> cjk = {{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}};
  static const std::vector<Script> scripts = {
      {"Arabic", {{0x0600, 0x06FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}}},
      {"ChineseSimplified", cjk},
      {"ChineseTraditional", cjk},
      {"Japanese", {{0x3040, 0x30FF}, cjk[0], cjk[1]}},
      {"Korean", {{0x1100, 0x11FF}, {0x3130, 0x318F}, {0xAC00, 0xD7A3}}},
      {"Russian", {{0x0400, 0x04FF}}},
      {"Thai", {{0x0E00, 0x0E7F}}},
      {"Hindi", {{0x0900, 0x097F}}},
  };
  return scripts;
}

// A text table as the game's format lays it out: captions, field names, rows of tab-separated cells
// (empty cells kept, so a cell's column is its position).
struct TextTable {
  std::vector<std::string> captions;
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> rows;
  std::string error;

  int Column(std::string_view name) const {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
  }
};

std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> cells;
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    cells.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

TextTable ReadTable(const std::filesystem::path& file) {
  TextTable table;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    table.error = "cannot read " + file.string();
    return table;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  if (text.find('\r') != std::string::npos) table.error = file.string() + " has carriage returns";
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    if (!line.empty()) lines.push_back(line);
  if (lines.size() < 3) {
    table.error = file.string() + " has fewer than three lines";
    return table;
  }
  table.captions = SplitTabs(lines[0]);
  table.names = SplitTabs(lines[1]);
  for (size_t i = 2; i < lines.size(); ++i) table.rows.push_back(SplitTabs(lines[i]));
  return table;
}

std::filesystem::path ContentDir() {
  return quor::test::GameHarness::SourceDir() / "content";
}

const TextTable& Shipped() {
  static const TextTable table = ReadTable(ContentDir() / "Translator" / "Languages.txt");
  return table;
}

const TextTable& Grid() {
  static const TextTable table = ReadTable(ContentDir() / "Resources" / "tables" / "Languages.txt");
  return table;
}

using ByLanguage = std::map<std::string, std::string, std::less<>>;

// The shipped table as key -> column name -> text; rows too short to hold a column are skipped
// here (the row test reports them).
std::map<std::string, ByLanguage, std::less<>> Texts() {
  std::map<std::string, ByLanguage, std::less<>> texts;
  const TextTable& table = Shipped();
  for (const auto& row : table.rows)
    for (size_t c = 1; c < table.names.size() && c < row.size(); ++c) texts[row[0]][table.names[c]] = row[c];
  return texts;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Length of the "{0}" placeholder or the "(1F3B5)" emoji code point (reminder texts) at `i`, else 0.
size_t MarkupAt(std::string_view text, size_t i) {
  const bool brace = text[i] == '{';
  if (!brace && text[i] != '(') return 0;
  size_t end = i + 1;
  while (end < text.size() && (brace ? IsDigit(text[end]) : IsHexDigit(text[end]))) ++end;
  const size_t digits = end - i - 1;
  const bool closed = end < text.size() && text[end] == (brace ? '}' : ')');
  return closed && (brace ? digits >= 1 : digits >= 4 && digits <= 6) ? digits + 2 : 0;
}

// The markup above and plain numbers, which a translation keeps as they are.
std::multiset<std::string> Tokens(std::string_view text) {
  std::multiset<std::string> tokens;
  for (size_t i = 0; i < text.size();) {
    size_t length = MarkupAt(text, i);
    if (length == 0)
      while (i + length < text.size() && IsDigit(text[i + length])) ++length;
    if (length > 0) tokens.emplace(text.substr(i, length));
    i += std::max<size_t>(length, 1);
  }
  return tokens;
}

std::string WithoutMarkup(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (const size_t length = MarkupAt(text, i)) {
      i += length;
    } else {
      out += text[i++];
    }
  }
  return out;
}

bool HasLatinWord(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (IsAsciiLetter(text[i]) && IsAsciiLetter(text[i + 1])) return true;
  return false;
}

std::string CodePoints(std::u32string_view text) {
  std::ostringstream out;
  for (char32_t c : text) out << " U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
  return out.str();
}

bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\u00A0';
}

// Letters that take joined forms; hamza (U+0621) joins with nothing and stays as it is.
bool IsJoiningArabicLetter(char32_t c) {
  return (c >= 0x0622 && c <= 0x064A) || (c >= 0x066E && c <= 0x06D3);
}

class LanguagesTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Shipped().error, ""); }
};

TEST_F(LanguagesTableTest, HeaderIsKeyThenTheSeventeenLanguages) {
  std::vector<std::string> expected = {"Key"};
  expected.insert(expected.end(), kLanguages.begin(), kLanguages.end());
  EXPECT_EQ(Shipped().names, expected);
  EXPECT_EQ(Shipped().captions.size(), expected.size()) << "one caption per column";
}

TEST_F(LanguagesTableTest, EveryKeyHasOneRowWithATextInEveryLanguage) {
  const TextTable& table = Shipped();
  std::set<std::string> seen;
  for (const auto& row : table.rows) {
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row.size(), table.names.size()) << "row " << row[0];
    EXPECT_TRUE(seen.insert(row[0]).second) << "key " << row[0] << " appears twice";
    for (size_t c = 0; c < row.size() && c < table.names.size(); ++c)
      EXPECT_FALSE(row[c].empty()) << "key " << row[0] << ", column " << table.names[c];
  }
}

TEST_F(LanguagesTableTest, CellsHoldNoLineBreakEscapesAndNoStrayBlanks) {
  for (const auto& [key, byLanguage] : Texts()) {
    for (const auto& [language, text] : byLanguage) {
      // The lookup shows cells as they are: an escaped line break would show as a backslash.
      EXPECT_EQ(text.find('\\'), std::string::npos) << key << " / " << language;
      const std::u32string chars = eng::Utf8ToUtf32(text);
      if (chars.empty()) continue;  // reported by the row test
      const bool leading = IsBlank(chars.front()), trailing = IsBlank(chars.back());
      if (!kGluedToNumber.contains(key)) {
        EXPECT_FALSE(leading || trailing) << key << " / " << language << ": \"" << text << "\"";
      } else if (language == "Arabic") {
        // Reordered right to left, the first character ends up next to the number.
        EXPECT_TRUE(leading && !trailing) << key << " / " << language;
      } else {
        EXPECT_TRUE(!leading && (trailing || chars.back() == U'\uFF1A')) << key << " / " << language;
      }
    }
  }
}

TEST_F(LanguagesTableTest, PlaceholdersEmojiAndNumbersMatchEnglish) {
  for (const auto& [key, byLanguage] : Texts()) {
    const auto english = byLanguage.find("English");
    ASSERT_NE(english, byLanguage.end()) << key;
    const auto expected = Tokens(english->second);
    for (const auto& [language, text] : byLanguage)
      EXPECT_EQ(Tokens(text), expected) << key << " / " << language << ": \"" << text << "\"";
  }
}

TEST_F(LanguagesTableTest, NonLatinColumnsAreWrittenInTheirOwnScript) {
  for (const auto& [key, byLanguage] : Texts()) {
    for (const auto& script : NonLatinScripts()) {
      const auto cell = byLanguage.find(script.language);
      if (cell == byLanguage.end()) continue;
      const std::string text = WithoutMarkup(cell->second);
      const std::u32string chars = eng::Utf8ToUtf32(text);
      const bool ownScript = std::any_of(chars.begin(), chars.end(), [&](char32_t c) {
        return std::any_of(script.ranges.begin(), script.ranges.end(),
                           [c](const ScriptRange& r) { return c >= r.first && c <= r.last; });
      });
      EXPECT_TRUE(ownScript) << key << " / " << script.language << ": \"" << cell->second << "\"";
      EXPECT_FALSE(HasLatinWord(text)) << key << " / " << script.language << ": \"" << text << "\"";
    }
  }
}

TEST_F(LanguagesTableTest, LatinColumnsAreNotLeftInEnglish) {
  static constexpr std::string_view latinColumns[] = {"French",     "German",  "Indonesian", "Italian",
                                                      "Portuguese", "Spanish", "Vietnamese", "Turkish"};
  for (const auto& [key, byLanguage] : Texts()) {
    const std::string& english = byLanguage.at("English");
    if (kSameAsEnglish.contains(english)) continue;
    for (auto language : latinColumns) {
      const auto cell = byLanguage.find(language);
      if (cell != byLanguage.end()) {
        EXPECT_NE(cell->second, english) << key << " / " << language;
      }
    }
  }
}

TEST_F(LanguagesTableTest, ArabicIsStoredShaped) {
  // The lookup only reorders (direction mark, then logical to visual): the joined forms must
  // already be in the cell. That the order is logical is checked against the grid's plain letters.
  for (const auto& [key, byLanguage] : Texts()) {
    const auto cell = byLanguage.find("Arabic");
    if (cell == byLanguage.end()) continue;
    std::u32string plain = eng::Utf8ToUtf32(cell->second);
    std::erase_if(plain, [](char32_t c) { return !IsJoiningArabicLetter(c); });
    EXPECT_TRUE(plain.empty()) << key << ": unshaped letters" << CodePoints(plain);
  }
}

TEST_F(LanguagesTableTest, HoldsEveryKeyTheGameAsksFor) {
  const auto texts = Texts();
  for (auto key : kRequiredKeys) EXPECT_TRUE(texts.contains(key)) << "missing key " << key;
}

TEST_F(LanguagesTableTest, HoldsEveryKeyTheShippedTablesName) {
  struct KeyColumn {
    const char* table;
    const char* column;
  };
  static constexpr KeyColumn keyColumns[] = {{"SkinData", "SkinName"}, {"GuideTipData", "TipKey"}};
  const auto texts = Texts();
  for (const auto& [file, column] : keyColumns) {
    const TextTable table = ReadTable(ContentDir() / "Tables" / (std::string(file) + ".txt"));
    ASSERT_EQ(table.error, "");
    const int c = table.Column(column);
    ASSERT_GE(c, 0) << file << " has no column " << column;
    for (const auto& row : table.rows) {
      if (static_cast<int>(row.size()) > c && !row[c].empty()) {
        EXPECT_TRUE(texts.contains(row[c])) << file << "." << column << " names missing key " << row[c];
      }
    }
  }
  // Configuration row 11 lists the loading window's second tips, separated by '/'.
  const TextTable global = ReadTable(ContentDir() / "Tables" / "GlobalData.txt");
  ASSERT_EQ(global.error, "");
  const int index = global.Column("Index"), value = global.Column("StringValue");
  ASSERT_GE(index, 0);
  ASSERT_GE(value, 0);
  int tips = 0;
  for (const auto& row : global.rows) {
    if (static_cast<int>(row.size()) <= std::max(index, value) || row[index] != "11") continue;
    std::istringstream keys(row[value]);
    for (std::string key; std::getline(keys, key, '/'); ++tips)
      EXPECT_TRUE(texts.contains(key)) << "GlobalData 11 names missing key " << key;
  }
  EXPECT_GT(tips, 0) << "GlobalData row 11 lists no tip keys";
}

TEST_F(LanguagesTableTest, EveryCellIsDrawableByItsLanguagesFonts) {
  eng::FontLibrary library;
  std::map<std::string, eng::FontChain, std::less<>> chains;
  for (auto language : kLanguages) chains.emplace(language, eng::FontChain::ForLanguage(library, language));
  for (const auto& [key, byLanguage] : Texts()) {
    for (const auto& [language, text] : byLanguage) {
      const auto chain = chains.find(language);
      ASSERT_NE(chain, chains.end()) << language;
      const std::u32string missing = chain->second.MissingCharacters(text);
      EXPECT_TRUE(missing.empty()) << key << " / " << language << " cannot draw" << CodePoints(missing);
    }
  }
}

class LanguagesGridTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Grid().error, ""); }
};

TEST_F(LanguagesGridTest, ListsTheLanguagesInListOrderWithTheirNativeNames) {
  const TextTable& grid = Grid();
  ASSERT_GE(grid.names.size(), 2u);
  EXPECT_EQ(grid.names[0], "Key");
  ASSERT_EQ(grid.rows.size(), kLanguageList.size());
  for (size_t i = 0; i < kLanguageList.size(); ++i) {
    ASSERT_GE(grid.rows[i].size(), 2u);
    EXPECT_EQ(grid.rows[i][0], kLanguageList[i].language) << "row " << i;
    EXPECT_EQ(grid.rows[i][1], kLanguageList[i].name) << "row " << i;
  }
}

TEST_F(LanguagesGridTest, HoldsTheTableTextsWithArabicUnshaped) {
  // Its reader drops empty cells, so one empty cell would shift every later text into the wrong key.
  const TextTable& grid = Grid();
  const auto texts = Texts();
  std::vector<std::string> keys;
  for (const auto& row : Shipped().rows) keys.push_back(row[0]);
  ASSERT_EQ(
      std::vector<std::string>(grid.names.begin() + std::min<size_t>(2, grid.names.size()), grid.names.end()),
      keys);
  for (const auto& row : grid.rows) {
    ASSERT_EQ(row.size(), grid.names.size()) << row[0];
    const auto& language = row[0];
    for (size_t c = 2; c < row.size(); ++c) {
      const auto byLanguage = texts.find(grid.names[c]);
      ASSERT_NE(byLanguage, texts.end()) << grid.names[c];
      const auto table = byLanguage->second.find(language);
      ASSERT_NE(table, byLanguage->second.end()) << grid.names[c] << " / " << language;
      // Shaping the plain letters gives the table's cell only when the table keeps logical order.
      if (language == "Arabic")
        EXPECT_EQ(eng::ArabicShaping(std::string_view(row[c])), table->second) << grid.names[c];
      else
        EXPECT_EQ(row[c], table->second) << grid.names[c] << " / " << language;
    }
  }
}

}  // namespace
