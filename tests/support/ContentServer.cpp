/*
 * Answers HTTP GETs on loopback from a folder, or as a per-path rule says. Start binds a port and
 * runs the accept loop on a thread; httplib's workers call Serve, which logs the request, checks
 * the path and copies its rule, and Answer then settles status and range and registers a provider
 * that streams the body after Answer has returned. The test's calls and the workers share rules,
 * log and counts under one mutex, and one condition variable wakes held answers. Stop ends the
 * holds before it joins the thread.
 */
#include "tests/support/ContentServer.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "engine/kernel/Log.h"

namespace quor::test {

namespace {

constexpr const char* kLoopback = "127.0.0.1";
// Enough workers for every request a test keeps open at once, held ones included.
constexpr std::size_t kWorkerThreads = 48;
// Upper limit of one body write: 150000 bytes go out as 65536, 65536 and 18928.
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr time_t kKeepAliveSeconds = 1;
constexpr time_t kSocketTimeoutSeconds = 2;
constexpr auto kStartWait = std::chrono::seconds(2);

// satisfiable is false for a well-formed range that starts at or past the end, which is answered
// with 416; a range that cannot be used at all is a nullopt instead.
struct ByteRange {
  std::size_t start = 0;
  std::size_t length = 0;
  bool satisfiable = true;
};

// The whole text must be digits: "12a", a sign, an empty text or a number too large for size_t
// gives false. value may have been written even then, so callers use it only on true.
bool ParseNumber(std::string_view text, std::size_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// One range "bytes=S-", "bytes=S-E" or "bytes=-N"; nullopt for no range or one this server does not
// take (several ranges), which is then answered with the whole body as HTTP allows.
std::optional<ByteRange> ParseRange(std::string_view header, std::size_t size) {
  constexpr std::string_view kUnit = "bytes=";
  if (header.substr(0, kUnit.size()) != kUnit) return std::nullopt;
  const std::string_view spec = header.substr(kUnit.size());
  const std::size_t dash = spec.find('-');
  if (dash == std::string_view::npos || spec.find(',') != std::string_view::npos) return std::nullopt;
  const std::string_view first = spec.substr(0, dash);
  const std::string_view last = spec.substr(dash + 1);
  std::size_t start = 0;
  // end is inclusive; an empty body is handled apart because size - 1 would wrap around.
  std::size_t end = size == 0 ? 0 : size - 1;
  if (first.empty()) {
    std::size_t suffix = 0;
    if (!ParseNumber(last, suffix) || suffix == 0) return std::nullopt;
    // Of 1000 bytes, "bytes=-200" starts at 800, and a suffix longer than the body starts at 0.
    start = size - std::min(suffix, size);
  } else {
    if (!ParseNumber(first, start)) return std::nullopt;
    if (!last.empty()) {
      std::size_t asked = 0;
      if (!ParseNumber(last, asked) || asked < start) return std::nullopt;
      end = std::min(asked, end);
    }
  }
  // Checked before the subtraction below, which could wrap: for 1000 bytes, "bytes=1200-1300" has
  // its end cut to 999. "bytes=100-299" gives start 100, length 200.
  if (start >= size) return ByteRange{start, 0, false};
  return ByteRange{start, end - start + 1, true};
}

// Accepts plain names joined by single slashes. An empty segment is refused too, so the "/x" left
// from a "//x" request never reaches root / path, where an absolute path would replace root.
bool IsSafePath(std::string_view path) {
  if (path.empty() || path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
    return false;
  std::size_t begin = 0;
  // The <= lets the loop see the empty segment after a trailing slash: for "a/" it begins at 2,
  // the size, and refuses the path.
  while (begin <= path.size()) {
    const std::size_t end = std::min(path.find('/', begin), path.size());
    const std::string_view segment = path.substr(begin, end - begin);
    if (segment.empty() || segment == "." || segment == "..") return false;
    begin = end + 1;
  }
  return true;
}

// The bytes one answer serves: a file on disk or a text in memory.
class BodySource {
 public:
  static std::shared_ptr<BodySource> FromText(std::string text) {
    auto source = std::make_shared<BodySource>();
    source->text_ = std::move(text);
    source->size_ = source->text_.size();
    return source;
  }
  // nullptr for a folder, a missing file or one that cannot be opened or measured; Answer turns it
  // into 404.
  static std::shared_ptr<BodySource> FromFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto source = std::make_shared<BodySource>();
    source->file_.open(path, std::ios::binary);
    if (!source->file_) return nullptr;
    source->isFile_ = true;
    source->size_ = static_cast<std::size_t>(std::filesystem::file_size(path, ec));
    return ec ? nullptr : source;
  }

  std::size_t Size() const { return size_; }
  // False when fewer than length bytes are there, for example when the file shrank after it was
  // opened. Calls move one shared stream position, so each answer has a source of its own.
  bool Read(std::size_t offset, std::size_t length, std::string& out) {
    if (!isFile_) {
      out.assign(text_, offset, length);
      return out.size() == length;
    }
    out.resize(length);
    file_.seekg(static_cast<std::streamoff>(offset));
    file_.read(out.data(), static_cast<std::streamsize>(length));
    return file_.gcount() == static_cast<std::streamsize>(length);
  }

 private:
  std::string text_;
  std::ifstream file_;
  bool isFile_ = false;
  std::size_t size_ = 0;
};

}  // namespace

ContentRule ContentRule::CaptivePortal() {
  ContentRule rule;
  rule.body = std::string(ContentServer::kCaptivePortalPage);
  rule.ignoreRange = true;
  rule.contentType = "text/html; charset=utf-8";
  return rule;
}

struct ContentServer::Impl {
  struct RuleState {
    ContentRule rule;
    bool released = false;
  };

