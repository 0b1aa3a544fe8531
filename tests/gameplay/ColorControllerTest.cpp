// The scene colour controller with its records: rows read at creation, registration colouring,
// the switches, the scene-wide row types, short rows and the gradual change.
#include "gameplay/ColorController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/ColorThemes.h"
#include "gameplay/GameScenes.h"
#include "gameplay/LevelManager.h"
#include "gameplay/MaterialColorRecord.h"
#include "tests/gameplay/ColorExpect.h"
#include "tests/harness/GameHarness.h"

namespace quor::test {
namespace {

// Column titles that MakeController puts before the rows, so the tests list data rows only. c0 to
// c2 are the colours of sets 0 to 2.
constexpr const char* kCaption = "name\tproperty\ttype\tc0\tc1\tc2\n";
constexpr eng::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};


class ColorControllerTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    RegisterColorThemeComponents();
    BootScene("Colours", [] {});
    // The render settings are global, so a fog colour from an earlier test would still be there.
    eng::RenderSettings::Reset();
  }
  ColorController* MakeController(const std::string& rows) {
    controller = eng::GameObject::Create("ColorController")->AddComponent<ColorController>();
    // The rows go in before the next frame, because a record takes its colour when it registers
    // during that frame.
    controller->ReadRows(std::string(kCaption) + rows);
    return controller;
  }
  // A record under that name whose one drawn part shares a material with "_Color" set.
  MaterialColorRecord* MakeRecord(const std::string& id, eng::Color start = eng::Color::White()) {
    eng::GameObject* object = eng::GameObject::Create("Record " + id);
    auto material = std::make_shared<eng::Material>();
    material->SetColor(start);
    object->AddComponent<eng::TrailRenderer>()->SetSharedMaterial(material);
    materials.push_back(material);
    MaterialColorRecord* record = object->AddComponent<MaterialColorRecord>();
    // The id is set before the first frame, when the record registers under it; tests therefore
    // call Step after making their records.
    record->colorChangeId = id;
    return record;
  }
  ColorController* controller = nullptr;
  // One material per MakeRecord call, in call order, so materials[1] belongs to the second record.
  // Tests read and paint the colours through these.
  std::vector<std::shared_ptr<eng::Material>> materials;
};

TEST_F(ColorControllerTest, ARegisteringRecordTakesSetZeroAndTheSwitchesRecolourIt) {
  MakeController("Road\t_Color\t3\tFF0000\t00FF00\t0000FF\n");
  MaterialColorRecord* record = MakeRecord("Road", {1, 1, 1, 0.5f});
  Step();
  ASSERT_TRUE(record->Registered());
  ExpectColor(materials[0]->color(), {1, 0, 0, 0.5f}, "set 0, alpha kept");

  std::vector<int> raised;
  controller->OnColorChanged.AddListener([&raised](int index) { raised.push_back(index); });
  controller->StartChangeColor(0, 4);  // 4 is set 1
  ExpectColor(materials[0]->color(), {0, 1, 0, 0.5f}, "set 4 mod 3");
  // The raw id is kept and raised to listeners; it is reduced to a set only for the colour lookup,
  // 4 mod 3 = 1.
  EXPECT_EQ(controller->currentColorId, 4);
  // The switch shows the end colour at once, yet all nine gradual steps are still to come, since
  // isChange has not been set.
  EXPECT_EQ(controller->StepsLeft(), 9);
  controller->SetOriginalColor(2);
  ExpectColor(materials[0]->color(), {0, 0, 1, 0.5f}, "set 2");
  EXPECT_EQ(raised, (std::vector<int>{4, 2}));
}

