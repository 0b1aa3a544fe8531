// The resource kit: a 50 MB download through the queue against curl fetching the same file from
// the same loopback server (compare their bytes per second, or read kit_over_curl of the side-by-side
// run), and the merge of a 10,000-entry
// shipped group list with a 10,000-entry cached one (read the median).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Debuger/GameLog.h"
#include "engine/kernel/Application.h"
#include "engine/net/Digest.h"
#include "reskit/LocalVersion.h"
#include "reskit/ResmgrNative.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileBytes = 50u * 1024 * 1024;
constexpr int kListEntries = 10000;
constexpr std::chrono::milliseconds kPollLimit{10};

fs::path MakeFolder(const char* name) {
  const fs::path folder = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Serves one file on 127.0.0.1 with sendfile, answering "Range: bytes=N-" with 206: as plain and
// fast as a server gets, so that the clients are what is measured.
class FileServer {
 public:
  explicit FileServer(fs::path file) : file_(std::move(file)), size_(fs::file_size(file_)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 16);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FileServer() {
    stop_ = true;
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  void Serve() {
    while (!stop_) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      Answer(client);
      close(client);
    }
  }
  void Answer(int client) const {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    std::size_t start = 0;
    const std::size_t range = request.find("Range: bytes=");
    if (range != std::string::npos) start = std::strtoull(request.c_str() + range + 13, nullptr, 10);
    const std::size_t length = size_ - start;
    std::string head =
        range == std::string::npos ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 206 Partial Content\r\n";
    if (range != std::string::npos)
      head += "Content-Range: bytes " + std::to_string(start) + "-" + std::to_string(size_ - 1) + "/" +
              std::to_string(size_) + "\r\n";
    head += "Content-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
    if (send(client, head.data(), head.size(), 0) < 0) return;
    const int fd = open(file_.c_str(), O_RDONLY);
    off_t offset = static_cast<off_t>(start);
    while (offset < static_cast<off_t>(size_))
      if (sendfile(client, fd, &offset, size_ - static_cast<std::size_t>(offset)) <= 0) break;
    close(fd);
  }

  fs::path file_;
  std::size_t size_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

struct DownloadRig {
  fs::path served = MakeFolder("quor-bench-served");
  fs::path data = MakeFolder("quor-bench-data");
  std::string digest;
  std::unique_ptr<FileServer> server;

  DownloadRig() {
    std::string bytes(kFileBytes, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    std::ofstream(served / "song.mp3", std::ios::binary) << bytes;
    digest = eng::Base64Encode(eng::Sha1(bytes));
    server = std::make_unique<FileServer>(served / "song.mp3");
  }
  ~DownloadRig() {
    server.reset();
    fs::remove_all(served);
    fs::remove_all(data);
  }
};

DownloadRig& Rig() {
  static DownloadRig rig;
  return rig;
}

// Removing the last run's 50 MB file takes 10 to 40 ms on a busy disk: it is done before the clock
// of either download starts.
void ClearKitCache(DownloadRig& rig) {
  fs::remove_all(rig.data / "vercache");
  Vantrel::ResmgrNative::DestroyInstanceForTest();
}

fs::path CurlTarget(const DownloadRig& rig) {
  return rig.data / "curl.mp3";
}

// One download of the listed file through the kit's queue; the kit's error, "" when it succeeded.
std::string KitDownloadOnce(DownloadRig& rig) {
  Vantrel::ResmgrNative* kit = Vantrel::ResmgrNative::Instance();
  kit->remoteurl = rig.server->Url() + "{0}";
  bool done = false;
  std::string error;
  // With the listed size and digest, as every download of a listed file is checked.
  kit->LoadFromRemote("resources/Songs/1001.mp3", "",
                      [&](Vantrel::KitRequest& request, const std::string&) {
                        done = true;
                        error = request.error();
                      },
                      nullptr, true, {static_cast<std::int64_t>(kFileBytes), rig.digest});
  // Between pumps the loop waits for the network as curl does, instead of spinning against it.
  while (!done) {
    kit->Update();
    if (!done) kit->client().WaitForActivity(kPollLimit);
  }
  return error;
}

// One download of the same file by the curl program; false when it failed.
bool CurlDownloadOnce(DownloadRig& rig) {
  const std::string target = CurlTarget(rig).string();
  const std::string url = rig.server->Url() + "resources/Songs/1001.mp3";
  const char* argv[] = {"curl", "-s", "-o", target.c_str(), url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "curl", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_KitDownloadThroughTheQueue(benchmark::State& state) {
  GameLog::DebugLevel = EDebugLevel::Exception;
  DownloadRig& rig = Rig();
  eng::Application::SetPersistentDataPath(rig.data);
  for (auto _ : state) {
    state.PauseTiming();
    ClearKitCache(rig);
    state.ResumeTiming();
    const std::string error = KitDownloadOnce(rig);
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  Vantrel::ResmgrNative::DestroyInstanceForTest();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_KitDownloadThroughTheQueue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_CurlDownloadOfTheSameFile(benchmark::State& state) {
  DownloadRig& rig = Rig();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(CurlTarget(rig));
    state.ResumeTiming();
    if (!CurlDownloadOnce(rig)) state.SkipWithError("curl failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_CurlDownloadOfTheSameFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The two in turns, so that a busy machine slows both alike: kit_over_curl is the median of the
// ratios of each pair (the target is at most 1.05).
void BM_KitAgainstCurlSideBySide(benchmark::State& state) {
  GameLog::DebugLevel = EDebugLevel::Exception;
  DownloadRig& rig = Rig();
  eng::Application::SetPersistentDataPath(rig.data);
  std::vector<double> ratios;
  double kitSeconds = 0;
  double curlSeconds = 0;
  for (auto _ : state) {
    ClearKitCache(rig);
    fs::remove(CurlTarget(rig));
    const auto start = std::chrono::steady_clock::now();
    const std::string error = KitDownloadOnce(rig);
    const auto between = std::chrono::steady_clock::now();
    const bool curled = CurlDownloadOnce(rig);
    const auto end = std::chrono::steady_clock::now();
    if (!error.empty() || !curled) {
      state.SkipWithError(error.empty() ? "curl failed" : error.c_str());
      break;
    }
    const double kit = std::chrono::duration<double>(between - start).count();
    const double curl = std::chrono::duration<double>(end - between).count();
    kitSeconds += kit;
    curlSeconds += curl;
    ratios.push_back(kit / curl);
  }
  Vantrel::ResmgrNative::DestroyInstanceForTest();
  if (ratios.empty()) return;
  std::sort(ratios.begin(), ratios.end());
  const double runs = static_cast<double>(ratios.size());
  state.counters["kit_ms"] = 1000 * kitSeconds / runs;
  state.counters["curl_ms"] = 1000 * curlSeconds / runs;
  state.counters["kit_over_curl"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_KitAgainstCurlSideBySide)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(31);

// A shipped list and a cached list of 10,000 files each, half of them in both.
struct MergeRig {
  fs::path folder = MakeFolder("quor-bench-merge");
  std::string shippedList;

  MergeRig() {
    shippedList = "Ver:5|FileCount:" + std::to_string(kListEntries) + "\n";
    std::string cached = "Ver:4|FileCount:" + std::to_string(kListEntries) + "\n";
    for (int i = 0; i < kListEntries; ++i) {
      shippedList +=
          "Notes/s" + std::to_string(i) + ".txt|qZk+NkcGgWq6PiVxeFDCbJzQ2J0=|" + std::to_string(i) + "\n";
      cached += "Notes/s" + std::to_string(i + kListEntries / 2) + ".txt|2jmj7l5rSw0yVb/vlWAYkK/YBwk=|" +
                std::to_string(i) + "|18\n";
    }
    std::ofstream(folder / "resources.ver.txt") << cached;
    std::ofstream(folder / "vercache.ver.txt") << "Ver:4\nresources|h|" << kListEntries << "\n";
  }
  ~MergeRig() { fs::remove_all(folder); }
};

void BM_MergeTwoTenThousandEntryLists(benchmark::State& state) {
  GameLog::DebugLevel = EDebugLevel::Exception;
  static MergeRig rig;
  for (auto _ : state) {
    Vantrel::LocalVersion local;
    local.mGroups = {"resources"};
    local.InitGroups("Ver:5\nresources|h|" + std::to_string(kListEntries) + "\n");
    local.InitGroupOne("resources", rig.shippedList);
    if (!local.ReadLocalVer(rig.folder, rig.folder / "vercache.ver.txt")) state.SkipWithError("merge failed");
    benchmark::DoNotOptimize(local.groups);
  }
}
BENCHMARK(BM_MergeTwoTenThousandEntryLists)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
