#pragma once
// A private temporary folder (mode 0700, a random name made by mkdtemp under $TMPDIR), removed
// with everything in it when the owner goes, on every path out.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class TempFolder {
 public:
  // prefix: the start of the folder's name ("quor-import-"). Nothing, and error set, when none can be made.
  static std::optional<TempFolder> Make(std::string_view prefix, std::string& error);
  ~TempFolder();
  TempFolder(TempFolder&& other) noexcept;
  TempFolder& operator=(TempFolder&&) = delete;
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit TempFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace eng
