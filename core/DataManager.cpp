#include "core/DataManager.h"

#include <algorithm>

#include "Debuger/GameLog.h"
#include "core/RecordKey.h"
#include "engine/device/SystemLocale.h"
#include "engine/store/Prefs.h"

namespace {

constexpr std::string_view kFallbackLanguage = "English";

std::string_view SystemLanguageName() {
  switch (const eng::SystemLanguage language = eng::SystemLocale::Language()) {
    case eng::SystemLanguage::Chinese:
    case eng::SystemLanguage::ChineseSimplified:
    case eng::SystemLanguage::ChineseTraditional:
      return "ChineseSimplified";
    case eng::SystemLanguage::Unknown:
      return kFallbackLanguage;
    default:
      return eng::ToString(language);
  }
}

}  // namespace

std::string DataManager::Language() {
  std::string stored = eng::Prefs::Current().GetString(RecordKey::Language, "");
  if (!stored.empty()) return stored;
  const std::vector<std::string>* supported = supportedLanguages ? supportedLanguages() : nullptr;
  const std::string_view system = SystemLanguageName();
  if (supported && std::find(supported->begin(), supported->end(), system) != supported->end())
    return std::string(system);
  return std::string(kFallbackLanguage);
}

void DataManager::SetLanguage(std::string_view language) {
  eng::Prefs::Current().SetString(RecordKey::Language, language);
}

std::string DataManager::GetISOCountry() {
  const std::optional<std::string> country = eng::SystemLocale::Country();
  if (country) return *country;
  GameLog::Error("GetISOCountry: the locale's country cannot be read");
  return "Error";
}
