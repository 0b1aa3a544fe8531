#pragma once
// The lists of assets that go together, read from JSON texts of the built-in store under "Common/":
//   dependencies.json, gui_module.json   { "name": { "characters": [], "effect": [], "sound": [],
//                                                    "reflectId": "" }, ... }
//   common_effect.json, common_sound.json, common_gui.json   [ "name", ... ]
// Names are lower-cased as they are read.
#include <map>
#include <string>
#include <vector>

#include "reskit/archive/RelativeAsset.h"

class RelativeAssetManager {
 public:
  static inline std::map<std::string, RelativeAsset> dependencyMap;
  static inline std::map<std::string, RelativeAsset> guiModuleMap;
  static inline std::vector<std::string> commonEffects;
  static inline std::vector<std::string> commonSounds;
  static inline std::vector<std::string> commonGUIs;

  static void Init();

  static std::vector<std::string> GetRelativeCharacters(const std::string& name);
  // Prefixed "effect/".
  static std::vector<std::string> GetRelativeEffects(const std::string& name);
  static std::vector<std::string> GetRelativeSounds(const std::string& name);
  // The module and the one it reflects, prefixed "gui/"; empty (logged) for an unknown module.
  static std::vector<std::string> GetRelativeModules(const std::string& name);
  static std::vector<std::string> GetCommonEffects();
  static std::vector<std::string> GetCommonSounds() { return commonSounds; }
};
