/*
 * Plays a clip in timed passes against a chart and keeps a timing offset, loaded on enable and
 * saved on close. OnEnable reads the stored value and hands Setup its accessors; button steps then
 * go through UpdateDelay, which rounds, shows and stores the offset and scrolls the chart. Update
 * advances timeCount by frame time, and that count drives the moving line, the restart of each
 * pass and the tap marker. OnDisable drops the button listeners and lets the main music go on.
 */
#include "gameplay/AdjustMusicCom.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/DataManager.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Time.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/AudioClipSource.h"
#include "gameplay/AudioMgr.h"

namespace {
constexpr double kNudge = 0.001;
constexpr double kHundredths = 100;
constexpr std::string_view kZeroText = "0.00";
}  // namespace

float AdjustMusicCom::RoundOffset(float d) {
  // The nudge keeps truncation from losing a hundredth that float stores slightly low: 0.29 is
  // held as about 0.28999999 and would truncate to 0.28, while 0.29099999 gives 0.29.
  const double nudged = d > 0 ? static_cast<double>(d) + kNudge : static_cast<double>(d) - kNudge;
  return static_cast<float>(std::trunc(nudged * kHundredths) / kHundredths);
}

std::string AdjustMusicCom::FormatOffset(float r) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, std::fabs(r));
  const std::string_view shown(digits, static_cast<size_t>(result.ptr - digits));
  std::string text(kZeroText);
  // Overwrites the front of "0.00", so short digits keep two decimals: "0.1" becomes "0.10" and
  // "0" stays "0.00".
  text.replace(0, std::min(shown.size(), text.size()), shown);
  if (shown.size() > text.size()) text = shown;
  return (r >= 0 ? "+" : "-") + text + "s";
}

void AdjustMusicCom::OnEnable() {
  // Loaded before Setup, which calls getDelay at once to place the chart.
  offset_ = RecordDataMgr::Instance()->GetRecordDataFloat(RecordKey::MusicOffset, 0, DataManager::musicTime);
  Setup([this] { return offset_; }, [this](float value) { offset_ = value; }, nullptr,
        [this] { RecordDataMgr::Instance()->SetRecordDataFloat(RecordKey::MusicOffset, offset_, 0); });
  eng::Ref<AdjustMusicCom> self(this);
  const auto listen = [&self](const eng::Ref<eng::Button>& button, auto action) {
    if (button) button->onClick.AddListener([self, action] {
      if (AdjustMusicCom* widget = self.Get()) action(*widget);
    });
  };
  listen(earlierBtn, [](AdjustMusicCom& w) { w.AddDelay(-kStep); });
  listen(laterBtn, [](AdjustMusicCom& w) { w.AddDelay(kStep); });
  listen(okBtn, [](AdjustMusicCom& w) { w.Close(); });
  eng::AudioSource& music = AudioMgr::Instance()->mainAudioPlayer();
  // Read before the pause, or OnDisable could not tell whether to resume.
  resumeMusic_ = music.isPlaying();
  music.Pause();
}

void AdjustMusicCom::OnDisable() {
  // OnEnable adds listeners each time, so without this a reopened widget would step twice per
  // press.
  for (const eng::Ref<eng::Button>* button : {&earlierBtn, &laterBtn, &okBtn})
    if (*button) (*button)->onClick.RemoveAllListeners();
  if (audioSource_) audioSource_->Stop();
  playing = false;
  // Music the player had stopped before opening stays stopped.
  if (resumeMusic_) AudioMgr::Instance()->mainAudioPlayer().UnPause();
  resumeMusic_ = false;
}

void AdjustMusicCom::Setup(std::function<float()> get, std::function<void(float)> set, std::function<void()> show,
                           std::function<void()> close) {
  getDelay = std::move(get);
  setDelay = std::move(set);
  onShow = std::move(show);
  onClose = std::move(close);
  if (!clip && !clipName.empty()) clip = AudioClipSource::Current().LoadFx(clipName);
  clipLen = clip ? clip->length() : 0;
  if (!audioSource_) audioSource_ = std::make_unique<eng::AudioSource>();
  audioSource_->SetClip(clip);
  audioSource_->SetLoop(true);
  viewportSize = viewport ? viewport->rect().size() : eng::Vector2{};
  UpdateDelay(defaultTime - getDelay());
  if (preLine) preLine->SetAnchoredPosition({kMarkerX, kMarkerY});
  StartMusic();
}

void AdjustMusicCom::StartMusic() {
  if (!audioSource_ || !clip) return;
  audioSource_->Stop();
  audioSource_->SetTime(0);
  // Starts one lead below zero, so the count reaches 0 as the delayed sound begins.
  timeCount = -kLeadSeconds;
  audioSource_->PlayDelayed(kLeadSeconds);
  playing = true;
}

void AdjustMusicCom::AddDelay(float value) { UpdateDelay(defaultTime - (getDelay() + value)); }

void AdjustMusicCom::WndStart() {
  if (!audioSource_ || !clip) return;
  playing = false;
  if (onShow) onShow();
  gameObject()->SetActive(true);
  audioSource_->Stop();
  if (line) line->SetAnchoredPosition({line->anchoredPosition().x, 0});
  // A count past the end makes the next Update call StartMusic, even if activating the object ran
  // OnEnable and left playing true.
  timeCount = clipLen + 1;
}

void AdjustMusicCom::Close() {
  if (onClose) onClose();
  if (closeEvent) closeEvent();
  gameObject()->SetActive(false);
}

float AdjustMusicCom::ChartY(float clipTime) const {
  // With a 10 s clip and a height of 500, 2.5 s gives -125, and the lead's -1 s gives +50.
  return clipLen > 0 ? -(clipTime / clipLen * viewportSize.y) : 0;
}

void AdjustMusicCom::UpdateDelay(float nowClipTime) {
  const float r = RoundOffset(defaultTime - nowClipTime);
  if (delayText) delayText->SetText(FormatOffset(r));
  if (setDelay) setDelay(r);
  if (content && clipLen > 0) {
    const float share = std::clamp(nowClipTime / clipLen, kChartMin, kChartMax);
    content->SetAnchoredPosition({content->anchoredPosition().x, -(share * viewportSize.y)});
  }
}

void AdjustMusicCom::Update() {
  timeCount += eng::Time::deltaTime();
  if (playing) {
    if (timeCount > clipLen) StartMusic();
    if (line) line->SetAnchoredPosition({line->anchoredPosition().x, ChartY(timeCount)});
  } else {
    StartMusic();
  }
  const eng::EventSystem* events = eng::EventSystem::current();
  const bool uiSelected = events && events->currentSelectedGameObject();
  if (eng::Input::touchCount() > 0 && eng::Input::GetTouch(0).phase == eng::TouchPhase::Began && !uiSelected &&
      preLine) {
    // Snaps the tap to hundredths and moves only the marker, not the stored offset: with
    // defaultTime 2, a tap at 1.957 gives 0.04, so the marker sits at 1.96.
    const float r = RoundOffset(defaultTime - timeCount);
    preLine->SetAnchoredPosition({preLine->anchoredPosition().x, ChartY(defaultTime - r)});
  }
}
