/*
 * Writes analytics events to disk as lines of JSON. Append opens the file on first use through
 * Open, adds the newline and writes the text in one call; failures go to ReportOnce, which logs
 * the first and stays quiet after that. AnalyticsLine builds the object such a line holds and
 * stamps it with IsoLocalTimeNow.
 */
#include "engine/sdk/JsonLinesFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/kernel/Log.h"
#include "engine/kernel/WallClock.h"

namespace eng {

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}

JsonLinesFile::~JsonLinesFile() {
  if (fd_ >= 0) ::close(fd_);
}

void JsonLinesFile::ReportOnce(std::string_view what) {
  if (reported_) return;
  reported_ = true;
  Log::Error("analytics: cannot write " + path_.string() + ": " + std::string(what) +
             "; its events are dropped");
}

bool JsonLinesFile::Open() {
  if (fd_ >= 0) return true;
  // A bare file name has no parent path and counts as no data folder, so nothing lands in the
  // working directory.
  if (path_.empty() || path_.parent_path().empty()) {
    ReportOnce("no data folder");
    return false;
  }
  std::error_code error;
  // error is not checked here: if the folder is still missing, the open below fails too and
  // reports the reason.
  std::filesystem::create_directories(path_.parent_path(), error);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    ReportOnce(std::strerror(errno));
    return false;
  }
  return true;
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& line) {
  if (!Open()) return false;
  // Invalid UTF-8 in a value is replaced rather than losing the whole line.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  text.push_back('\n');
  const ssize_t written = ::write(fd_, text.data(), text.size());
  if (written != static_cast<ssize_t>(text.size())) {
    ReportOnce(written < 0 ? std::strerror(errno) : "short write");
    return false;
  }
  return true;
}

std::string IsoLocalTimeNow() {
  const DateTime now = WallClock::Now();
  const int offsetMinutes = static_cast<int>(now.LocalUtcOffset().TotalMinutes());
  // The sign is written apart from the absolute minutes: -210 gives -03:30, where dividing the
  // signed value would yield -3 and -30.
  const int absMinutes = std::abs(offsetMinutes);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", now.Year(),
                now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second(), now.Millisecond(),
                offsetMinutes < 0 ? '-' : '+', absMinutes / 60, absMinutes % 60);
  return buffer;
}

nlohmann::ordered_json AnalyticsLine(std::string_view event, nlohmann::ordered_json props,
                                     nlohmann::ordered_json super) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["t"] = IsoLocalTimeNow();
  line["event"] = event;
  line["props"] = std::move(props);
  line["super"] = std::move(super);
  return line;
}

}  // namespace eng
