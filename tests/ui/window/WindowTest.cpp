// The window base: opening, showing, hiding and closing on the layers, the top window, and which
// window hears that it became the top one.
#include "ui/window/Window.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/Engine.h"
#include "engine/render/Camera.h"
#include "tests/ui/UiFrameworkFixture.h"
#include "ui/window/GlobalFunc.h"
#include "ui/window/UIHandler.h"
#include "ui/window/UIResourceBar.h"
#include "ui/window/UIRoot.h"

namespace quor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Hooks of every probe window, as "<template>.<hook>".
std::vector<std::string> gHooks;
// Shared by all probe classes, so a test that counts constructions resets it just before the part
// it measures.
int gConstructed = 0;

// Each hook except Update is noted before it is passed to the base, so gHooks holds the order in
// which hooks were entered. Anything the base triggers in turn appears after the hook that caused
// it.
template <class Self>
class ProbeWindow : public Window<Self> {
 public:
  ProbeWindow() { ++gConstructed; }
  bool OnOpen(std::any obj) override {
    Note("OnOpen");
    // Kept before the base runs, so a test can read what was handed over to Open.
    argument = obj;
    return Window<Self>::OnOpen(obj);
  }
  bool OnClose() override {
    Note("OnClose");
    return Window<Self>::OnClose();
  }
  bool OnHide() override {
    Note("OnHide");
    return Window<Self>::OnHide();
  }
  void OnActive() override {
    Note("OnActive");
    Window<Self>::OnActive();
  }
  // Unlike the other hooks this one is not passed on to the base; it only counts and notes the
  // call.
  void Update() override {
    ++updates;
    Note("Update");
  }

  std::any argument;
  int updates = 0;
  int marker = 0;  // set by tests to see whether instance fields survive

 private:
  // The explicit this-> is needed because PrefabName comes from a base that depends on the
  // template parameter, where an unqualified name is not looked up.
  void Note(const char* hook) { gHooks.push_back(this->PrefabName() + "." + hook); }
};

// The class name is also turned into the template name, so it must match the name SetUp gives to
// WriteWindowTemplate.
#define PROBE_WINDOW(Name, Layer)                                             \
  class Name : public ProbeWindow<Name> {                                     \
   public:                                                                    \
    static constexpr WindowPrefabAttribute kWindowPrefab{#Name};              \
    ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Layer; } \
  };

PROBE_WINDOW(HomeWnd, Main)
PROBE_WINDOW(CoinsWnd, Popup)
PROBE_WINDOW(SubAWnd, SubWindow)
PROBE_WINDOW(SubBWnd, SubWindow)
PROBE_WINDOW(GuideLikeWnd, Guide)
PROBE_WINDOW(FreshWnd, SubWindow)
PROBE_WINDOW(AbsentWnd, Popup)
PROBE_WINDOW(TickingWnd, SubWindow)
PROBE_WINDOW(StyledWnd, SubWindow)
#undef PROBE_WINDOW

// A window class that forgot its template name.
class NamelessWnd : public ProbeWindow<NamelessWnd> {};

class WindowTest : public UiFrameworkTest {
 protected:
  // The templates are written before any test opens a window, and hooks and counter are cleared
  // because they are globals that outlive a single test.
  void SetUp() override {
    UiFrameworkTest::SetUp();
    gHooks.clear();
    gConstructed = 0;
    // AbsentWnd is left out on purpose: the test of a missing template relies on it.
    for (const char* name :
         {"HomeWnd", "CoinsWnd", "SubAWnd", "SubBWnd", "GuideLikeWnd", "FreshWnd", "TickingWnd", "StyledWnd"})
      WriteWindowTemplate(name);
    root = MakeRoot();
    ASSERT_TRUE(root);
  }

  // Gives a name instead of a pointer, so a failed check prints a readable window and no top
  // window is simply "none".
  static std::string Top() {
    const auto top = WindowManager::ActiveWindow();
    return top ? top->PrefabName() : "none";
  }
  // The hooks since the last call.
  static std::vector<std::string> TakeHooks() { return std::exchange(gHooks, {}); }

  UIRoot* root = nullptr;
};