TEST_F(ColorControllerTest, TheRowsAreThereBeforeAnyRecordLooksSoAnEarlyRecordIsColoured) {
  // The record exists first and looks in the same frame as the controller appears.
  LevelManager::Instance()->currentLevelName = "Game02";
  MaterialColorRecord* record = MakeRecord("HitSparks");
  // This directs the record to the start colour of its particle system; of that colour only the
  // minimum is replaced.
  record->isParticleSystem = true;
  eng::ParticleSystem* sparks = record->gameObject()->AddComponent<eng::ParticleSystem>();
  controller = eng::GameObject::Create("ColorController")->AddComponent<ColorController>();
  EXPECT_EQ(controller->RowCount(), 5);  // read on creation, not at its first frame
  Step();
  ExpectColor(sparks->startColor().colorMin(), {0x4A / 255.0f, 1, 0xC8 / 255.0f, 1}, "HitSparks set 0");
  ExpectColor(sparks->startColor().colorMax(), eng::Color::White(), "maximum kept");
  // The level name decides which theme a new controller reads, so it is cleared for whatever is
  // created next.
  LevelManager::Instance()->currentLevelName.clear();
}

TEST_F(ColorControllerTest, RegisteringTwiceColoursOnceAndARemovedRecordIsNoLongerColoured) {
  MakeController("Road\t_Color\t3\tFF0000\t00FF00\t0000FF\n");
  MaterialColorRecord* record = MakeRecord("Road");
  Step();
  // Black is in none of the sets. A second colouring would bring back red, so black staying black
  // proves that nothing was applied.
  materials[0]->SetColor(eng::Color::Black());
  controller->AddColorChanger("Road", record);  // already there
  ExpectColor(materials[0]->color(), eng::Color::Black(), "not coloured again");
  controller->RemoveColorChanger("Road", record);
  controller->SetOriginalColor(1);
  ExpectColor(materials[0]->color(), eng::Color::Black(), "removed");
}

TEST_F(ColorControllerTest, SceneWideRowsColourFogLightCameraAndParticleLists) {
  // The type alone directs these rows, and no record is registered under their names: 1 is fog, 2
  // the light, 11 the camera background, 4 and 5 the lower and upper particle colours.
  MakeController(
      "Fog\tnone\t1\t102030\t000000\t000000\n"
      "Light\tnone\t2\t00FF00\t000000\t000000\n"
      "Sky\tnone\t11\t0000FF\t000000\t000000\n"
      "Low\tnone\t4\tFF0000\t000000\t000000\n"
      "High\tnone\t5\t00FF00\t000000\t000000\n");
  // Without a light or a camera those rows are skipped.
  controller->SetOriginalColor(0);
  ExpectColor(eng::RenderSettings::fogColor(), {0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}, "fog");

  eng::Light* light = eng::GameObject::Create("Light")->AddComponent<eng::Light>();
  eng::Camera* camera = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
  camera->SetIsMain(true);
  eng::ParticleSystem* list = eng::GameObject::Create("List")->AddComponent<eng::ParticleSystem>();
  list->SetStartColor(eng::MinMaxGradient(eng::Color::Black(), eng::Color::White()));
  eng::ParticleSystem* gradient = eng::GameObject::Create("Gradient")->AddComponent<eng::ParticleSystem>();
  // Key times of 0.1 and 0.9 and an alpha of 0.3 are unlike any default, so the checks below show
  // that recolouring keeps them.
  gradient->SetColorOverLifetime(eng::Gradient({{eng::Color::White(), 0.1f}, {eng::Color::White(), 0.9f}}, {{0.3f, 0}}));
  eng::ParticleSystem* oneKey = eng::GameObject::Create("OneKey")->AddComponent<eng::ParticleSystem>();
  oneKey->SetColorOverLifetime(eng::Gradient({{eng::Color::White(), 0}}, {}));
  controller->mLight = light;
  // Systems in this list get their start colour range changed, those in testList the first two
  // keys of their gradient.
  controller->partycleList = {list};
  controller->testList = {gradient, oneKey};
  // The capture begins after the first SetOriginalColor, so the count at the end covers one pass
  // over the rows.
  eng::LogCapture log;
  controller->SetOriginalColor(0);

  ExpectColor(light->color(), kGreen, "light");
  ExpectColor(camera->backgroundColor(), kBlue, "camera");
  ExpectColor(list->startColor().colorMin(), kRed, "type 4 sets the minimum");
  ExpectColor(list->startColor().colorMax(), kGreen, "type 5 sets the maximum");
  const auto& keys = gradient->colorOverLifetime().colorKeys();
  ASSERT_EQ(keys.size(), 2u);
  ExpectColor(keys[0].color, kRed, "first key");
  EXPECT_FLOAT_EQ(keys[0].time, 0.1f);
  ExpectColor(keys[1].color, kGreen, "second key");
  EXPECT_FLOAT_EQ(gradient->colorOverLifetime().alphaKeys()[0].alpha, 0.3f);
  // A gradient of one key has no pair to colour: left alone and logged, the rest applied.
  EXPECT_EQ(oneKey->colorOverLifetime().colorKeys().size(), 1u);
  // Rows Low and High each meet the gradient with one key, hence two lines.
  EXPECT_EQ(log.Count(eng::LogChannel::Error, "fewer than two colour keys"), 2);
}

