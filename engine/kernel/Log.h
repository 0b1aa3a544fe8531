#pragma once
// The platform log: three channels, normal to stdout, warning and error to stderr.
// Tests install a LogCapture to read what was written.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogChannel { Normal, Warning, Error };

struct LogLine {
  LogChannel channel;
  std::string text;
};

namespace Log {
void Write(LogChannel channel, std::string_view text);
inline void Normal(std::string_view text) { Write(LogChannel::Normal, text); }
inline void Warning(std::string_view text) { Write(LogChannel::Warning, text); }
inline void Error(std::string_view text) { Write(LogChannel::Error, text); }
}  // namespace Log

// While alive, every line goes here instead of the terminal. Captures nest: the newest wins.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  // Lines of one channel whose text contains the fragment.
  int Count(LogChannel channel, std::string_view fragment) const;
  bool Contains(LogChannel channel, std::string_view fragment) const { return Count(channel, fragment) > 0; }
  void Clear();

 private:
  friend void Log::Write(LogChannel, std::string_view);
  void Add(LogChannel channel, std::string_view text);

  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  LogCapture* previous_;
};

}  // namespace eng