// The rows are one sequence, each starting from the state the previous row left, so they cannot be
// reordered. Hiding the popup notes HomeWnd.OnActive before CoinsWnd.OnHide: the new top is told
// first. Closing the popup also makes home the top, but no OnActive is expected. Hiding twice runs
// OnHide twice, whereas closing twice runs OnClose once.
TEST_F(WindowTest, OpenShowAndHideActivateTheNewTopWindowAndCloseNotifiesNone) {
  struct Step {
    const char* action;
    std::function<void()> run;
    std::vector<std::string> hooks;
    const char* top;
  };
  const std::vector<Step> steps = {
      {"open home", [] { HomeWnd::Instance()->Open(); }, {"HomeWnd.OnOpen", "HomeWnd.OnActive"}, "HomeWnd"},
      {"open coins popup",
       [] { CoinsWnd::Instance()->Open(); },
       {"CoinsWnd.OnOpen", "CoinsWnd.OnActive"},
       "CoinsWnd"},
      {"hide popup",
       [] { CoinsWnd::Instance()->Hide(); },
       {"HomeWnd.OnActive", "CoinsWnd.OnHide"},
       "HomeWnd"},
      {"show popup", [] { CoinsWnd::Instance()->Show(); }, {"CoinsWnd.OnActive"}, "CoinsWnd"},
      {"show shown popup", [] { CoinsWnd::Instance()->Show(); }, {}, "CoinsWnd"},
      {"close popup", [] { CoinsWnd::Instance()->Close(); }, {"CoinsWnd.OnClose"}, "HomeWnd"},
      {"hide home", [] { HomeWnd::Instance()->Hide(); }, {"HomeWnd.OnHide"}, "none"},
      {"hide home again", [] { HomeWnd::Instance()->Hide(); }, {"HomeWnd.OnHide"}, "none"},
      {"close hidden home", [] { HomeWnd::Instance()->Close(); }, {"HomeWnd.OnClose"}, "none"},
      {"close closed home", [] { HomeWnd::Instance()->Close(); }, {}, "none"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.action);
    step.run();
    // Taking the hooks also empties the list, so each row is compared with its own hooks only.
    EXPECT_EQ(TakeHooks(), step.hooks);
    EXPECT_EQ(Top(), step.top);
  }
}

TEST_F(WindowTest, WithinALayerTheWindowOpenedLastIsOnTop) {
  SubAWnd::Instance()->Open();
  SubBWnd::Instance()->Open();
  EXPECT_EQ(Top(), "SubBWnd");
  TakeHooks();

  // Opening an open window runs OnActive but not OnOpen, so its argument is not handled a second
  // time.
  SubAWnd::Instance()->Open();  // already open: raised among its siblings
  EXPECT_THAT(TakeHooks(), ElementsAre("SubAWnd.OnActive"));
  EXPECT_EQ(Top(), "SubAWnd");
  // The last sibling index is the child count minus one, and within a layer that place makes a
  // window the top one.
  EXPECT_EQ(SubAWnd::Instance()->WndObject()->GetSiblingIndex(),
            static_cast<int>(root->SafeLayer(ECanvasLayer::SubWindow)->childCount()) - 1);

  // A hidden window stays hidden when opened again, and comes up through OpenWnd.
  SubAWnd::Instance()->Hide();
  SubBWnd::Instance()->Open();
  TakeHooks();
  // Open does not undo Hide: nothing is shown and no hook runs. OpenWnd is the call that also
  // shows the window, which then becomes the top and hears OnActive.
  SubAWnd::Instance()->Open();
  EXPECT_FALSE(SubAWnd::Instance()->Visible());
  EXPECT_EQ(Top(), "SubBWnd");
  EXPECT_THAT(TakeHooks(), IsEmpty());
  GlobalFunc::OpenWnd<SubAWnd>();
  EXPECT_TRUE(SubAWnd::Instance()->Visible());
  EXPECT_EQ(Top(), "SubAWnd");
  EXPECT_THAT(TakeHooks(), ElementsAre("SubAWnd.OnActive"));
}

TEST_F(WindowTest, TheLayerDecidesBeforeCanvasOrderAndSiblingOrder) {
  GuideLikeWnd::Instance()->Open();
  SubAWnd::Instance()->Open();
  EXPECT_EQ(Top(), "GuideLikeWnd") << "opened first, but on a higher layer";

  // Even when the lower layer's canvas sorts above, the layer wins.
  root->CanvasOf(ECanvasLayer::SubWindow)->SetSortingOrder(900);
  // Marks the order as stale, so the next query has to compare again with the 900 in place and
  // cannot answer from an earlier sort.
  WindowManager::SetSortingOrderDirty();
  EXPECT_EQ(Top(), "GuideLikeWnd");
}

