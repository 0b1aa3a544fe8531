/*
 * Puts a prefix on each message whose level passes, writes the line to the platform log and keeps
 * the newest lines in memory. A formatted call goes through Compose first and then through Print,
 * which writes the line before it remembers it. The kept lines are shared by all threads behind
 * one mutex, taken both to add a line and to copy them out.
 */
#include "Debuger/GameLog.h"

#include <deque>
#include <mutex>
#include <new>

#include "engine/kernel/Log.h"

namespace {

struct Channel {
  std::string_view prefix;
  eng::LogChannel channel;
};

Channel ChannelOf(EDebugLevel operation) {
  switch (operation) {
    case EDebugLevel::Debug:
      return {"[DEBUG]--", eng::LogChannel::Normal};
    case EDebugLevel::Info:
      return {"[INFO]--", eng::LogChannel::Normal};
    case EDebugLevel::Warn:
      return {"[WARN]--", eng::LogChannel::Warning};
    // Error lands here, and so do Exception and a value without a name, so each operation gets a
    // channel.
    default:
      return {"[ERROR]--", eng::LogChannel::Error};
  }
}

std::mutex& RecentMutex() {
  static std::mutex mutex;
  return mutex;
}
std::deque<std::string>& Recent() {
  static auto* lines = new std::deque<std::string>();  // never destroyed: logging may run at exit
  return *lines;
}
void Remember(const std::string& line) {
  const std::lock_guard lock(RecentMutex());
  Recent().push_back(line);
  // One line came in, so dropping one is enough: with 200 kept, the 201st pushes out the oldest.
  if (Recent().size() > GameLog::kRecentLineCount) Recent().pop_front();
}

}  // namespace

std::vector<std::string> GameLog::RecentLines() {
  // The copy is made under the lock, so the caller can walk it while other threads log.
  const std::lock_guard lock(RecentMutex());
  return {Recent().begin(), Recent().end()};
}

void GameLog::Print(EDebugLevel operation, std::string_view message) {
  if (!Prints(operation)) return;
  try {
    const Channel channel = ChannelOf(operation);
    std::string line;
    line.reserve(channel.prefix.size() + message.size());
    line += channel.prefix;
    line += message;
    eng::Log::Write(channel.channel, line);
    Remember(line);
  } catch (const std::bad_alloc&) {
    // Out of memory: there is nothing left to log the failure with, and the caller must not see it.
  }
}

std::string GameLog::Compose(std::string_view format, std::span<const eng::FormatArg> args) {
  std::string text;
  if (eng::Culture::TryFormat(format, args, text)) return text;
  // Assigned, not appended, so nothing a failed attempt may have left in text survives. "a {2}"
  // with the arguments 1 and 2 gives "a {2} 1 2".
  text = format;
  for (const eng::FormatArg& arg : args) {
    text += ' ';
    text += eng::Culture::ToString(arg);
  }
  return text;
}

void GameLog::ReportFailure(std::string_view format, const std::exception& e) {
  try {
    eng::Log::Error("GameLog could not format \"" + std::string(format) + "\": " + e.what());
  } catch (const std::bad_alloc&) {
    // As in Print: nothing left to report with.
  }
}
