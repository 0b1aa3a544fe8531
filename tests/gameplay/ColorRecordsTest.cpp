// The colour carriers of the run scene: a record's material operations and blend modes, the
// gradient tint, the road colour of the skin and the effect recolouring of a theme.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tables/ChangeData.h"
#include "core/tables/SkinData.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "gameplay/ColorController.h"
#include "gameplay/EffectColorChange.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/GameRoadChange.h"
#include "gameplay/MaterialColorRecord.h"
#include "gameplay/ModifyColorrrrr.h"
#include "gameplay/RoleSkinMgr.h"
#include "tests/gameplay/ColorExpect.h"
#include "tests/gameplay/FieldWorld.h"

namespace quor::test {
namespace {


class ColorRecordsTest : public FieldWorld {
 protected:
  void SetUp() override {
    FieldWorld::SetUp();
    BootScene("Colours", [] {});
    // The controller exists before anything that follows it is enabled, so the tint test can
    // expect set 0 straight away.
    controller = eng::GameObject::Create("ColorController")->AddComponent<ColorController>();
  }
  // A part with that many material slots; a shared material per slot, "_Color" set on each.
  eng::GameObject* DrawnPart(eng::GameObject* parent, eng::Color start) {
    eng::GameObject* part = eng::GameObject::Create("Drawn");
    part->SetParent(parent);
    // A material of its own for each part, so a change that reaches one part but not another shows
    // up.
    auto m = std::make_shared<eng::Material>();
    m->SetColor(start);
    part->AddComponent<eng::TrailRenderer>()->SetSharedMaterial(m);
    materials.push_back(m);
    return part;
  }
  MaterialColorRecord* Record(int parts, eng::Color start) {
    eng::GameObject* object = eng::GameObject::Create("Record");
    for (int i = 0; i < parts; ++i) DrawnPart(object, start);
    // The record is added once its parts are in place, and the frame after it lets it start before
    // the test calls its operations.
    MaterialColorRecord* record = object->AddComponent<MaterialColorRecord>();
    Step();
    return record;
  }
  ColorController* controller = nullptr;
  // In order of creation: after Record(2, ...) the entries 0 and 1 are the two parts of that
  // record.
  std::vector<std::shared_ptr<eng::Material>> materials;
};

TEST_F(ColorRecordsTest, ColourOperationsKeepTheOtherChannelsAndSkipMaterialsWithoutTheProperty) {
  MaterialColorRecord* record = Record(2, {0.2f, 0.2f, 0.2f, 0.5f});
  auto bare = std::make_shared<eng::Material>();  // no "_Tint"
  // Only the second material has "_Tint", so the write to it below has to pass over the first.
  materials[1]->SetColor("_Tint", {0, 0, 0, 1});
  record->ModifyAllRenderersColor({1, 0, 0, 1}, "_Color");
  ExpectColor(materials[0]->color(), {1, 0, 0, 0.5f}, "rgb set, alpha kept");
  // Red is 1 - 0.5 and green 0 + 0.25; the 1 in the increment's alpha is ignored.
  record->ModifyAllRenderersColorByIncrement({-0.5f, 0.25f, 0, 1}, "_Color");
  ExpectColor(materials[0]->color(), {0.5f, 0.25f, 0, 0.5f}, "rgb increment, alpha kept");
  record->ModifyAllRenderesAlpha(0.8f, "_Color");
  ExpectColor(materials[1]->color(), {0.5f, 0.25f, 0, 0.8f}, "alpha set");
  // The increment starts from the 0.8 just set: 0.8 - 0.3 = 0.5.
  record->ModifyAllRenderesAlphaByIncrement(-0.3f, "_Color");
  EXPECT_NEAR(materials[1]->color().a, 0.5f, 1e-5);
  record->ModifyAllRenderersColor({0, 1, 0, 1}, "_Tint");
  ExpectColor(materials[1]->GetColor("_Tint"), {0, 1, 0, 1}, "the material with the property");
  // Passing over a material also means not creating the property on it.
  EXPECT_FALSE(materials[0]->HasProperty("_Tint"));
}

TEST_F(ColorRecordsTest, TheOneMaterialFormsTouchOnlyTheSlotOfPartsThatHaveIt) {
  MaterialColorRecord* record = Record(1, {0.1f, 0.1f, 0.1f, 0.4f});
  // An index past the last slot has to be harmless: the part is left as it is.
  record->materialIndex = 1;  // every part has one slot only
  record->ModifyOneMaterialColor({1, 1, 1, 1}, "_Color");
  ExpectColor(materials[0]->color(), {0.1f, 0.1f, 0.1f, 0.4f}, "no slot 1");
  record->materialIndex = 0;
  record->ModifyOneMaterialColor({1, 0, 1, 1}, "_Color");
  ExpectColor(materials[0]->color(), {1, 0, 1, 0.4f}, "slot 0, alpha kept");
  // Added to the colour from the previous call: 1 - 0.5, 0 + 0.5 and 1 + 0, with alpha still 0.4.
  record->ModifyOneMaterialColorByIncrement({-0.5f, 0.5f, 0, 0}, "_Color");
  ExpectColor(materials[0]->color(), {0.5f, 0.5f, 1, 0.4f}, "slot 0 increment");
}

TEST_F(ColorRecordsTest, BlendModesWriteAllFourChannelsOfTheMainColourUnclamped) {
  MaterialColorRecord* record = Record(1, {0.25f, 0.5f, 0.75f, 0.5f});
  // Overlay changes its formula at the half point, so the channels lie on both sides: 0.25 takes
  // the lower branch and 0.75 the upper. Alpha is blended as well, from 0.5 to 0.498, unlike in
  // the Modify operations.
  record->OverlayAllRenderersColor({0.8f, 0.5f, 0.5f, 0.5f});
  ExpectColor(materials[0]->color(), {0.398f, 0.498f, 0.751f, 0.498f}, "overlay");
  // Each mode blends onto the colour the material has at that moment, so the base is restored
  // before the next one.
  materials[0]->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
  record->LinearBurnAllRenderersColor({0.25f, 0.25f, 0.25f, 0.25f});
  ExpectColor(materials[0]->color(), {-0.25f, -0.25f, -0.25f, -0.25f}, "linear burn below 0");
  materials[0]->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
  // The divisor 1 - 1 is 0 here; the result has to be the limit 1 and not infinity.
  record->ColorDodgeAllRenderersColor({1, 1, 1, 1});
  ExpectColor(materials[0]->color(), {1, 1, 1, 1}, "dodge at its end is finite");
  // The dodge left every channel at 1. The percent counts as 1, so the blend colour replaces them
  // all.
  record->BlendNormalAllRenderersColor({0, 0, 0, 0}, 1.5f);
  ExpectColor(materials[0]->color(), {0, 0, 0, 0}, "normal over 1 gives the blend colour");
}

struct TintCase {
  int keys;
  int index;
  bool tints;
  float expectedRed;  // key k carries red k/10
};

TEST_F(ColorRecordsTest, TheGradientTintPicksTheKeyAfterTheSetAndFollowsTheController) {
  // Set n takes key n + 1. With three keys, set 2 has no key 3 and takes key 2, red 0.2; sets 3
  // and 4 find no key and tint nothing.
  const std::vector<TintCase> cases = {
      {4, 0, true, 0.1f}, {4, 1, true, 0.2f}, {4, 2, true, 0.3f}, {3, 2, true, 0.2f}, {3, 3, false, 0}, {3, 4, false, 0},
  };
  for (const TintCase& c : cases) {
    eng::GameObject* object = eng::GameObject::Create("Tint");
    ModifyColorrrrr* tint = object->AddComponent<ModifyColorrrrr>();
    std::vector<eng::GradientColorKey> keys;
    for (int k = 0; k < c.keys; ++k) keys.push_back({{k / 10.0f, 0, 0, 1}, k / 4.0f});
    // There are only two alpha keys, so set 0 takes the second, 0.6, and higher sets go back to
    // the first, 0.9.
    tint->gradient.SetKeys(keys, {{0.9f, 0}, {0.6f, 0.5f}});
    tint->ModifyAlpha = true;
    auto material = std::make_shared<eng::Material>();
    material->SetColor(eng::Color::White());
    tint->materials = {material};
    tint->rendererColoPropertyName = {"_Color"};
    eng::TrailRenderer* trail = eng::GameObject::Create("Trail")->AddComponent<eng::TrailRenderer>();
    tint->trailRenderers = {trail};
    tint->SetColor(c.index);
    const std::string what = std::to_string(c.keys) + " keys, set " + std::to_string(c.index);
    if (!c.tints) {
      // The material began white, so white means that no tint was written.
      ExpectColor(material->color(), eng::Color::White(), what);
      continue;
    }
    // Alpha from alpha key index+1 when it exists, else key 0.
    const float alpha = c.index + 1 < 2 ? 0.6f : 0.9f;
    ExpectColor(material->color(), {c.expectedRed, 0, 0, alpha}, what);
    ExpectColor(trail->startColor(), {c.expectedRed, 0, 0, alpha}, what + " trail start");
    // The end of the trail gets the same colour with alpha 0, so the trail fades out.
    ExpectColor(trail->endColor(), {c.expectedRed, 0, 0, 0}, what + " trail end");
  }

  // While enabled it follows the controller's set, given as the raw id.
  eng::GameObject* object = eng::GameObject::Create("Follower");
  // Kept inactive while its fields are filled, because the tint is applied on enabling and needs
  // the gradient and the systems by then.
  object->SetActive(false);
  ModifyColorrrrr* tint = object->AddComponent<ModifyColorrrrr>();
  // Black, red, green, blue: with the key after the set being used, set 0 is red, set 1 green and
  // set 2 blue.
  tint->gradient.SetKeys({{{0, 0, 0, 1}, 0}, {{1, 0, 0, 1}, 0.3f}, {{0, 1, 0, 1}, 0.6f}, {{0, 0, 1, 1}, 1}}, {});
  eng::ParticleSystem* sparks = eng::GameObject::Create("Sparks")->AddComponent<eng::ParticleSystem>();
  tint->particleSystems = {sparks};
  object->SetActive(true);
  ExpectColor(sparks->startColor().color(), {1, 0, 0, 1}, "set 0 on enable");
  controller->SetOriginalColor(1);
  ExpectColor(sparks->startColor().color(), {0, 1, 0, 1}, "follows set 1");
  object->SetActive(false);
  // Blue would appear if the disabled component still listened.
  controller->SetOriginalColor(2);
  ExpectColor(sparks->startColor().color(), {0, 1, 0, 1}, "not after disable");
}

TEST_F(ColorRecordsTest, TheRoadTakesTheSkinsRoadColourAndFollowsThePreviewWhileEnabled) {
  eng::Signal<int>& preview = RoleSkinMgr::Instance()->OnPreviewSkinChange;
  // Counted before the road exists, so the final check holds whatever else listens to the signal.
  const size_t listenersBefore = preview.listenerCount();
  auto skin = std::make_shared<SkinData>();
  skin->RoadColor = "#FF0000";
  GameDataMgr::Instance()->skinData = skin;
  eng::GameObject* road = eng::GameObject::Create("Road");
  // The road reads the skin when it is enabled, so both images have to be assigned first.
  road->SetActive(false);
  GameRoadChange* change = road->AddComponent<GameRoadChange>();
  eng::Image* one = eng::GameObject::Create("One")->AddComponent<eng::Image>();
  eng::Image* two = eng::GameObject::Create("Two")->AddComponent<eng::Image>();
  // An alpha of 0.2 to start with shows that the road colour is written whole, ending at alpha 1;
  // the records, by contrast, keep theirs.
  one->SetColor({1, 1, 1, 0.2f});
  change->roadImage1 = one;
  change->roadImage2 = two;
  road->SetActive(true);
  ExpectColor(one->color(), {1, 0, 0, 1}, "run skin, opaque");
  ExpectColor(two->color(), {1, 0, 0, 1}, "run skin");

  const SkinData* shipped = SkinDataManager::Instance()->GetItem(1);
  // The row comes from the shipped table and is dereferenced below, so the test stops here if it
  // is gone.
  ASSERT_TRUE(shipped);
  RoleSkinMgr::Instance()->SetPreviewSkinId(1);
  ExpectColor(one->color(), *eng::Color::FromHex(shipped->RoadColor), "previewed skin");
  RoleSkinMgr::Instance()->SetPreviewSkinId(9999);  // no such skin: unchanged
  ExpectColor(one->color(), *eng::Color::FromHex(shipped->RoadColor), "missing skin row");
  road->SetActive(false);
  // skin is the same object the game data holds, so this edit is what the road reads when it is
  // enabled again.
  skin->RoadColor = "nonsense";
  road->SetActive(true);  // an unreadable colour leaves the images as they are
  ExpectColor(two->color(), *eng::Color::FromHex(shipped->RoadColor), "nonsense");
  road->SetActive(false);
  RoleSkinMgr::Instance()->SetPreviewSkinId(2);  // disabled: no longer follows
  ExpectColor(two->color(), *eng::Color::FromHex(shipped->RoadColor), "after disable");
  // The road was enabled and disabled twice; a listener left behind by either round would raise
  // the count.
  EXPECT_EQ(preview.listenerCount(), listenersBefore);
}

TEST_F(ColorRecordsTest, TheFirstThemeEffectTheObjectCarriesRecoloursItsChildrenAndKeepsTheirAlpha) {
  auto theme = std::make_shared<ChangeData>();
  // The theme lists 3 before 1 and the object 1 before 3, so the result shows whose order decides.
  theme->EffectColorId = {3, 1};
  GameDataMgr::Instance()->SetChangeData(theme);
  eng::GameObject* effect = eng::GameObject::Create("Effect");
  effect->SetActive(false);
  eng::GameObject* sparks = eng::GameObject::Create("Sparks");
  sparks->SetParent(effect);
  eng::ParticleSystem* system = sparks->AddComponent<eng::ParticleSystem>();
  // An alpha of 0.4 that has to survive the recolouring.
  system->SetStartColor(eng::Color{1, 1, 1, 0.4f});
  effect->AddComponent<EffectColorChange>()->effectId = {1, 3};
  effect->SetActive(true);
  // Row 3 comes first in the theme; its Sparks colour is #FFE0F2.
  ExpectColor(system->startColor().color(), {1, 0xE0 / 255.0f, 0xF2 / 255.0f, 0.4f}, "row 3, alpha kept");

  theme = std::make_shared<ChangeData>();
  // 77 stands in both the theme and the object, so the two match and the lookup of its row is what
  // fails.
  theme->EffectColorId = {77};
  GameDataMgr::Instance()->SetChangeData(theme);
  effect->GetComponent<EffectColorChange>()->effectId = {77};
  eng::LogCapture log;
  system->SetStartColor(eng::Color::White());
  // The effect stays enabled, so this event is what makes it look at the new theme.
  GameLogic::Instance()->OnBgChaned.Invoke();
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "错误特效Id: 77"));
  ExpectColor(system->startColor().color(), eng::Color::White(), "unknown id changes nothing");
}

}  // namespace
}  // namespace quor::test