// CoinsWnd was opened last and on the highest of the three layers, yet it moves to the front once
// its object is gone. FreshWnd and AbsentWnd were never opened and follow it in the order they
// were added. The top is taken from the other end, so entries without an object do not hide
// SubAWnd.
TEST_F(WindowTest, TheSortPutsWindowsWithoutObjectFirstAndKeepsEqualKeysInOrder) {
  HomeWnd::Instance()->Open();
  SubAWnd::Instance()->Open();
  CoinsWnd::Instance()->Open();
  // Another window's object is gone without a close: its entry has no object and no key.
  eng::DestroyImmediate(CoinsWnd::Instance()->WndObject());
  // Two unbound entries of other classes compare equal; a strict sort keeps them in order.
  WindowManager::Add(FreshWnd::Instance());
  WindowManager::Add(AbsentWnd::Instance());

  WindowManager::Sort();
  std::vector<std::string> order;
  for (const auto& w : WindowManager::AllWindows()) order.push_back(w->PrefabName());
  EXPECT_THAT(order, ElementsAre("CoinsWnd", "FreshWnd", "AbsentWnd", "HomeWnd", "SubAWnd"));
  EXPECT_EQ(Top(), "SubAWnd");
}

TEST_F(WindowTest, EachOpeningWorksOnAFreshInstance) {
  eng::LogCapture log;
  // Both instances exist at the same time within this expression, so the inequality cannot be an
  // accident of a reused address.
  EXPECT_NE(FreshWnd::Instance(), FreshWnd::Instance()) << "not open: every read makes a new one";
  // Drops the two instances made by the line above. The final count of 2 then covers first and
  // second alone, and also shows that Instance makes nothing new while the window is open.
  gConstructed = 0;

  const auto first = FreshWnd::Instance();
  first->Open(std::any(42));
  first->marker = 7;
  EXPECT_EQ(FreshWnd::Instance(), first);
  EXPECT_EQ(std::any_cast<int>(first->argument), 42);
  EXPECT_TRUE(FreshWnd::Exist());
  first->Close();
  EXPECT_FALSE(FreshWnd::Exist());

  const auto second = FreshWnd::Instance();
  EXPECT_NE(second, first);
  second->Open();
  EXPECT_EQ(second->marker, 0) << "instance fields start from their defaults";
  EXPECT_EQ(gConstructed, 2);
  EXPECT_EQ(std::count(gHooks.begin(), gHooks.end(), "FreshWnd.OnOpen"), 2);
  EXPECT_EQ(log.Count(eng::LogChannel::Normal, "Create Prefab Name FreshWnd"), 1) << "the template is cached";
}

// Both openings fail, but the error is logged once, so the failed lookup is remembered. OnOpen
// must not run either, as there is no object for it to work on.
TEST_F(WindowTest, AMissingTemplateLeavesTheWindowClosedAndIsLookedForOnce) {
  eng::LogCapture log;
  AbsentWnd::Instance()->Open();
  AbsentWnd::Instance()->Open();
  EXPECT_FALSE(AbsentWnd::Exist());
  EXPECT_THAT(WindowManager::AllWindows(), IsEmpty());
  EXPECT_EQ(log.Count(eng::LogChannel::Error, "AbsentWnd' not found"), 1);
  EXPECT_THAT(gHooks, IsEmpty());
}

TEST_F(WindowTest, AWindowWithoutATemplateNameNeverOpens) {
  eng::LogCapture log;
  NamelessWnd::Instance()->Open();
  EXPECT_FALSE(NamelessWnd::Exist());
  // The text contains the qualified class name, so renaming the class or moving it to another
  // namespace changes the expected message.
  EXPECT_TRUE(
      log.Contains(eng::LogChannel::Error,
                   "Window must set WindowPrefabAttribute for get prefabe name: quor::test::(anonymous "
                   "namespace)::NamelessWnd"));
}

// Show and Close do nothing without an object, but Hide still calls its hook, so an OnHide
// override must cope with a window that was never opened.
TEST_F(WindowTest, AnInstanceThatIsNotOpenOnlyRunsOnHide) {
  const auto unbound = SubAWnd::Instance();
  unbound->Hide();
  unbound->Show();
  unbound->Close();
  EXPECT_THAT(gHooks, ElementsAre("SubAWnd.OnHide"));
}

