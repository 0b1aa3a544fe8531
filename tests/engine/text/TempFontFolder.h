#pragma once
// A fresh folder for font files, removed at the end of the test.
#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace eng::test {

class TempFontFolder : public quor::test::TempFolder {
 public:
  TempFontFolder() : quor::test::TempFolder("quor-fonts") {}

  // A copy of a font file under another name, in a subfolder as font folders usually have.
  std::filesystem::path Copy(const std::filesystem::path& from, const std::string& name) const {
    const auto to = path() / "sub" / name;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to);
    return to;
  }
};

}  // namespace eng::test