TEST_F(ColorControllerTest, AnAlphaRowShowsOrHidesItsRecords) {
  MakeController("Glow\t_Color\t7\tA-80\tA-0\tA-FF\n");
  MaterialColorRecord* record = MakeRecord("Glow");
  Step();
  // "A-80" holds alpha only, in hex: 0x80 is 128, so the alpha is 128/255, about 0.502.
  EXPECT_NEAR(materials[0]->color().a, 128 / 255.0f, 1e-4);
  controller->SetOriginalColor(1);
  // An alpha of 0 switches the whole object off. The record has to stay registered while inactive,
  // or set 2 could not switch it on again.
  EXPECT_FALSE(record->gameObject()->activeSelf());
  controller->SetOriginalColor(2);
  EXPECT_TRUE(record->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(materials[0]->color().a, 1);
}

TEST_F(ColorControllerTest, ARowWithoutTheColourOfTheSetIsSkippedWithOneLogLine) {
  eng::LogCapture log;
  MakeController(
      "Half\t_Color\t3\tFF0000\n"
      "Full\t_Color\t3\tFF0000\t00FF00\t0000FF\n");
  MaterialColorRecord* half = MakeRecord("Half");
  MaterialColorRecord* full = MakeRecord("Full");
  Step();
  ASSERT_TRUE(half->Registered() && full->Registered());
  ExpectColor(materials[0]->color(), kRed, "set 0 is there");
  // Messages from reading the rows are dropped, so the count below covers the switches alone.
  log.Clear();
  controller->SetOriginalColor(1);
  controller->SetOriginalColor(1);
  controller->StartChangeColor(1, 2);
  ExpectColor(materials[0]->color(), kRed, "short row untouched");
  ExpectColor(materials[1]->color(), kBlue, "the rows after it are applied");
  // Three switches skip this row, for sets 1, 1 and 2, but it is reported once per row and not
  // once per switch or set.
  EXPECT_EQ(log.Count(eng::LogChannel::Error, "row Half has no colour for set"), 1);
}

TEST_F(ColorControllerTest, TheGradualChangeStepsNineTimesAndEndsOnTheExactColour) {
  MakeController("Road\t_Color\t3\t000000\tFFFFFF\t000000\n");
  MakeRecord("Road");
  Step();
  ExpectColor(materials[0]->color(), eng::Color::Black(), "set 0");
  controller->StartChangeColor(0, 1);
  // StartChangeColor has already painted the end colour, white; without this reset the steps could
  // not be seen.
  materials[0]->SetColor(eng::Color::Black());  // watch the steps from the start colour
  controller->isChange = true;  // nothing in the game sets it; a scene animation would
  eng::LogCapture log;
  SetDelta(1 / 30.0f);
  // Four frames are about 0.13 s, enough for some of the nine steps but not for all, so red lies
  // strictly between 0 and 1.
  Step(4);
  const float partway = materials[0]->color().r;
  EXPECT_GT(partway, 0);
  EXPECT_LT(partway, 1);
  // The controller clears isChange itself after the last step; the limit keeps a change that never
  // ends from hanging the test.
  ASSERT_TRUE(RunUntil([this] { return !controller->isChange; }, 40));
  ExpectColor(materials[0]->color(), eng::Color::White(), "end colour");
  EXPECT_TRUE(log.Contains(eng::LogChannel::Normal, " change over"));
}

// Every shipped effect's colour record finds a complete row in each run scene's theme.
TEST_F(ColorControllerTest, EachRunSceneThemeReadsCleanlyAndCoversTheColouredEffects) {
  // A set, because several effects may carry the same id and the row count below is compared with
  // distinct ids.
  std::set<std::string> ids;
  // Matches the key as written in the effect files, with one space after the colon; empty ids do
  // not match.
  const std::regex id("\"colorChangeId\": \"([^\"]+)\"");
  for (const auto& file : std::filesystem::directory_iterator(SourceDir() / "content/Resources/Effect")) {
    std::ifstream in(file.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(text.begin(), text.end(), id), end; it != end; ++it) ids.insert((*it)[1]);
  }
  // Without this, a pattern or folder that no longer fits would leave the loops below with nothing
  // to check and the test would still pass.
  ASSERT_FALSE(ids.empty());
  for (const char* scene : {"Game01", "Game02", "Game03"}) {
    eng::LogCapture log;
    controller = eng::GameObject::Create(scene)->AddComponent<ColorController>();
    controller->ReadConfig(scene);
    EXPECT_EQ(log.Count(eng::LogChannel::Error, ""), 0) << scene;
    // At least, not exactly: a theme also holds scene-wide rows that belong to no effect.
    EXPECT_GE(controller->RowCount(), static_cast<int>(ids.size())) << scene;
    for (const std::string& name : ids) {
      const ColorRow* row = controller->Row(name);
      ASSERT_TRUE(row) << scene << " " << name;
      // Every set needs its colour here, since a row lacking one is skipped when that set is
      // chosen.
      EXPECT_EQ(row->colorList.size(), 3u) << scene << " " << name;
      EXPECT_TRUE(row->type >= ColorController::kFog && row->type <= ColorController::kCameraBackground);
    }
    // Removed at once, so that the controller of the next scene is not created beside this one.
    eng::DestroyImmediate(controller->gameObject());
  }
}

TEST_F(ColorControllerTest, ARunSceneBuiltWithItsThemeTakesTheSkyFogAndLightOfSetZero) {
  // Both this hook and the level name have to be set before the scene is booted: the hook adds the
  // controller while the scene is built, and the name selects the theme.
  GameScenes::decorateRunScene = BuildSceneColours;
  RegisterGameScenes();
  LevelManager::Instance()->currentLevelName = "Game03";
  ASSERT_TRUE(BootScene("Game03"));
  ASSERT_TRUE(ColorController::Instance());
  // These are the set 0 colours of the shipped Game03 theme, so a change to that theme has to be
  // repeated here.
  ExpectColor(eng::Camera::main()->backgroundColor(), *eng::Color::FromHex("#2A0E2A"), "sky");
  ExpectColor(eng::RenderSettings::fogColor(), *eng::Color::FromHex("#3A1820"), "fog");
  ExpectColor(ColorController::Instance()->mLight->color(), *eng::Color::FromHex("#FF6B7A"), "light");
  // The hook is static and would otherwise decorate run scenes built by later tests.
  GameScenes::decorateRunScene = nullptr;
  LevelManager::Instance()->currentLevelName.clear();
  ASSERT_TRUE(BootScene("Colours"));
  EXPECT_FALSE(ColorController::Instance());  // gone with its scene
}

}  // namespace
}  // namespace quor::test
