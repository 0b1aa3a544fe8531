/*
 * A worker thread, started by the first reported size, reads the file back in chunks of up to 1
 * MiB and feeds them to the hasher. Byte counts and flags are shared under one mutex, and one
 * condition variable carries signals both ways. Restart and Finish wait until the worker is idle
 * before touching the hasher, which the worker updates with the mutex released.
 */
#include "engine/net/WrittenFileHasher.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace eng {
namespace {

constexpr std::size_t kChunkBytes = 1u << 20;
// The thread is woken for a batch: a wake-up per write costs a system call and, on a busy machine,
// a wait for the scheduler each.
constexpr std::uint64_t kWakeBytes = 1u << 20;

}  // namespace

WrittenFileHasher::~WrittenFileHasher() {
  if (!worker_.joinable()) return;
  {
    // Setting the flag under the mutex keeps the worker from missing it between testing its wait
    // condition and falling asleep.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void WrittenFileHasher::Written(std::uint64_t size) {
  std::unique_lock lock(mutex_);
  written_ = size;
  if (!worker_.joinable()) {
    worker_ = std::thread([this] { Work(); });
    return;
  }
  const bool wake = idle_ && written_ - hashed_ >= kWakeBytes;
  lock.unlock();
  if (wake) changed_.notify_all();
}

void WrittenFileHasher::Work() {
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  std::vector<char> chunk(kChunkBytes);
  std::unique_lock lock(mutex_);
  if (fd < 0) failed_ = true;
  for (;;) {
    // Less than a full batch is left lying unless someone waits. With 1.5 MiB written, a full
    // first read hashes 1 MiB; the other 0.5 MiB stays until more arrives or waiters_ rises.
    if (!stop_ && (failed_ || hashed_ >= written_ || (waiters_ == 0 && written_ - hashed_ < kWakeBytes))) {
      idle_ = true;
      changed_.notify_all();  // a caller may wait for the thread to catch up
      changed_.wait(lock, [this] {
        return stop_ || (!failed_ && hashed_ < written_ && (waiters_ > 0 || written_ - hashed_ >= kWakeBytes));
      });
      idle_ = false;
    }
    if (stop_) break;
    const std::uint64_t from = hashed_;
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(written_ - from, chunk.size()));
    lock.unlock();
    ssize_t got = ::pread(fd, chunk.data(), want, static_cast<off_t>(from));
    while (got < 0 && errno == EINTR) got = ::pread(fd, chunk.data(), want, static_cast<off_t>(from));
    if (got > 0) hasher_.Update({chunk.data(), static_cast<std::size_t>(got)});
    lock.lock();
    // Reaching the end of the file before the reported size counts as failure too, or the loop
    // would retry the same offset forever. A short read just advances by what it got.
    if (got <= 0)
      failed_ = true;
    else
      hashed_ = from + static_cast<std::uint64_t>(got);
  }
  lock.unlock();
  if (fd >= 0) ::close(fd);
}

void WrittenFileHasher::WaitUntilCaughtUp(std::unique_lock<std::mutex>& lock) {
  ++waiters_;
  changed_.notify_all();
  changed_.wait(lock, [this] { return idle_ && (failed_ || hashed_ >= written_); });
  --waiters_;
}

void WrittenFileHasher::Restart() {
  std::unique_lock lock(mutex_);
  if (worker_.joinable()) WaitUntilCaughtUp(lock);
  hasher_.Finish();
  written_ = hashed_ = 0;
  failed_ = false;
}

std::optional<Sha1Digest> WrittenFileHasher::Finish() {
  std::unique_lock lock(mutex_);
  if (worker_.joinable()) WaitUntilCaughtUp(lock);
  const bool failed = failed_;
  const Sha1Digest digest = hasher_.Finish();
  written_ = hashed_ = 0;
  failed_ = false;
  if (failed) return std::nullopt;
  return digest;
}

}  // namespace eng
