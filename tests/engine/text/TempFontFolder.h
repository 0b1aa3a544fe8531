#pragma once
// A fresh folder for font files, removed at the end of the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace eng::test {

class TempFontFolder {
 public:
  TempFontFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quor-fonts-XXXXXX").string();
    if (mkdtemp(pattern.data()))
      path_ = pattern;
    else
      ADD_FAILURE() << "cannot create a temp folder from " << pattern;
  }
  ~TempFontFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFontFolder(const TempFontFolder&) = delete;
  TempFontFolder& operator=(const TempFontFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // A copy of a font file under another name, in a subfolder as font folders usually have.
  std::filesystem::path Copy(const std::filesystem::path& from, const std::string& name) const {
    const auto to = path_ / "sub" / name;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to);
    return to;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace eng::test
