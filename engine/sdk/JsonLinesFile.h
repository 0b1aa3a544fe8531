#pragma once
// An append-only file of JSON objects, one per line. Each line is written with a single write on
// a file opened for appending, so a game killed at any moment leaves whole lines only. A file that
// cannot be written is reported once in the log; the game goes on and the lines are dropped.
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::filesystem::path path);
  ~JsonLinesFile();
  JsonLinesFile(const JsonLinesFile&) = delete;
  JsonLinesFile& operator=(const JsonLinesFile&) = delete;

  // False when the line could not be written.
  bool Append(const nlohmann::ordered_json& line);
  const std::filesystem::path& path() const { return path_; }

 private:
  bool Open();
  void ReportOnce(std::string_view what);

  std::filesystem::path path_;
  int fd_ = -1;
  bool reported_ = false;
};

// One line of an analytics file: {"t": local time with offset, "event", "props", "super"}.
nlohmann::ordered_json AnalyticsLine(std::string_view event, nlohmann::ordered_json props,
                                     nlohmann::ordered_json super = nlohmann::ordered_json::object());
// The local time now as ISO-8601 with milliseconds and the UTC offset: 2026-12-27T02:40:00.123+01:00.
std::string IsoLocalTimeNow();

}  // namespace eng
