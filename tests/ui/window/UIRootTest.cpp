// The UI root: its layers, toasts, the waiting overlay, the safe area of each layer and the
// canvas size in UI units.
#include "ui/window/UIRoot.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>

#include "core/tables/ConfigState.h"
#include "engine/device/FakeHostActivity.h"
#include "engine/device/HostActivity.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/ui/UiFrameworkFixture.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/SetCanvasBounds.h"
#include "ui/window/Toast.h"
#include "ui/window/UIHandler.h"
#include "ui/window/UIResourceBar.h"

namespace quor::test {
namespace {

// The tests make their own root, because some need screen or language state in place before
// MakeRoot runs.
class UIRootTest : public UiFrameworkTest {
 protected:
  // Ownership of the fake goes to HostActivity through the unique_ptr. The raw pointer is kept so
  // that a test can change the notch values later.
  void SetUp() override {
    UiFrameworkTest::SetUp();
    host = new eng::FakeHostActivity();
    eng::HostActivity::Use(std::unique_ptr<eng::HostActivity>(host));
  }
  // The base teardown runs while the fake host is still installed. Only afterwards is the host
  // taken out, so host must not be used past this point.
  void TearDown() override {
    UiFrameworkTest::TearDown();
    eng::HostActivity::Use(nullptr);
  }

  eng::Image* ToastBackground() const { return root->uiToast->rectImage.Get(); }
  float ToastAlpha() const { return root->uiToast->group->alpha(); }
  bool ToastShown() const { return root->uiToast->gameObject()->activeSelf(); }

