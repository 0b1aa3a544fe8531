#pragma once
// The SHA-1 of a file while it is being written: a thread of its own reads back what the writer has
// written so far (from the page cache) and hashes it, so the writer only writes and nobody reads the
// finished file again. A download then takes the time of the transfer, not the transfer plus the digest.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/Digest.h"

namespace eng {

class WrittenFileHasher {
 public:
  explicit WrittenFileHasher(std::string path) : path_(std::move(path)) {}
  ~WrittenFileHasher();
  WrittenFileHasher(const WrittenFileHasher&) = delete;
  WrittenFileHasher& operator=(const WrittenFileHasher&) = delete;

  // The file holds this many bytes, all handed to the kernel.
  void Written(std::uint64_t size);
  // The file was emptied: the digest starts over.
  void Restart();
  // The digest of the bytes written; nothing when they could not be read back.
  std::optional<Sha1Digest> Finish();

 private:
  void Work();
  void WaitUntilCaughtUp(std::unique_lock<std::mutex>& lock);

  std::string path_;
  Sha1Hasher hasher_;  // the thread's alone while it runs
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t written_ = 0;
  std::uint64_t hashed_ = 0;
  bool idle_ = false;     // the thread sleeps until more is written
  bool failed_ = false;   // the file could not be read back
  bool stop_ = false;
  int waiters_ = 0;       // callers sleeping until the thread catches up
};

}  // namespace eng
