#pragma once
// The desktop's stand-in for the bottom banner: a strip across the bottom of the screen in the
// banner's background colour, with an "Ad" tag and the word "Advertisement". It takes presses, so
// taps on it never reach the game below.
#include "engine/kernel/Color.h"
#include "engine/kernel/Component.h"

namespace eng {

class AdPlaceholderBanner : public Component {
  ENG_COMPONENT(AdPlaceholderBanner)
 public:
  // The banner's height in UI units at the 1080-unit reference width (50 device points).
  static constexpr float kHeight = 150;

  static AdPlaceholderBanner* Open(Color background);
};

}  // namespace eng
