/*
 * Replaces a file by filling a temporary one beside it and renaming that into place. Begin checks
 * the target and creates the temporary, Append adds bytes, and Commit flushes, sets the mode,
 * closes and renames, in that order. The first failure stays in failure_, which stops later
 * appends and turns Commit into a cleanup. A non-empty temporary_ means the writer still owns a
 * file to delete, and an fd_ of -1 means its descriptor is closed.
 */
#include "engine/file/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit for a path
// Used both to name temporaries and to recognise leftovers, so files made under a different mark
// would no longer be found.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kTemplateTail = "XXXXXX";
constexpr unsigned kNewFileMode = 0666;  // before the umask, as any program creates a file
constexpr unsigned kDefaultUmask = 022;
constexpr unsigned kModeBits = 07777;
constexpr size_t kCopyChunkBytes = 256 * 1024;

// Reads errno, so it must run before another call can overwrite it.
std::string Errno(const std::string& what, const fs::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

// "save.dat" gives ".save.dat.tmp-", to which Begin adds the six characters that mkostemp fills
// in.
std::string TemporaryPrefix(const fs::path& target) {
  return "." + target.filename().string() + std::string(kTemporaryMark);
}

// The umask without changing it for other threads: the kernel reports it.
unsigned CurrentUmask() {
  // For the line "Umask:\t0022", stoul skips the tab and reads the rest as octal 022. If no such
  // line can be read, the default is used.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("Umask:")) return static_cast<unsigned>(std::stoul(line.substr(6), nullptr, 8));
  return kDefaultUmask;
}

// A bare name such as "a.txt" has an empty parent path, which cannot be opened as a folder, so "."
// stands in for it.
fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// A rename changes the folder's entries, not the file's data, so the folder needs its own fsync.
bool SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

fs::path RealTarget(const fs::path& path) {
  fs::path current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code ec;
    // A path that does not exist is not a symlink either, so a dangling link resolves to the place
    // where its file would be created.
    if (!fs::is_symlink(fs::symlink_status(current, ec))) return current;
    const fs::path link = fs::read_symlink(current, ec);
    if (ec) return current;
    // A relative link counts from the folder holding the link: "/a/link" pointing to "b/c" leads
    // to "/a/b/c".
    current = link.is_absolute() ? link : FolderOf(current) / link;
  }
  return current;
}

std::string WhyNotWritable(const fs::path& path) {
  const fs::path target = RealTarget(path);
  struct stat info {};
  // lstat shows a link that is still there after RealTarget used up its hops, as in a loop. A
  // missing file (ENOENT) is fine, since the write will create it.
  if (::lstat(target.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode)) return path.string() + ": too many symbolic links";
    if (!S_ISREG(info.st_mode)) return path.string() + " is not a regular file";
    // A file without any write bit was made read-only on purpose; even a user who may write it
    // anyway (its owner through the folder, root) leaves it alone.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return path.string() + " is read-only";
    if (::access(target.c_str(), W_OK) != 0) return Errno("cannot write", target);
  } else if (errno != ENOENT) {
    return Errno("cannot reach", target);
  }
  const fs::path folder = FolderOf(target);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return "no folder " + folder.string() + " for " + path.string();
  // Needed even when the target exists, because the temporary file is created in this folder and
  // renamed there.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return Errno("cannot write in", folder);
  return {};
}

std::optional<SafeFileWriter> SafeFileWriter::Begin(const fs::path& target, std::string& error) {
  if (std::string why = WhyNotWritable(target); !why.empty()) {
    error = std::move(why);
    return std::nullopt;
  }
  // The temporary must sit beside the resolved file: rename works only within one file system, and
  // renaming over the link would replace the link.
  const fs::path real = RealTarget(target);
  struct stat info {};
  // An existing target passes on its permission bits. A new file gets 0666 without the umask bits,
  // so a umask of 022 gives 0644.
  const unsigned mode =
      ::stat(real.c_str(), &info) == 0 ? (info.st_mode & kModeBits) : (kNewFileMode & ~CurrentUmask());
  // mkostemp overwrites the six X characters in this string, so afterwards it holds the real path
  // of the temporary.
  std::string name = (FolderOf(real) / TemporaryPrefix(real)).string() + std::string(kTemplateTail);
  // mkostemp creates exclusively (O_EXCL) with mode 0600: nothing planted there is followed.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = Errno("cannot make a temporary file beside", real);
    return std::nullopt;
  }
  return SafeFileWriter(real, name, fd, mode);
}

SafeFileWriter::SafeFileWriter(fs::path target, fs::path temporary, int fd, unsigned mode)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd), mode_(mode) {}

