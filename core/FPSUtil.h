#pragma once
// The debug panel's frame-time readout: a smoothed frame time and its label, drawn along the top
// of the screen on a canvas above every layer while the component is enabled.
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Rect.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Text.h"

class FPSUtil : public eng::Component {
  ENG_COMPONENT(FPSUtil)

 public:
  // Seconds, following the real frame time by a tenth of the difference each frame.
  float deltaTime = 0;

  // "16.7 ms (60 fps)".
  std::string Label() const;
  // Where the label goes: the top of the screen, a fiftieth of its height tall; the font size is
  // that height too.
  static eng::Rect LabelRect();
  static int FontSize();
  // The drawn label; null while disabled.
  const eng::Text* label() const { return label_.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  eng::Ref<eng::GameObject> labelRoot_;
  eng::Ref<eng::Text> label_;
};
