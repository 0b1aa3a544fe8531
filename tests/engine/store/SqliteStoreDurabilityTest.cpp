// A child process streams writes into the store and is killed with SIGKILL somewhere in the middle.
// After each kill the file must pass SQLite's integrity check and hold exactly the state after the
// writes the child reported done, or after one more: the write in flight may land or not, nothing
// else may be lost and nothing half-written may show. The rounds share one file, so each starts
// from a file recovered after the previous kill.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <variant>

#include "engine/store/SqliteStore.h"
#include "tests/engine/store/TempFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 50;
constexpr int kKeys = 7;
// The child stops writing here and waits to be killed; far more than a round needs.
constexpr int kMaxWrites = 20000;
// How long the parent waits for the child's next report before calling it hung.
constexpr int kReportTimeoutMs = 20000;

// monostate: the key is absent.
using Value = std::variant<std::monostate, int, float, std::string>;
using State = std::array<Value, kKeys>;

struct Write {
  int key;
  Value value;
};

std::string KeyName(int key) {
  return "Key'" + std::to_string(key) + ";";
}

// Write n of a round. Each key goes through every type and a delete; strings reach past one page so
// that a write spans several. Values name their round and write, so a stale one cannot pass.
Write WriteNumber(int round, int n) {
  int key = n % kKeys;
  int tag = round * 100000 + n;
  switch ((n / kKeys + round) % 4) {
    case 0:
      return {key, tag};
    case 1:
      return {key, static_cast<float>(tag) / 8};  // exact: tag stays below 2^24
    case 2:
      return {key, "r" + std::to_string(round) + "n" + std::to_string(n) + ":" +
                       std::string((n * 997) % 6000, static_cast<char>('a' + n % 26))};
    default:
      return {key, std::monostate{}};
  }
}

void Apply(Store& store, const Write& write) {
  std::string key = KeyName(write.key);
  if (const int* i = std::get_if<int>(&write.value))
    store.SetInt(key, *i);
  else if (const float* f = std::get_if<float>(&write.value))
    store.SetFloat(key, *f);
  else if (const std::string* s = std::get_if<std::string>(&write.value))
    store.SetString(key, *s);
  else
    store.DeleteKey(key);
}

State After(State state, int round, int writes) {
  for (int n = 1; n <= writes; ++n) {
    Write write = WriteNumber(round, n);
    state[write.key] = write.value;
  }
  return state;
}

// Each read's default differs from the expected value, so a missing key or a wrong type shows.
bool Holds(const Store& store, const State& state) {
  for (int key = 0; key < kKeys; ++key) {
    std::string name = KeyName(key);
    const Value& value = state[key];
    bool same = true;
    if (const int* i = std::get_if<int>(&value))
      same = store.GetInt(name, *i ^ 1) == *i;
    else if (const float* f = std::get_if<float>(&value))
      same = std::bit_cast<uint32_t>(store.GetFloat(name, *f + 1)) == std::bit_cast<uint32_t>(*f);
    else if (const std::string* s = std::get_if<std::string>(&value))
      same = store.GetString(name, *s + "!") == *s;
    else
      same = !store.HasKey(name);
    if (!same) return false;
  }
  return true;
}

// Runs in the child: only async-signal-safe habits after the store is open (no threads were forked).
[[noreturn]] void RunWriter(const fs::path& file, int round, int reportFd, int holdFd) {
  auto store = SqliteStore::Open(file);
  if (!store) _exit(2);
  for (int n = 1; n <= kMaxWrites; ++n) {
    Apply(*store, WriteNumber(round, n));
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
  }
  char byte;
  while (read(holdFd, &byte, 1) > 0) {
  }
  _exit(4);
}

// The next write number the child reported; nothing once the child is gone.
std::optional<int> ReadReport(int fd, int timeoutMs) {
  int n = 0;
  size_t got = 0;
  while (got < sizeof n) {
    pollfd waiting{fd, POLLIN, 0};
    if (poll(&waiting, 1, timeoutMs) <= 0) return std::nullopt;
    ssize_t r = read(fd, reinterpret_cast<char*>(&n) + got, sizeof n - got);
    if (r <= 0) return std::nullopt;
    got += static_cast<size_t>(r);
  }
  return n;
}

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    else
      answer = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return answer;
}

struct KilledWriter {
  int reported = 0;  // writes the child said were done before it died
};

// Forks the writer, lets it report `threshold` writes, waits `delayUs` more, then kills it.
KilledWriter KillWriterMidStream(const fs::path& file, int round, int threshold, int delayUs) {
  int report[2];
  int hold[2];
  EXPECT_EQ(pipe(report), 0);
  EXPECT_EQ(pipe(hold), 0);
  pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    close(hold[1]);
    RunWriter(file, round, report[1], hold[0]);
  }
  close(report[1]);
  close(hold[0]);

  KilledWriter result;
  while (result.reported < threshold) {
    std::optional<int> n = ReadReport(report[0], kReportTimeoutMs);
    if (!n) break;
    result.reported = *n;
  }
  EXPECT_GE(result.reported, threshold) << "the writer stopped reporting early";
  usleep(static_cast<useconds_t>(delayUs));
  kill(child, SIGKILL);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer ended by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  // What the child wrote to the pipe before it died is still there to read.
  while (std::optional<int> n = ReadReport(report[0], 0)) result.reported = *n;
  close(report[0]);
  close(hold[1]);
  return result;
}

TEST(SqliteStoreDurabilityTest, KilledWriterLosesAtMostTheWriteInFlight) {
  test::TempFolder folder;
  fs::path file = folder.path() / kPrefsFileName;
  std::mt19937 random(20261217);  // fixed: the same kill points are asked for on every run
  std::uniform_int_distribution<int> thresholds(1, 150);
  std::uniform_int_distribution<int> delaysUs(0, 3000);
  State state{};
  int inFlightLanded = 0;

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int threshold = thresholds(random);
    int delayUs = delaysUs(random);
    KilledWriter killed = KillWriterMidStream(file, round, threshold, delayUs);
    ASSERT_FALSE(HasFailure());

    ASSERT_EQ(IntegrityCheck(file), "ok");
    auto store = SqliteStore::Open(file);
    ASSERT_NE(store, nullptr);
    State done = After(state, round, killed.reported);
    State oneMore = After(state, round, std::min(killed.reported + 1, kMaxWrites));
    if (Holds(*store, done)) {
      state = done;
    } else {
      ASSERT_TRUE(Holds(*store, oneMore)) << "after " << killed.reported << " reported writes the store "
                                          << "holds neither that state nor the one after the next write";
      state = oneMore;
      ++inFlightLanded;
    }
  }
  // Not asserted: where the kills land depends on timing. Shown so that a run can be judged.
  std::printf("kills whose write in flight had landed: %d of %d\n", inFlightLanded, kRounds);
}

}  // namespace
}  // namespace eng
