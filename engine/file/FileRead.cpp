/*
 * Reads a whole regular file into a string under a size limit. It opens the path first and checks
 * the resulting descriptor, so the checks and the reads concern the same file even if the path is
 * renamed meanwhile. After a successful open, each outcome passes through the single close at the
 * end, and whether the optional holds a string tells success from failure.
 */
#include "engine/file/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {
namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

std::string TooLarge(const std::filesystem::path& path, std::size_t maxBytes) {
  return path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer before it is refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = "cannot read " + path.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &info) != 0) {
    error = "cannot read " + path.string() + ": " + std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    error = path.string() + (S_ISDIR(info.st_mode) ? " is a folder, not a file" : " is not a regular file");
  } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    // Refuses before reading anything. A file of exactly maxBytes is accepted, here and in the
    // loop.
    error = TooLarge(path, maxBytes);
  } else {
    // From here an empty file yields an empty string, which is a success and differs from nullopt.
    bytes.emplace();
    char chunk[kChunkBytes];
    for (;;) {
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = "cannot read " + path.string() + ": " + std::strerror(errno);
        bytes.reset();
        break;
      }
      if (got == 0) break;
      // The file may grow while it is read.
      if (bytes->size() + static_cast<std::size_t>(got) > maxBytes) {
        // With a limit of 100, 90 bytes held and 20 more read, the total of 110 ends the read; the
        // partial content is dropped.
        error = TooLarge(path, maxBytes);
        bytes.reset();
        break;
      }
      bytes->append(chunk, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return bytes;
}

}  // namespace eng
