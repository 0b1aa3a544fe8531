#pragma once
// Preloads groups of assets through the managers and calls back once every one has answered and
// the kit's queue is idle.
#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/Component.h"

class AssetUtility : public eng::Component {
  ENG_COMPONENT(AssetUtility)

 public:
  // A new object "AssetUtility" holding the component.
  static AssetUtility* Create();

  void PreloadUnits(const std::vector<std::string>& names);
  void PreloadPlayer(const std::vector<std::string>& names);
  void PreloadCommonEffects();
  void PreloadCommonSounds() {}
  void PreloadNote(const std::vector<std::string>& names);
  void PreloadSong(const std::vector<std::string>& names);
  void WaitForFinish(std::function<void()> onFinish);

  std::vector<std::function<void()>> onFinish;
  int TotalCount = 0;
  int LoadCount = 0;
  bool mCompleted = false;

 protected:
  void Update() override;

 private:
  // Counts one answer of a preload; label names the kind for the log ("character", "effects").
  std::function<void(int)> Counter(const char* label);
};
