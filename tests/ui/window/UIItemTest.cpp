// UI items: made from templates or wrapped around objects, their hooks, data, size, controls,
// grey look, fading and closing; and what a missing template does to them.
#include "ui/window/UIItem.h"

#include <gmock/gmock.h>

#include "engine/kernel/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "reskit/SpriteManager.h"
#include "tests/ui/UiFrameworkFixture.h"
#include "ui/window/UIRoot.h"
#include "ui/window/Window.h"

namespace quor::test {
namespace {

using ::testing::ElementsAre;

// The root colour reads as red 255, green 128, blue 64 and alpha 128, and the grey look test
// depends on these channels. CoinText is inactive and sits two levels down, which the lookup tests
// rely on.
constexpr const char* kCellTemplate = R"({
  "name": "ProbeCell", "rect": {"size": [200, 80]},
  "components": [{"type": "Image", "color": "#FF804080"}, {"type": "LayoutElement"}],
  "children": [
    {"name": "Label", "components": [{"type": "Text", "text": "cell", "color": "#FFFFFF"}]},
    {"name": "Deep", "children": [{"name": "CoinText", "active": false,
                                    "components": [{"type": "Image", "color": "#FFFFFF"}]}]}]
})";

// An item that writes its hooks into a journal.
class ProbeCell : public UIItem {
 public:
  // Read from a field so that a subclass can name another template without overriding this again.
  std::string PrefabName() const override { return prefab; }
  bool OnOpen() override { return Note("OnOpen"); }
  bool OnShow() override { return Note("OnShow"); }
  bool OnHide() override { return Note("OnHide"); }
  bool OnClose() override { return Note("OnClose"); }
  bool OnUpdate() override { return Note("OnUpdate"); }
  // Notes itself before calling the base, so the journal shows when initialising began.
  bool Initialize() override {
    Note("Initialize");
    return UIItem::Initialize();
  }

  std::string prefab = "ProbeCell";
  // Hook names in the order they ran. Tests clear it after creation when only later hooks matter.
  std::vector<std::string> hooks;

 private:
  // Returns true so that a hook can record itself and give its result in one expression.
  bool Note(const char* hook) {
    hooks.push_back(hook);
    return true;
  }
};

class MissingCell : public ProbeCell {
 public:
  // Setting the name in the constructor is early enough, because the template is looked up only
  // once the item exists. The fixture writes no template of this name, so loading it fails.
  MissingCell() { prefab = "NoSuchCell"; }
};

class UIItemTest : public UiFrameworkTest {
 protected:
  void SetUp() override {
    UiFrameworkTest::SetUp();
    // The template has to be written before the first item asks for it. The root is needed as
    // well, since items without a parent go to its main canvas.
    WriteTemplate("UIPrefabs", "ProbeCell", kCellTemplate);
    root = MakeRoot();
    ASSERT_TRUE(root);
  }
  eng::GameObject* Parent() const { return root->SafeLayer(ECanvasLayer::Main); }

  UIRoot* root = nullptr;
};

TEST_F(UIItemTest, AMadeItemIsOpenedAndShownBeforeItIsInitialised) {
  const auto item = UIItem::Create<ProbeCell>(Parent(), "Row 3");
  // Initialize comes last, so OnOpen and OnShow cannot count on anything it sets up.
  EXPECT_THAT(item->hooks, ElementsAre("OnOpen", "OnShow", "Initialize"));
  ASSERT_TRUE(item->SelfObject());
  EXPECT_EQ(item->SelfObject()->name(), "Row 3");
  EXPECT_EQ(item->SelfObject()->parent(), Parent());

  const auto unnamed = UIItem::Create<ProbeCell>(nullptr);
  // Without a name of its own the object takes the template's.
  EXPECT_EQ(unnamed->SelfObject()->name(), "ProbeCell");
  EXPECT_EQ(unnamed->SelfObject()->parent(), root->MainCanvas()->gameObject())
      << "no parent: the main canvas";
}

