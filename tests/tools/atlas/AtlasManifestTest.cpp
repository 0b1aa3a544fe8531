/*
 * Feeds JSON text to ParseManifest and checks both outcomes: a good manifest is returned in the
 * result, a bad one leaves it unset and explains itself in the error text. The first test reads
 * the parsed values back and asks for a palette's style sheet. The second runs a table of faulty
 * manifests and looks for a telling part of each message. The art files named in the JSON are not
 * created here.
 */
#include "tools/atlas/AtlasManifest.h"

#include <gtest/gtest.h>

namespace quor::atlas {
namespace {

TEST(AtlasManifest, ReadsAtlasesTexturesAndPalettes) {
  // The tile sets every optional member the test reads back, while the coin leaves out palette,
  // pivot and border so that a default can be seen.
  const ManifestResult read = ParseManifest(R"({
    "palettes": {"skin01": {"accent": "#FFD84A", "deep": "#B8861A80"}},
    "atlases": [{"name": "PlayingSprite", "sprites": [
      {"name": "tile_tap_01", "source": "playing/tile_tap.svg", "palette": "skin01", "size": [128, 192],
       "pivot": [0.5, 0], "border": [28, 20, 28, 24]},
      {"name": "coin", "source": "playing/coin.svg", "size": [64, 64]}]}],
    "textures": [{"name": "bg_01_a", "folder": "Game_BG", "source": "backgrounds/bg_a.svg", "size": [540, 960]}]})");
  ASSERT_TRUE(read.manifest) << read.error;
  const AtlasManifest& m = *read.manifest;
  // The counts are asserted, not just expected, because the lines after them index into the lists.
  ASSERT_EQ(m.atlases.size(), 1u);
  ASSERT_EQ(m.atlases[0].sprites.size(), 2u);
  const SpriteSource& tile = m.atlases[0].sprites[0];
  EXPECT_EQ(tile.palette, "skin01");
  EXPECT_EQ(tile.width, 128);
  EXPECT_EQ(tile.height, 192);
  EXPECT_EQ(tile.pivot, (std::array<float, 2>{0.5f, 0.0f}));
  EXPECT_EQ(tile.border, (std::array<int, 4>{28, 20, 28, 24}));
  EXPECT_EQ(m.atlases[0].sprites[1].pivot, (std::array<float, 2>{0.5f, 0.5f})) << "centred by default";
  ASSERT_EQ(m.textures.size(), 1u);
  EXPECT_EQ(m.textures[0].folder, "Game_BG");
  EXPECT_EQ(m.textures[0].picture.width, 540);

  // A palette key becomes a class name, with a suffix choosing the property: accent sets the fill,
  // accent-stroke the stroke and deep-stop a gradient stop. The eight-digit colour must come
  // through with its alpha digits.
  const std::string css = m.StyleSheet("skin01");
  EXPECT_NE(css.find(".accent{fill:#FFD84A}"), std::string::npos) << css;
  EXPECT_NE(css.find(".accent-stroke{stroke:#FFD84A}"), std::string::npos) << css;
  EXPECT_NE(css.find(".deep-stop{stop-color:#B8861A80}"), std::string::npos) << css;
  EXPECT_EQ(m.StyleSheet(""), "");
}

TEST(AtlasManifest, BrokenEntriesAreRefusedWithWhereAndWhy) {
  // Wraps the sprite text in an otherwise valid manifest, so the fault lies in the case alone. The
  // text is pasted in as it is, which lets the duplicate case pass two objects separated by a
  // comma.
  const auto atlasWith = [](const std::string& sprite) {
    return R"({"palettes": {"p": {"accent": "#FFFFFF"}}, "atlases": [{"name": "A", "sprites": [)" + sprite + "]}]}";
  };
  // Borders are measured against the sprite's size: 5 + 5 = 10 does not fit a width of 8. The key
  // with a brace matters because keys end up in the style sheet, where it would close a rule
  // early.
  const struct {
    std::string json;
    std::string error;  // a part of the message
  } cases[] = {
      {"[1, 2]", "must be a JSON object"},
      {"{", "not JSON"},
      {atlasWith(R"({"source": "a.svg", "size": [8, 8]})"), "no \"name\""},
      {atlasWith(R"({"name": "x", "source": "../x.svg", "size": [8, 8]})"), "inside the art folder"},
      {atlasWith(R"({"name": "x", "source": "/etc/x.svg", "size": [8, 8]})"), "inside the art folder"},
      {atlasWith(R"({"name": "x", "source": "a.svg", "size": [8]})"), "size must be"},
      {atlasWith(R"({"name": "x", "source": "a.svg", "size": [8.5, 8]})"), "whole pixels"},
      {atlasWith(R"({"name": "x", "source": "a.svg", "size": [0, 8]})"), "out of range"},
      {atlasWith(R"({"name": "x", "source": "a.svg", "size": [4096, 8]})"), "out of range"},
      {atlasWith(R"({"name": "x", "source": "a.svg", "size": [8, 8], "palette": "q"})"), "unknown palette 'q'"},
      {atlasWith(R"({"name": "x", "source": "a.svg", "size": [8, 8], "border": [5, 0, 5, 0]})"), "wider than"},
      {atlasWith(R"({"name": "x", "source": "a.svg", "size": [8, 8], "border": [1, 1, 1]})"), "border must be"},
      {atlasWith(R"({"name": "x", "source": "a.svg", "size": [8, 8], "tint": "#FFF"})"), "unknown member 'tint'"},
      {atlasWith(R"({"name": "x", "source": "a.svg", "size": [8, 8]}, {"name": "x", "source": "b.svg", "size": [8, 8]})"),
       "'x' is listed twice"},
      {R"({"palettes": {"p": {"accent": "red"}}})", "#RRGGBB"},
      {R"({"palettes": {"p": {"a}b": "#FFFFFF"}}})", "bad key"},
      {R"({"atlases": [{"name": "A", "sprites": []}]})", "has no sprites"},
      {R"({"textures": [{"name": "t", "source": "t.svg", "size": [8, 8]}]})", "no \"folder\""},
      {R"({"textures": [{"name": "t", "folder": "../up", "source": "t.svg", "size": [8, 8]}]})", "inside Resources"},
  };
  for (const auto& c : cases) {
    const ManifestResult read = ParseManifest(c.json);
    EXPECT_FALSE(read.manifest) << c.json;
    // Matches only a part of the message, so the rest of its wording can change without breaking
    // the test.
    EXPECT_NE(read.error.find(c.error), std::string::npos) << c.json << " -> " << read.error;
  }
}

}  // namespace
}  // namespace quor::atlas
