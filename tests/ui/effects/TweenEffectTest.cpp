// Tween presets: groups played in order or at random, the disappear timer, delayed appearing and
// restarting, resets of the start values, chaining, and steps whose target has gone.
#include "ui/effects/TweenEffect.h"

#include <gmock/gmock.h>

#include "core/GameClock.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Template.h"
#include "engine/ui/Image.h"
#include "tests/ui/UiFrameworkFixture.h"

namespace quor::test {
namespace {

using ::testing::ElementsAre;

// Stands in for the boot object, which ticks the game's timers once per frame.
class ClockTicker : public eng::Component {
  ENG_COMPONENT(ClockTicker)
 protected:
  // Without this tick the game timers would stand still, and nothing would appear late, restart or
  // disappear.
  void Update() override { GameClock::Instance()->Update(); }
};

class TweenEffectTest : public UiFrameworkTest {
 protected:
  void SetUp() override {
    UiFrameworkTest::SetUp();
    // A new clock carries no timers over from an earlier test.
    GameClock::DestroyInstanceForTest();
    eng::GameObject::Create("Clock")->AddComponent<ClockTicker>();
    // Timer and tween times below are whole frames. A timer made between frames starts counting
    // in the second frame, so a timer of n frames fires in frame n + 1.
    SetDelta(0.25f);
    effectObject = eng::CreateUIObject("Effect");
    effectObject->SetActive(false);  // filled in before it wakes, as a template is
    effect = effectObject->AddComponent<TweenEffect>();
  }
  void TearDown() override {
    UiFrameworkTest::TearDown();
    GameClock::DestroyInstanceForTest();
  }

  // Targets are children of the effect, so they are found by name through it and are destroyed
  // along with it.
  eng::RectTransform* Target(const std::string& name) {
    return eng::RectOf(eng::CreateUIObject(name, effectObject));
  }
  // A step that moves its target from 0 to x over one second.
  static TweenStruct Move(eng::RectTransform* target, int group, float x = 100) {
    TweenStruct step;
    step.tweenTarget = target;
    step.Group = group;
    step.EndPosition = {x, 0, 0};
    // At 0.25 s a frame, the one-second move takes four frames.
    step.positionTime = 1;
    return step;
  }
  // Activating the object for the first time builds the sequences from tweenDataList, so the list
  // and the settings must be complete before this call.
  void Wake() { effectObject->SetActive(true); }
  // Which stored steps' sequences play now, by target name.
  std::vector<std::string> Playing() const {
    // Reading the name goes through the step's target, so a step whose target has been destroyed
    // must not be playing when this is called.
    std::vector<std::string> names;
    for (const auto& [step, sequence] : effect->sequenceDict())
      if (sequence.IsPlaying()) names.push_back(step.tweenTarget->gameObject()->name());
    return names;
  }
  // Sequences of earlier plays may still be running; pausing them first means that Playing()
  // reports only what the next play starts.
  void PauseAll() const {
    for (const auto& entry : effect->sequenceDict()) entry.second.Pause();
  }

