// The shipped atlases drawn through the engine: the UI root with the resource bar and a scene of
// real widgets (buttons, panels, a cover, tiles, digits) over a shipped background, and one contact
// sheet per atlas. Each picture is compared with its reference under tests/ui/reference/;
// QUOR_UPDATE_REFERENCE=1 writes the pictures as the new references, QUOR_SCREENSHOT_DIR keeps them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/RecordDataMgr.h"
#include "core/tables/ConfigState.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/RgbaImage.h"
#include "engine/kernel/Screen.h"
#include "engine/kernel/Template.h"
#include "engine/render/SpriteResolver.h"
#include "engine/ui/ui.h"
#include "gameplay/ColorThemes.h"
#include "reskit/BuiltinSprites.h"
#include "reskit/ResType.h"
#include "reskit/ResmgrNative.h"
#include "reskit/ResourceManager.h"
#include "reskit/SpriteManager.h"
#include "reskit/SpriteMgr.h"
#include "tests/ui/UiFrameworkFixture.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/UIPrefabLoader.h"
#include "ui/window/UIRoot.h"

namespace quor::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540;  // half the reference resolution: a UI unit is half a pixel
constexpr int kHeight = 960;
// Clear colour behind the contact sheets. It shows through wherever a sprite is transparent, so
// changing it changes every sheet and calls for new references.
constexpr eng::Color kSheetGround{0.08f, 0.09f, 0.2f, 1};
// As the engine's widget scene: renderers round blends and edges a little differently.
constexpr int kChannelThreshold = 48;
// As a share of the 540 x 960 = 518400 pixels in a picture, 0.004 is about 2073 pixels.
constexpr double kMaxDifferingShare = 0.004;
// A separate limit on the average, for a slight shift over the whole picture that stays under the
// channel threshold everywhere.
constexpr double kMaxMeanError = 1.0;

