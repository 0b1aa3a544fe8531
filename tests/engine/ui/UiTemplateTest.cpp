// UI components made from templates, as every window of the game is.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Template.h"
#include "engine/render/SpriteResolver.h"

namespace eng::test {
namespace {

// A small window that exercises the main kinds of template data: layer names, rects, colours, enum
// names, nested children and references. "@Tabs:ToggleGroup" names an object and the component
// wanted on it. The tests below depend on these numbers and paths, so a change here has to be
// carried over to them.
constexpr const char* kWindow = R"({
  "name": "RewardPopWnd",
  "components": [
    {"type": "Canvas", "sortingLayerName": "Popup", "sortingOrder": 2},
    {"type": "CanvasScaler", "matchWidthOrHeight": 1},
    {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "Claim",
     "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "size": [268, 200],
              "anchoredPosition": [0, 100]},
     "components": [
       {"type": "Image", "sprite": "PlayingSprite/tile_tap", "color": "#FF000080", "imageType": "Filled",
        "fillMethod": "Radial360", "fillAmount": 0.5},
       {"type": "Button"}]},
    {"name": "Title", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 120]},
     "components": [{"type": "Text", "text": "<color=#FFD700>x2</color>", "fontSize": 48,
                     "alignment": "MiddleCenter", "horizontalOverflow": "Overflow"}]},
    {"name": "Tabs", "components": [{"type": "ToggleGroup"}],
     "children": [{"name": "A", "components": [{"type": "Toggle", "group": "@Tabs:ToggleGroup"}]},
                  {"name": "B", "components": [{"type": "Toggle", "group": "@Tabs:ToggleGroup"}]}]}]
})";

TEST_F(UiTest, TemplatesBuildWorkingWidgets) {
  // Has to exist before parsing, so that a failed parse can show its first log line in the
  // assertion message.
  LogCapture log;
  auto parsed = Template::Parse(kWindow, "UIPrefabs/RewardPopWnd");
  ASSERT_TRUE(parsed) << (log.Lines().empty() ? "" : log.Lines().front().text);
  GameObject* window = Instantiate(*parsed);
  ASSERT_TRUE(window);

  Canvas* canvas = window->GetComponent<Canvas>();
  // The template gives the layer by name, and the canvas turns "Popup" into its id.
  EXPECT_EQ(canvas->sortingLayerID(), 2);
  EXPECT_EQ(canvas->sortingOrder(), 2);

  GameObject* claim = window->Find("Claim");
  const Image* image = claim->GetComponent<Image>();
  EXPECT_EQ(image->spriteName(), "PlayingSprite/tile_tap");
  EXPECT_EQ(image->type(), ImageType::Filled);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  // The last two hex digits of the colour are the alpha: 0x80 is 128 of 255.
  EXPECT_NEAR(image->color().a, 128 / 255.0f, 1e-6f);
  // Anchor and pivot are both at the bottom centre, so half of the 268 width lies left of x = 540.
  // The window matches the screen height instead of its width, but at the reference resolution
  // both give a scale of 1.
  const auto corners = RectOf(claim)->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 540 - 134, 1e-3f) << "the box sits a hundred units above the bottom centre";
  EXPECT_NEAR(corners[0].y, 100, 1e-3f);

  const Text* title = window->Find("Title")->GetComponent<Text>();
  EXPECT_EQ(title->displayedText(), "x2");
  EXPECT_EQ(title->alignment(), TextAnchor::MiddleCenter);
  // Anchored from the left edge to the right with a width delta of 0, so the title is as wide as
  // the canvas.
  EXPECT_NEAR(RectOf(window->Find("Title"))->rect().width, 1080, 1e-3f);

  // The group reference resolved inside the copy, and the toggles joined it when enabled.
  Toggle* a = window->Find("Tabs/A")->GetComponent<Toggle>();
  Toggle* b = window->Find("Tabs/B")->GetComponent<Toggle>();
  EXPECT_EQ(a->group(), window->Find("Tabs")->GetComponent<ToggleGroup>());
  // The template turns neither toggle on, so the one that is on was chosen through the group;
  // which of the two it is stays open.
  EXPECT_NE(a->isOn(), b->isOn()) << "one group keeps one toggle on";
}