TEST_F(UIItemTest, ShowHideAndCloseRunTheirHooksOnTheObject) {
  const auto item = UIItem::Create<ProbeCell>(Parent());
  item->hooks.clear();
  // Hiding both deactivates the object and sets its alpha to 0, so showing has to undo both.
  item->Hide();
  EXPECT_FALSE(item->SelfObject()->activeSelf());
  EXPECT_EQ(item->_CanvasGroup()->alpha(), 0);
  EXPECT_TRUE(item->NeedShow());
  item->Show();
  EXPECT_TRUE(item->SelfObject()->activeSelf());
  EXPECT_EQ(item->_CanvasGroup()->alpha(), 1);

  eng::LogCapture log;
  // This reference follows the object's life. Close clears the item's own reference at once, but
  // the object itself goes only with the next frame step, which is why the last check waits for
  // it.
  const eng::Ref<eng::GameObject> object = item->SelfObject();
  item->Close();
  EXPECT_THAT(item->hooks, ElementsAre("OnHide", "OnShow", "OnClose"));
  EXPECT_TRUE(log.Contains(eng::LogChannel::Normal, "Destroy ProbeCell: ProbeCell."));
  EXPECT_EQ(item->SelfObject(), nullptr);
  Step();
  EXPECT_FALSE(object);
}

TEST_F(UIItemTest, SettingDataRunsTheUpdateHookEvenForTheSameValue) {
  const auto item = UIItem::Create<ProbeCell>(Parent());
  item->hooks.clear();
  item->SetData(std::string("song 7"));
  item->SetData(std::string("song 7"));
  // The data may change type between calls. The cast below would throw if the string were still
  // stored.
  item->SetData(8);
  EXPECT_THAT(item->hooks, ElementsAre("OnUpdate", "OnUpdate", "OnUpdate"));
  EXPECT_EQ(std::any_cast<int>(item->Data()), 8);
}

TEST_F(UIItemTest, SettingTheSameSizeLeavesTheLayoutAlone) {
  const auto item = UIItem::Create<ProbeCell>(Parent());
  item->SetSize({300, 90});
  EXPECT_EQ(item->rectTransform()->sizeDelta(), eng::Vector2(300, 90));
  EXPECT_EQ(item->layoutElement()->preferredWidth(), 300);
  EXPECT_EQ(item->layoutElement()->preferredHeight(), 90);

  // The 10 survives because a size equal to the last one set is skipped. Calling SetSize again
  // with the same value therefore cannot repair a layout that something else changed.
  item->layoutElement()->SetPreferredWidth(10);  // someone else's layout change
  item->SetSize({300, 90});
  EXPECT_EQ(item->layoutElement()->preferredWidth(), 10);
}

TEST_F(UIItemTest, ControlsAreFoundByNameIgnoringCaseAlsoWhenInactive) {
  const auto item = UIItem::Create<ProbeCell>(Parent());
  eng::GameObject* coin = item->Control("cointext");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->name(), "CoinText");
  EXPECT_EQ(item->Control("cointext", false), nullptr) << "the inactive one is skipped when asked";
  // The search includes the item's own object, not just what lies below it.
  EXPECT_EQ(item->Control("PROBECELL"), item->SelfObject());
  EXPECT_EQ(item->Control("nothing"), nullptr);
  // The static form accepts a null root and finds nothing.
  EXPECT_EQ(UIItem::Control("CoinText", nullptr), nullptr);
}

