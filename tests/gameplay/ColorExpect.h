#pragma once
// Channel by channel, with the message naming what was compared.
#include <gtest/gtest.h>

#include <string>

#include "engine/kernel/Color.h"

namespace quor::test {

inline void ExpectColor(const eng::Color& got, const eng::Color& want, const std::string& what, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
  EXPECT_NEAR(got.a, want.a, tolerance) << what;
}

}  // namespace quor::test
