/*
 * Checks web addresses and passes them to one process-wide opener that can be swapped. Current
 * creates the desktop opener if none is installed, and both openers run IsOpenableUrl before
 * acting. Use destroys the opener it replaces, so a reference obtained from Current must not be
 * kept across it; the slot has no lock.
 */
#include "engine/device/WebLinks.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/kernel/Log.h"

extern char** environ;

namespace eng {
namespace {

std::unique_ptr<WebLinks>& Slot() {
  static std::unique_ptr<WebLinks> links;
  return links;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool WebLinks::IsOpenableUrl(std::string_view url) {
  constexpr std::string_view kHttp = "http://";
  constexpr std::string_view kHttps = "https://";
  const size_t scheme = StartsWith(url, kHttps) ? kHttps.size() : StartsWith(url, kHttp) ? kHttp.size() : 0;
  if (scheme == 0 || url.size() == scheme) return false;
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // Without the unsigned cast, UTF-8 bytes could be negative and would count as control
    // characters.
    if (u <= ' ' || u == 0x7F) return false;
  }
  return true;
}

WebLinks& WebLinks::Current() {
  if (!Slot()) Slot() = std::make_unique<DesktopWebLinks>();
  return *Slot();
}

void WebLinks::Use(std::unique_ptr<WebLinks> links) {
  Slot() = links ? std::move(links) : std::make_unique<DesktopWebLinks>();
}

bool DesktopWebLinks::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Error("WebLinks: not an http(s) address, not opened: " + url);
    return false;
  }
  std::string program = kOpener;
  // The argument vector needs writable char pointers, hence the local copies.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so strerror gets that and not errno. Success
  // means only that the program was started.
  const int failed = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
  if (failed != 0) {
    Log::Error(std::string("WebLinks: could not start ") + kOpener + ": " + std::strerror(failed));
    return false;
  }
  // The viewer outlives the call; its exit is collected aside so no zombie is left.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

bool RecordingWebLinks::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Error("WebLinks: not an http(s) address, not opened: " + url);
    return false;
  }
  Log::Normal("WebLinks: would open " + url);
  opened_.push_back(url);
  return true;
}

}  // namespace eng