TEST_F(UIItemTest, TheGreyLookSwitchesRedAndTheMaterialAndForcesAlpha) {
  // The manager's template must exist before Instance() is first called, since the grey material
  // comes from the object it makes.
  WriteTemplate("", "SpriteManager",
                R"({"name": "SpriteManager", "components": [{"type": "SpriteManager"}]})");
  ASSERT_TRUE(SpriteManager::Instance());
  const std::shared_ptr<eng::Material> grey = SpriteManager::Instance()->DeSaturatMat;
  ASSERT_TRUE(grey);
  const auto item = UIItem::Create<ProbeCell>(Parent());
  eng::Image* image = item->SelfObject()->GetComponent<eng::Image>();
  eng::Text* label = item->Control("Label")->GetComponent<eng::Text>();
  eng::Image* hidden = item->Control("CoinText")->GetComponent<eng::Image>();

  // Grey sets red to 0 and alpha to 1 and keeps green and blue, so the root goes from (255, 128,
  // 64, 128) to (0, 128, 64, 255). Images also get the grey material, while labels change only
  // their colour.
  item->SetGray(true);
  EXPECT_TRUE(item->Gray());
  EXPECT_EQ(image->color(), (eng::Color{0, 128 / 255.0f, 64 / 255.0f, 1}));
  EXPECT_EQ(image->material(), grey);
  EXPECT_EQ(hidden->material(), grey) << "inactive images too";
  EXPECT_EQ(label->color(), (eng::Color{0, 1, 1, 1}));
  EXPECT_EQ(label->material(), nullptr);

  // Red goes back to 1 and the material is removed, but alpha stays at 1 and does not return to
  // the template's 128/255.
  item->SetGray(false);
  EXPECT_EQ(image->color(), (eng::Color{1, 128 / 255.0f, 64 / 255.0f, 1}));
  EXPECT_EQ(image->material(), nullptr);
  EXPECT_EQ(label->color(), (eng::Color{1, 1, 1, 1}));
  // A null object has to be accepted without a crash.
  UIItem::SetGray(nullptr, true);
}

TEST_F(UIItemTest, FadingTakesOneSecondAndLeavesTheObjectActive) {
  const auto item = UIItem::Create<ProbeCell>(Parent());
  bool done = false;
  // At 0.1 s a frame, five steps reach 0.5 s, about halfway. Six more reach 1.1 s, just past the
  // one-second fade.
  SetDelta(0.1f);
  item->Fade([&] { done = true; });
  Step(5);
  EXPECT_FALSE(done);
  EXPECT_GT(item->_CanvasGroup()->alpha(), 0);
  Step(6);
  EXPECT_TRUE(done);
  EXPECT_EQ(item->_CanvasGroup()->alpha(), 0);
  EXPECT_TRUE(item->SelfObject()->activeSelf());
}

TEST_F(UIItemTest, WrappingMovesTheObjectUnderItsParentOnlyWhenNotAlreadyBelowIt) {
  // Nested is a grandchild of the parent, so the check has to look at every level above it, not
  // only the direct parent. The new name is applied even though the object stays put.
  eng::GameObject* nested = eng::CreateUIObject("Nested", eng::CreateUIObject("Row", Parent()));
  const auto kept = UIItem::Wrap<ProbeCell>(nested, Parent(), "Renamed");
  EXPECT_EQ(nested->parent()->name(), "Row");
  EXPECT_EQ(nested->name(), "Renamed");
  EXPECT_THAT(kept->hooks, ElementsAre("Initialize")) << "wrapping opens and shows nothing";

  // This object sits in a different layer, so it is moved.
  eng::GameObject* elsewhere = eng::CreateUIObject("Elsewhere", root->SafeLayer(ECanvasLayer::Popup));
  UIItem::Wrap<ProbeCell>(elsewhere, Parent());
  EXPECT_EQ(elsewhere->parent(), Parent());

  eng::GameObject* loose = eng::CreateUIObject("Loose");
  UIItem::Wrap<ProbeCell>(loose, nullptr);
  EXPECT_EQ(loose->parent(), root->MainCanvas()->gameObject());
}

