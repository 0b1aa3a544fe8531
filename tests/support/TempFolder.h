#pragma once
// A fresh, empty folder under the system's temp folder, removed with everything in it when the
// owner goes away.
#include <filesystem>
#include <string>

namespace quor::test {

class TempFolder {
 public:
  // The name starts with the prefix; the rest is random. Logs and stays empty when the folder
  // cannot be made.
  explicit TempFolder(const std::string& prefix = "quor-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace quor::test
