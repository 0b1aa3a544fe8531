#pragma once
// The display the game draws on, as the backend reports it. Sizes are pixels; the safe area is
// a rect in pixels with y from the bottom edge, as on the phone.
// Until a backend says otherwise (and after Reset) it is a 1080 x 1920 portrait phone at 420 dpi
// with no cut-outs, which is also the headless backend's screen.
#include "engine/kernel/Rect.h"

namespace eng {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  static constexpr float kDefaultDpi = 420;

  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  static Rect safeArea() { return safeArea_; }
  static ScreenOrientation orientation() { return orientation_; }

  // ---- backend and test side ----
  // A new size also makes the whole screen safe; set a smaller safe area after it.
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi) { dpi_ = dpi; }
  static void SetSafeArea(Rect area) { safeArea_ = area; }
  static void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }
  static void Reset();

 private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
  static inline float dpi_ = kDefaultDpi;
  static inline Rect safeArea_{0, 0, kDefaultWidth, kDefaultHeight};
  static inline ScreenOrientation orientation_ = ScreenOrientation::Portrait;
};

}  // namespace eng
