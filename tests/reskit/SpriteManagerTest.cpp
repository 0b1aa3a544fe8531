// Sprites by atlas and name, the older sprite registry and grey images.
#include "reskit/SpriteManager.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/kernel/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUiComponents.h"
#include "reskit/RegisterReskitComponents.h"
#include "reskit/SpriteMgr.h"
#include "tests/reskit/KitFixture.h"

namespace quor::test {
namespace {

// An atlas of one-pixel sprites side by side, named as given.
std::shared_ptr<eng::SpriteAtlas> MakeAtlas(const std::string& name, std::initializer_list<const char*> sprites) {
  nlohmann::json list = {{"sprites", nlohmann::json::array()}};
  int x = 0;
  for (const char* sprite : sprites) list["sprites"].push_back({{"name", sprite}, {"rect", {x++, 0, 1, 1}}});
  // After the loop x equals the number of sprites and so the texture's width: two names give rects
  // at 0 and 1 in a 2 by 1 texture.
  return eng::SpriteAtlas::FromJson(name, list.dump(), std::make_shared<eng::Texture>(name, x, 1));
}

// Sets up one atlas reached through the manager's atlas list, one reached through its sprite
// group, and one that cannot be loaded. Each test asks for the manager itself, so it can still
// change the template or open a log first.
class SpriteManagerTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    eng::RegisterUiComponents();
    RegisterReskitComponents();
    // Drops the registry of the test before, with its cached atlases and a loader that points to a
    // fixture already gone.
    SpriteMgr::DestroyInstanceForTest();
    SpriteMgr::Instance()->SetAtlasLoader([this](const std::string& name) -> std::shared_ptr<eng::SpriteAtlas> {
      // Counted before the name is looked at, so requests that end in null are counted too.
      ++loads_[name];
      if (name == "PlayingSprite") return MakeAtlas(name, {"tile_tap", "foo"});
      // "Bar" and "bar" differ only in case, and "foo" is also in PlayingSprite, so the lookup
      // order can be seen from which sprite comes back.
      if (name == "Common") return MakeAtlas(name, {"default", "foo", "Bar", "bar"});
      return nullptr;
    });
    // "Common/gone" is not in the atlas on purpose; it is entry 3 of group 0 and gives the "i 0, j
    // 3" error.
    Ship(
        "Resources/SpriteGroups/Common.json",
        R"({ "GroupName": "Common", "Sprites": ["Common/foo", "Common/Bar", "Common/bar", "Common/gone"] })");
    Ship("Resources/SpriteManager.json",
         R"({ "name": "SpriteManager", "components": [ { "type": "SpriteManager",
              "defaultSprite": "Common/default", "spriteGroups": ["SpriteGroups/Common"],
              "spriteAtlas": ["PlayingSprite", "Missing"] } ] })");
    BootScene("Sprites", [] {});
  }

  std::map<std::string, int> loads_;
};

TEST_F(SpriteManagerTest, SpritesAreFoundInTheAtlasesThenTheGroupsThenTheDefault) {
  GameLog::DebugLevel = EDebugLevel::Debug;
  // Opened before the first Instance() call, because the empty sprite is reported while the
  // manager is being set up.
  eng::LogCapture log;
  SpriteManager* manager = SpriteManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "Empty sprite, i 0, j 3"));
  const auto name = [](const std::shared_ptr<eng::Sprite>& sprite) {
    return sprite ? sprite->name() : "none";
  };
  EXPECT_EQ(name(SpriteManager::GetSprite("")), "default");
  EXPECT_EQ(SpriteManager::GetSprite("foo"), SpriteMgr::Instance()->GetSprite("PlayingSprite", "foo"))
      << "atlases come first";
  // PlayingSprite has a "foo" as well, but the atlas lookup minds the case, so "FOO" passes it by
  // and is found in the groups' map.
  EXPECT_EQ(SpriteManager::GetSprite("FOO"), SpriteMgr::Instance()->GetSprite("Common", "foo"))
      << "the groups' map ignores case";
  // Both spellings fall on one key in the map, and "Bar" stands before "bar" in the group, so
  // asking for "bar" gives "Bar".
  EXPECT_EQ(SpriteManager::GetSprite("bar"), SpriteMgr::Instance()->GetSprite("Common", "Bar"))
      << "the first sprite of a name wins";
  EXPECT_EQ(name(SpriteManager::GetSprite("nothing")), "default");
  EXPECT_TRUE(log.Contains(eng::LogChannel::Normal, "Missing Sprite : <color=magenta>[nothing]</color>"));
  // The template names two atlases, PlayingSprite and Missing, and the loader gives null for the
  // second.
  EXPECT_EQ(SpriteManager::SpriteAtlasList.size(), 1u) << "a missing atlas is left out";
  EXPECT_TRUE(manager->gameObject()->keptAcrossScenes());
  EXPECT_EQ(SpriteManager::Instance(), manager);
}

