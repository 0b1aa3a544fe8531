#pragma once
// Captures the offscreen picture and holds it against a kept reference picture; with
// $QUOR_SCREENSHOT_DIR set, the picture is also written there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/RgbaImage.h"
#include "tests/support/ScreenshotCompare.h"

namespace quor::test {

inline void ExpectScreenshotMatches(int width, int height, const std::filesystem::path& outDir,
                                    const std::filesystem::path& reference, const std::string& file) {
  eng::OffscreenTarget target(width, height);
  ASSERT_TRUE(target.ok());
  const eng::RgbaImage picture = target.Capture(eng::Color::Black());
  ASSERT_EQ(picture.width, width);
  ASSERT_TRUE(eng::SavePng(picture, outDir / file));
  if (const char* keep = std::getenv("QUOR_SCREENSHOT_DIR"); keep && *keep)
    eng::SavePng(picture, std::filesystem::path(keep) / file);
  EXPECT_EQ(ScreenshotMismatch(picture, eng::LoadPng(reference / file)), "") << file;
}

}  // namespace quor::test
