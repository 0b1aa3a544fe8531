#pragma once
// The fonts are files on the machine: one library, opened once, serves a whole suite.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/text/FontChain.h"
#include "engine/text/FontLibrary.h"

namespace eng::test {

class FontFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { library_ = std::make_unique<FontLibrary>(); }
  static void TearDownTestSuite() { library_.reset(); }
  static FontLibrary& library() { return *library_; }
  static FontChain Chain(std::string_view language) { return FontChain::ForLanguage(*library_, language); }

 private:
  static inline std::unique_ptr<FontLibrary> library_;
};

}  // namespace eng::test
