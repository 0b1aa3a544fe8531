#pragma once
// A content server on 127.0.0.1 for tests: serves a folder over HTTP with byte ranges, and per path
// can misbehave the ways real servers and networks do. It runs on its own threads; every hold ends on
// Release, on Stop, or after kMaxHold at the latest, so a test can never hang on it.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor::test {

struct ContentRule {
  // Answer this status instead of the file (with `body`, or a short text naming the status).
  int status = 0;
  // Wait before sending any header.
  bool holdBeforeHeaders = false;
  // Send this many body bytes, wait, then send the rest.
  std::optional<std::size_t> holdAfterBytes = std::nullopt;
  // Send this many body bytes, then drop the connection.
  std::optional<std::size_t> closeAfterBytes = std::nullopt;
  // Answer 200 with the whole body even when a range was asked for.
  bool ignoreRange = false;
  // Serve these bytes instead of the file.
  std::optional<std::string> body = std::nullopt;
  // Serve the file with every byte inverted: the right size with the wrong digest.
  bool corrupt = false;
  std::string contentType = "application/octet-stream";
  // How long a hold lasts unless released first (capped at kMaxHold).
  std::chrono::milliseconds holdFor{5000};

  // What a captive portal answers for any address: its own page, 200, ranges ignored.
  static ContentRule CaptivePortal();
};

struct ServedRequest {
  std::string path;   // without the leading "/"
  std::string range;  // the Range header, "" when none
};

class ContentServer {
 public:
  static constexpr std::chrono::milliseconds kMaxHold{5000};
  static constexpr std::string_view kCaptivePortalPage =
      "<!DOCTYPE html><html><head><title>Sign in</title></head>"
      "<body><form action=\"/login\"><input name=\"room\"></form></body></html>\n";

  explicit ContentServer(std::filesystem::path root);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Binds an ephemeral port on 127.0.0.1 and starts serving; false (with a log line) when it cannot.
  // A server runs once: after Stop, make a new one.
  bool Start();
  // Ends every hold, stops serving and joins the threads. Safe to call twice.
  void Stop();

  int Port() const;
  // "http://127.0.0.1:PORT/" + path.
  std::string Url(std::string_view path) const;

  // Rules key on the path as given to Url(). Setting a rule clears an earlier release of it.
  void SetRule(const std::string& path, ContentRule rule);
  void ClearRules();
  // Ends the holds on that path, now and for later requests, until its rule is set again.
  void Release(const std::string& path);
  void ReleaseAll();

  std::vector<ServedRequest> Requests() const;
  int CountRequests(std::string_view path) const;
  // Requests whose answer is not finished yet, and the most there were at one time.
  int ActiveRequests() const;
  int PeakConcurrency() const;
  // Forgets the log; the peak restarts from the requests active now.
  void ClearLog();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quor::test
