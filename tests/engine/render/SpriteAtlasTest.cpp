/*
 * Checks that a sprite atlas is built from a PNG and a JSON list of the same name under Resources.
 * Each test gets its own content folder with a small picture and a list that mixes good and broken
 * entries. A broken entry is logged and skipped while the rest still load, whereas a missing
 * picture or an unusable list gives no atlas at all.
 */
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <fstream>

#include "PngFixture.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Log.h"
#include "tests/support/TempFolder.h"

namespace eng::test {
namespace {

// An 8 x 4 picture: the left half red, the right half blue; and its sprite list.
constexpr const char* kList = R"({"sprites": [
  {"name": "tile_tap", "rect": [0, 0, 4, 4], "pivot": [0.5, 0], "border": [1, 1, 1, 1]},
  {"name": "word_1", "rect": [4, 2, 4, 2]},
  {"name": "word_1", "rect": [0, 0, 1, 1]},
  {"name": "too_wide", "rect": [6, 0, 4, 4]},
  {"name": "fat_border", "rect": [0, 0, 2, 2], "border": [1, 0, 2, 0]},
  {"name": "typo", "rect": [0, 0, 2, 2], "pivots": [0, 0]},
  {"rect": [0, 0, 2, 2]}
]})";

class SpriteAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The content path is global to the application, so the old value is kept here and put back in
    // TearDown.
    previous_ = Application::contentPath();
    Application::SetContentPath(content_.path());
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 8 * 4; ++i) {
      const bool left = i % 8 < 4;
      // The color depends only on the column, so the picture looks the same whether rows are
      // counted from the top or the bottom.
      pixels.insert(pixels.end(), {uint8_t(left ? 255 : 0), 0, uint8_t(left ? 0 : 255), 255});
    }
    // WritePng also creates the Resources/Atlas folders, so it has to run before the list is
    // written beside the picture.
    ASSERT_TRUE(WritePng(content_.path() / "Resources/Atlas/PlayingSprite.png", 8, 4, pixels));
    std::ofstream(content_.path() / "Resources/Atlas/PlayingSprite.json") << kList;
  }
  void TearDown() override { Application::SetContentPath(previous_); }

  quor::test::TempFolder content_{"quor-atlas"};
  std::filesystem::path previous_;
};

TEST_F(SpriteAtlasTest, LoadsNamedSpritesOverItsPicture) {
  LogCapture log;
  // A backslash in the path works like a slash, and the atlas is named after the last part.
  auto atlas = SpriteAtlas::Load("Atlas\\PlayingSprite");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->name(), "PlayingSprite");
  // Two of the seven entries survive: the first tile_tap and the first word_1.
  EXPECT_EQ(atlas->spriteCount(), 2);

  auto tap = atlas->GetSprite("tile_tap");
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->name(), "tile_tap");
  EXPECT_EQ(tap->rect(), Rect(0, 0, 4, 4));
  EXPECT_EQ(tap->pivot(), Vector2(0.5f, 0));
  EXPECT_EQ(tap->border(), (SpriteBorder{1, 1, 1, 1}));
  EXPECT_EQ(tap->texture(), atlas->texture());
  EXPECT_EQ(tap->texture()->GetPixel(0, 0), Color(1, 0, 0, 1));

  auto word = atlas->GetSprite("word_1");
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->rect(), Rect(4, 2, 4, 2)) << "the first sprite of a name wins";
  EXPECT_EQ(word->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_TRUE(word->border().empty());
  // Rect (4, 2, 4, 2) over 8 x 4 pixels: 4/8 across and 2/4 up, for both corner and size.
  EXPECT_EQ(word->uvRect(), Rect(0.5f, 0.5f, 0.5f, 0.5f));

  // For example, too_wide starts at x 6 and is 4 wide, so it would end at 10 in a picture of 8. An
  // entry without a name is reported by its position, counted from 0.
  for (const char* why : {"'word_1' left out: the name is taken",
                          "'too_wide' left out: rect lies outside the 8 x 4", "'fat_border' left out: border",
                          "'typo' left out: unknown member 'pivots'", "sprite [6] left out: no name"})
    EXPECT_TRUE(log.Contains(LogChannel::Error, why)) << why;
}

TEST_F(SpriteAtlasTest, MissingSpritesAndAtlasesAnswerNullWithAnError) {
  std::shared_ptr<SpriteAtlas> atlas;
  {
    LogCapture quiet;  // the fixture's broken entries
    atlas = SpriteAtlas::Load("Atlas/PlayingSprite");
  }
  ASSERT_NE(atlas, nullptr);
  {
    LogCapture log;
    EXPECT_FALSE(atlas->HasSprite("Tile_Tap")) << "names match exactly";
    EXPECT_TRUE(log.Lines().empty()) << "asking is quiet";
    EXPECT_EQ(atlas->GetSprite("tile_hold"), nullptr);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "'PlayingSprite': no sprite 'tile_hold'"));
  }
  {
    LogCapture log;
    EXPECT_EQ(SpriteAtlas::Load("Atlas/SongImage"), nullptr);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "Atlas/SongImage"));
  }
  {
    // The list stays in place, so only the missing picture can make this load fail.
    std::filesystem::remove(content_.path() / "Resources/Atlas/PlayingSprite.png");
    LogCapture log;
    EXPECT_EQ(SpriteAtlas::Load("Atlas/PlayingSprite"), nullptr) << "a list without its picture";
    EXPECT_TRUE(log.Contains(LogChannel::Error, "Atlas/PlayingSprite"));
  }
}

TEST_F(SpriteAtlasTest, AListThatIsNotASpriteListLoadsNothing) {
  auto texture = std::make_shared<Texture>("t", 4, 4);
  // The three texts are broken JSON, a list at the top level, and an object whose sprites member
  // is not a list.
  for (const char* text : {"{", "[]", R"({"sprites": {}})"}) {
    LogCapture log;
    EXPECT_EQ(SpriteAtlas::FromJson("Broken", text, texture), nullptr) << text;
    EXPECT_TRUE(log.Contains(LogChannel::Error, "SpriteAtlas 'Broken'")) << text;
  }
}

}  // namespace
}  // namespace eng::test
