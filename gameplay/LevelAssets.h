#pragma once
// What the level loader asks of the resource side: the notes text, the kit's request queue, the
// object pool, and the imported song's clip and chart. The default goes through the resource
// manager, the resource kit and the scene's object pool; tests install a scripted one.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "reskit/ResType.h"

namespace eng {
class AudioClip;
}

class LevelAssets {
 public:
  using TextLoaded = std::function<void(std::optional<std::string> text)>;
  virtual ~LevelAssets() = default;
  // The notes text at the path ("Notes/x.txt"); once loaded, the notes table reader serves it.
  virtual void LoadNotesText(const std::string& path, TextLoaded onload) = 0;
  // Cancels the kit's queued requests and running file downloads.
  virtual void ClearTask() = 0;
  // count inactive pooled objects of the kind and template name.
  virtual void PreSpawn(ResType type, const std::string& name, int count) = 0;
  virtual void ResetPool() = 0;
  // The imported song: prepare it, its clip, and its chart text by notes name. By default the
  // own-song manager answers.
  virtual void PreLoadDIY();
  virtual std::shared_ptr<eng::AudioClip> AudioDIY();
  virtual std::optional<std::string> LoadDIY(const std::string& note);

  static LevelAssets& Current();
  // Null restores the default.
  static void Use(std::unique_ptr<LevelAssets> assets);
};
