/*
 * Reads the lists of assets that belong together from JSON texts in the built-in store and answers
 * lookups from memory. Init fills the maps and lists, and until it has run the getters find
 * nothing. Names are lowered both when stored and when looked up, so lookups ignore case.
 */
#include "reskit/archive/RelativeAssetManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Debuger/GameLog.h"
#include "engine/kernel/Resources.h"

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// name is the file's name; the store takes it without its extension.
nlohmann::json ReadJson(const std::string& name) {
  // "dependencies.json" becomes "Common/dependencies".
  const std::string path = "Common/" + std::filesystem::path(name).stem().string();
  if (!eng::Resources::Exists(path)) return nlohmann::json();
  // With exceptions off, malformed text gives a discarded value. It is neither array nor object,
  // so Names and Assets return empty for it, as they do for the null value of an absent file.
  return nlohmann::json::parse(eng::Resources::LoadText(path), nullptr, false);
}

// Items that are not strings are skipped, and order and duplicates are kept.
std::vector<std::string> Names(const nlohmann::json& json) {
  std::vector<std::string> names;
  if (json.is_array())
    for (const nlohmann::json& item : json)
      if (item.is_string()) names.push_back(Lower(item.get<std::string>()));
  return names;
}

std::map<std::string, RelativeAsset> Assets(const nlohmann::json& json) {
  std::map<std::string, RelativeAsset> assets;
  if (!json.is_object()) return assets;
  for (const auto& [name, value] : json.items()) {
    if (!value.is_object()) continue;
    RelativeAsset asset;
    asset.characters = Names(value.value("characters", nlohmann::json::array()));
    asset.effect = Names(value.value("effect", nlohmann::json::array()));
    asset.sound = Names(value.value("sound", nlohmann::json::array()));
    asset.reflectId = Lower(value.value("reflectId", std::string()));
    // emplace keeps the existing entry, so of two names differing only in case the one visited
    // first stays.
    assets.emplace(Lower(name), std::move(asset));
  }
  return assets;
}

std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& name : names) out.push_back(prefix + name);
  return out;
}

// The pointer leads into the map and holds only until Init replaces the map's content.
const RelativeAsset* Find(const std::map<std::string, RelativeAsset>& map, const std::string& name) {
  const auto found = map.find(Lower(name));
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

// Each call replaces all five collections, so entries from an earlier call do not linger.
void RelativeAssetManager::Init() {
  dependencyMap = Assets(ReadJson("dependencies.json"));
  guiModuleMap = Assets(ReadJson("gui_module.json"));
  commonEffects = Names(ReadJson("common_effect.json"));
  commonSounds = Names(ReadJson("common_sound.json"));
  commonGUIs = Names(ReadJson("common_gui.json"));
}

std::vector<std::string> RelativeAssetManager::GetRelativeCharacters(const std::string& name) {
  const RelativeAsset* asset = Find(dependencyMap, name);
  return asset ? asset->characters : std::vector<std::string>();
}

std::vector<std::string> RelativeAssetManager::GetRelativeEffects(const std::string& name) {
  const RelativeAsset* asset = Find(dependencyMap, name);
  // The prefix equals EffectAssetManager's base path, so these names can go straight to its
  // Preload; an unknown name gives an empty list.
  return asset ? Prefixed("effect/", asset->effect) : std::vector<std::string>();
}

std::vector<std::string> RelativeAssetManager::GetRelativeSounds(const std::string& name) {
  const RelativeAsset* asset = Find(dependencyMap, name);
  return asset ? asset->sound : std::vector<std::string>();
}

// The module itself comes first, then the one it reflects, if named: "Shop" with reflectId "Mask"
// gives "gui/shop" and "gui/mask". Unlike the other getters, an unknown name is logged as an
// error.
std::vector<std::string> RelativeAssetManager::GetRelativeModules(const std::string& name) {
  const RelativeAsset* module = Find(guiModuleMap, name);
  if (!module) {
    GameLog::Error("Load GUI error: Not Found in bundle: <color=magenta>[{0}]</color>", name);
    return {};
  }
  std::vector<std::string> modules{"gui/" + Lower(name)};
  if (!module->reflectId.empty()) modules.push_back("gui/" + module->reflectId);
  return modules;
}

// AssetUtility takes its total from this list and EffectAssetManager preloads the same one, so
// requests and answers match in number.
std::vector<std::string> RelativeAssetManager::GetCommonEffects() {
  return Prefixed("effect/", commonEffects);
}
