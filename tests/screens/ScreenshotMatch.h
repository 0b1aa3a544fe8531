#pragma once
// Captures the offscreen picture and holds it against a kept reference picture; with
// $QUOR_SCREENSHOT_DIR set, the picture is also written there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/RgbaImage.h"

namespace quor::test {

// Text edges are placed slightly differently by font versions; colours and layout are not.
inline constexpr int kScreenshotChannelThreshold = 48;
inline constexpr double kScreenshotMaxDifferingShare = 0.01;
inline constexpr double kScreenshotMaxMeanError = 2.0;

inline void ExpectScreenshotMatches(int width, int height, const std::filesystem::path& outDir,
                                    const std::filesystem::path& reference, const std::string& file) {
  eng::OffscreenTarget target(width, height);
  ASSERT_TRUE(target.ok());
  const eng::RgbaImage picture = target.Capture(eng::Color::Black());
  ASSERT_EQ(picture.width, width);
  ASSERT_TRUE(eng::SavePng(picture, outDir / file));
  if (const char* keep = std::getenv("QUOR_SCREENSHOT_DIR"); keep && *keep)
    eng::SavePng(picture, std::filesystem::path(keep) / file);
  const auto kept = eng::LoadPng(reference / file);
  ASSERT_FALSE(kept.empty()) << "no reference picture " << file;
  const eng::ImageDifference d = eng::CompareImages(picture, kept, kScreenshotChannelThreshold);
  ASSERT_TRUE(d.sameSize);
  EXPECT_LE(d.differingShare, kScreenshotMaxDifferingShare) << file << " mean " << d.meanError;
  EXPECT_LE(d.meanError, kScreenshotMaxMeanError) << file;
}

}  // namespace quor::test