TEST_F(WindowTest, OpenWndHandsOverItsArgumentAndThenRunsItsCallback) {
  bool called = false;
  // The callback records whether the window already exists, which proves that it runs after the
  // opening. The argument is wrapped as a std::string because any_cast needs the exact stored
  // type; a bare literal would be stored as a const char pointer and the cast below would throw.
  GlobalFunc::OpenWnd<CoinsWnd>([&] { called = CoinsWnd::Exist(); }, std::any(std::string("song 1001")));
  EXPECT_TRUE(called);
  EXPECT_EQ(std::any_cast<std::string>(CoinsWnd::Instance()->argument), "song 1001");
}

TEST_F(WindowTest, ActiveWindowsThatAskForItAreUpdatedEveryFrameWhileShown) {
  const auto ticking = TickingWnd::Instance();
  // Set before Open, because the window enters the update list when it is activated.
  ticking->SetUseUpdate(true);
  ticking->Open();
  ticking->Active();  // listed once however often it is activated
  ASSERT_EQ(UIHandler::Instance()->UpdateList().size(), 1u);

  Step(3);
  EXPECT_EQ(ticking->updates, 3);
  ticking->Hide();
  Step(2);
  EXPECT_EQ(ticking->updates, 3) << "a hidden window is skipped";
  EXPECT_EQ(UIHandler::Instance()->UpdateList().size(), 1u) << "but keeps its place";
  ticking->Show();
  Step();
  EXPECT_EQ(ticking->updates, 4);
  // Closing, unlike hiding, gives up the place in the update list, so the count stays at 4.
  ticking->Close();
  Step();
  EXPECT_THAT(UIHandler::Instance()->UpdateList(), IsEmpty());
  EXPECT_EQ(ticking->updates, 4);
}

// Adding and removing work on bits, not as arithmetic: 64 plus the flag 64 stays 64, and taking 64
// from 3 leaves 3. Removal also cuts the result to 28 bits, so 0x70000041 without bit 1 becomes
// 0x40, and -1 without 0x400 becomes 0x0FFFFBFF.
TEST_F(WindowTest, StylesRemoveFlagsWithinTwentyEightBits) {
  struct Case {
    WindowStyle style;
    int option;
  };
  const Case cases[] = {
      {WindowStyle(0x70000041) - WindowStyle::KeepOriginal, 0x40},
      {WindowStyle() + WindowStyle::HideResources, 64},
      {WindowStyle(64) + WindowStyle::HideResources, 64},
      {WindowStyle(3) - WindowStyle::HideResources, 3},
      {WindowStyle(-1) - WindowStyle::IgnoreBlur, 0x0FFFFBFF},
  };
  for (const Case& c : cases) EXPECT_EQ(c.style.option, c.option);
  // 66 is 64 + 2, the flags for hiding and showing the resources together, without bit 1.
  EXPECT_TRUE(WindowStyle(66).Contains(WindowStyle::ShowResources));
  EXPECT_FALSE(WindowStyle(66).Contains(WindowStyle::KeepOriginal));
  EXPECT_TRUE(WindowStyle().IsEmpty());
}

