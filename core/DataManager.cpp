/*
 * Reads facts about the device and keeps the language choice and the one-time analytics flags.
 * Nothing is cached here: the getters ask the settings store, the locale or the screen anew at
 * each call, and the setters write straight to the store. The language comes from the stored
 * choice first, then from the device, then from a fixed fallback. The device's language counts
 * only when supportedLanguages is wired and answers a table that holds it.
 */
#include "core/DataManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Debuger/GameLog.h"
#include "core/RecordKey.h"
#include "engine/device/SystemLocale.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/Screen.h"
#include "engine/store/Prefs.h"

namespace {

constexpr std::string_view kFallbackLanguage = "English";
constexpr std::string_view kEventFirstPlay = RecordKey::EventFirstPlay;
constexpr std::string_view kEventFirstShowAdiSuccess = RecordKey::EventFirstShowAdiSuccess;
// The store key lacks "Event", as it always has.
constexpr std::string_view kEventFirstShowAdvSuccess = RecordKey::FirstShowAdvSuccess;

// The name to look up in the language table. The three Chinese values share one name, so a device
// set to Traditional Chinese also matches the "ChineseSimplified" entry.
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
  // An empty string stands for "no choice made", so storing "" through SetLanguage brings the
  // automatic choice back.
  std::string stored = eng::Prefs::Current().GetString(RecordKey::Language, "");
  if (!stored.empty()) return stored;
  // Null has two causes, no function wired or a table that has not loaded; both lead to the
  // fallback.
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

bool DataManager::GetIsPadByPlatform() {
  const float width = static_cast<float>(eng::Screen::width());
  const float height = static_cast<float>(eng::Screen::height());
  const float dpi = eng::Screen::dpi();
  GameLog::Error(eng::Culture::Format("screenwidth     {0}screenheight     {1}    dpi:  {2}", width, height, dpi));
  // Pixels over dots per inch gives inches: 1536 x 2048 at 264 dpi is 2560 / 264, about 9.7, so a
  // pad. A screen without a density gets 0 and is not a pad.
  const float diagonal = dpi > 0 ? std::sqrt(width * width + height * height) / dpi : 0;
  GameLog::Error(eng::Culture::ToString(diagonal));
  return diagonal >= kPadDiagonalInches;
}

int DataManager::EventFirstPlay() {
  return eng::Prefs::Current().GetInt(kEventFirstPlay, 0);
}
void DataManager::SetEventFirstPlay(int value) {
  eng::Prefs::Current().SetInt(kEventFirstPlay, value);
}
int DataManager::EventFirstShowAdiSuccess() {
  return eng::Prefs::Current().GetInt(kEventFirstShowAdiSuccess, 0);
}
void DataManager::SetEventFirstShowAdiSuccess(int value) {
  eng::Prefs::Current().SetInt(kEventFirstShowAdiSuccess, value);
}
int DataManager::EventFirstShowAdvSuccess() {
  return eng::Prefs::Current().GetInt(kEventFirstShowAdvSuccess, 0);
}
void DataManager::SetEventFirstShowAdvSuccess(int value) {
  eng::Prefs::Current().SetInt(kEventFirstShowAdvSuccess, value);
}
