#pragma once
// The file end of a download. Resuming appends to what the file holds and asks for the rest with
// "Range: bytes=N-"; the answer decides whether the kept bytes stay.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/Digest.h"
#include "engine/net/WrittenFileHasher.h"

namespace eng {

class HttpFileSink {
 public:
  // Opens (creating folders) for appending when resuming, else empties the file. Null and the reason
  // in error when it cannot.
  static std::unique_ptr<HttpFileSink> Open(const std::string& path, bool resume, std::string& error);
  ~HttpFileSink();
  HttpFileSink(const HttpFileSink&) = delete;
  HttpFileSink& operator=(const HttpFileSink&) = delete;

  // What a 2xx answer means for the bytes already in the file.
  enum class Fit { Continues, WholeBody, Mismatch };

  bool Resuming() const { return resuming_; }
  // Bytes in the file when it was opened: the N of the range asked for.
  std::uint64_t Offset() const { return offset_; }

  // A 206 must continue exactly at Offset() of a ranged request; any other 2xx carries the whole body.
  Fit Judge(long status, std::string_view contentRange) const;
  // Empties the file for a whole body: appending one to a partial file would corrupt it.
  bool StartOver(std::string& error);
  bool Write(const char* data, std::size_t size, std::string& error);
  // Flushes and closes; false when the last bytes could not be written.
  bool Close(std::string& error);
  // After a good Close: the SHA-1 of the whole file, kept bytes included, taken as the bytes went by
  // so that nobody reads the finished file again.
  const std::optional<Sha1Digest>& Digest() const { return digest_; }

 private:
  HttpFileSink(std::string path, std::FILE* file, bool resuming, std::uint64_t offset);

  std::string path_;
  std::FILE* file_;
  bool resuming_;
  std::uint64_t offset_;
  WrittenFileHasher hasher_;
  std::uint64_t size_ = 0;  // bytes in the file
  std::optional<Sha1Digest> digest_;
};

}  // namespace eng
