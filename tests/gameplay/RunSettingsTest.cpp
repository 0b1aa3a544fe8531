// The in-run settings panel (switches saved once, on its OK), the music-offset widget (text,
// steps, chart, tap marker, the main music it holds) and the shift the offset gives the field.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/RecordDataMgr.h"
#include "core/ConfigId.h"
#include "core/RecordKey.h"
#include "core/tables/GlobalDataManager.h"
#include "core/tables/SongData.h"
#include "engine/audio/AudioClip.h"
#include "engine/kernel/Culture.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/AdjustMusicCom.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/MusicOffset.h"
#include "gameplay/PausePage.h"
#include "gameplay/PlayGameSettingWnd.h"
#include "gameplay/PlayGameWnd.h"
#include "gameplay/RunHooks.h"
#include "gameplay/RunScreens.h"
#include "screens/settings/SensiciveAdPage.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/window/GlobalFunc.h"
#include "ui/window/UIRoot.h"

namespace quor::test {
namespace {

// Counts the writes of each key.
class CountingStore : public eng::Store {
 public:
  // Keeps a reference to the caller's map, because the store itself is handed over to Prefs and
  // the test still has to read the counts. The map must outlive the store.
  explicit CountingStore(std::map<std::string, int>& writes) : writes_(writes) {}
  int GetInt(std::string_view key, int d) const override { return inner_.GetInt(key, d); }
  // Counts the call before passing it on, even when the value equals the stored one. A count of 0
  // therefore means that no setter was called for the key, not merely that the value stayed the
  // same.
  void SetInt(std::string_view key, int v) override { ++writes_[std::string(key)], inner_.SetInt(key, v); }
  float GetFloat(std::string_view key, float d) const override { return inner_.GetFloat(key, d); }
  void SetFloat(std::string_view key, float v) override { ++writes_[std::string(key)], inner_.SetFloat(key, v); }
  std::string GetString(std::string_view key, std::string_view d) const override { return inner_.GetString(key, d); }
  void SetString(std::string_view key, std::string_view v) override { ++writes_[std::string(key)], inner_.SetString(key, v); }
  bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
  void DeleteAll() override { inner_.DeleteAll(); }