  eng::GameObject* effectObject = nullptr;
  TweenEffect* effect = nullptr;
};

TEST_F(TweenEffectTest, GroupsPlayInTurnAndTheLastStartsTheDisappearTimer) {
  effect->maxGroup = 2;
  effect->effectDisappearTime = 1.5f;
  effect->tweenDataList = {Move(Target("G0"), 0), Move(Target("G1"), 1), Move(Target("G2"), 2)};
  Wake();
  EXPECT_TRUE(Playing().empty()) << "built paused";

  // maxGroup is the highest group number, not a count: with 2, groups 0, 1 and 2 play in turn and
  // the fourth play wraps round to group 0.
  const std::vector<std::string> expected[] = {{"G0"}, {"G1"}, {"G2"}, {"G0"}};
  for (int play = 0; play < 4; ++play) {
    SCOPED_TRACE(play);
    PauseAll();
    effect->PlayTween();
    EXPECT_EQ(Playing(), expected[play]);
    // The handle stays set once the timer has fired, so it is also non-null on the fourth play,
    // which is not the last group.
    EXPECT_EQ(effect->cEvent() != nullptr, play >= 2) << "the timer starts on the last group";
    if (play == 2) {
      // 1.5 s is six frames, and a timer made between frames fires one later, in the seventh.
      Step(6);
      EXPECT_TRUE(effectObject->activeSelf());
      Step(1);
      EXPECT_FALSE(effectObject->activeSelf()) << "gone 1.5 s after the last group";
      // The timer has hidden the object, so it is shown again for the play that wraps round.
      effectObject->SetActive(true);
    }
  }
}

TEST_F(TweenEffectTest, RandomGroupsNeverRepeatTheLastOne) {
  effect->type = PlayType::suiji;
  effect->maxGroup = 1;
  // With just two groups, never repeating means strictly alternating, so the seed can only affect
  // which one comes first.
  effect->tweenDataList = {Move(Target("G0"), 0), Move(Target("G1"), 1)};
  Wake();
  eng::Random::Seed(20261217);
  std::vector<int> groups;
  for (int i = 0; i < 6; ++i) {
    effect->PlayTween();
    groups.push_back(effect->lastRandom);
  }
  for (size_t i = 1; i < groups.size(); ++i) EXPECT_NE(groups[i], groups[i - 1]);

  eng::Random::Seed(20261217);
  // Each draw depends on the last group as well as on the seed, so both are put back; -1 matches
  // no group.
  effect->lastRandom = -1;
  std::vector<int> again;
  for (int i = 0; i < 6; ++i) {
    effect->PlayTween();
    again.push_back(effect->lastRandom);
  }
  EXPECT_EQ(again, groups) << "the same seed draws the same groups";
}

TEST_F(TweenEffectTest, WithoutGroupsEveryStepPlaysAndTheTimerIsPushedBackUnlessAsked) {
  struct Case {
    bool resetOnPlay;
    int framesToDisappear;  // after the first play at t = 0, a second play at t = 1
  };
  // The second play comes after four frames. Normally it pushes the running timer back to its full
  // six frames, giving 4 + 6 = 10; with resetOnPlay the first timer runs on and fires in frame 7.
  const Case cases[] = {{false, 10}, {true, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resetOnPlay);
    eng::GameObject* object = eng::CreateUIObject("Effect");
    object->SetActive(false);
    auto* preset = object->AddComponent<TweenEffect>();
    preset->resetOnPlay = c.resetOnPlay;
    preset->effectDisappearTime = 1.5f;
    // maxGroup is left at its default here, so the group numbers 0 and 3 are ignored and both
    // steps play.
    preset->tweenDataList = {Move(eng::RectOf(eng::CreateUIObject("A", object)), 0),
                             Move(eng::RectOf(eng::CreateUIObject("B", object)), 3)};
    object->SetActive(true);

    preset->PlayTween();
    for (const auto& entry : preset->sequenceDict()) EXPECT_TRUE(entry.second.IsPlaying());
    Step(4);
    preset->PlayTween();
    // Four frames have passed and the last is stepped separately below, so the object is checked
    // one frame before it disappears and again in the frame itself.
    Step(c.framesToDisappear - 5);
    EXPECT_TRUE(object->activeSelf());
    Step(1);
    EXPECT_FALSE(object->activeSelf());
  }
}

TEST_F(TweenEffectTest, ALateStepAppearsAfterEachPlay) {
  TweenStruct step = Move(Target("Late"), 0);
  // 0.5 s is two frames, so the target appears in the third frame after a play.
  step.laterappear = 0.5f;
  effect->tweenDataList = {step};
  Wake();
  eng::GameObject* late = effectObject->Find("Late");
  EXPECT_FALSE(late->activeSelf()) << "hidden when built";
  for (int play = 0; play < 2; ++play) {
    effect->PlayTween();
    Step(2);
    EXPECT_FALSE(late->activeSelf());
    Step(1);
    EXPECT_TRUE(late->activeSelf());
    // Hidden by hand, so the second round shows that each play queues the appearing anew.
    late->SetActive(false);
  }
}

TEST_F(TweenEffectTest, StartValuesAreResetUnlessTheGroupFormSaysZero) {
  struct Case {
    int maxGroup;
    eng::Vector3 start;
    eng::Vector3 afterPlay;
  };
  const Case cases[] = {
      {1, {0, 0, 0}, {40, 0, 0}},   // group form: (0, 0, 0) means no start value
      {1, {10, 0, 0}, {10, 0, 0}},  // group form with a start value
      {0, {0, 0, 0}, {0, 0, 0}},    // no groups: reset whenever the step moves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxGroup);
    eng::GameObject* object = eng::CreateUIObject("Effect");
    object->SetActive(false);
    auto* preset = object->AddComponent<TweenEffect>();
    preset->maxGroup = c.maxGroup;
    eng::RectTransform* target = eng::RectOf(eng::CreateUIObject("T", object));
    TweenStruct step = Move(target, 0);
    step.StartPosition = c.start;
    preset->tweenDataList = {step};
    object->SetActive(true);
    // The target is moved away from its start after building, so a reset is visible. No frame runs
    // between the play and the check, so only the reset itself can have moved it.
    target->SetLocalPosition({40, 0, 0});
    preset->PlayTween();
    EXPECT_EQ(target->localPosition(), c.afterPlay);
  }
}

TEST_F(TweenEffectTest, ChainedGroupsPlayThroughToTheLastAndStop) {
  effect->isPlayAutoWhenEnding = true;
  effect->maxGroup = 2;
  effect->tweenDataList = {Move(Target("G0"), 0), Move(Target("G1"), 1), Move(Target("G2"), 2)};
  Wake();
  effect->PlayTween();
  EXPECT_THAT(Playing(), ElementsAre("G0"));
  // Each group lasts four frames, and the next one starts in the same frame in which it ends.
  Step(4);
  EXPECT_THAT(Playing(), ElementsAre("G1"));
  Step(4);
  EXPECT_THAT(Playing(), ElementsAre("G2"));
  Step(4);
  // Chaining ends after the last group; unlike repeated calls to PlayTween, it does not wrap round
  // to group 0.
  EXPECT_TRUE(Playing().empty());
  // Despite its name, lastRandom also records the group when groups play in order.
  EXPECT_EQ(effect->lastRandom, 2);
  EXPECT_EQ(effectObject->Find("G2")->GetComponent<eng::RectTransform>()->localPosition(),
            eng::Vector3(100, 0, 0));
}

TEST_F(TweenEffectTest, EqualStepsAreStoredOnce) {
  eng::RectTransform* target = Target("T");
  // The first two steps match in every field and share one sequence; the third differs only in its
  // end position, which is enough for a second entry.
  effect->tweenDataList = {Move(target, 0), Move(target, 0), Move(target, 0, 50)};
  Wake();
  EXPECT_EQ(effect->sequenceDict().size(), 2u);
}

TEST_F(TweenEffectTest, TheEaseOfTheLastKindDrivesTheWholeStep) {
  eng::RectTransform* target = Target("T");
  effectObject->Find("T")->AddComponent<eng::CanvasGroup>();
  TweenStruct step = Move(target, 0);
  // The fade's InQuad must win over this Linear, even for the position. If Linear drove the step,
  // half the time would put x at 75 instead of 43.75.
  step.positionEase = eng::Ease::Linear;
  step.canvasGroup = effectObject->Find("T")->GetComponent<eng::CanvasGroup>();
  step.startFade = 1;
  step.endFade = 0;
  step.fadeTime = 1;
  step.fadeEase = eng::Ease::InQuad;
  effect->tweenDataList = {step};
  Wake();
  effect->PlayTween();
  Step(2);
  // Half the time through InQuad is a quarter; each tween's own curve (the library default,
  // OutQuad) at a quarter is 0.4375 of the way.
  EXPECT_NEAR(target->localPosition().x, 43.75f, 0.01f);
  EXPECT_NEAR(step.canvasGroup->alpha(), 1 - 0.4375f, 1e-4f);
}

TEST_F(TweenEffectTest, AMaterialFadeStartsFromItsStartAlphaAndKeepsTheColour) {
  eng::RectTransform* target = Target("T");
  auto* image = effectObject->Find("T")->AddComponent<eng::Image>();
  TweenStruct step;
  step.tweenTarget = target;
  step.mat = image;
  step.startFade = 0.8f;
  step.endFade = 0;
  step.fadeTime = 1;
  step.fadeEase = eng::Ease::Linear;
  effect->tweenDataList = {step};
  Wake();
  ASSERT_TRUE(image->material()) << "the image got a material of its own to fade";
  // The colour is set after waking because that is when the image gets its own material. Its alpha
  // of 1 differs from startFade, so the 0.8 read below must have been written by the play.
  image->material()->SetColor("_Color", {0.5f, 0.25f, 1, 1});
  effect->PlayTween();
  EXPECT_FLOAT_EQ(image->material()->GetColor("_Color").a, 0.8f);
  Step(2);
  const eng::Color c = image->material()->GetColor("_Color");
  // Linear leaves half the time at a half, and OutQuad turns that into 0.75 of the way, so the
  // alpha is 0.8 * 0.25 = 0.2.
  EXPECT_NEAR(c.a, 0.8f * (1 - 0.75f), 1e-4f) << "the fade's own curve at half its time";
  EXPECT_EQ(c.r, 0.5f);
  EXPECT_EQ(c.b, 1);
}

TEST_F(TweenEffectTest, AStepWhoseTargetIsGoneIsNeverTouched) {
  TweenStruct late = Move(Target("Late"), 0);
  late.laterappear = 0.5f;
  late.tweenLastTime = 0.25f;
  TweenStruct other = Move(Target("Other"), 0);
  // Restarting is due after one frame, appearing and disappearing after two; with the extra frame
  // for timers made between frames, all have fired after three steps.
  effect->effectDisappearTime = 0.5f;
  effect->tweenDataList = {late, other};
  Wake();

  effect->PlayTween();  // timers for appearing and restarting are now queued
  eng::DestroyImmediate(effectObject->Find("Late"));
  Step(3);  // both timers fire on a target that has gone
  EXPECT_FALSE(effectObject->activeSelf()) << "the first play's disappear timer still ran";

  effectObject->SetActive(true);
  // The first play's sequences are paused so that the check below sees only what the second play
  // starts.
  PauseAll();
  effect->PlayTween();
  // The lost target belongs to the first step, so the play ends before it reaches "Other", whose
  // target still exists.
  EXPECT_TRUE(Playing().empty()) << "the play stops at the step that lost its target";
  // A disappear timer from this play would fire in the third frame, so four frames are enough to
  // rule it out.
  Step(4);
  EXPECT_TRUE(effectObject->activeSelf()) << "and starts no disappear timer";
}

TEST_F(TweenEffectTest, PresetsComeFromTemplatesWithTheirStepsResolved) {
  WriteTemplate("Effect", "GoldNum", R"({
    "name": "GoldNum", "rect": {},
    "components": [{"type": "TweenEffect", "maxGroup": 1, "effectDisappearTime": 1,
      "tweenDataList": [
        {"tweenTarget": "@Num:RectTransform", "Group": 0, "EndScale": [1.5, 1.5, 1], "scaleTime": 0.5},
        {"tweenTarget": "@Num:RectTransform", "Group": 1, "canvasGroup": "@Num:CanvasGroup",
         "startFade": 1, "endFade": 0, "fadeTime": 0.5, "fadeEase": "InQuad"}]}],
    "children": [{"name": "Num", "rect": {}, "components": [{"type": "CanvasGroup"}]}]})");
  // The capture starts before loading, so that a template that fails to load shows its first log
  // line in the assertion message.
  eng::LogCapture log;
  eng::GameObject* copy = eng::Instantiate(eng::Resources::LoadTemplate("Effect/GoldNum"));
  ASSERT_TRUE(copy) << (log.Lines().empty() ? "" : log.Lines().front().text);
  const auto* preset = copy->GetComponent<TweenEffect>();
  ASSERT_EQ(preset->sequenceDict().size(), 2u);
  // The "@Num" reference must point at the child of this copy, not at an object belonging to the
  // template or to another copy.
  EXPECT_EQ(preset->tweenDataList[1].canvasGroup.Get(), copy->Find("Num")->GetComponent<eng::CanvasGroup>());
  EXPECT_EQ(preset->tweenDataList[1].fadeEase, eng::Ease::InQuad);

  // The member is misspelled with a capital I. The reader must report it by name rather than skip
  // it, or a typing error in a template would silently leave a value at its default.
  const eng::Json bad = eng::Json::parse(R"({"tweenTarget": "@", "scaleTIme": 1})");
  TweenStruct step;
  // The step is read outside any template, so this scope stands in for the object tree and gives a
  // null target for each reference.
  struct NoScope : eng::ReadScope {
    std::string Resolve(const eng::ReferencePath&, eng::ComponentFilter,
                        eng::Object*& target) const override {
      target = nullptr;
      return {};
    }
  } scope;
  EXPECT_EQ(eng::FieldValue<TweenStruct>::Read(bad, step, scope), "unknown member 'scaleTIme'");
}

}  // namespace
}  // namespace quor::test
