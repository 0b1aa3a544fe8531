#pragma once
// The skin shown in previews, shared by the home shop, the pre-game shop and the scene objects
// that draw the skin (road colour, field background). It is not saved: closing a shop sets it
// back to the equipped skin ("SelectedRoleSkin").
#include "core/MonoSingleton.h"
#include "engine/kernel/Signal.h"

class SkinData;

class RoleSkinMgr : public MonoSingleton<RoleSkinMgr> {
  ENG_COMPONENT(RoleSkinMgr)

 public:
  // The live instance without making one (for code that runs while objects are torn down).
  static RoleSkinMgr* Existing();

  int PreviewSkinId() const { return previewSkinId; }
  // Stores the id and raises OnPreviewSkinChange, also for an unchanged id.
  void SetPreviewSkinId(int value);
  eng::Signal<int> OnPreviewSkinChange;

  // The first skin of the table, in table order, unlocked by games played, still locked and whose
  // count of games is reached. Nothing in the game asks for it yet.
  const SkinData* GetFreeSkin() const;
  // Whether such a skin exists once one more game is counted.
  bool WillGetFreeSkin() const;
  void SkinInit() {}

 private:
  const SkinData* FirstFreeSkin(int gamesPlayed) const;

  int previewSkinId = 0;
};
