#pragma once
// The one tolerance that screenshots are held to against their kept reference pictures, for the
// screen tests and for the pictures whole-game runs take.
#include <sstream>
#include <string>

#include "engine/backend/sdl/RgbaImage.h"

namespace quor::test {

// Text edges are placed slightly differently by font versions; colours and layout are not.
inline constexpr int kScreenshotChannelThreshold = 48;
inline constexpr double kScreenshotMaxDifferingShare = 0.01;
inline constexpr double kScreenshotMaxMeanError = 2.0;

// Empty when the picture matches the kept one within the tolerance, else what differs.
inline std::string ScreenshotMismatch(const eng::RgbaImage& picture, const eng::RgbaImage& kept) {
  std::ostringstream why;
  if (kept.empty()) return "no reference picture";
  const eng::ImageDifference d = eng::CompareImages(picture, kept, kScreenshotChannelThreshold);
  if (!d.sameSize) {
    why << picture.width << " x " << picture.height << " against a reference of " << kept.width << " x "
        << kept.height;
  } else if (d.differingShare > kScreenshotMaxDifferingShare || d.meanError > kScreenshotMaxMeanError) {
    why << d.differingShare * 100 << " % of pixels differ by more than " << kScreenshotChannelThreshold
        << " (at most " << kScreenshotMaxDifferingShare * 100 << " %), mean error " << d.meanError << " (at most "
        << kScreenshotMaxMeanError << ")";
  }
  return why.str();
}

}  // namespace quor::test