TEST_F(SpriteManagerTest, GreyImagesTakeTheDesaturationMaterialAndLoseTheirRed) {
  SpriteManager* manager = SpriteManager::Instance();
  ASSERT_NE(manager, nullptr);
  eng::Image* image = eng::GameObject::Create("Icon")->AddComponent<eng::Image>();
  // Four different values, so the checks below show that red alone goes to zero and the alpha is
  // kept.
  image->SetColor({0.5f, 0.6f, 0.7f, 0.8f});
  manager->SetGray(*image);
  EXPECT_EQ(image->material(), manager->DeSaturatMat);
  EXPECT_EQ(image->material()->shaderName(), "UI/Desaturate");
  const eng::Color grey = image->color();
  EXPECT_FLOAT_EQ(grey.r, 0.0f);
  EXPECT_FLOAT_EQ(grey.g, 0.6f);
  EXPECT_FLOAT_EQ(grey.b, 0.7f);
  EXPECT_FLOAT_EQ(grey.a, 0.8f);
}

TEST_F(SpriteManagerTest, AtlasesAreLoadedOnceAndAMissingOneIsAskedForAgain) {
  SpriteMgr* sprites = SpriteMgr::Instance();
  EXPECT_TRUE(sprites->GetSprite("PlayingSprite", "tile_tap"));
  EXPECT_TRUE(sprites->GetSprite("PlayingSprite", "foo"));
  {
    eng::LogCapture log;
    EXPECT_EQ(sprites->GetSprite("PlayingSprite", "nope"), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "'PlayingSprite': no sprite 'nope'"))
        << "a missing picture is reported, not drawn as a plain colour in silence";
  }
  // Three lookups, one of them for a sprite the atlas lacks, cost one load: a missing sprite does
  // not make the atlas load again.
  EXPECT_EQ(loads_["PlayingSprite"], 1);
  eng::LogCapture quiet;
  EXPECT_EQ(sprites->GetSprite("Missing", "x"), nullptr);
  EXPECT_EQ(sprites->GetSprite("Missing", "x"), nullptr);
  // The null entry in atlasDict does not count as an answer, so each lookup calls the loader again
  // and an atlas that turns up later can still be found.
  EXPECT_EQ(loads_["Missing"], 2);
  ASSERT_TRUE(sprites->atlasDict.count("Missing"));
  EXPECT_EQ(sprites->atlasDict["Missing"], nullptr) << "the miss is cached as none";
  sprites->Clear();
  EXPECT_TRUE(sprites->atlasDict.empty());
}

TEST_F(SpriteManagerTest, ATemplateWithoutTheComponentGivesNoManager) {
  // Replaces the template from SetUp. This works because Instance() has not been called yet in
  // this test, and the first call is what reads the template.
  Ship("Resources/SpriteManager.json", R"({ "name": "SpriteManager" })");
  GameLog::DebugLevel = EDebugLevel::Error;
  eng::LogCapture log;
  EXPECT_EQ(SpriteManager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "Can not get a instance of SpriteManager from prefab."));
}

}  // namespace
}  // namespace quor::test
