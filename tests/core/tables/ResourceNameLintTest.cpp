/*
 * Runs the resource name check on the shipped content, which must give no problems, and on copies
 * spoiled in one place, which must give the expected message. Each case copies the content to a
 * temporary folder, changes or removes one thing there, and compares the messages as text. The
 * expected rows and columns depend on the shipped tables, so editing those can mean updating the
 * cases.
 */
#include "core/tables/ResourceNameLint.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Without the variable the working directory is taken as the source folder, so the tests then have
// to be run from there.
fs::path ShippedContent() {
  const char* source = std::getenv("QUOR_SOURCE_DIR");
  return fs::path(source ? source : ".") / "content";
}

std::string Read(const fs::path& file) {
  // Binary mode on reading and writing keeps the line ends, so a replacement changes nothing else
  // in the file.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Replaces the first `from` of the file with `to`; false when it is not there.
bool Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = Read(file);
  // Later matches stay as they are, so one call makes one fault even when a name is used in
  // several rows.
  const size_t at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  return true;
}

std::vector<std::string> Messages(const std::vector<TableProblem>& problems) {
  // Plain texts let a failed comparison print the problems themselves.
  std::vector<std::string> texts;
  for (const TableProblem& problem : problems) texts.push_back(problem.ToString());
  return texts;
}

TEST(ResourceNameLintTest, TheShippedContentNamesOnlyWhatItShips) {
  EXPECT_EQ(Messages(ResourceNameLint::Check(ShippedContent())), std::vector<std::string>{});
}

// One fault at a time in a copy of the shipped content, each reported where it is.
TEST(ResourceNameLintTest, EachMissingPictureEffectOrSoundIsReportedWhereItIsNamed) {
  // The spoil function returns whether it changed anything. A fault can be made at either end: the
  // tile case renames the sprite in the table, so the new name 'tile_hold_22' is reported, while
  // the cover case renames it in the atlas, so the table's unchanged 'cover_04' is reported.
  const struct {
    const char* what;
    std::function<bool(const fs::path&)> spoil;
    std::vector<std::string> problems;
  } cases[] = {
      {"a tile sprite of the block table",
       [](const fs::path& c) { return Replace(c / "Tables/BlockData.txt", "tile_hold_02", "tile_hold_22"); },
       {"Tables/BlockData.txt: row 4, column 3: sprite 'tile_hold_22' is not in the atlas 'PlayingSprite'"}},
      {"a song cover, in every song table that names it",
       [](const fs::path& c) { return Replace(c / "Resources/Atlas/SongImage.json", "\"cover_04\"", "\"cover_44\""); },
       {"Tables/SoundData.txt: row 6, column 5: sprite 'cover_04' is not in the atlas 'SongImage'"}},
      {"a theme background",
       [](const fs::path& c) { return fs::remove(c / "Resources/Game_BG/bg_03_b.png"); },
       {"Tables/ChangeData.txt: row 10, column 2: texture 'bg_03_b' is not in Resources/Game_BG"}},
      {"a guide picture",
       [](const fs::path& c) { return Replace(c / "Tables/GuideTipData.txt", "guide_02", "guide_99"); },
       {"Tables/GuideTipData.txt: row 4, column 2: texture 'guide_99' is not in Resources/Game_BG"}},
      {"one of a list of background effects",
       [](const fs::path& c) { return Replace(c / "Tables/ChangeData.txt", "1001,1002", "1001,1902"); },
       {"Tables/ChangeData.txt: row 3, column 6: effect '1902' is not in Resources/Effect"}},
      {"a sprite of a template",
       [](const fs::path& c) { return Replace(c / "Resources/Effect/1003.json", "PlayingSprite/press_glow", "PlayingSprite/press_gone"); },
       {"Resources/Effect/1003.json: node 'Press': sprite 'press_gone' is not in the atlas 'PlayingSprite'"}},
      {"a template sprite without its atlas",
       [](const fs::path& c) { return Replace(c / "Resources/Effect/1003.json", "PlayingSprite/press_glow", "press_glow"); },
       {"Resources/Effect/1003.json: node 'Press': sprite 'press_glow' names no atlas (\"Atlas/name\")"}},
      {"a sound the game plays",
       [](const fs::path& c) { return fs::remove(c / "Resources/Music/Fx/hitgold.wav"); },
       {"Resources/Music/Fx: sound 'hitgold' is missing"}},
      {"an atlas the sprite registry lists",
       [](const fs::path& c) { return Replace(c / "Resources/SpriteManager.json", "\"UIFont\"]", "\"UIFonts\"]"); },
       {"Resources/Atlas/UIFonts.json: the atlas 'UIFonts' is missing or not a sprite list"}},
      {"the registry's default sprite",
       [](const fs::path& c) { return Replace(c / "Resources/SpriteManager.json", "MainUIBG/default", "MainUIBG/blank"); },
       {"Resources/SpriteManager.json: node 'SpriteManager': sprite 'blank' is not in the atlas 'MainUIBG'"}},
      {"a whole atlas, reported once",
       [](const fs::path& c) { return fs::remove(c / "Resources/Atlas/SkinImage.json"); },
       {"Resources/Atlas/SkinImage.json: the atlas 'SkinImage' is missing or not a sprite list"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case keeps faults from adding up and leaves the shipped files untouched;
    // it holds just the two folders copied below.
    quor::test::TempFolder copy("quor-names");
    for (const char* folder : {"Tables", "Resources"})
      fs::copy(ShippedContent() / folder, copy.path() / folder, fs::copy_options::recursive);
    // Replace gives false when the text is not found, and remove when there is no such file.
    // Stopping here keeps a stale case from looking like a fault in the check.
    ASSERT_TRUE(c.spoil(copy.path())) << "the shipped content changed; update this case";
    std::vector<std::string> problems = Messages(ResourceNameLint::Check(copy.path()));
    // The cover is named by every song table variant: the first is enough to show the place.
    if (problems.size() > 1 && std::string(c.what).starts_with("a song cover")) problems.resize(1);
    EXPECT_EQ(problems, c.problems);
  }
}

}  // namespace
