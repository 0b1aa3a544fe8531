/*
 * Creates a uniquely named folder whose life is tied to one object, with a file lock as the sign
 * of a live owner. Make creates and locks it, and the destructor deletes the tree before closing
 * the descriptor that holds the lock. The kernel drops the lock when a process dies, so
 * RemoveAbandoned can take it only on folders without an owner. Both functions must be given the
 * same prefix.
 */
#include "engine/file/TempFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace eng {
namespace {

constexpr std::string_view kTemplateTail = "XXXXXX";

// The folder's own descriptor, locked; -1 when it is not ours to lock.
int LockFolder(const std::filesystem::path& folder, bool wait) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  // The lock belongs to this opening of the folder, so a second open conflicts even within one
  // process; RemoveAbandoned therefore passes over folders this process has locked.
  if (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::optional<TempFolder> TempFolder::Make(std::string_view prefix, std::string& error) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error = "no temporary folder: " + ec.message();
    return std::nullopt;
  }
  std::string name = (base / prefix).string() + std::string(kTemplateTail);
  if (!::mkdtemp(name.data())) {
    error = "cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // mkdtemp has put the real name into the string. If locking fails, the folder is still returned,
  // with a lock of -1.
  return TempFolder(name, LockFolder(name, true));
}

TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::move(other.path_)), lock_(other.lock_) {
  // An empty path tells the moved-from object's destructor that there is nothing to delete.
  other.path_.clear();
  other.lock_ = -1;
}

TempFolder::~TempFolder() {
  if (!path_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);  // remove_all never follows a symlink inside
  }
  if (lock_ >= 0) ::close(lock_);
}

void TempFolder::RemoveAbandoned(std::string_view prefix) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(base, ec)) {
    const std::string name = entry.path().filename().string();
    // The exact length keeps out longer names that merely share the prefix: "quor-import-" has 12
    // characters, so only names of 18 match.
    if (name.size() != prefix.size() + kTemplateTail.size() || !name.starts_with(prefix)) continue;
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
      continue;
    const int lock = LockFolder(entry.path(), false);
    if (lock < 0) continue;  // in use by a running owner
    std::error_code ignored;
    // A folder that cannot be removed completely does not stop the loop.
    std::filesystem::remove_all(entry.path(), ignored);
    ::close(lock);
  }
}

}  // namespace eng