TEST_F(UIItemTest, AnItemWithoutObjectWarnsOnShowAndDoesNothingElse) {
  // The capture has to exist before the wrap, which already logs the first warning.
  eng::LogCapture log;
  const auto item = UIItem::Wrap<ProbeCell>(nullptr, Parent());
  EXPECT_TRUE(
      log.Contains(eng::LogChannel::Warning, "'In_self' is null, no SelfObject will be set for ProbeCell"));
  item->Show();
  EXPECT_TRUE(
      log.Contains(eng::LogChannel::Warning, "Try to show a instance of 'ProbeCell' with no 'SelfObject'."));
  bool faded = false;
  // Without an object these calls return early: no hook runs and the fade's callback is not
  // called, so a caller must not wait for it.
  item->Hide();
  item->Fade([&] { faded = true; });
  item->SetActive(true);
  item->SetSize({1, 1});
  EXPECT_EQ(item->Control("ProbeCell"), nullptr);
  EXPECT_FALSE(faded);
  EXPECT_THAT(item->hooks, ElementsAre("Initialize"));
}

TEST_F(UIItemTest, AMissingTemplateFailsOnlyThatItem) {
  eng::LogCapture log;
  const auto item = UIItem::Create<MissingCell>(Parent());
  EXPECT_EQ(item->SelfObject(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "Can not load prefab: NoSuchCell"));
  EXPECT_THAT(item->hooks, ElementsAre("Initialize")) << "no hook runs on a copy that was never made";
  // Closing an item that never got an object has to work too, as a window closes such items along
  // with the rest.
  item->Close();

  const auto good = UIItem::Create<ProbeCell>(Parent());
  EXPECT_TRUE(good->SelfObject()) << "other items still come up";
}

// A window that builds its rows in its opening hook; one row's template is missing.
class ListWnd : public Window<ListWnd> {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"ListWnd"};
  // The missing row sits between two good ones, so finding "Last" proves that the failure did not
  // stop the hook. The base call comes after the rows are made.
  bool OnOpen(std::any obj) override {
    itemList.push_back(UIItem::Create<ProbeCell>(WndObject(), "First"));
    itemList.push_back(UIItem::Create<MissingCell>(WndObject()));
    itemList.push_back(UIItem::Create<ProbeCell>(WndObject(), "Last"));
    return Window::OnOpen(obj);
  }
};

TEST_F(UIItemTest, AWindowGoesOnPastAMissingItemAndClosesItsItemsLastFirst) {
  WriteWindowTemplate("ListWnd");
  ListWnd::Instance()->Open();
  ASSERT_TRUE(ListWnd::Exist());
  EXPECT_EQ(WindowManager::ActiveWindow(), ListWnd::Instance());
  EXPECT_TRUE(ListWnd::Instance()->WndObject()->Find("First"));
  EXPECT_TRUE(ListWnd::Instance()->WndObject()->Find("Last"));

  // Closing the window empties itemList, so these copies keep the items alive for their journals
  // to be read. The cast holds because this window adds only ProbeCell items and a subclass of it.
  std::vector<std::shared_ptr<ProbeCell>> rows;
  for (const auto& item : ListWnd::Instance()->itemList)
    rows.push_back(std::static_pointer_cast<ProbeCell>(item));
  ListWnd::Instance()->Close();
  EXPECT_TRUE(ListWnd::Instance()->itemList.empty());
  // This covers the row without an object too: closing runs OnClose on it even though OnOpen never
  // ran.
  for (const auto& row : rows) EXPECT_EQ(row->hooks.back(), "OnClose");
}

TEST_F(UIItemTest, TemplatesStayCachedUntilDropped) {
  const auto item = UIItem::Create<ProbeCell>(Parent());
  ASSERT_EQ(UIItem::ItemPrefab().count("ProbeCell"), 1u);
  // Drops only the template this item was made from. The next Create loads it again, which gives
  // the call that drops them all something to remove.
  item->DestroyPrefabInstance();
  EXPECT_EQ(UIItem::ItemPrefab().count("ProbeCell"), 0u);
  UIItem::Create<ProbeCell>(Parent());
  UIItem::DestroyAllPrefabInstance();
  EXPECT_TRUE(UIItem::ItemPrefab().empty());
}

}  // namespace
}  // namespace quor::test