// A scene of real widgets on the Main layer: every picture named the way templates name them.
constexpr const char* kShowcase = R"({
  "name": "SpriteShowcase", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
  "children": [
    {"name": "Background", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "components": [{"type": "Image"}]},
    {"name": "Card", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "size": [960, 760], "anchoredPosition": [0, -200]},
     "components": [{"type": "Image", "sprite": "MainUIBG/panel", "imageType": "Sliced"}],
     "children": [
       {"name": "Cover", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [300, 300], "anchoredPosition": [50, -50]},
        "components": [{"type": "Image", "sprite": "SongImage/cover_05"}]},
       {"name": "Tag", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [128, 56], "anchoredPosition": [390, -60]},
        "components": [{"type": "Image", "sprite": "MainUIBG/tag_02"}]},
       {"name": "Star1", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [96, 96], "anchoredPosition": [390, -150]},
        "components": [{"type": "Image", "sprite": "MainUIBG/icon_star"}]},
       {"name": "Star2", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [96, 96], "anchoredPosition": [490, -150]},
        "components": [{"type": "Image", "sprite": "MainUIBG/icon_star"}]},
       {"name": "Star3", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [96, 96], "anchoredPosition": [590, -150]},
        "components": [{"type": "Image", "sprite": "MainUIBG/icon_star_empty"}]},
       {"name": "Track", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [520, 40], "anchoredPosition": [390, -280]},
        "components": [{"type": "Image", "sprite": "MainUIBG/progress_bg", "imageType": "Sliced"}],
        "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0.62, 1]},
                      "components": [{"type": "Image", "sprite": "MainUIBG/progress_fill", "imageType": "Sliced"}]}]},
       {"name": "Play", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "size": [620, 150], "anchoredPosition": [0, 210]},
        "components": [{"type": "Image", "sprite": "MainUIBG/btn_primary", "imageType": "Sliced"}],
        "children": [{"name": "Icon", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [96, 96]},
                      "components": [{"type": "Image", "sprite": "MainUIBG/icon_play", "color": "#1A1C3A"}]}]},
       {"name": "Shop", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [420, 130], "anchoredPosition": [50, 50]},
        "components": [{"type": "Image", "sprite": "MainUIBG/btn_secondary", "imageType": "Sliced"}],
        "children": [{"name": "Icon", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [88, 88]},
                      "components": [{"type": "Image", "sprite": "MainUIBG/icon_shop"}]}]},
       {"name": "Coins", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "size": [420, 130], "anchoredPosition": [-50, 50]},
        "components": [{"type": "Image", "sprite": "MainUIBG/btn_gold", "imageType": "Sliced"}],
        "children": [{"name": "Icon", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [88, 88]},
                      "components": [{"type": "Image", "sprite": "MainUIBG/icon_coin"}]}]},
       {"name": "SwitchOn", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [128, 72], "anchoredPosition": [390, -350]},
        "components": [{"type": "Image", "sprite": "MainUIBG/switch_on"}]},
       {"name": "SwitchOff", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [128, 72], "anchoredPosition": [540, -350]},
        "components": [{"type": "Image", "sprite": "MainUIBG/switch_off"}]}]},
    {"name": "Road", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 880]},
     "children": [
       {"name": "Divider1", "rect": {"anchorMin": [0.25, 0], "anchorMax": [0.25, 1], "size": [8, 0]}, "components": [{"type": "Image", "sprite": "PlayingSprite/road_divider"}]},
       {"name": "Divider2", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "size": [8, 0]}, "components": [{"type": "Image", "sprite": "PlayingSprite/road_divider"}]},
       {"name": "Divider3", "rect": {"anchorMin": [0.75, 0], "anchorMax": [0.75, 1], "size": [8, 0]}, "components": [{"type": "Image", "sprite": "PlayingSprite/road_divider"}]},
       {"name": "Light", "rect": {"anchorMin": [0.25, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "size": [0, 600], "anchoredPosition": [0, 200]},
        "components": [{"type": "Image", "sprite": "PlayingSprite/lane_light"}]},
       {"name": "Tap", "rect": {"anchorMin": [0.125, 0], "anchorMax": [0.125, 0], "pivot": [0.5, 0], "size": [262, 400], "anchoredPosition": [0, 420]},
        "components": [{"type": "Image", "sprite": "PlayingSprite/tile_tap_01", "imageType": "Sliced"}]},
       {"name": "Hit", "rect": {"anchorMin": [0.375, 0], "anchorMax": [0.375, 0], "pivot": [0.5, 0], "size": [262, 400], "anchoredPosition": [0, 170]},
        "components": [{"type": "Image", "sprite": "PlayingSprite/tile_tap_hit_03", "imageType": "Sliced"}]},
       {"name": "Hold", "rect": {"anchorMin": [0.625, 0], "anchorMax": [0.625, 0], "pivot": [0.5, 0], "size": [200, 700], "anchoredPosition": [0, 150]},
        "components": [{"type": "Image", "sprite": "PlayingSprite/tile_hold_02", "imageType": "Sliced"}]},
       {"name": "Gold", "rect": {"anchorMin": [0.875, 0], "anchorMax": [0.875, 0], "pivot": [0.5, 0], "size": [262, 393], "anchoredPosition": [0, 470]},
        "components": [{"type": "Image", "sprite": "PlayingSprite/tile_gold"}]},
       {"name": "TouchLine", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0.5], "size": [0, 48], "anchoredPosition": [0, 200]},
        "components": [{"type": "Image", "sprite": "PlayingSprite/touch_line", "imageType": "Sliced"}]},
       {"name": "Digit1", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "size": [64, 88], "anchoredPosition": [-68, -10]},
        "components": [{"type": "Image", "sprite": "UIFont/word_1"}]},
       {"name": "Digit2", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "size": [64, 88], "anchoredPosition": [0, -10]},
        "components": [{"type": "Image", "sprite": "UIFont/word_2"}]},
       {"name": "Digit3", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "size": [64, 88], "anchoredPosition": [68, -10]},
        "components": [{"type": "Image", "sprite": "UIFont/word_8"}]}]}]
})";