  // Borrowed, not owned: the test must not delete it.
  eng::FakeHostActivity* host = nullptr;
  UIRoot* root = nullptr;
};

TEST_F(UIRootTest, TheRootMapsEveryLayerToItsCanvasWithASafeArea) {
  root = MakeRoot();
  ASSERT_TRUE(root);
  EXPECT_EQ(UIRoot::Instance(), root);
  // Starting at -1 lets the first layer have order 0 and still pass the strictly greater check.
  int previousOrder = -1;
  for (ECanvasLayer layer : {ECanvasLayer::Main, ECanvasLayer::SubWindow, ECanvasLayer::Popup,
                             ECanvasLayer::MessageBox, ECanvasLayer::Common, ECanvasLayer::Guide}) {
    SCOPED_TRACE(static_cast<int>(layer));
    const eng::Canvas* canvas = root->CanvasOf(layer);
    ASSERT_TRUE(canvas);
    EXPECT_GT(canvas->sortingOrder(), previousOrder) << "orders rise with the layer";
    previousOrder = canvas->sortingOrder();
    // The enum value doubles as the sorting layer id, so renumbering ECanvasLayer changes what the
    // canvases report.
    EXPECT_EQ(canvas->sortingLayerID(), static_cast<int>(layer));
    ASSERT_TRUE(root->SafeLayer(layer));
    // The safe area hangs directly under the root layer, so content can be placed inside it or
    // beside it.
    EXPECT_EQ(root->SafeLayer(layer)->parent(), root->RootLayer(layer));
    EXPECT_TRUE(root->RootLayer(layer)->GetComponent<SetCanvasBounds>());
    const eng::CanvasScaler* scaler = canvas->GetComponent<eng::CanvasScaler>();
    ASSERT_TRUE(scaler);
    EXPECT_EQ(scaler->referenceResolution(), eng::Vector2(1080, 1920));
  }
  // A layer without a canvas gives null rather than some default layer, so callers can test the
  // result.
  EXPECT_EQ(root->CanvasOf(ECanvasLayer::unknown), nullptr);
  EXPECT_EQ(root->SafeLayer(ECanvasLayer::unknown), nullptr);
  EXPECT_EQ(root->mainSafeArea->gameObject(), root->SafeLayer(ECanvasLayer::Main));
  EXPECT_TRUE(root->MainUICamera());
  EXPECT_FALSE(root->adWaitingWnd->activeSelf());
  EXPECT_FALSE(ToastShown());
  EXPECT_EQ(root->RootLayer(ECanvasLayer::Guide)->GetChild(0)->name(), "ClickEffectRoot");
}

// MakeRoot yields null for the duplicate, and the instance pointer must still name the first root
// afterwards.
TEST_F(UIRootTest, ASecondRootDestroysItselfAndTheFirstStays) {
  root = MakeRoot();
  eng::LogCapture log;
  EXPECT_EQ(MakeRoot(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Warning, "[WARN]--WindowsRoot has exist! Destorying self"));
  EXPECT_EQ(UIRoot::Instance(), root);
  // A frame passes before the count, so the test does not demand that the duplicate's object is
  // gone at once.
  Step();
  int roots = 0;
  // The comparison adds 1 for a root object that carries a UIRoot and 0 for others.
  for (eng::GameObject* o : eng::Engine::Roots()) roots += o->GetComponent<UIRoot>() != nullptr;
  EXPECT_EQ(roots, 1);
}

// The camera object is destroyed after the root exists, so the getter must notice the loss and may
// not hand out a reference from before.
TEST_F(UIRootTest, WithoutACameraObjectTheCameraIsNone) {
  root = MakeRoot();
  eng::DestroyImmediate(eng::Engine::Find("UICamera"));
  eng::LogCapture log;
  EXPECT_EQ(root->MainUICamera(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Normal, "UIRoot.MainUICamera is null."));
}

// The vertical position is the negated offset, so 564 gives -564 and -100 gives 100. An offset of
// 0 is special: it means mid-screen and gives -960, half of the 1920 reference height. Type 7
// matches no case with a colour of its own and must leave the background as it was.
TEST_F(UIRootTest, ToastsSitAtTheirOffsetAndTakeTheBackgroundOfTheirType) {
  root = MakeRoot();
  struct Case {
    float offsetY;
    int type;
    eng::Vector2 position;
    eng::Color color;
  };
  // This colour differs from both expected backgrounds, so a case that leaves it alone can be told
  // from one that sets it.
  const eng::Color untouched{0.2f, 0.3f, 0.4f, 0.5f};
  const Case cases[] = {
      {0, 0, {0, -960}, {0, 0, 0, 0.4f}},
      {564, 1, {0, -564}, {1, 1, 1, 1}},
      {-100, 7, {0, 100}, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offsetY);
    // Reset for each case, otherwise the last row would see the white left by the row before it.
    ToastBackground()->SetColor(untouched);
    root->ShowToast("Coming soon", 1.0f, c.offsetY, static_cast<ToastType>(c.type));
    EXPECT_TRUE(ToastShown());
    EXPECT_EQ(root->uiToast->toastText->text(), "Coming soon");
    EXPECT_EQ(ToastBackground()->rectTransform()->anchoredPosition(), c.position);
    EXPECT_EQ(ToastBackground()->color(), c.color);
  }
  // Mid-screen: the middle of the background is the middle of the screen.
  root->ShowToast("x", 1.0f, 0, ToastType::black);
  // Corners 0 and 1 are the lower and upper end of one side, so their mean height is the centre
  // whatever the pivot or height of the background.
  const auto corners = ToastBackground()->rectTransform()->GetWorldCorners();
  EXPECT_NEAR((corners[0].y + corners[1].y) / 2, 960, 1e-3f);
}

// The fade lasts 2 s and a step is 0.1 s, so ten steps reach half time. The exponential ease-in
// there is 2^(10 * (0.5 - 1)) = 2^-5 = 0.03125, which leaves an alpha of about 0.969. The toast
// thus stays nearly opaque for long and drops late.
TEST_F(UIRootTest, AToastFadesOutWithAnExponentialCurveAndThenHides) {
  root = MakeRoot();
  SetDelta(0.1f);
  root->ShowToast("Saved", 2.0f, 0, ToastType::black);
  EXPECT_FLOAT_EQ(ToastAlpha(), 1);
  Step(10);
  EXPECT_NEAR(ToastAlpha(), 1 - std::pow(2.0f, -5.0f), 1e-4f) << "ease-in exponential at half the time";
  EXPECT_TRUE(ToastShown());
  Step(10);
  EXPECT_FALSE(ToastShown());
}

// Eight steps are 0.8 s of a 1 s fade, where the curve is at 2^-2 and alpha near 0.75. The second
// toast must start again from 1 with a full second of its own.
TEST_F(UIRootTest, ANewToastReplacesTheOneFadingAndRunsOneFade) {
  root = MakeRoot();
  SetDelta(0.1f);
  root->ShowToast("first", 1.0f, 0, ToastType::black);
  Step(8);
  ASSERT_LT(ToastAlpha(), 1);
  root->ShowToast("second", 1.0f, 564, ToastType::shop);
  EXPECT_FLOAT_EQ(ToastAlpha(), 1);
  EXPECT_EQ(root->uiToast->toastText->text(), "second");
  // The old fade has to be removed, not just overtaken: if it kept running, its end would hide the
  // second toast.
  EXPECT_EQ(eng::Tweens::ActiveCount(), 1);
  // The first fade would now be at 1.3 s, past its end, while the second is at 0.5 s. Six more
  // steps bring the second to 1.1 s, one step beyond its end, so rounding in the summed deltas
  // does not matter.
  Step(5);
  EXPECT_TRUE(ToastShown()) << "the first fade would have ended here";
  Step(6);
  EXPECT_FALSE(ToastShown());
}

// After 0.9 s the alpha is near 0.5. Hiding leaves the fade unfinished, so showing again must
// reset the alpha and not continue from there.
TEST_F(UIRootTest, AToastHiddenMidFadeComesBackOpaque) {
  root = MakeRoot();
  SetDelta(0.1f);
  root->ShowToast("a", 1.0f, 0, ToastType::black);
  Step(9);
  root->HideToast();
  EXPECT_FALSE(ToastShown());
  root->ShowToast("b", 1.0f, 0, ToastType::black);
  EXPECT_FLOAT_EQ(ToastAlpha(), 1);
  EXPECT_TRUE(ToastShown());
}

TEST_F(UIRootTest, TheWaitingOverlayCoversTheScreenWhileAsked) {
  root = MakeRoot();
  root->ShowAdWaiting(true);
  // Checked through the hierarchy, because an active overlay under an inactive parent would not be
  // seen.
  EXPECT_TRUE(root->adWaitingWnd->activeInHierarchy());
  const auto corners = eng::RectOf(root->adWaitingWnd.Get())->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 0, 1e-3f);
  EXPECT_NEAR(corners[2].y, 1920, 1e-3f);
  root->ShowAdWaiting(false);
  EXPECT_FALSE(root->adWaitingWnd->activeSelf());
}

// Anchors are fractions of the screen. An 80 pixel notch on 2400 leaves 2320 / 2400 at the top,
// and the system area is then ignored. Without a notch the top comes from the system area, 100 +
// 2200 = 2300, but its lower edge of 100 is dropped so that panels reach the bottom. Side insets
// are kept: 96 / 2400 = 0.04 and (96 + 2208) / 2400 = 0.96.
TEST_F(UIRootTest, TheSafeAreaKeepsBelowTheNotchAndReachesTheBottomEdge) {
  struct Case {
    const char* name;
    eng::Vector2 screen;
    bool notch;
    int notchHeight;
    eng::Rect systemArea;
    eng::Vector2 min;
    eng::Vector2 max;
  };
  // clang-format off
  const Case cases[] = {
      {"notch over a full system area", {1080, 2400}, true, 80, {0, 0, 1080, 2400}, {0, 0}, {1, 2320 / 2400.0f}},
      {"notch wins over the system area", {1080, 2400}, true, 80, {0, 100, 1080, 2000}, {0, 0}, {1, 2320 / 2400.0f}},
      {"system area lifted off the bottom", {1080, 2400}, false, 0, {0, 100, 1080, 2200}, {0, 0}, {1, 2300 / 2400.0f}},
      {"side insets", {2400, 1080}, false, 0, {96, 0, 2208, 1080}, {0.04f, 0}, {0.96f, 1}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A second root would destroy itself, so the one from the previous case has to go first. The
    // fake host stays in use and only gets new values.
    eng::Engine::Reset();
    eng::Screen::SetResolution(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    eng::Screen::SetSafeArea(c.systemArea);
    host->hasNotch = c.notch;
    host->notchHeight = c.notchHeight;
    root = MakeRoot();
    // The anchors are read after a frame has run, not straight after creation.
    Step();
    for (ECanvasLayer layer : {ECanvasLayer::Main, ECanvasLayer::Guide}) {
      const eng::RectTransform* panel = eng::RectOf(root->SafeLayer(layer));
      EXPECT_NEAR(panel->anchorMin().x, c.min.x, 1e-5f);
      EXPECT_NEAR(panel->anchorMin().y, c.min.y, 1e-5f);
      EXPECT_NEAR(panel->anchorMax().x, c.max.x, 1e-5f);
      EXPECT_NEAR(panel->anchorMax().y, c.max.y, 1e-5f);
    }
  }
}

// The offset of -40 serves as a marker: it survives a frame with the same area and is reset to 0
// once the area's top moves from 2300 to 2200.
TEST_F(UIRootTest, AnUnchangedSafeAreaIsNotAppliedAgain) {
  eng::Screen::SetResolution(1080, 2400);
  eng::Screen::SetSafeArea({0, 0, 1080, 2300});
  root = MakeRoot();
  Step();
  eng::RectTransform* panel = root->mainSafeArea.Get();
  panel->SetAnchoredPosition({0, -40});  // moved by other code
  Step();
  EXPECT_EQ(panel->anchoredPosition(), eng::Vector2(0, -40));
  eng::Screen::SetSafeArea({0, 0, 1080, 2200});
  Step();
  EXPECT_EQ(panel->anchoredPosition(), eng::Vector2(0, 0)) << "a new area is applied";
  EXPECT_NEAR(panel->anchorMax().y, 2200 / 2400.0f, 1e-5f);
}

// The size is the screen divided by the scale factor. With match 0 a 1440 x 3200 screen has the
// scale 1440 / 1080 = 4/3 and so 2400 units of height. With match 1 a 1349 x 2400 screen has the
// scale 2400 / 1920 = 1.25, and 1349 / 1.25 = 1079.2 becomes 1079.
TEST_F(UIRootTest, TheCanvasSizeIsTheScreenInWholeUiUnits) {
  struct Case {
    int width;
    int height;
    float match;  // of the main canvas scaler: 0 fits the width, 1 the height
    float x;
    float y;
  };
  const Case cases[] = {
      {1080, 1920, 0, 1080, 1920}, {720, 1280, 0, 1080, 1920},  {1080, 2400, 0, 1080, 2400},
      {1440, 3200, 0, 1080, 2400}, {1080, 2340, 0, 1080, 2340}, {1536, 2048, 0, 1080, 1440},
      {1349, 2400, 1, 1079, 1920},  // 1079.2 units wide: truncated, not rounded
  };
  root = MakeRoot();
  eng::CanvasScaler* scaler = root->MainCanvas()->GetComponent<eng::CanvasScaler>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    eng::Screen::SetResolution(c.width, c.height);
    scaler->SetMatchWidthOrHeight(c.match);
    EXPECT_EQ(root->GetMainCanvasV2X(), c.x);
    EXPECT_EQ(root->GetMainCanvasV2Y(), c.y);
  }
  // The last case is still in force, where the X getter gives 1079, yet 1080 x 1920 is expected
  // here. GetMainCanvasV2 is therefore not simply the pair of the two getters above.
  EXPECT_EQ(root->GetMainCanvasV2(), eng::Vector2(1080, 1920));
  // Without a main canvas the getters must answer zero instead of dereferencing null.
  root->mMainCanvas = nullptr;
  EXPECT_EQ(root->GetMainCanvasV2X(), 0);
  EXPECT_EQ(root->GetMainCanvasV2Y(), 0);
  EXPECT_EQ(root->GetMainCanvasV2(), eng::Vector2(0, 0));
}

TEST_F(UIRootTest, TheSharedBarIsMadeOnceUnderTheCommonSafeArea) {
  root = MakeRoot();
  EXPECT_FALSE(root->CommonComponentExists());
  root->CreateCommonComponent();
  ASSERT_TRUE(root->CommonComponentExists());
  ASSERT_TRUE(root->ResourceBar()->SelfObject());
  EXPECT_EQ(root->ResourceBar()->SelfObject()->parent(), root->SafeLayer(ECanvasLayer::Common));

  eng::GameObject* loose = eng::CreateUIObject("Loose", root->SafeLayer(ECanvasLayer::Main));
  root->PutOnCanvas(ECanvasLayer::Popup, loose);
  EXPECT_EQ(loose->parent(), root->SafeLayer(ECanvasLayer::Popup));
  // A null object must be tolerated; the call passes if it returns.
  root->PutOnCanvas(ECanvasLayer::Popup, nullptr);
}

TEST_F(UIRootTest, RoutinesStartedThroughTheHandlerOutliveTheirStarter) {
  bool done = false;
  eng::GameObject* starter = eng::GameObject::Create("Starter");
  // The lambda captures nothing and takes the flag as a parameter, because a coroutine frame does
  // not keep its closure alive. The flag itself is held by reference and must outlive the routine.
  auto routine = [](bool& flag) -> eng::Routine {
    co_await eng::WaitSeconds{0.5f};
    flag = true;
  };
  const eng::RoutineHandle handle = UIHandler::Instance()->StartIE(routine(done));
  eng::Destroy(starter);
  SetDelta(0.1f);
  // Four steps are 0.4 s, short of the 0.5 s wait, and two more pass it at 0.6 s. The starter was
  // destroyed before that, so the routine cannot depend on it.
  Step(4);
  EXPECT_FALSE(done);
  EXPECT_TRUE(handle.IsRunning());
  Step(2);
  EXPECT_TRUE(done);

  bool stopped = false;
  const eng::RoutineHandle other = UIHandler::Instance()->StartIE(routine(stopped));
  UIHandler::Instance()->StopIE(other);
  // Ten steps are 1 s, twice the wait, so a routine that was still running would have set the
  // flag.
  Step(10);
  EXPECT_FALSE(stopped);
}

TEST_F(UIRootTest, TheLanguageButtonStepsThroughTheLanguagesAndWraps) {
  ConfigState::isConfigFinish = true;
  LanguageManager::ResetForTest();
  root = MakeRoot();
  root->languageBtn->gameObject()->SetActive(true);
  const eng::Text* label = root->languageBtn->gameObject()->GetComponentInChildren<eng::Text>();
  struct Case {
    const char* used;
    const char* next;
    const char* nativeName;
  };
  const Case cases[] = {
      {"Hindi", "Arabic", "\uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D"},
      {"English", "French", "Français"},
      {"Arabic", "English", "English"},
  };
  // The language is set explicitly for each row, so the rows do not depend on one another. Arabic
  // is followed by English, which is where the cycle wraps.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.used);
    LanguageManager::UseLanguage(c.used);
    ASSERT_EQ(LanguageManager::usedLanguage(), c.used);
    root->languageBtn->onClick.Invoke();
    EXPECT_EQ(LanguageManager::usedLanguage(), c.next);
    EXPECT_EQ(label->text(), c.nativeName);
  }
  root->gameObject()->SetActive(false);
  EXPECT_EQ(root->languageBtn->onClick.listenerCount(), 0u) << "the listener goes while the root is disabled";
}

}  // namespace
}  // namespace quor::test
