/*
 * Tests vibration calls against a fake host that records them as text, and a camera that draws
 * into a scaled texture. The vibration tests set the clock and an interval, trigger vibrations
 * directly or through a countdown behaviour, then compare the recorded calls. The camera tests
 * wire a quad, a material and a main camera, activate the component last and check that size,
 * aspect and texture agree.
 */
#include "gameplay/Vibration.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/device/FakeHostActivity.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ui.h"
#include "gameplay/RTCamera.h"
#include "gameplay/VibrationBehaviour.h"
#include "tests/harness/RunWorld.h"

namespace {
using quor::test::RunWorld;

class VibrationTest : public RunWorld {
 protected:
  void SetUp() override {
    RunWorld::SetUp();
    // The raw pointer is taken before the fake is moved into HostActivity, which owns it from then
    // on. It serves to read the calls and is not to be used after TearDown.
    auto fake = std::make_unique<eng::FakeHostActivity>();
    host = fake.get();
    eng::HostActivity::Use(std::move(fake));
    Config(21, 0.2f);
  }
  void TearDown() override {
    eng::HostActivity::Use(nullptr);
    RunWorld::TearDown();
  }
  eng::FakeHostActivity* host = nullptr;
};

struct ThrottleCase {
  const char* name;
  bool settingOn;
  std::vector<double> hits;  // seconds on the clock
  std::vector<std::string> expect;
};

class ThrottleTest : public VibrationTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(ThrottleTest, PassesOncePerIntervalWhileTheSettingIsOn) {
  const ThrottleCase& c = GetParam();
  RecordDataMgr::Instance()->SetVibrate(c.settingOn);
  for (const double t : c.hits) {
    clockSeconds = t;
    Vibration::Vibrate(45);
  }
  EXPECT_EQ(host->calls(), c.expect);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ThrottleTest,
    ::testing::Values(ThrottleCase{"Spaced", true, {0, 0.1, 0.25}, {"vibrate(45)", "vibrate(45)"}},
                      ThrottleCase{"FirstAlwaysPasses", true, {1000}, {"vibrate(45)"}},
                      ThrottleCase{"ExactlyTheIntervalIsTooSoon", true, {0, 0.2, 0.21}, {"vibrate(45)", "vibrate(45)"}},
                      ThrottleCase{"SettingOff", false, {0, 1, 2}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VibrationTest, InitTakesTheVibratorOnce) {
  EXPECT_FALSE(Vibration::inited());
  Vibration::Init();
  EXPECT_TRUE(Vibration::inited());
  EXPECT_TRUE(host->calls().empty());
}

TEST_F(VibrationTest, PatternAndCancelActOnlyWhenEnabled) {
  Vibration::Cancel();
  EXPECT_TRUE(host->calls().empty());
  Vibration::enabled = [] { return true; };
  Vibration::Cancel();
  // The hook outlives the test object and would otherwise carry over into later tests.
  Vibration::enabled = nullptr;
  EXPECT_EQ(host->calls().size(), 1u);
}

// Three entries run out but two calls arrive. Even with an interval of 0 the clock has to move on:
// the second entry runs out at the same clock time as the first and is throttled, and the third
// passes once the clock is set to 5.
TEST_F(VibrationTest, DelayedVibrationsRemoveTheEntryThatRanOut) {
  eng::GameObject* object = eng::GameObject::Create("Vibration");
  auto* behaviour = object->AddComponent<VibrationBehaviour>();
  Config(21, 0);
  behaviour->countList = {3, 1, 2};
  Step(1);  // 2, (0 removed), 1
  EXPECT_EQ(behaviour->countList, (std::vector<int>{2, 1}));
  Step(1);
  EXPECT_EQ(behaviour->countList, (std::vector<int>{1}));
  clockSeconds = 5;
  Step(1);
  EXPECT_TRUE(behaviour->countList.empty());
  EXPECT_EQ(host->calls(), (std::vector<std::string>{"vibrate(15)", "vibrate(15)"}));
  EXPECT_EQ(VibrationBehaviour::Instance(), behaviour);
}

// parm acts as a percentage of the screen: 50 turns 1080 x 2340 into 540 x 1170. With -5 both
// sides end at 1, so there is still a texture to draw into.
struct RateCase {
  int width, height;
  int parm;
  int expectW, expectH;
};

class RTCameraTest : public RunWorld, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RTCameraTest, DrawsAScaledPictureWithTheScreensAspect) {
  const RateCase& c = GetParam();
  eng::Screen::SetResolution(c.width, c.height);
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::RTCameraParm, c.parm, 0);
  eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<eng::Camera>();
  camera->SetIsMain(true);
  eng::GameObject* quad = eng::CreateUIObject("Quad");
  eng::GameObject* holder = eng::GameObject::Create("RTCamera");
  // Held inactive until the quad and the material are set, since activation is what builds the
  // texture and uses both.
  holder->SetActive(false);
  auto* rt = holder->AddComponent<RTCamera>();
  rt->quadTF = quad->GetComponent<eng::RectTransform>();
  rt->mat = std::make_shared<eng::Material>();
  holder->SetActive(true);
  ASSERT_TRUE(rt->rt());
  EXPECT_EQ(rt->rt()->width(), c.expectW);
  EXPECT_EQ(rt->rt()->height(), c.expectH);
  EXPECT_NEAR(quad->GetComponent<eng::RectTransform>()->localScale().x,
              static_cast<float>(c.expectW) / static_cast<float>(c.expectH), 1e-4);
  EXPECT_EQ(camera->targetTexture(), rt->rt());
  EXPECT_EQ(rt->mat->mainTexture(), rt->rt());
  EXPECT_EQ(RTCamera::Instance(), rt);
}

INSTANTIATE_TEST_SUITE_P(Table, RTCameraTest,
                         ::testing::Values(RateCase{1080, 2340, 50, 540, 1170}, RateCase{1080, 2340, 100, 1080, 2340},
                                           RateCase{1080, 1920, -5, 1, 1}));
}  // namespace
