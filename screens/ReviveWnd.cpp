/*
 * Shows how far the run got when the player died and speeds up the countdown on taps. OnOpen looks
 * up the template's parts, and OnActive fills them for endless or normal mode before starting the
 * slide. Reached marks are lit at once, the others are switched when the slide ends. Close undoes
 * what OnActive set up: the listener, the play window's hidden slider, the tween and the banner.
 */
#include "screens/ReviveWnd.h"

#include <algorithm>
#include <string>

#include "core/ConfigId.h"
#include "Debuger/GameLog.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/SongData.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/FieldMetrics.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/PathItem.h"
#include "gameplay/PlayGameWnd.h"
#include "gameplay/RunHooks.h"
#include "services/AdsManager.h"
#include "ui/window/SetShown.h"

namespace {
// A missing part is logged and comes back as null, and the window still opens; the code below
// therefore checks each part before using it.
eng::GameObject* Find(eng::GameObject* root, const std::string& path) {
  eng::GameObject* found = root ? root->Find(path) : nullptr;
  if (!found) GameLog::Error("ReviveWnd: no '" + path + "' in the template");
  return found;
}
// Child 0 is the reached look, child 1 the not-reached one.
void ShowReached(const eng::Ref<eng::GameObject>& mark, bool reached) {
  if (!mark || mark->childCount() < 2) return;
  SetShown(mark->GetChild(0), reached);
  SetShown(mark->GetChild(1), !reached);
}
void Place(const eng::Ref<eng::GameObject>& mark, eng::Vector2 at) {
  if (eng::RectTransform* rect = mark ? mark->GetComponent<eng::RectTransform>() : nullptr) rect->SetAnchoredPosition(at);
}
eng::RectTransform* RectOf(const eng::Ref<eng::Slider>& slider) {
  return slider ? slider->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
}

}  // namespace

bool ReviveWnd::OnOpen(std::any obj) {
  eng::GameObject* root = WndObject();
  eng::GameObject* bg = Find(root, "BgBtn");
  bgBtn = eng::Ref<eng::Button>(bg ? bg->GetComponent<eng::Button>() : nullptr);
  eng::GameObject* s = Find(root, "Slider");
  slider = eng::Ref<eng::Slider>(s ? s->GetComponent<eng::Slider>() : nullptr);
  imageRoot = eng::Ref<eng::GameObject>(Find(root, "Slider/StarRoot"));
  crownRoot = eng::Ref<eng::GameObject>(Find(root, "Slider/CrownRoot"));
  // The lists are refilled on each open; without clearing, a second open would append to the old
  // marks.
  imageList.clear();
  crownList.clear();
  // Adds one entry per mark even when the lookup fails, so both lists hold kMarks entries and
  // indexing them by mark number stays in range.
  for (int i = 1; i <= kMarks; ++i) {
    imageList.emplace_back(Find(root, "Slider/StarRoot/Star" + std::to_string(i)));
    crownList.emplace_back(Find(root, "Slider/CrownRoot/Crown" + std::to_string(i)));
  }
  eng::GameObject* t = Find(root, "Text");
  tip = eng::Ref<eng::Text>(t ? t->GetComponent<eng::Text>() : nullptr);
  RecordDataMgr& records = *RecordDataMgr::Instance();
  // Steps away from zero and keeps the sign: 0 becomes 1, 3 becomes 4, -1 becomes -2.
  records.showAdiRevive += records.showAdiRevive >= 0 ? 1 : -1;
  return Window::OnOpen(std::move(obj));
}

void ReviveWnd::ShowEndless() {
  const GameLogic& logic = *GameLogic::Instance();
  SetShown(imageRoot.Get(), false);
  SetShown(crownRoot.Get(), true);
  const int level = logic.EndlessNowLevel();
  for (int i = 0; i < kMarks; ++i) {
    // Crowns stand at the thirds of a bar centred on 0: with a span of 750 they land at x = -125,
    // 125 and 375.
    Place(crownList[i], {(i + 1) / 3.0f * kMarkSpan - kMarkSpan / 2, kCrownY});
    if (i < std::min(level, kMarks)) ShowReached(crownList[i], true);
  }
  const AudioMgr& audio = *AudioMgr::Instance();
  const float length = audio.GetMusicLength();
  const float t = logic.FakeTime() + static_cast<float>(audio.GetMusicPlayedTime());
  const float total = length + logic.blankTime;
  if (t == logic.blankTime || total <= 0) return;  // the song is over (p = 1), or no music: value kept
  // Each level is worth a third of the bar and the current lap fills the next third: level 1 at
  // half the lap gives 0.167 + 0.333 = 0.5.
  if (slider) slider->SetValueWithoutNotify(t / total * 0.33333334f + level / 3.0f);
}

