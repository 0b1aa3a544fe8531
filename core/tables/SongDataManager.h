#pragma once
// The song table, chosen by the device's system language, the platform and the test group.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/tables/SongData.h"
#include "core/tables/TableManager.h"
#include "engine/device/SystemLanguage.h"

// The desktop counts as the Android (and editor) branch.
enum class SongTablePlatform { Android, IOS };

class SongDataManager : public TableManager<SongData, SongDataManager> {
 public:
  // The tables the debug panel offers.
  static constexpr std::array<std::string_view, 6> tableList = {
      "SoundData_pt", "SoundDataIOS_pt", "SoundData_es", "SoundDataIOS_es", "SoundData", "SoundDataIOS"};
  // Set by the debug panel before a Reload: a name from tableList that replaces the choice.
  static inline std::string debugStr;

  // The debug panel's table when it chose one; otherwise the choice for the device.
  std::string TableName() const override;

  // "Tables/SoundData", then "IOS104" on iOS for the group "iossong" or "IOS" on iOS otherwise,
  // then "_pt" for Portuguese or "_es" for Spanish.
  static std::string ChooseTableName(eng::SystemLanguage language, SongTablePlatform platform,
                                     std::string_view gameChannel);

  // What the choice needs besides the system language, set at composition; null restores the
  // default. The platform branch: Android unless told otherwise.
  static void SetPlatformSource(std::function<SongTablePlatform()> platform);
  // The saved test group (RecordDataMgr.gameChannel): none unless told otherwise.
  static void SetGameChannelSource(std::function<std::string()> gameChannel);
};