SafeFileWriter::SafeFileWriter(SafeFileWriter&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      fd_(other.fd_),
      mode_(other.mode_),
      failure_(std::move(other.failure_)) {
  // The moved-from writer still runs its destructor, so it must own nothing, or it would close the
  // descriptor and delete the file now held here.
  other.fd_ = -1;
  other.temporary_.clear();
}

SafeFileWriter::~SafeFileWriter() {
  Abandon();
}

// Can be called repeatedly. After a successful Commit both members are already cleared, so the
// destructor does nothing.
void SafeFileWriter::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool SafeFileWriter::Append(std::string_view bytes) {
  if (!failure_.empty()) return false;
  if (fd_ < 0) {
    failure_ = "the file is already closed";
    return false;
  }
  // write may accept less than it was given: if it takes 4 of 10 bytes, the remaining 6 go round
  // again.
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A result of zero sets no errno, so one is chosen to give the message a reason.
      if (written == 0) errno = ENOSPC;
      failure_ = Errno("cannot write", target_);
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool SafeFileWriter::Commit(std::string& error) {
  // True after an earlier Commit, successful or not, and for a moved-from writer.
  if (temporary_.empty()) {
    error = "nothing to commit for " + target_.string();
    return false;
  }
  if (failure_.empty() && fd_ >= 0) {
    // A library may have replaced the temporary file by name: flush whatever is there now.
    const int named = ::open(temporary_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (named < 0) failure_ = Errno("cannot reopen", temporary_);
    if (named >= 0 && ::fsync(named) != 0) failure_ = Errno("cannot flush", target_);
    // The mode is set on the descriptor already open, so a target mode without read permission
    // cannot prevent the reopening above.
    if (named >= 0 && failure_.empty() && ::fchmod(named, mode_) != 0)
      failure_ = Errno("cannot set the mode of", target_);
    if (named >= 0) ::close(named);
    const int fd = fd_;
    // Cleared before the close so that Abandon cannot close the same number again, when it may
    // already belong to another file.
    fd_ = -1;
    // close can report a write error that was delayed until now, so it is checked before the
    // rename.
    if (::close(fd) != 0 && failure_.empty()) failure_ = Errno("cannot write", target_);
  }
  // The rename is atomic: readers get either the old file or the complete new one. It is skipped
  // after any earlier failure.
  if (failure_.empty() && ::rename(temporary_.c_str(), target_.c_str()) != 0)
    failure_ = Errno("cannot replace", target_);
  if (!failure_.empty()) {
    error = failure_;
    Abandon();
    return false;
  }
  // The temporary name no longer exists after the rename; clearing it keeps the destructor from
  // unlinking that name.
  temporary_.clear();
  SyncFolder(FolderOf(target_));  // the rename itself reaches the disk; a failure here loses nothing
  return true;
}

bool WriteFileSafely(const fs::path& target, std::string_view bytes, std::string& error) {
  std::optional<SafeFileWriter> writer = SafeFileWriter::Begin(target, error);
  if (!writer) return false;
  writer->Append(bytes);  // a failed write is answered by Commit
  return writer->Commit(error);
}

bool CopyFileSafely(const fs::path& from, const fs::path& target, std::string& error) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    error = Errno("cannot read", from);
    return false;
  }
  std::optional<SafeFileWriter> writer = SafeFileWriter::Begin(target, error);
  // If Begin failed, the loop is skipped but the source is still closed below.
  bool ok = writer.has_value();
  std::vector<char> chunk(kCopyChunkBytes);
  while (ok) {
    const ssize_t got = ::read(in, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = Errno("cannot read", from);
      ok = false;
    }
    if (got <= 0) break;
    // A failed append ends the loop without setting error; the reason stays in the writer, and
    // Commit hands it out.
    ok = writer->Append({chunk.data(), static_cast<size_t>(got)});
  }
  ::close(in);
  if (!writer) return false;
  if (!ok && !error.empty()) return false;  // a read failure; the writer removes its file
  return writer->Commit(error);
}

void RemoveLeftoverTemporaries(const fs::path& folder) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // Where the mark must start, counted from the end: ".save.dat.tmp-AbC123" has 20 characters,
    // and 20 - 5 - 6 = 9. Names too short give 0 and are skipped, and so is 1, which would leave
    // no file name after the dot.
    const size_t mark = name.size() >= kTemporaryMark.size() + kTemplateTail.size()
                            ? name.size() - kTemporaryMark.size() - kTemplateTail.size()
                            : 0;
    if (!name.starts_with('.') || mark <= 1 || name.compare(mark, kTemporaryMark.size(), kTemporaryMark) != 0)
      continue;
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
      continue;
    ::unlink(entry.path().c_str());
  }
}

}  // namespace eng
