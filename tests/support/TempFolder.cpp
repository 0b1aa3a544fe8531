/*
 * Makes the folder with mkdtemp and leaves the path empty when that fails, which the destructor
 * takes as the sign that there is nothing to remove.
 */
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/kernel/Log.h"

namespace quor::test {

TempFolder::TempFolder(const std::string& prefix) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated copy
  // of the pattern.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) {
    eng::Log::Error("TempFolder: cannot make " + pattern + ": " + std::strerror(errno));
    return;
  }
  path_ = name.data();
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  if (ec) eng::Log::Error("TempFolder: cannot remove " + path_.string() + ": " + ec.message());
}

}  // namespace quor::test
