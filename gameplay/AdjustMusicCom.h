#pragma once
// The music-offset calibration: a clip plays in a loop with a second of silence before each
// pass, a play line runs down a scrolling chart, a tap marks where the player heard the beat, and
// the offset (in seconds, shown as "+0.04s") is stepped by the widget's controls and saved under
// "MusicOffset" when it closes. The main music player is held while the widget is up.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class AdjustMusicCom : public eng::Component {
  ENG_COMPONENT(AdjustMusicCom)
 public:
  static constexpr float kLeadSeconds = 1;  // silence before each pass
  static constexpr float kChartMin = 0.17f, kChartMax = 0.84f;
  static constexpr float kMarkerX = 192, kMarkerY = 200;
  static constexpr float kStep = 0.01f;  // one press of the earlier / later controls

  // Settings: the clip by its built-in effect name when clip is not given.
  std::shared_ptr<eng::AudioClip> clip;
  std::string clipName;
  float defaultTime = 0;  // the reference beat in the clip, seconds
  eng::Ref<eng::Text> delayText;
  eng::Ref<eng::RectTransform> line, preLine, viewport, content;
  // The page's own controls: earlier / later by kStep, and OK, which saves through Close.
  eng::Ref<eng::Button> earlierBtn, laterBtn, okBtn;

  std::function<float()> getDelay;
  std::function<void(float)> setDelay;
  std::function<void()> onShow, onClose, closeEvent;
  float clipLen = 0;
  eng::Vector2 viewportSize;
  float timeCount = 0;
  bool playing = false;

  // Truncated to hundredths after a nudge of 0.001 away from zero.
  static float RoundOffset(float d);
  // "+0.04s", "-0.12s", "+0.00s".
  static std::string FormatOffset(float r);

  void Setup(std::function<float()> get, std::function<void(float)> set, std::function<void()> show,
             std::function<void()> close);
  void StartMusic();
  void AddDelay(float value);
  void WndStart();
  void Close();
  void UpdateDelay(float nowClipTime);
  eng::AudioSource* audioSource() const { return audioSource_.get(); }

  static void DeclareFields(eng::Fields<AdjustMusicCom>& f) {
    f.Add("clipName", &AdjustMusicCom::clipName);
    f.Add("defaultTime", &AdjustMusicCom::defaultTime);
    f.Add("delayText", &AdjustMusicCom::delayText);
    f.Add("line", &AdjustMusicCom::line);
    f.Add("preLine", &AdjustMusicCom::preLine);
    f.Add("viewport", &AdjustMusicCom::viewport);
    f.Add("content", &AdjustMusicCom::content);
    f.Add("earlierBtn", &AdjustMusicCom::earlierBtn);
    f.Add("laterBtn", &AdjustMusicCom::laterBtn);
    f.Add("okBtn", &AdjustMusicCom::okBtn);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float ChartY(float clipTime) const;
  std::unique_ptr<eng::AudioSource> audioSource_;
  float offset_ = 0;
  bool resumeMusic_ = false;  // the main music was playing when the widget opened
};