// Without QUOR_SOURCE_DIR the path is relative to the working directory, so references are then
// found, or written, only when the test runs from the source root.
fs::path ReferencePath(const std::string& name) {
  const char* source = std::getenv("QUOR_SOURCE_DIR");
  return fs::path(source ? source : ".") / "tests/ui/reference" / name;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string rather than an error, so it is the parser called on the result that fails.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Runs the base UI fixture on the shipped art: the atlases, backgrounds and sprite list are copied
// into the test's content folder, and the sprite managers are started afresh for each test. It
// also holds the reference comparison that the drawing tests share.
class SpriteScreenshotTest : public UiFrameworkTest {
 protected:
  void SetUp() override {
    UiFrameworkTest::SetUp();
    RegisterColorThemeComponents();  // the shipped effects carry the run scenes' colour components
    // The scene is laid out at the size it is captured at; the offscreen targets below use the
    // same two constants.
    eng::Screen::SetResolution(kWidth, kHeight);
    ConfigState::isConfigFinish = true;
    LanguageManager::ResetForTest();
    const fs::path shipped = SourceDir() / "content" / "Resources";
    // A recursive copy creates the target folder but not its parents, so Resources must already
    // exist in the content folder. No overwrite option is given, so a file that is already there
    // makes fs::copy throw. The Effect folder is not copied here, though the effects test reads it
    // from the same place.
    for (const char* folder : {"Atlas", "Game_BG"})
      fs::copy(shipped / folder, contentPath() / "Resources" / folder, fs::copy_options::recursive);
    fs::copy(shipped / "SpriteManager.json", contentPath() / "Resources" / "SpriteManager.json");
    // Managers left from an earlier test could still hold that test's atlases, so they are dropped
    // once the files are in place and before the built-in sprites are installed.
    SpriteMgr::DestroyInstanceForTest();
    Vantrel::ResmgrNative::DestroyInstanceForTest();
    InstallBuiltinSprites();
  }
  void TearDown() override {
    // The resolver goes before the managers, so that no sprite name is looked up through it while
    // they are being destroyed, and the base fixture is torn down last.
    eng::SpriteResolver::Install(nullptr);
    SpriteMgr::DestroyInstanceForTest();
    Vantrel::ResmgrNative::DestroyInstanceForTest();
    UiFrameworkTest::TearDown();
  }

  // Compares with the reference, or writes it when asked to; keeps the picture when asked to.
  void ExpectMatchesReference(const eng::RgbaImage& picture, const std::string& name) const {
    // A fatal check in this helper ends the helper only; the calling test carries on. In the atlas
    // loop the remaining sheets are therefore still drawn and compared after one fails.
    ASSERT_FALSE(picture.empty());
    // Saved before any comparison, so a picture that fails can still be looked at. An empty value
    // counts as not set.
    if (const char* keep = std::getenv("QUOR_SCREENSHOT_DIR"); keep && *keep)
      eng::SavePng(picture, fs::path(keep) / name);
    // Only the presence of the variable is tested, so a value of 0 also rewrites the reference.
    // The early return skips the comparison: such a run shows that the picture could be saved, not
    // that it is right.
    if (std::getenv("QUOR_UPDATE_REFERENCE")) {
      ASSERT_TRUE(eng::SavePng(picture, ReferencePath(name)));
      return;
    }
    const eng::RgbaImage reference = eng::LoadPng(ReferencePath(name));
    ASSERT_FALSE(reference.empty()) << "no reference picture at " << ReferencePath(name);
    const eng::ImageDifference d = eng::CompareImages(picture, reference, kChannelThreshold);
    // Fatal, because the share and mean below say nothing useful about pictures of different
    // sizes.
    ASSERT_TRUE(d.sameSize) << name;
    EXPECT_LE(d.differingShare, kMaxDifferingShare) << name << " mean " << d.meanError << " max " << d.maxError;
    EXPECT_LE(d.meanError, kMaxMeanError) << name;
  }

  // A full-screen canvas of its own for the contact sheets.
  static eng::GameObject* MakeSheetCanvas() {
    // Each call makes another canvas. A test that captures several in turn has to destroy the
    // earlier one first, as the atlas loop does, or the old sheet would still be in the next
    // picture.
    eng::GameObject* object = eng::CreateUIObject("Sheet");
    object->AddComponent<eng::Canvas>();
    object->AddComponent<eng::CanvasScaler>();
    return object;
  }
};

// Every active image with a sprite name draws that picture: none is left to its plain colour
// (inactive ones resolve when they first wake).
void ExpectEveryNamedSpriteResolved(eng::GameObject* root) {
  for (eng::Image* image : root->GetComponentsInChildren<eng::Image>()) {
    // Images without a sprite name are passed over: a plain coloured box is legitimate, and so is
    // one that is handed its sprite directly, like the showcase background.
    if (!image->spriteName().empty()) {
      EXPECT_TRUE(image->sprite()) << image->gameObject()->Path() << " " << image->spriteName();
    }
  }
}

TEST_F(SpriteScreenshotTest, TheUiRootResourceBarAndWidgetsDrawTheShippedPictures) {
  // Opened before the root is built, so errors logged while the bar, the showcase and the toast
  // are made all count in the check further down.
  eng::LogCapture log;
  UIRoot* root = MakeRoot();
  ASSERT_TRUE(root);
  // Fixed amounts, set before the common components are created, so the numbers in the picture do
  // not depend on a saved record.
  RecordDataMgr::Instance()->SetGame_Coin(1250);
  RecordDataMgr::Instance()->SetGame_Star(36);
  RecordDataMgr::Instance()->SetGame_Crown(3);
  root->CreateCommonComponent();
  auto parsed = eng::Template::Parse(kShowcase, "UIPrefabs/SpriteShowcase");
  ASSERT_TRUE(parsed);
  eng::GameObject* showcase = eng::Instantiate(*parsed, root->SafeLayer(ECanvasLayer::Main));
  ASSERT_TRUE(showcase);
  // Backgrounds are textures of their own, loaded as the run loads a theme's.
  std::shared_ptr<eng::Texture> ground = ::ResourceManager::Instance()->Load<eng::Texture>(ResType::tex, "bg_home");
  ASSERT_TRUE(ground) << "decoded through the kit's texture decoder";
  // The template gives Background an Image with no sprite name, so its picture is set here by
  // wrapping the whole texture in a sprite.
  showcase->Find("Background")->GetComponent<eng::Image>()->SetSprite(std::make_shared<eng::Sprite>("bg_home", ground));
  root->ShowToast("+250", 2.0f, 0, ToastType::black);
  // One frame runs after everything has been added and before anything is checked or captured, so
  // the late additions are in the picture too.
  Step();

  ExpectEveryNamedSpriteResolved(root->gameObject());
  ExpectEveryNamedSpriteResolved(showcase);
  EXPECT_FALSE(log.Contains(eng::LogChannel::Error, "")) << "no sprite or atlas went missing";

  // The target matches the screen resolution, so one world unit is one picture pixel. The coin
  // sampling below relies on that.
  eng::OffscreenTarget target(kWidth, kHeight);
  ASSERT_TRUE(target.ok());
  const eng::RgbaImage picture = target.Capture(eng::Color::Black());
  // The resource bar's coin icon is the gold coin, not a white box: sample its gold face between
  // the star at its centre and the ring.
  const eng::Image* coin = nullptr;
  // The loop does not stop at the first hit: with several matches, the last one in traversal order
  // is sampled.
  for (const eng::Image* image : root->gameObject()->GetComponentsInChildren<eng::Image>())
    if (image->spriteName() == "MainUIBG/icon_coin") coin = image;
  ASSERT_TRUE(coin) << "the resource bar shows its coin icon";
  // Corners 0 and 2 lie diagonally opposite, so their average is the centre of the icon. The
  // offset of 7 pixels then steps left and down, off the star and onto the gold face.
  const auto corners = coin->rectTransform()->GetWorldCorners();
  const int x = static_cast<int>((corners[0].x + corners[2].x) / 2) - 7;
  // World y grows upwards while picture rows count from the top, hence the flip. A centre at (400,
  // 900) gives x = 393 and y = 960 - 1 - 900 + 7 = 66, seven rows below the centre's own row 59.
  const int y = kHeight - 1 - static_cast<int>((corners[0].y + corners[2].y) / 2) + 7;
  EXPECT_GT(picture.At(x, y, 0), 200) << "gold has red";
  EXPECT_GT(picture.At(x, y, 1), 150) << "and green";
  // This is the check that tells gold from a white box, which would pass on red and green. The
  // black clear colour already fails on red.
  EXPECT_LT(picture.At(x, y, 2), 140) << "but little blue";
  ExpectMatchesReference(picture, "sprites_ui.png");
}

TEST_F(SpriteScreenshotTest, EveryAtlasDrawsOnItsContactSheet) {
  const fs::path folder = contentPath() / "Resources" / "Atlas";
  std::vector<std::string> atlases;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".json") atlases.push_back(entry.path().stem().string());
  // Directory iteration has no fixed order, so the names are sorted before they are compared with
  // the list. That list is exact: a new atlas has to be added to it and needs a reference sheet of
  // its own.
  std::sort(atlases.begin(), atlases.end());
  ASSERT_EQ(atlases, (std::vector<std::string>{"MainUIBG", "PlayingSprite", "SkinImage", "SongImage", "UIFont"}));

  for (const std::string& name : atlases) {
    SCOPED_TRACE(name);
    eng::LogCapture log;
    // The list is read straight from the file as well as through the engine, so a sprite the
    // engine dropped shows up as a difference in count.
    const nlohmann::json list = nlohmann::json::parse(ReadText(folder / (name + ".json")));
    const std::shared_ptr<eng::SpriteAtlas> atlas = SpriteMgr::Instance()->LoadAtlasCover(name);
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->spriteCount(), static_cast<int>(list["sprites"].size())) << "the engine took every sprite";

    eng::GameObject* sheet = MakeSheetCanvas();
    const int count = atlas->spriteCount();
    // Picks a grid whose cells come out roughly square on a 9:16 page. For 16 sprites, sqrt(16 * 9
    // / 16) = 3 columns, and rounding up gives (16 + 2) / 3 = 6 rows, so two of the 18 cells stay
    // free. The atlas must hold at least one sprite, since zero columns would be divided by on the
    // next line.
    const int columns = static_cast<int>(std::ceil(std::sqrt(count * 9.0 / 16.0)));
    const int rows = (count + columns - 1) / columns;
    // Cells are measured in the 1080 x 1920 reference units of the canvas, not in captured pixels,
    // which are half as fine. With 3 columns and 6 rows a cell is 360 x 320.
    const float cellW = 1080.0f / static_cast<float>(columns);
    const float cellH = 1920.0f / static_cast<float>(rows);
    int i = 0;
    for (const nlohmann::json& entry : list["sprites"]) {
      const std::string sprite = entry["name"].get<std::string>();
      eng::GameObject* cell = eng::CreateUIObject(sprite, sheet);
      eng::RectTransform* rt = eng::RectOf(cell);
      // Anchors and pivot all sit at the top left, so the position below is the offset of the
      // cell's own top left corner from the sheet's, with y negative going down.
      rt->SetAnchorMin({0, 1});
      rt->SetAnchorMax({0, 1});
      rt->SetPivot({0, 1});
      // Taking 16 off the size and starting 8 in leaves a margin of 8 on every side of the cell.
      rt->SetSizeDelta({cellW - 16, cellH - 16});
      // In the grid of 3 columns and 6 rows, i = 4 is column 1 of row 1: x = 8 + 360 = 368 and y =
      // -8 - 320 = -328.
      rt->SetAnchoredPosition({8 + cellW * static_cast<float>(i % columns), -8 - cellH * static_cast<float>(i / columns)});
      eng::Image* image = cell->AddComponent<eng::Image>();
      image->SetPreserveAspect(true);
      image->SetSpriteName(name + "/" + sprite);
      // No frame has run since the name was set, so the picture has to resolve as part of setting
      // it.
      ASSERT_TRUE(image->sprite()) << sprite;

      // Every sprite has something drawn in its rect.
      const eng::Rect& r = image->sprite()->rect();
      // Counts pixels with alpha above 0.05, so faint traces do not make a sprite pass; a single
      // clearer pixel is enough.
      int drawn = 0;
      for (int py = static_cast<int>(r.y); py < static_cast<int>(r.yMax()); ++py)
        for (int px = static_cast<int>(r.x); px < static_cast<int>(r.xMax()); ++px)
          drawn += atlas->texture()->GetPixel(px, py).a > 0.05f;
      EXPECT_GT(drawn, 0) << sprite << " is empty";
      ++i;
    }
    // The new cells get a frame before the capture, and errors logged during that frame are still
    // caught for this atlas.
    Step();
    EXPECT_FALSE(log.Contains(eng::LogChannel::Error, ""));
    eng::OffscreenTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.ok());
    ExpectMatchesReference(target.Capture(kSheetGround), "sheet_" + name + ".png");
    // Destroyed at once rather than at the end of a frame, so the next atlas is drawn on an empty
    // screen.
    eng::DestroyImmediate(sheet);
  }
}

