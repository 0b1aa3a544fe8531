#include "gameplay/GameRoadChange.h"

#include "core/tables/SkinData.h"
#include "gameplay/GameDataMgr.h"

void GameRoadChange::OnEnable() {
  ColourFrom(GameDataMgr::Instance()->skinData.get());
  source_ = previewSkinChange ? previewSkinChange() : nullptr;
  if (source_) listener_ = source_->AddListener([this](int skinId) { OnPreviewSkinChanged(skinId); });
}

void GameRoadChange::OnDisable() {
  if (source_ && listener_ != 0) source_->RemoveListener(listener_);
  source_ = nullptr;
  listener_ = 0;
}

void GameRoadChange::OnPreviewSkinChanged(int skinId) { ColourFrom(SkinDataManager::Instance()->GetItem(skinId)); }

void GameRoadChange::ColourFrom(const SkinData* skin) {
  if (!skin) return;
  const std::optional<eng::Color> parsed = eng::Color::FromHex(skin->RoadColor);
  if (!parsed) return;
  const eng::Color opaque{parsed->r, parsed->g, parsed->b, 1};
  for (const auto& image : {roadImage1, roadImage2})
    if (image) image->SetColor(opaque);
}
