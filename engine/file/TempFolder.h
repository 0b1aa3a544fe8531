#pragma once
// A private temporary folder (mode 0700, a random name made by mkdtemp under $TMPDIR), removed
// with everything in it when the owner goes, on every path out. The owner holds a lock on it, so
// that the folder of a killed run can be told from one in use and removed by the next run.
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

  // Removes the folders with this prefix that this user's killed runs left (no owner holds their lock).
  static void RemoveAbandoned(std::string_view prefix);

 private:
  TempFolder(std::filesystem::path path, int lock) : path_(std::move(path)), lock_(lock) {}
  std::filesystem::path path_;
  int lock_ = -1;
};

}  // namespace eng