void ReviveWnd::ShowNormal() {
  const GameLogic& logic = *GameLogic::Instance();
  const GameDataMgr& data = *GameDataMgr::Instance();
  SetShown(crownRoot.Get(), false);
  SetShown(imageRoot.Get(), true);
  const AudioMgr& audio = *AudioMgr::Instance();
  const float length = audio.GetMusicLength();
  if (length > 0 && data.playSongData) {
    const std::vector<int>& times = data.playSongData->StarProgess;
    // Star times are in milliseconds and the music length in seconds, hence the 1000. A star at
    // 60000 in a 120 second song lands at 0.5 * 750 - 375 = 0, the middle of the bar.
    for (size_t i = 0; i < imageList.size() && i < times.size(); ++i)
      Place(imageList[i], {times[i] / (length * 1000) * kMarkSpan - kMarkSpan / 2, 0});
  }
  for (int i = 0; i < std::min(data.GameStar(), kMarks); ++i) ShowReached(imageList[i], true);
  const double played = audio.GetMusicPlayedTime();
  if (!slider) return;
  // No played time while FakeTime equals blankTime is taken as a finished song, so the bar is full
  // instead of empty.
  if (played == 0 && logic.FakeTime() == logic.blankTime)
    slider->SetValueWithoutNotify(1);
  else if (length > 0)
    slider->SetValueWithoutNotify(static_cast<float>(played / length));
}

void ReviveWnd::SlideIn() {
  const GameDataMgr& data = *GameDataMgr::Instance();
  eng::RectTransform* rect = RectOf(slider);
  // The slide is aimed by the front tile of the queue; without one the slider stays where it is
  // and the completion step below does not run.
  if (!rect || data.ItemQueue.empty() || data.ItemQueue.front().empty() || !data.ItemQueue.front().front()) return;
  const float y = data.ItemQueue.front().front()->Y();
  const float h = FieldMetrics::CanvasHeight();
  const float end = FieldMetrics::Config(ConfigId::ReviveSliderEnd);
  // A tile high on the canvas gets the end position, others the start one. With a height of 1000
  // and an end share of 0.3, a tile at 800 is above 700, so the target is -300.
  const float target = y > h * (1 - end) ? -(h * end) : -(h * FieldMetrics::Config(ConfigId::ReviveSliderStart));
  const bool endless = GameLogic::Instance()->GetGameMode() == GameMode::endless;
  const int reached = endless ? GameLogic::Instance()->EndlessNowLevel() : data.GameStar();
  // The callback holds its own copy of the marks and the reached count, so it does not depend on
  // the window's lists, which the next OnOpen clears.
  std::vector<eng::Ref<eng::GameObject>> marks = endless ? crownList : imageList;
  sliding_ = true;
  eng::Tweens::AnchorPosY(rect, target, FieldMetrics::Config(ConfigId::ReviveSliderDuration))
      .SetEase(eng::Ease::Linear)
      .OnComplete([marks, reached] {
        // Starts at the first mark not reached: with 1 reached, marks 1 and 2 switch to the
        // not-reached look.
        for (int i = std::max(reached, 0); i < kMarks; ++i) ShowReached(marks[i], false);
      });
}

void ReviveWnd::OnActive() {
  Window::OnActive();
  if (bgBtn) bgBtn->onClick.AddListener([this] { OnBgClick(); });
  if (GameLogic::Instance()->GetGameMode() == GameMode::endless)
    ShowEndless();
  else
    ShowNormal();
  if (PlayGameWnd::Exist()) PlayGameWnd::Instance()->ShowSlider(false);
  SlideIn();
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::IsFirstDeath, 1, 0);
  const auto& song = GameDataMgr::Instance()->playSongData;
  RunHooks::Send("page_show", {{"page", "revive"}, {"song_id", std::to_string(song ? song->SongId : 0)}});
  if (tip) SetShown(tip->gameObject(), false);
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void ReviveWnd::OnBgClick() {
  GameLogic& logic = *GameLogic::Instance();
  // Each tap takes kTapSeconds off whatever time is left; no lower bound is applied here.
  logic.SetReviveTime(logic.ReviveTime() - kTapSeconds);
}

void ReviveWnd::Close() {
  Window::Close();
  if (bgBtn) bgBtn->onClick.RemoveAllListeners();
  if (PlayGameWnd::Exist()) PlayGameWnd::Instance()->ShowSlider(true);
  // sliding_ is set when the tween starts and cleared only here, so it tells whether this opening
  // started a slide, not whether it is still moving.
  if (eng::RectTransform* rect = RectOf(slider); rect && sliding_) eng::Tweens::Kill(rect);
  sliding_ = false;
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}