  // Counts one request as active for as long as its answer (and so the copy of this) lives.
  class ActiveGuard {
   public:
    // Takes the mutex itself, so a guard must not be made or destroyed by a thread that holds it.
    explicit ActiveGuard(Impl& impl) : impl_(impl) {
      std::lock_guard lock(impl_.mutex);
      impl_.peak = std::max(impl_.peak, ++impl_.active);
    }
    ~ActiveGuard() {
      std::lock_guard lock(impl_.mutex);
      --impl_.active;
    }
    ActiveGuard(const ActiveGuard&) = delete;
    ActiveGuard& operator=(const ActiveGuard&) = delete;

   private:
    Impl& impl_;
  };

  std::filesystem::path root;
  httplib::Server server;
  std::thread thread;
  int port = -1;

  mutable std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::map<std::string, RuleState, std::less<>> rules;
  std::vector<ServedRequest> log;
  int active = 0;
  int peak = 0;

  // Returns a copy, so an answer under way keeps its rule when the test changes or clears the map.
  std::optional<ContentRule> RuleFor(const std::string& path) const {
    std::lock_guard lock(mutex);
    const auto found = rules.find(path);
    if (found == rules.end()) return std::nullopt;
    return found->second.rule;
  }

  // Waits until the path is released, the server stops, or the time is up. False when stopping.
  bool Hold(const std::string& path, std::chrono::milliseconds holdFor) {
    std::unique_lock lock(mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::min(holdFor, kMaxHold);
    // The wait gives up the mutex, so Release and Stop can take it. A cleared rule ends the hold
    // as well; after a release or a timeout the answer simply goes on.
    wake.wait_until(lock, deadline, [&] {
      const auto found = rules.find(path);
      return stopping || found == rules.end() || found->second.released;
    });
    return !stopping;
  }

  void Serve(const httplib::Request& request, httplib::Response& response);
  void Answer(const std::string& path, const ContentRule& rule, const std::string& rangeHeader,
              std::shared_ptr<ActiveGuard> guard, httplib::Response& response);
};

void ContentServer::Impl::Serve(const httplib::Request& request, httplib::Response& response) {
  auto guard = std::make_shared<ActiveGuard>(*this);
  const std::string path = request.path.empty() ? std::string() : request.path.substr(1);
  const std::string rangeHeader = request.get_header_value("Range");
  // The library would slice the body for a Range header on its own, and gets answers past the end
  // wrong; ranges are answered here, so it must not see them.
  const_cast<httplib::Request&>(request).ranges.clear();
  {
    // Logged before the checks and the hold, so a test can see a request arrive while it is still
    // waiting.
    std::lock_guard lock(mutex);
    log.push_back({path, rangeHeader});
  }
  if (!IsSafePath(path)) {
    response.status = 400;
    return;
  }
  const ContentRule rule = RuleFor(path).value_or(ContentRule{});
  if (rule.holdBeforeHeaders && !Hold(path, rule.holdFor)) {
    response.status = 503;
    return;
  }
  Answer(path, rule, rangeHeader, std::move(guard), response);
}

void ContentServer::Impl::Answer(const std::string& path, const ContentRule& rule,
                                 const std::string& rangeHeader, std::shared_ptr<ActiveGuard> guard,
                                 httplib::Response& response) {
  // A status rule ends here: range, corrupt, holdAfterBytes and closeAfterBytes have no effect on
  // it.
  if (rule.status != 0) {
    response.status = rule.status;
    response.set_content(rule.body.value_or("status " + std::to_string(rule.status) + "\n"),
                         rule.contentType);
    return;
  }
  std::shared_ptr<BodySource> source =
      rule.body ? BodySource::FromText(*rule.body) : BodySource::FromFile(root / path);
  if (!source) {
    response.status = 404;
    return;
  }
  const std::size_t size = source->Size();
  ByteRange range{0, size, true};
  response.status = 200;
  if (const auto asked = rule.ignoreRange ? std::nullopt : ParseRange(rangeHeader, size)) {
    if (!asked->satisfiable) {
      response.status = 416;
      response.set_header("Content-Range", "bytes */" + std::to_string(size));
      return;
    }
    range = *asked;
    response.status = 206;
    // The last position is inclusive: start 100 and length 200 of 1000 give "bytes 100-299/1000".
    response.set_header("Content-Range", "bytes " + std::to_string(range.start) + "-" +
                                             std::to_string(range.start + range.length - 1) + "/" +
                                             std::to_string(size));
  }
  // The provider can run many times for one answer, so the flag sits outside it; otherwise the
  // hold would repeat on later chunks.
  auto held = std::make_shared<bool>(false);
  // Runs after Answer has returned, hence the captured copies; the captured guard keeps the
  // request active until the response is gone. offset counts from the start of this answer, not of
  // the file.
  response.set_content_provider(range.length, rule.contentType,
                                [this, path, rule, range, source, held, guard](
                                    std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                  // False makes httplib drop the connection with less than the
                                  // announced length sent.
                                  if (rule.closeAfterBytes && offset >= *rule.closeAfterBytes) return false;
                                  std::size_t chunk = std::min(length, kChunkBytes);
                                  if (rule.holdAfterBytes && !*held) {
                                    if (offset >= *rule.holdAfterBytes) {
                                      *held = true;
                                      if (!Hold(path, rule.holdFor)) return false;
                                    } else {
                                      // Ends the chunk exactly at the hold point: with 100000,
                                      // chunks of 65536 and 34464 go out and the next call waits.
                                      chunk = std::min(chunk, *rule.holdAfterBytes - offset);
                                    }
                                  }
                                  if (rule.closeAfterBytes)
                                    chunk = std::min(chunk, *rule.closeAfterBytes - offset);
                                  std::string bytes;
                                  if (!source->Read(range.start + offset, chunk, bytes)) return false;
                                  if (rule.corrupt) {
                                    for (char& c : bytes) c = static_cast<char>(~c);
                                  }
                                  return sink.write(bytes.data(), bytes.size());
                                });
}

ContentServer::ContentServer(std::filesystem::path root) : impl_(std::make_unique<Impl>()) {
  impl_->root = std::move(root);
  // A held answer blocks its worker, so the pool is sized for that; httplib takes ownership of it.
  impl_->server.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  impl_->server.set_keep_alive_timeout(kKeepAliveSeconds);
  impl_->server.set_read_timeout(kSocketTimeoutSeconds);
  impl_->server.set_write_timeout(kSocketTimeoutSeconds);
  impl_->server.Get(".*", [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
    impl->Serve(request, response);
  });
}

ContentServer::~ContentServer() {
  Stop();
}

bool ContentServer::Start() {
  if (impl_->thread.joinable()) return true;
  if (impl_->stopping) {
    eng::Log::Error("ContentServer: a stopped server does not start again");
    return false;
  }
  // Bound on the caller's thread, so Port and Url are right as soon as Start returns true.
  impl_->port = impl_->server.bind_to_any_port(kLoopback);
  if (impl_->port <= 0) {
    eng::Log::Error("ContentServer: cannot bind a port on 127.0.0.1");
    return false;
  }
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // Stop() only reaches a server that is already in its accept loop.
  const auto until = std::chrono::steady_clock::now() + kStartWait;
  while (!impl_->server.is_running() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!impl_->server.is_running()) {
    eng::Log::Error("ContentServer: the server did not start");
    return false;
  }
  return true;
}

void ContentServer::Stop() {
  {
    // Set under the mutex so that a hold between its check and its sleep cannot miss the wake-up;
    // otherwise the join below could wait out the hold.
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->wake.notify_all();
  if (impl_->thread.joinable()) {
    impl_->server.stop();
    impl_->thread.join();
  }
}

int ContentServer::Port() const {
  return impl_->port;
}

std::string ContentServer::Url(std::string_view path) const {
  // path is not escaped; a leading slash in it would make an empty segment, answered with 400.
  return "http://" + std::string(kLoopback) + ":" + std::to_string(impl_->port) + "/" + std::string(path);
}

void ContentServer::SetRule(const std::string& path, ContentRule rule) {
  std::lock_guard lock(impl_->mutex);
  // No wake-up is needed: a fresh, unreleased rule ends no hold, and a waiting answer goes on with
  // its copy of the old one.
  impl_->rules[path] = Impl::RuleState{std::move(rule), false};
}

void ContentServer::ClearRules() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->rules.clear();
  }
  // A missing rule ends its hold, so the waiting answers must look again.
  impl_->wake.notify_all();
}

void ContentServer::Release(const std::string& path) {
  {
    std::lock_guard lock(impl_->mutex);
    const auto found = impl_->rules.find(path);
    // Without a rule there is nothing to release, and a rule set later starts unreleased.
    if (found != impl_->rules.end()) found->second.released = true;
  }
  impl_->wake.notify_all();
}

void ContentServer::ReleaseAll() {
  {
    std::lock_guard lock(impl_->mutex);
    for (auto& [path, state] : impl_->rules) state.released = true;
  }
  impl_->wake.notify_all();
}

std::vector<ServedRequest> ContentServer::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->log;
}

int ContentServer::CountRequests(std::string_view path) const {
  std::lock_guard lock(impl_->mutex);
  return static_cast<int>(std::count_if(impl_->log.begin(), impl_->log.end(),
                                        [&](const ServedRequest& r) { return r.path == path; }));
}

int ContentServer::ActiveRequests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->active;
}

int ContentServer::PeakConcurrency() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->peak;
}

void ContentServer::ClearLog() {
  std::lock_guard lock(impl_->mutex);
  impl_->log.clear();
  // Answers still running stay counted, so the peak does not fall below the active number.
  impl_->peak = impl_->active;
}

}  // namespace quor::test