// The older registry, made from its shipped template, finds sprites of every atlas by name alone.
TEST_F(SpriteScreenshotTest, TheShippedSpriteRegistryServesEveryAtlas) {
  eng::LogCapture log;
  SpriteManager* manager = SpriteManager::Instance();
  ASSERT_TRUE(manager);
  // The same five atlases that the contact sheet test lists by name; adding one means changing
  // both places.
  EXPECT_EQ(SpriteManager::SpriteAtlasList.size(), 5u);
  ASSERT_TRUE(SpriteManager::GetDefaultSprite());
  EXPECT_EQ(SpriteManager::GetDefaultSprite()->name(), "default");
  // These names carry no atlas prefix, unlike the "MainUIBG/icon_star" form that images use, so
  // the registry has to find the right atlas itself.
  for (const char* name : {"tile_tap_02", "icon_crown", "cover_07", "img_shopt0", "word_9"}) {
    const std::shared_ptr<eng::Sprite> sprite = SpriteManager::GetSprite(name);
    ASSERT_TRUE(sprite) << name;
    // A sprite that is merely not null could be the default one, so the name has to match too.
    EXPECT_EQ(sprite->name(), name) << "found, not the default";
    EXPECT_TRUE(sprite->texture() && sprite->texture()->hasPixels()) << name;
  }
  EXPECT_FALSE(log.Contains(eng::LogChannel::Error, ""));
}

