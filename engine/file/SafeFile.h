#pragma once
// Replacing a file whole, so that a reader sees the old file or the new one and never half of one,
// and nobody else on the machine can steer where the bytes go.
//
// The bytes go to a private temporary file beside the real target (created exclusively with mode
// 0600, so a planted symlink or file is never written through), every write and the close are
// checked, the file is flushed to disk, given the target's mode, and renamed over the target. A
// symlinked target is resolved and written at its real place, so the link stays a link. A target
// the user cannot write, or one that is no regular file, is refused before anything is written.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Where a write to path lands: the end of its symlink chain, else path itself.
std::filesystem::path RealTarget(const std::filesystem::path& path);

// Empty when a safe write to path could go ahead; else why not, in one line. Nothing is written.
std::string WhyNotWritable(const std::filesystem::path& path);

class SafeFileWriter {
 public:
  // Nothing, and error set, when the target is refused or no temporary file can be made.
  static std::optional<SafeFileWriter> Begin(const std::filesystem::path& target, std::string& error);
  ~SafeFileWriter();  // an uncommitted writer removes its temporary file
  SafeFileWriter(SafeFileWriter&& other) noexcept;
  SafeFileWriter& operator=(SafeFileWriter&&) = delete;
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // False once any write failed; the first failure is kept for Commit's error.
  bool Append(std::string_view bytes);
  // For a library that writes a file by name: it may replace the temporary file (same folder,
  // same name) before Commit.
  const std::filesystem::path& temporaryPath() const { return temporary_; }
  const std::filesystem::path& realTarget() const { return target_; }
  // Flushes, keeps the target's mode, renames over the target. False, nothing replaced and the
  // temporary file gone, when any step failed.
  bool Commit(std::string& error);

 private:
  SafeFileWriter(std::filesystem::path target, std::filesystem::path temporary, int fd, unsigned mode);
  void Abandon();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  unsigned mode_ = 0;
  std::string failure_;
};

// The whole file in one call.
bool WriteFileSafely(const std::filesystem::path& target, std::string_view bytes, std::string& error);

// A copy of a regular file, written as above.
bool CopyFileSafely(const std::filesystem::path& from, const std::filesystem::path& target, std::string& error);

// Removes the temporary files of this writer, of this user, that killed writes left in the folder.
// For a tool that owns the folder: a write in progress there loses its temporary file.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder);

}  // namespace eng
