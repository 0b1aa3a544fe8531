#pragma once
// The kit's settings: the content server's address and the stall limit of downloads. Read from
// quor.json in the persistent folder, then the environment, then the command line: a later source
// wins. An address must be http(s) and hold "{0}" for the path; a bad one is logged and skipped.
//
//   quor.json: { "contentServer": "https://host/{0}", "downloadLowSpeedSeconds": 15 }
//   environment: QUOR_CONTENT_SERVER, QUOR_DOWNLOAD_LOW_SPEED_SECONDS
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel {

struct KitSettings {
  // No content server is run for the project: the default names none, so a start-up without a
  // setting goes on with the shipped content after the address fails to resolve.
  // None: without a configured content server the game stays on its shipped or cached copy and
  // asks nobody (a made-up default address only filled the terminal with failed look-ups).
  static constexpr std::string_view kDefaultRemoteUrl = "";
  static constexpr std::chrono::seconds kDefaultLowSpeedTime{15};

  std::string remoteUrl{kDefaultRemoteUrl};
  // A transfer below 1 byte/s for this long is given up.
  std::chrono::seconds lowSpeedTime = kDefaultLowSpeedTime;

  using Environment = std::function<std::optional<std::string>(const char* name)>;
  static KitSettings Read(const std::filesystem::path& persistentFolder, const Environment& environment,
                          const std::optional<std::string>& remoteUrlFlag = std::nullopt);
  // The persistent folder of the application and the process's environment.
  static KitSettings ForProcess(const std::optional<std::string>& remoteUrlFlag = std::nullopt);

  static bool IsValidRemoteUrl(std::string_view url);
  // The address with any user name and password replaced, for the log.
  static std::string Masked(std::string_view url);
};

}  // namespace Vantrel
