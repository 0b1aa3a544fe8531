/*
 * Checks the material as a store of named properties: what it answers for names never set, how a
 * later value replaces an earlier one, how keywords behave as a set, and what a clone shares with
 * its source.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(MaterialTest, UnsetPropertiesAnswerNeutralValues) {
  const Material m("Quor Shaders/4001");
  EXPECT_EQ(m.shaderName(), "Quor Shaders/4001");
  // Reading an unset name is allowed and gives a neutral value; only HasProperty tells unset from
  // set.
  EXPECT_FALSE(m.HasProperty("_Ratio"));
  EXPECT_EQ(m.GetColor("_TintColor"), Color::White());
  EXPECT_EQ(m.GetFloat("_Ratio"), 0);
  EXPECT_EQ(m.GetVector("_ClipRect"), Vector4());
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0, 0));
  // Scale 1 and offset 0 show a texture whole and in place, so an unset one needs no special case.
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1, 1));
}

TEST(MaterialTest, PropertiesOfEachKindAreKeptByName) {
  Material m;
  auto texture = std::make_shared<Texture>("img_toufang", 64, 32);
  m.SetTexture("_MainTex", texture);
  m.SetTextureScale("_MainTex", {0.5f, 1});
  m.SetTextureOffset("_MainTex", {0.25f, 0});
  m.SetFloat("_Ratio", 0.3f);
  m.SetColor("_Color", {1, 0, 0, 0.5f});
  m.SetVector("_ClipRect", {1, 2, 3, 4});
  m.SetFloat("_Ratio", 0.7f);

  EXPECT_TRUE(m.HasProperty("_Ratio"));
  // The mainTexture and color shortcuts read the same entries as the names "_MainTex" and
  // "_Color".
  EXPECT_EQ(m.mainTexture(), texture);
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(0.5f, 1));
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.25f, 0));
  EXPECT_FLOAT_EQ(m.GetFloat("_Ratio"), 0.7f) << "a property set again takes the new value";
  EXPECT_EQ(m.color(), Color(1, 0, 0, 0.5f));
  EXPECT_EQ(m.GetVector("_ClipRect"), Vector4(1, 2, 3, 4));
  EXPECT_EQ(m.GetTextureScale("_SecondTex"), Vector2(1, 1)) << "each texture has its own scale";
}

TEST(MaterialTest, KeywordsTurnOnAndOffOnce) {
  Material m;
  m.EnableKeyword("UI_CLIP");
  // Enabling twice keeps one entry, so a single disable is enough to turn the keyword off.
  m.EnableKeyword("UI_CLIP");
  EXPECT_TRUE(m.IsKeywordEnabled("UI_CLIP"));
  EXPECT_EQ(m.keywords().size(), 1u);
  m.DisableKeyword("UI_CLIP");
  // Disabling a keyword that was never on does nothing.
  m.DisableKeyword("NEVER_SET");
  EXPECT_FALSE(m.IsKeywordEnabled("UI_CLIP"));
}

TEST(MaterialTest, CloneIsIndependentOfItsOriginal) {
  Material original;
  original.SetColor("_Color", Color::Black());
  original.EnableKeyword("UI_CLIP");
  auto texture = std::make_shared<Texture>("bg", 8, 8);
  original.SetTexture("_MainTex", texture);

  // Changing a colour, a keyword and a new property on the copy shows that none of the three
  // stores is shared.
  auto copy = original.Clone();
  copy->SetColor("_Color", Color::White());
  copy->DisableKeyword("UI_CLIP");
  copy->SetFloat("_Ratio", 1);

  EXPECT_EQ(original.color(), Color::Black());
  EXPECT_TRUE(original.IsKeywordEnabled("UI_CLIP"));
  EXPECT_FALSE(original.HasProperty("_Ratio"));
  EXPECT_EQ(copy->mainTexture(), texture) << "textures are shared, not copied";
}

}  // namespace
}  // namespace eng