// HideResources only hides the bar where it is. ShowResources shows it and moves it to the common
// layer, KeepOriginal moves it but leaves its visibility alone, and 0 touches nothing. When both
// show and hide are set, show wins.
TEST_F(WindowTest, TheWindowStyleMovesShowsOrHidesTheSharedResourceBar) {
  root->CreateCommonComponent();
  UIResourceBar* bar = root->ResourceBar();
  ASSERT_TRUE(bar && bar->SelfObject());
  eng::GameObject* commonSafeArea = root->SafeLayer(ECanvasLayer::Common);
  const int subWindowOrder = root->CanvasOf(ECanvasLayer::SubWindow)->sortingOrder();

  struct Case {
    int style;
    bool startShown;
    bool shown;
    bool movedToCommon;
  };
  const Case cases[] = {
      {WindowStyle::HideResources, true, false, false},
      {WindowStyle::ShowResources, false, true, true},
      {WindowStyle::KeepOriginal, false, false, true},
      {WindowStyle::KeepOriginal, true, true, true},
      {0, true, true, false},
      {WindowStyle::ShowResources | WindowStyle::HideResources, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    // Earlier rows may have moved the bar and raised the canvas, so parent, order and visibility
    // are put back first. The order 40 stands for untouched; a moved bar gets the window layer's
    // order plus one, just above the window.
    bar->SelfObject()->SetParent(root->SafeLayer(ECanvasLayer::Main));
    root->CanvasOf(ECanvasLayer::Common)->SetSortingOrder(40);
    bar->SelfObject()->SetActive(c.startShown);

    const auto window = StyledWnd::Instance();
    window->SetWinStyle(WindowStyle(c.style));
    window->Open();
    EXPECT_EQ(bar->SelfObject()->activeSelf(), c.shown);
    EXPECT_EQ(bar->SelfObject()->parent() == commonSafeArea, c.movedToCommon);
    EXPECT_EQ(root->CanvasOf(ECanvasLayer::Common)->sortingOrder(),
              c.movedToCommon ? subWindowOrder + 1 : 40);
    // Closing makes the next Instance call return a new window, so no style carries over to the
    // next row.
    window->Close();
  }
}

TEST_F(WindowTest, ACullingMaskWindowRestoresTheCameraMaskItFoundWhenItOpened) {
  eng::Camera* camera = root->MainUICamera();
  ASSERT_TRUE(camera);
  // Set before Open, since the mask found at opening is the one that has to come back.
  camera->SetCullingMask(0x13);
  const auto window = StyledWnd::Instance();
  window->SetWinStyle(WindowStyle(WindowStyle::CullingMask));
  window->Open();
  camera->SetCullingMask(0x1);  // the window draws only some layers while it is up
  window->Close();
  EXPECT_EQ(camera->cullingMask(), 0x13);

  // This is a new instance of the same class, so it does not inherit the style set on the closed
  // one.
  const auto plain = StyledWnd::Instance();
  plain->Open();
  camera->SetCullingMask(0x2);
  plain->Close();
  EXPECT_EQ(camera->cullingMask(), 0x2) << "without the style the mask stays";
}

// The second window, opened on the same layer without the style, shows that the safe area is the
// usual parent.
TEST_F(WindowTest, AWindowInTheRootLayerSitsBesideTheSafeArea) {
  const auto window = StyledWnd::Instance();
  window->SetWinStyle(WindowStyle(WindowStyle::InRootLayer));
  window->Open();
  EXPECT_EQ(window->WndObject()->parent(), root->RootLayer(ECanvasLayer::SubWindow));
  SubAWnd::Instance()->Open();
  EXPECT_EQ(SubAWnd::Instance()->WndObject()->parent(), root->SafeLayer(ECanvasLayer::SubWindow));
}

// The template form keeps one class. Closing the popup moves the top from CoinsWnd to HomeWnd,
// which hears a single OnActive after both closes. In the next two calls CoinsWnd is kept and was
// already the top, so no OnActive is expected. The kept windows may be listed in a different order
// from the registry's.
TEST_F(WindowTest, RegistryOperationsCloseEverythingButWhatTheyKeep) {
  HomeWnd::Instance()->Open();
  SubAWnd::Instance()->Open();
  CoinsWnd::Instance()->Open();
  TakeHooks();

  WindowManager::CloseAll<HomeWnd>();
  EXPECT_THAT(TakeHooks(), ElementsAre("SubAWnd.OnClose", "CoinsWnd.OnClose", "HomeWnd.OnActive"));
  ASSERT_EQ(WindowManager::AllWindows().size(), 1u);
  EXPECT_EQ(WindowManager::GetWindow<HomeWnd>(), HomeWnd::Instance());
  EXPECT_EQ(WindowManager::GetWindow<SubAWnd>(), nullptr);

  SubAWnd::Instance()->Open();
  CoinsWnd::Instance()->Open();
  TakeHooks();
  WindowManager::CloseAll(std::vector<WindowManager::WindowPtr>{CoinsWnd::Instance(), HomeWnd::Instance()});
  EXPECT_THAT(TakeHooks(), ElementsAre("SubAWnd.OnClose"));
  EXPECT_EQ(WindowManager::AllWindows().size(), 2u);

  WindowManager::CloseAll(std::type_index(typeid(CoinsWnd)));
  EXPECT_THAT(TakeHooks(), ElementsAre("HomeWnd.OnClose"));
  WindowManager::Close(std::type_index(typeid(CoinsWnd)));
  EXPECT_THAT(TakeHooks(), ElementsAre("CoinsWnd.OnClose"));
  EXPECT_THAT(WindowManager::AllWindows(), IsEmpty());
}

}  // namespace
}  // namespace quor::test
