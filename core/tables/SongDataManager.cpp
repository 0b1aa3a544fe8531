#include "core/tables/SongDataManager.h"

#include "engine/device/SystemLocale.h"

namespace {

// The test group whose iOS players get the newer iOS catalogue.
constexpr std::string_view kIosSongGroup = "iossong";

SongTablePlatform DefaultPlatform() {
  return SongTablePlatform::Android;
}
std::string NoGameChannel() {
  return {};
}

std::function<SongTablePlatform()>& PlatformSource() {
  static std::function<SongTablePlatform()> source = DefaultPlatform;
  return source;
}

std::function<std::string()>& GameChannelSource() {
  static std::function<std::string()> source = NoGameChannel;
  return source;
}

}  // namespace

void SongDataManager::SetPlatformSource(std::function<SongTablePlatform()> platform) {
  PlatformSource() = platform ? std::move(platform) : DefaultPlatform;
}

void SongDataManager::SetGameChannelSource(std::function<std::string()> gameChannel) {
  GameChannelSource() = gameChannel ? std::move(gameChannel) : NoGameChannel;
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
  const SongTablePlatform platform = PlatformSource()();
  // Only the iOS branch depends on the test group.
  const std::string group = platform == SongTablePlatform::IOS ? GameChannelSource()() : std::string();
  return ChooseTableName(eng::SystemLocale::Language(), platform, group);
}
