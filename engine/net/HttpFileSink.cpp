/*
 * Writes a download to disk and has the file hashed alongside. Open creates the folder and the
 * file and, when resuming, counts the bytes already there. The caller then asks Judge about the
 * answer, calls StartOver for a whole body, and Write for each piece. size_ follows the file's
 * length and tells the hasher how far it may read; a good Close yields the digest.
 */
#include "engine/net/HttpFileSink.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <vector>

namespace eng {

namespace {


std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// The first byte position of "bytes S-E/T"; false for anything else (including "bytes */T").
bool ParseRangeStart(std::string_view contentRange, std::uint64_t& start) {
  constexpr std::string_view kUnit = "bytes ";
  if (contentRange.substr(0, kUnit.size()) != kUnit) return false;
  const char* first = contentRange.data() + kUnit.size();
  const char* last = contentRange.data() + contentRange.size();
  const auto [end, ec] = std::from_chars(first, last, start);
  return ec == std::errc() && end != first && end != last && *end == '-';
}

}  // namespace

std::unique_ptr<HttpFileSink> HttpFileSink::Open(const std::string& path, bool resume, std::string& error) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (ec) {
    error = "cannot create folder " + parent.string() + ": " + ec.message();
    return nullptr;
  }
  std::FILE* file = std::fopen(path.c_str(), resume ? "ab" : "wb");
  if (!file) {
    error = SystemError("cannot open", path);
    return nullptr;
  }
  std::uint64_t offset = 0;
  if (resume) {
    // In append mode the position before the first write need not be the end, so the size is read
    // after seeking there.
    if (fseeko(file, 0, SEEK_END) != 0) {
      error = SystemError("cannot seek in", path);
      std::fclose(file);
      return nullptr;
    }
    offset = static_cast<std::uint64_t>(ftello(file));
  }
  // Unbuffered: every write reaches the kernel at once, where the digest's thread reads it back.
  std::setvbuf(file, nullptr, _IONBF, 0);
  std::unique_ptr<HttpFileSink> sink(new HttpFileSink(path, file, resume, offset));
  sink->size_ = offset;
  if (offset > 0) sink->hasher_.Written(offset);  // the kept bytes are hashed meanwhile
  return sink;
}

HttpFileSink::HttpFileSink(std::string path, std::FILE* file, bool resuming, std::uint64_t offset)
    : path_(std::move(path)), file_(file), resuming_(resuming), offset_(offset), hasher_(path_) {}

HttpFileSink::~HttpFileSink() {
  if (file_) std::fclose(file_);
}

HttpFileSink::Fit HttpFileSink::Judge(long status, std::string_view contentRange) const {
  if (status != 206) return Fit::WholeBody;
  std::uint64_t start = 0;
  // With 500 bytes kept, the start must be 500: 400 would repeat 100 bytes and 600 would leave a
  // gap.
  if (!resuming_ || !ParseRangeStart(contentRange, start) || start != offset_) return Fit::Mismatch;
  return Fit::Continues;
}

bool HttpFileSink::StartOver(std::string& error) {
  // To be called before the first Write: offset_ is the length at opening, so 0 means there is
  // nothing to remove.
  if (offset_ == 0) return true;
  if (std::fflush(file_) != 0 || ftruncate(fileno(file_), 0) != 0) {
    error = SystemError("cannot empty", path_);
    return false;
  }
  // Append mode puts the next write at the new end, byte 0, so hashing begins again there too.
  hasher_.Restart();
  size_ = 0;
  return true;
}

bool HttpFileSink::Write(const char* data, std::size_t size, std::string& error) {
  if (std::fwrite(data, 1, size, file_) != size) {
    error = SystemError("cannot write", path_);
    return false;
  }
  size_ += size;
  hasher_.Written(size_);
  return true;
}

bool HttpFileSink::Close(std::string& error) {
  if (!file_) return true;
  std::FILE* file = file_;
  // Cleared first so that a second Close or the destructor does not close the stream again.
  file_ = nullptr;
  const bool flushed = std::fflush(file) == 0;
  // fclose may overwrite errno, so the reason of a failed flush is kept for the message.
  const int flushErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!flushed || !closed) {
    errno = flushed ? errno : flushErrno;
    error = SystemError("cannot write", path_);
    return false;
  }
  digest_ = hasher_.Finish();
  return true;
}

}  // namespace eng
