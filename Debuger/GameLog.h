#pragma once
// The game's levelled log. Each line is a prefix and the message, written to the platform log.
// A log call never throws and never fails towards its caller.
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Debuger/EDebugLevel.h"
#include "engine/kernel/Culture.h"

class GameLog {
 public:
  // Written on the main thread only; read by every call.
  static inline EDebugLevel DebugLevel = EDebugLevel{0};

  // The newest printed lines, oldest first, for the in-game log console.
  static constexpr size_t kRecentLineCount = 200;
  static std::vector<std::string> RecentLines();

  static void Debug(std::string_view message) { Print(EDebugLevel::Debug, message); }
  static void Info(std::string_view message) { Print(EDebugLevel::Info, message); }
  static void Warn(std::string_view message) { Print(EDebugLevel::Warn, message); }
  static void Error(std::string_view message) { Print(EDebugLevel::Error, message); }

  // Composite format ("{0}", "{1:F2}") over the arguments, with the en-US culture. A silenced
  // call builds no text: the arguments are turned into text only once the level lets it print.
  template <typename... Args>
  static void Debug(std::string_view format, const Args&... args) {
    PrintFormatted(EDebugLevel::Debug, format, args...);
  }
  template <typename... Args>
  static void Info(std::string_view format, const Args&... args) {
    PrintFormatted(EDebugLevel::Info, format, args...);
  }
  template <typename... Args>
  static void Warn(std::string_view format, const Args&... args) {
    PrintFormatted(EDebugLevel::Warn, format, args...);
  }
  template <typename... Args>
  static void Error(std::string_view format, const Args&... args) {
    PrintFormatted(EDebugLevel::Error, format, args...);
  }

  // Exceptions are not logged, at any level.
  static void Exception(const std::exception& e) { (void)e; }

  static bool Prints(EDebugLevel operation) {
    return static_cast<int>(DebugLevel) <= static_cast<int>(operation);
  }

 private:
  template <typename... Args>
  static void PrintFormatted(EDebugLevel operation, std::string_view format, const Args&... args) {
    if (!Prints(operation)) return;
    try {
      const eng::FormatArg list[] = {eng::FormatArg(args)...};
      Print(operation, Compose(format, list));
    } catch (const std::exception& e) {
      ReportFailure(format, e);
    }
  }

  static void Print(EDebugLevel operation, std::string_view message);
  // The formatted text; when the placeholders do not fit the arguments, the format text itself
  // followed by each argument after a blank.
  static std::string Compose(std::string_view format, std::span<const eng::FormatArg> args);
  static void ReportFailure(std::string_view format, const std::exception& e);
};