 private:
  eng::MemoryStore inner_;
  std::map<std::string, int>& writes_;
};

class RunSettingsTest : public ScreenTest {
 protected:
  // The counting store is installed before the record manager is created anew, so the manager
  // loads from this empty store and keeps nothing from an earlier test. Setting up may already
  // write, which is why tests that compare counts clear the map first.
  void SetUp() override {
    ScreenTest::SetUp();
    RegisterRunScreenComponents();
    RunHooks::Reset();
    eng::Prefs::Use(std::make_unique<CountingStore>(writes));
    RecordDataMgr::DestroyInstanceForTest();
    RecordDataMgr::Instance()->InitRecordData();
    auto song = std::make_shared<SongData>();
    song->SongId = 12;
    song->StarProgess = {10000, 20000, 30000};
    GameDataMgr::Instance()->playSongData = song;
  }
  void TearDown() override {
    RunHooks::Reset();
    ScreenTest::TearDown();
  }
  // A key without an entry was not written since the last clear and counts as 0. The lookup uses
  // find, so asking about a key adds no entry.
  int Writes(std::string_view key) const {
    const auto found = writes.find(std::string(key));
    return found == writes.end() ? 0 : found->second;
  }
  // Takes the player's path: open the play window, pause, click the settings button. Returns null
  // when the panel is missing or still hidden, so callers assert the result before using it. The
  // panel sits inside the window; after a Close, call this again instead of keeping the old
  // pointer.
  PlayGameSettingWnd* OpenSettings() {
    GlobalFunc::OpenWnd<PlayGameWnd>();
    PlayGameWnd& w = *PlayGameWnd::Instance();
    w.OnPauseBtnClick();
    w.pauseRoot->Find(PausePage::kSettingButtonPath)->GetComponent<eng::Button>()->onClick.Invoke();
    eng::GameObject* panel = w.pauseRoot->Find(PausePage::kSettingPanelPath);
    return panel && panel->activeSelf() ? panel->GetComponent<PlayGameSettingWnd>() : nullptr;
  }
  std::map<std::string, int> writes;
};

// Both children have to agree: a switch with On and Off visible together, or with neither visible,
// fails for either value of on.
bool Shows(const eng::Ref<eng::Button>& toggle, bool on) {
  return toggle->gameObject()->Find("On")->activeSelf() == on && toggle->gameObject()->Find("Off")->activeSelf() != on;
}

enum class Act { FlipHit, FlipCamera, SettingTab, SensitivityTab, Ok, Ok2 };

// One sequence of clicks, starting with both switches saved as on. The write counts tell a skipped
// save from a save of the same value, which the two After values alone can't.
struct PanelCase {
  const char* name;
  std::vector<Act> acts;
  int hitWrites, cameraWrites;
  bool hitAfter, cameraAfter;
};

TEST_F(RunSettingsTest, TheSwitchesAreSavedOnlyByTheSettingsOkAndOnlyWhenChanged) {
  // Flipping hit twice goes on, off, on and ends at the saved value, so OK writes nothing. In the
  // fourth case the flip is lost on the way back to the settings tab, so the OK there finds no
  // change either.
  const std::vector<PanelCase> cases = {
      {"both flipped, sensitivity OK", {Act::FlipHit, Act::FlipCamera, Act::SensitivityTab, Act::Ok2}, 0, 0, true, true},
      {"one flipped twice, OK", {Act::FlipHit, Act::FlipHit, Act::Ok}, 0, 0, true, true},
      {"one flipped, OK", {Act::FlipCamera, Act::Ok}, 0, 1, true, false},
      {"flips discarded by the settings tab", {Act::FlipHit, Act::SensitivityTab, Act::SettingTab, Act::Ok}, 0, 0, true, true},
      {"both flipped, OK", {Act::FlipHit, Act::FlipCamera, Act::Ok}, 1, 1, false, false},
  };
  for (const PanelCase& c : cases) {
    // Both records are put back to on for each case, since the case before may have saved off. The
    // map is cleared after that, or these two writes could be counted as the panel's.
    RecordDataMgr::Instance()->SetHittingEffect(true);
    RecordDataMgr::Instance()->SetCameraShake(true);
    writes.clear();
    PlayGameSettingWnd* panel = OpenSettings();
    ASSERT_TRUE(panel) << c.name;
    EXPECT_TRUE(Shows(panel->hitEffectSwitch, true) && Shows(panel->cameraShakeSwitch, true)) << c.name;
    for (Act act : c.acts) {
      switch (act) {
        case Act::FlipHit: panel->hitEffectSwitch->onClick.Invoke(); break;
        case Act::FlipCamera: panel->cameraShakeSwitch->onClick.Invoke(); break;
        case Act::SettingTab: panel->settingBtn->onClick.Invoke(); break;
        case Act::SensitivityTab: panel->senitivityBtn->onClick.Invoke(); break;
        case Act::Ok: panel->okBtn->onClick.Invoke(); break;
        case Act::Ok2: panel->ok2Btn->onClick.Invoke(); break;
      }
    }
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << c.name;
    EXPECT_EQ(Writes(RecordKey::Setting_HittingEffect), c.hitWrites) << c.name;
    EXPECT_EQ(Writes(RecordKey::Setting_CameraShake), c.cameraWrites) << c.name;
    EXPECT_EQ(RecordDataMgr::Instance()->HittingEffect(), c.hitAfter) << c.name;
    EXPECT_EQ(RecordDataMgr::Instance()->CameraShake(), c.cameraAfter) << c.name;
    // Stored inverted: 1 means off.
    EXPECT_EQ(RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::Setting_CameraShake, 0, 0), c.cameraAfter ? 0 : 1);
    PlayGameWnd::Instance()->Close();
    Step();
  }
}

TEST_F(RunSettingsTest, TheSettingsTabsSwapTheirContentAndMarkers) {
  PlayGameSettingWnd* panel = OpenSettings();
  ASSERT_TRUE(panel);
  panel->senitivityBtn->onClick.Invoke();
  EXPECT_TRUE(panel->senitivityRoot->activeSelf() && panel->senitivityOn->activeSelf());
  EXPECT_FALSE(panel->settingRoot->activeSelf() || panel->settingOn->activeSelf());
  panel->settingBtn->onClick.Invoke();
  EXPECT_TRUE(panel->settingRoot->activeSelf() && panel->settingOn->activeSelf());
  EXPECT_FALSE(panel->senitivityRoot->activeSelf() || panel->senitivityOn->activeSelf());
  // Resuming from the pause page leaves no settings panel open for the next pause.
  PlayGameWnd::Instance()->pauseRoot->GetComponent<PausePage>()->OnPlayClick();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(RunSettingsTest, TheSensitivityTabShowsTheSavedValueAndOnlyItsOkSavesTheEdit) {
  constexpr float kSaved = 0.015f;  // half the slider, no preset
  const float med = GlobalDataManager::Instance()->GetConfigValue(ConfigId::MediumSensitivity);
  // If the preset equalled the saved value, the checks below could not tell a saved edit from an
  // unsaved one.
  ASSERT_NE(med, kSaved);
  RecordDataMgr::Instance()->SetRecordDataFloat(RecordKey::SensiciveSetting, kSaved, 0);
  writes.clear();
  const auto saved = [] { return RecordDataMgr::Instance()->GetRecordDataFloat(RecordKey::SensiciveSetting, 0, -1); };
  PlayGameSettingWnd* panel = OpenSettings();
  ASSERT_TRUE(panel);
  panel->senitivityBtn->onClick.Invoke();
  SensiciveAdPage* page = panel->senitivityRoot->GetComponent<SensiciveAdPage>();
  ASSERT_TRUE(page && page->gameObject()->activeInHierarchy());
  EXPECT_EQ(page->pos, static_cast<int>(localPos::PlayGame));
  // The text is the value times 1000, so 0.015 reads 15.00, while the slider's own value runs on
  // another scale and stands at 0.5. No preset matches, so the custom flag is lit.
  EXPECT_EQ(page->sliderTxt->text(), "15.00");
  EXPECT_FLOAT_EQ(page->slider->value(), 0.5f);
  EXPECT_TRUE(page->customFlag->activeSelf());

  // An edit left by the other tab's OK is not saved, and the tab opens from the saved value again.
  page->medBtn->onClick.Invoke();
  EXPECT_TRUE(page->medFlag->activeSelf());
  panel->settingBtn->onClick.Invoke();
  panel->okBtn->onClick.Invoke();
  EXPECT_EQ(saved(), kSaved);
  EXPECT_EQ(Writes(RecordKey::SensiciveSetting), 0);
  PlayGameWnd::Instance()->Close();
  Step();

  panel = OpenSettings();
  ASSERT_TRUE(panel);
  panel->senitivityBtn->onClick.Invoke();
  page = panel->senitivityRoot->GetComponent<SensiciveAdPage>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->sliderTxt->text(), "15.00");
  page->medBtn->onClick.Invoke();
  panel->ok2Btn->onClick.Invoke();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(saved(), med);
  EXPECT_EQ(Writes(RecordKey::SensiciveSetting), 1);  // saved once
}

// The in-run tab's slider holds every shipped preset: none pins the handle at an end, and what
// the handle shows is what its OK stores.
TEST_F(RunSettingsTest, EveryPresetOfTheSensitivityTabLiesInsideItsSlider) {
  const struct {
    int configId;
    eng::Ref<eng::Button> SensiciveAdPage::*button;
  } presets[] = {{ConfigId::LowSensitivity, &SensiciveAdPage::lowBtn},
                 {ConfigId::MediumSensitivity, &SensiciveAdPage::medBtn},
                 {ConfigId::HighSensitivity, &SensiciveAdPage::highBtn}};
  for (const auto& p : presets) {
    const float preset = GlobalDataManager::Instance()->GetConfigValue(p.configId);
    SCOPED_TRACE(preset);
    PlayGameSettingWnd* panel = OpenSettings();
    ASSERT_TRUE(panel);
    panel->senitivityBtn->onClick.Invoke();
    SensiciveAdPage* page = panel->senitivityRoot->GetComponent<SensiciveAdPage>();
    ASSERT_TRUE(page);
    (page->*p.button)->onClick.Invoke();
    EXPECT_GT(page->slider->value(), page->slider->minValue());
    EXPECT_LT(page->slider->value(), page->slider->maxValue()) << "the handle is pinned at the end";
    // Sends the value through the slider's change handler, so OK stores what the handle stands
    // for. The way to a slider position and back may round, hence the tolerance of 1e-6 below
    // instead of equality.
    page->slider->onValueChanged.Invoke(page->slider->value());  // a drag that ends where it began
    panel->ok2Btn->onClick.Invoke();
    EXPECT_NEAR(RecordDataMgr::Instance()->GetRecordDataFloat(RecordKey::SensiciveSetting, 0, -1), preset, 1e-6);
    PlayGameWnd::Instance()->Close();
    Step();
  }
}

// Builds the widget by hand under the popup layer instead of opening a page, with round sizes: 2 s
// of clip over a height of 1000, so 0.01 s is 5 units on the chart.
class MusicOffsetWidgetTest : public RunSettingsTest {
 protected:
  static constexpr float kClipSeconds = 2;
  static constexpr float kViewportHeight = 1000;
  void SetUp() override {
    RunSettingsTest::SetUp();
    eng::GameObject* layer = UIRoot::Instance()->SafeLayer(ECanvasLayer::Popup);
    root = eng::CreateUIObject("Offset", layer);
    // The root stays inactive until a test turns it on, because the widget takes up its parts and
    // the stored offset when it becomes active. The fields below have to be filled before that.
    root->SetActive(false);
    widget = root->AddComponent<AdjustMusicCom>();
    const int rate = 8000;
    widget->clip = eng::AudioClip::FromSamples("click", std::vector<float>(static_cast<size_t>(kClipSeconds * rate)), 1, rate);
    // The offset is measured from this clip time: an offset of 0.04 s points at 1 - 0.04 = 0.96 s.
    widget->defaultTime = 1;
    widget->delayText = eng::CreateUIObject("Delay", root)->AddComponent<eng::Text>();
    eng::RectTransform* viewport = eng::RectOf(eng::CreateUIObject("Viewport", root));
    viewport->SetSizeDelta({400, kViewportHeight});
    widget->viewport = viewport;
    widget->content = eng::RectOf(eng::CreateUIObject("Content", root));
    widget->line = eng::RectOf(eng::CreateUIObject("Line", root));
    widget->preLine = eng::RectOf(eng::CreateUIObject("PreLine", root));
  }
  std::string Shown() const { return widget->delayText->text(); }
  // The fallback -99 makes a missing record stand out, above all where 0 is the expected offset.
  float Stored() const { return RecordDataMgr::Instance()->GetRecordDataFloat(RecordKey::MusicOffset, 0, -99); }
  eng::GameObject* root = nullptr;
  AdjustMusicCom* widget = nullptr;
};

TEST_F(MusicOffsetWidgetTest, TheStoredOffsetIsShownInHundredthsWithItsSign) {
  // -0.005 must show as +0.00s, without a minus in front of a zero, and 0.1 keeps its second
  // decimal.
  const std::vector<std::pair<float, const char*>> cases = {
      {0.04f, "+0.04s"}, {-0.12f, "-0.12s"}, {-0.005f, "+0.00s"}, {0.1f, "+0.10s"}, {0, "+0.00s"}, {1.5f, "+1.50s"},
  };
  for (const auto& [stored, text] : cases) {
    RecordDataMgr::Instance()->SetRecordDataFloat(RecordKey::MusicOffset, stored, 0);
    root->SetActive(true);
    EXPECT_EQ(Shown(), text) << stored;
    root->SetActive(false);
  }
  // Nothing stored yet: the default offset.
  writes.clear();
  RecordDataMgr::DestroyInstanceForTest();
  eng::Prefs::Use(std::make_unique<CountingStore>(writes));
  RecordDataMgr::Instance()->InitRecordData();
  root->SetActive(true);
  EXPECT_EQ(Shown(), "+0.04s");
}

// The offset runs 0.04, 0.05, -0.15, 2.85 and back to 0. At 2.85 the clip time would be 1 - 2.85 =
// -1.85 s, so the chart stops at its limit, but the offset itself is not cut: if it were, the last
// step of -2.85 would not end at 0.
TEST_F(MusicOffsetWidgetTest, StepsChangeTheShownOffsetAndOnlyClosingSavesIt) {
  RecordDataMgr::Instance()->SetRecordDataFloat(RecordKey::MusicOffset, 0.04f, 0);
  root->SetActive(true);
  // The chart shows the clip time of the offset: 1 - 0.04 of 2 s.
  EXPECT_NEAR(widget->content->anchoredPosition().y, -(0.96f / kClipSeconds) * kViewportHeight, 0.5f);
  writes.clear();
  widget->AddDelay(0.01f);
  EXPECT_EQ(Shown(), "+0.05s");
  widget->AddDelay(-0.2f);
  EXPECT_EQ(Shown(), "-0.15s");
  EXPECT_EQ(Writes(RecordKey::MusicOffset), 0);
  EXPECT_FLOAT_EQ(Stored(), 0.04f);
  widget->AddDelay(3);  // far past the chart's end: the chart stops at its lowest place
  EXPECT_NEAR(widget->content->anchoredPosition().y, -AdjustMusicCom::kChartMin * kViewportHeight, 0.5f);
  widget->AddDelay(-2.85f);
  widget->Close();
  EXPECT_EQ(Writes(RecordKey::MusicOffset), 1);
  EXPECT_NEAR(Stored(), 0, 1e-6);
  EXPECT_FALSE(root->activeSelf());
}

// The widget's time starts below zero and counts up through a silent lead-in before the clip.
// Later times lie further down the chart, so a negative time gives a positive y, above the top.
TEST_F(MusicOffsetWidgetTest, ATapDuringTheSilentSecondMarksAboveTheChart) {
  RecordDataMgr::Instance()->SetRecordDataFloat(RecordKey::MusicOffset, 0.04f, 0);
  root->SetActive(true);
  EXPECT_EQ(widget->preLine->anchoredPosition(), eng::Vector2(AdjustMusicCom::kMarkerX, AdjustMusicCom::kMarkerY));
  EXPECT_LT(widget->timeCount, 0);
  TapAt(5, 5);
  Step(2);
  ASSERT_LT(widget->timeCount, 0);
  EXPECT_GT(widget->preLine->anchoredPosition().y, 0);
  // Once the clip runs the play line moves down the chart and the clip starts over after its end.
  StepSeconds(1.5);
  EXPECT_LT(widget->line->anchoredPosition().y, 0);
  // About 3.5 s have passed since opening. Counted from -1 without a restart, the time would be
  // near 2.5; a value below 1 shows that the clip started over.
  StepSeconds(kClipSeconds);
  EXPECT_LT(widget->timeCount, 1);
}

// Showing the widget silences the main music, and hiding it brings back the state from before. The
// second half covers music that was already paused: hiding must not start it.
TEST_F(MusicOffsetWidgetTest, TheMainMusicResumesOnCloseOnlyWhenItWasPlaying) {
  eng::AudioSource& music = AudioMgr::Instance()->mainAudioPlayer();
  music.SetClip(widget->clip);
  music.SetLoop(true);
  music.Play();
  root->SetActive(true);
  EXPECT_FALSE(music.isPlaying());
  root->SetActive(false);
  EXPECT_TRUE(music.isPlaying());

  music.Pause();  // the player stopped the home music before opening the page
  root->SetActive(true);
  root->SetActive(false);
  EXPECT_FALSE(music.isPlaying());
}

// The shift is the stored offset minus the default 0.04, so 0.14 gives 0.1. Values too far out,
// such as 2.5 and -3, and NaN give no shift at all rather than being cut to a limit. 1.04 still
// counts, with a shift of 1.
TEST(MusicOffsetTest, TheFieldShiftsByTheOffsetAgainstTheDefault) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::pair<float, float>> cases = {
      {0.04f, 0}, {-0.06f, -0.1f}, {0.14f, 0.1f}, {1.04f, 1}, {2.5f, 0}, {-3, 0}, {nan, 0},
  };
  for (const auto& [stored, shift] : cases) EXPECT_NEAR(MusicOffset::SpawnShift(stored), shift, 1e-6) << stored;
}

}  // namespace
}  // namespace quor::test
