// The tapped-tile look that the field's tiles and the start button share.
#include "gameplay/FieldSprites.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/tables/BlockData.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/gameplay/ColorExpect.h"
#include "tests/harness/GameHarness.h"

namespace quor::test {
namespace {

class FieldSpritesTest : public GameHarness {};

// Each case builds its own tile in a known state, applies ShowTapped and compares colour and
// sprite, with the case's name in the failure text.
TEST_F(FieldSpritesTest, TheTappedLookTakesTheRowsColourAtTheGivenOpacityAndItsHitSprite) {
  const eng::Color before{0.2f, 0.3f, 0.4f, 0.9f};
  constexpr const char* kBeforeSprite = "MainUIBG/btn_primary";
  struct Case {
    const char* what;
    // An empty string is still a row, one with an empty colour; only nullopt makes the call below
    // pass a null row.
    std::optional<std::string> endColour;  // no row when empty
    float alpha;
    eng::Color colour;
    const char* sprite;
  };
  // In #FF8000 the green byte 0x80 is 128, so 128/255 or about 0.502. A colour that does not parse
  // leaves the old one whole: its alpha stays 0.9 even when 0.5 is passed, yet the sprite changes.
  // Without a row the sprite stays and the colour turns white at the given alpha.
  const Case cases[] = {
      {"a row", "#FF8000", 1, {1, 128 / 255.0f, 0, 1}, "PlayingSprite/tile_tap_hit_07"},
      {"a row, half opacity", "#FF8000", 0.5f, {1, 128 / 255.0f, 0, 0.5f}, "PlayingSprite/tile_tap_hit_07"},
      {"a colour that does not read", "orange", 1, before, "PlayingSprite/tile_tap_hit_07"},
      {"an empty colour", "", 0.5f, before, "PlayingSprite/tile_tap_hit_07"},
      {"no row", std::nullopt, 1, {1, 1, 1, 1}, kBeforeSprite},
      {"no row, half opacity", std::nullopt, 0.5f, {1, 1, 1, 0.5f}, kBeforeSprite},
  };
  for (const Case& c : cases) {
    eng::Image* image = eng::GameObject::Create("Tile")->AddComponent<eng::Image>();
    image->SetColor(before);
    image->SetSpriteName(kBeforeSprite);
    BlockData row;
    row.ClickEffectRes = "tile_tap_hit_07";
    row.ClickEndColor = c.endColour.value_or("");
    FieldSprites::ShowTapped(*image, c.endColour ? &row : nullptr, c.alpha);
    ExpectColor(image->color(), c.colour, c.what);
    EXPECT_EQ(image->spriteName(), c.sprite) << c.what;
  }
}

}  // namespace
}  // namespace quor::test
