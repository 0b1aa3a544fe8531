/*
 * Counts preload requests against answers. Each Preload method raises TotalCount and hands a
 * Counter to a manager, which calls it once per name; Update compares the two counts and, once the
 * kit is idle too, runs the waiting callbacks.
 */
#include "reskit/archive/AssetUtility.h"

#include "Debuger/GameLog.h"
#include "engine/kernel/GameObject.h"
#include "reskit/ResmgrNative.h"
#include "reskit/archive/CharacterAssetManager.h"
#include "reskit/archive/EffectAssetManager.h"
#include "reskit/archive/NoteAssetManager.h"
#include "reskit/archive/RelativeAssetManager.h"
#include "reskit/archive/SoundAssetManager.h"

AssetUtility* AssetUtility::Create() {
  return eng::GameObject::Create("AssetUtility")->AddComponent<AssetUtility>();
}

std::function<void(int)> AssetUtility::Counter(const char* label) {
  eng::Ref<AssetUtility> self(this);
  // The index is ignored, so a failed name (-1) counts as an answer too and cannot stall the wait.
  return [self, label](int) {
    if (!self) return;
    ++self->LoadCount;
    if (label)
      GameLog::Debug(std::string("Load ") + label + ": " + std::to_string(self->LoadCount) + "/" +
                     std::to_string(self->TotalCount));
  };
}

void AssetUtility::PreloadUnits(const std::vector<std::string>& names) {
  // Raised before Preload, because cached and built-in names answer inside that call; otherwise
  // the log would show more loads than the total.
  TotalCount += static_cast<int>(names.size());
  CharacterAssetManager::Instance()->Preload(names, Counter("character"));
}

void AssetUtility::PreloadPlayer(const std::vector<std::string>& names) {
  TotalCount += static_cast<int>(names.size());
  CharacterAssetManager::Instance()->Preload(names, Counter("character"));
}

void AssetUtility::PreloadCommonEffects() {
  TotalCount += static_cast<int>(RelativeAssetManager::GetCommonEffects().size());
  EffectAssetManager::Instance()->PreloadCommon(Counter("effects"));
}

void AssetUtility::PreloadNote(const std::vector<std::string>& names) {
  TotalCount += static_cast<int>(names.size());
  NoteAssetManager::Instance()->Preload(names, Counter(nullptr));
}

void AssetUtility::PreloadSong(const std::vector<std::string>& names) {
  TotalCount += static_cast<int>(names.size());
  SoundAssetManager::Instance()->Preload(names, Counter(nullptr));
}

void AssetUtility::WaitForFinish(std::function<void()> callback) {
  onFinish.push_back(std::move(callback));
}

void AssetUtility::Update() {
  // With nothing requested, 0 >= 0 also completes, so a lone WaitForFinish is answered as soon as
  // the kit is idle.
  if (LoadCount >= TotalCount) mCompleted = true;
  if (!mCompleted || !Vantrel::ResmgrNative::Instance()->taskFinished || onFinish.empty()) return;
  // Moved out first: a callback may call WaitForFinish again, which then adds to onFinish for a
  // later Update instead of changing the list being walked.
  std::vector<std::function<void()>> callbacks = std::move(onFinish);
  onFinish.clear();
  for (std::function<void()>& callback : callbacks)
    if (callback) callback();
}
