/*
 * Paints the road from a skin row, first with the run's own skin on enabling and then with
 * whichever skin is previewed, until disabling removes the listener.
 */
#include "gameplay/GameRoadChange.h"

#include "core/tables/SkinData.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/RoleSkinMgr.h"

void GameRoadChange::OnEnable() {
  ColourFrom(GameDataMgr::Instance()->skinData.get());
  listener_ = RoleSkinMgr::Instance()->OnPreviewSkinChange.AddListener([this](int skinId) { OnPreviewSkinChanged(skinId); });
}

void GameRoadChange::OnDisable() {
  // Pooled roads are disabled while the scene is torn down, when the skin manager may be gone.
  if (RoleSkinMgr* skins = RoleSkinMgr::Existing(); skins && listener_ != 0) skins->OnPreviewSkinChange.RemoveListener(listener_);
  // Zero marks that no listener is held, so a further disable removes nothing.
  listener_ = 0;
}

void GameRoadChange::OnPreviewSkinChanged(int skinId) { ColourFrom(SkinDataManager::Instance()->GetItem(skinId)); }

void GameRoadChange::ColourFrom(const SkinData* skin) {
  // A missing skin, like an unreadable colour below, leaves the road as it was.
  if (!skin) return;
  const std::optional<eng::Color> parsed = eng::Color::FromHex(skin->RoadColor);
  if (!parsed) return;
  // Any alpha in the table's colour is replaced by 1, so the road stays opaque.
  const eng::Color opaque{parsed->r, parsed->g, parsed->b, 1};
  for (const auto& image : {roadImage1, roadImage2})
    if (image) image->SetColor(opaque);
}
