#pragma once
// The debug panel's frame-time readout: a smoothed frame time and its label text.
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Rect.h"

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

 protected:
  void Update() override;
};
