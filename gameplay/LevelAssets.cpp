/*
 * Holds the one installed asset source and the default that forwards to the resource singletons.
 * The default is created when Current first finds nothing installed, so a replacement can be set
 * before or after that. The imported-song methods have base versions, which a replacement may
 * keep.
 */
#include "gameplay/LevelAssets.h"

#include "Debuger/GameLog.h"
#include "reskit/ObjectPooler.h"
#include "reskit/ResmgrNative.h"
#include "reskit/ResourceManager.h"
#include "services/DIYMgr.h"

namespace {
class KitLevelAssets final : public LevelAssets {
 public:
  void LoadNotesText(const std::string& path, TextLoaded onload) override {
    ResourceManager::Instance()->LoadText(path, std::move(onload));
  }
  void ClearTask() override { Vantrel::ResmgrNative::Instance()->ClearTask(); }
  // Without a pool in the scene the request is logged and dropped, and the level goes on loading.
  void PreSpawn(ResType type, const std::string& name, int count) override {
    if (ObjectPooler* pooler = ObjectPooler::Instance())
      pooler->PreSpawn(type, name, count, false);
    else
      GameLog::Error("LevelManager: no object pool for " + name);
  }
  void ResetPool() override {
    if (ObjectPooler* pooler = ObjectPooler::Instance()) pooler->Reset();
  }
};

// A function-local static is built on first use, whatever the order of static initialisation.
std::unique_ptr<LevelAssets>& Installed() {
  static std::unique_ptr<LevelAssets> assets;
  return assets;
}
}  // namespace

LevelAssets& LevelAssets::Current() {
  if (!Installed()) Installed() = std::make_unique<KitLevelAssets>();
  return *Installed();
}

// The previous object is destroyed here, so references obtained from Current must not be kept
// across this call.
void LevelAssets::Use(std::unique_ptr<LevelAssets> assets) { Installed() = std::move(assets); }

void LevelAssets::PreLoadDIY() { DIYMgr::Instance()->PreLoadDIY(); }

std::shared_ptr<eng::AudioClip> LevelAssets::AudioDIY() { return DIYMgr::Instance()->audioDIY; }

std::optional<std::string> LevelAssets::LoadDIY(const std::string& note) { return DIYMgr::Instance()->LoadDIY(note); }
