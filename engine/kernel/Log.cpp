#include "engine/kernel/Log.h"

#include <cstdio>

namespace eng {
namespace {
// Log lines may come from worker threads (downloads, analysis); the capture pointer is guarded.
std::mutex g_captureMutex;
LogCapture* g_capture = nullptr;
}  // namespace

void Log::Write(LogChannel channel, std::string_view text) {
  {
    std::lock_guard lock(g_captureMutex);
    if (g_capture) {
      g_capture->Add(channel, text);
      return;
    }
  }
  FILE* out = channel == LogChannel::Normal ? stdout : stderr;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fputc('\n', out);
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