// The shipped effects build from their templates and show their pictures.
TEST_F(SpriteScreenshotTest, ShippedEffectTemplatesBuildWithTheirPictures) {
  // The iterator throws when the folder is missing, so the effects must already be in the content
  // folder after set-up.
  const fs::path folder = contentPath() / "Resources" / "Effect";
  int built = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    // A new capture for each effect, so the line quoted when parsing fails, and any error found
    // later, belong to this template.
    eng::LogCapture log;
    auto parsed = eng::Template::Parse(ReadText(entry.path()), "Effect/" + name);
    ASSERT_TRUE(parsed) << (log.Lines().empty() ? "" : log.Lines().front().text);
    // Each effect gets its own canvas and none is removed inside the loop. That does no harm here
    // because nothing is captured; the checks look only below the effect itself.
    eng::GameObject* effect = eng::Instantiate(*parsed, MakeSheetCanvas());
    ASSERT_TRUE(effect);
    ExpectEveryNamedSpriteResolved(effect);
    EXPECT_FALSE(log.Contains(eng::LogChannel::Error, ""));
    ++built;
  }
  // Without a lower bound an empty folder would pass, as the loop would check nothing. It is not
  // an exact count, so further effects can be added without touching this line.
  EXPECT_GE(built, 5) << "1000, 1001, 1002, 1003 and 1006 at least";
}

}  // namespace
}  // namespace quor::test
