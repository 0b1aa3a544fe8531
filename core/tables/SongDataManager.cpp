#include "core/tables/SongDataManager.h"

#include "engine/device/SystemLocale.h"

namespace {

// The test group whose iOS players get the newer iOS catalogue.
constexpr std::string_view kIosSongGroup = "iossong";

SongTableEnvironment Defaults() {
  return {[] { return SongTablePlatform::Android; }, [] { return std::string(); }};
}

SongTableEnvironment& Environment() {
  static SongTableEnvironment environment = Defaults();
  return environment;
}

}  // namespace

void SongDataManager::SetEnvironment(SongTableEnvironment environment) {
  SongTableEnvironment defaults = Defaults();
  Environment() = {
      environment.platform ? std::move(environment.platform) : std::move(defaults.platform),
      environment.gameChannel ? std::move(environment.gameChannel) : std::move(defaults.gameChannel)};
}

std::string SongDataManager::ChooseTableName(eng::SystemLanguage language, SongTablePlatform platform,
                                             std::string_view gameChannel) {
  std::string name = "Tables/SoundData";
  if (platform == SongTablePlatform::IOS) name += gameChannel == kIosSongGroup ? "IOS104" : "IOS";
  if (language == eng::SystemLanguage::Portuguese) name += "_pt";
  if (language == eng::SystemLanguage::Spanish) name += "_es";
  return name;
}

std::string SongDataManager::TableName() const {
  // The debug panel's choice wins, so that its "switch song table" really switches.
  if (!debugStr.empty()) return "Tables/" + debugStr;
  const SongTableEnvironment& environment = Environment();
  const SongTablePlatform platform = environment.platform();
  // Only the iOS branch depends on the test group.
  const std::string group = platform == SongTablePlatform::IOS ? environment.gameChannel() : std::string();
  return ChooseTableName(eng::SystemLocale::Language(), platform, group);
}
