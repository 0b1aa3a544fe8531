/*
 * Sends each log line either to the newest LogCapture or to the terminal. Captures form a chain
 * through previous_, with g_capture as its head, so they must be destroyed in the reverse order of
 * their creation. Terminal lines are cut and escaped only when they need it.
 */
#include "engine/kernel/Log.h"

#include <cstdio>

#include "engine/kernel/Printable.h"

namespace eng {
namespace {
// Log lines may come from worker threads (downloads, analysis); the capture pointer is guarded.
std::mutex g_captureMutex;
LogCapture* g_capture = nullptr;

// A line on the terminal is never a megabyte of an input, nor raw escape sequences from a file.
constexpr std::size_t kMaxTerminalLineBytes = 16 * 1024;
constexpr std::string_view kLayoutCharacters = "\n\t";

bool NeedsCleaning(std::string_view text) {
  if (text.size() > kMaxTerminalLineBytes) return true;
  for (unsigned char c : text)
    if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) return true;
  return false;
}
}  // namespace

void Log::Write(LogChannel channel, std::string_view text) {
  {
    // Held during Add as well, so a capture cannot be unhooked by its destructor while a line is
    // being stored in it. The capture's own mutex is taken second.
    std::lock_guard lock(g_captureMutex);
    if (g_capture) {
      g_capture->Add(channel, text);
      return;
    }
  }
  FILE* out = channel == LogChannel::Normal ? stdout : stderr;
  const std::string cleaned =
      NeedsCleaning(text) ? Printable(text, kMaxTerminalLineBytes, kLayoutCharacters) : std::string();
  // The view now points into cleaned, which has to live until the write is done.
  if (!cleaned.empty()) text = cleaned;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fputc('\n', out);
  // Warnings and errors are pushed out at once, so they survive a crash that follows.
  if (channel != LogChannel::Normal) std::fflush(out);
}

LogCapture::LogCapture() {
  std::lock_guard lock(g_captureMutex);
  previous_ = g_capture;
  g_capture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard lock(g_captureMutex);
  g_capture = previous_;
}

void LogCapture::Add(LogChannel channel, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({channel, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

int LogCapture::Count(LogChannel channel, std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& line : lines_)
    if (line.channel == channel && line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace eng