TEST_F(UiTest, ALiveUiTreeCopiesThroughTheRegistry) {
  auto parsed = Template::Parse(kWindow, "UIPrefabs/RewardPopWnd");
  ASSERT_TRUE(parsed);
  GameObject* window = Instantiate(*parsed);
  // Differs from the template's (0, 100), so the copy can have it only from the live object.
  RectOf(window->Find("Claim"))->SetAnchoredPosition({10, 20});
  GameObject* copy = Instantiate(window, nullptr);
  ASSERT_TRUE(copy);
  EXPECT_EQ(RectOf(copy->Find("Claim"))->anchoredPosition(), Vector2(10, 20));
  // The reference must lead to the copy's own group. If it still pointed at the original's,
  // toggles in one window would switch those in the other.
  EXPECT_EQ(copy->Find("Tabs/A")->GetComponent<Toggle>()->group(),
            copy->Find("Tabs")->GetComponent<ToggleGroup>());
}

// Images of a template take their pictures through the installed resolver, when they wake and
// whenever code names another sprite; unknown names keep the plain colour.
TEST_F(UiTest, TemplateSpriteNamesResolveThroughTheInstalledResolver) {
  auto picture = std::make_shared<Texture>("PlayingSprite", 4, 4);
  std::vector<std::string> asked;
  // Stands in for the sprite atlas: it notes each name it is asked for and knows two of them. The
  // sprite is named after the part behind the slash, and both share one texture.
  SpriteResolver::Install([&](std::string_view name) -> std::shared_ptr<Sprite> {
    asked.emplace_back(name);
    if (name == "PlayingSprite/tile_tap" || name == "PlayingSprite/tile_hold")
      return std::make_shared<Sprite>(std::string(name.substr(name.find('/') + 1)), picture);
    return nullptr;
  });
  // The resolver refers to local variables of this test, so it must be gone before they are. The
  // destructor also runs when an ASSERT returns early, and being declared last it runs before
  // picture and asked are destroyed.
  struct Uninstall {
    ~Uninstall() { SpriteResolver::Install(nullptr); }
  } uninstall;

  auto parsed = Template::Parse(kWindow, "UIPrefabs/RewardPopWnd");
  ASSERT_TRUE(parsed);
  GameObject* window = Instantiate(*parsed);
  Image* image = window->Find("Claim")->GetComponent<Image>();
  ASSERT_TRUE(image->sprite()) << "resolved when the copy woke";
  EXPECT_EQ(image->sprite()->name(), "tile_tap");
  EXPECT_EQ(image->sprite()->texture(), picture);

  // The order matters, because the cases share one image: an unknown name after a known one must
  // clear the old sprite, and the last case shows that a failed lookup does not stop later ones.
  const struct {
    const char* name;
    const char* expected;  // the sprite drawn afterwards, "" for the plain colour
  } cases[] = {{"PlayingSprite/tile_hold", "tile_hold"},
               {"PlayingSprite/nothing", ""},
               {"", ""},
               {"PlayingSprite/tile_tap", "tile_tap"}};
  for (const auto& c : cases) {
    image->SetSpriteName(c.name);
    EXPECT_EQ(image->spriteName(), c.name);
    EXPECT_EQ(image->sprite() ? image->sprite()->name() : "", c.expected) << c.name;
  }
  EXPECT_EQ(std::count(asked.begin(), asked.end(), ""), 0) << "an empty name is never asked for";

  // The image still shows tile_tap here, so the null sprite below proves that the old picture is
  // dropped and not kept.
  SpriteResolver::Install(nullptr);
  image->SetSpriteName("PlayingSprite/tile_hold");
  EXPECT_EQ(image->sprite(), nullptr) << "without a resolver the name is kept and nothing drawn";
  EXPECT_EQ(image->spriteName(), "PlayingSprite/tile_hold");
}

}  // namespace
}  // namespace eng::test
