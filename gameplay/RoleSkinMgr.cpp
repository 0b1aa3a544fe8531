/*
 * Announces each write of the previewed skin id and searches the skin table for a skin earned by
 * playing. Both free-skin queries share one search and differ only in the count of games they pass
 * in.
 */
#include "gameplay/RoleSkinMgr.h"

#include "core/RecordDataMgr.h"
#include "engine/kernel/Engine.h"
#include "core/tables/SkinData.h"
#include "gameplay/SkinRecords.h"

RoleSkinMgr* RoleSkinMgr::Existing() { return eng::Engine::FindObjectOfType<RoleSkinMgr>(); }

void RoleSkinMgr::SetPreviewSkinId(int value) {
  previewSkinId = value;
  OnPreviewSkinChange.Invoke(value);
}

const SkinData* RoleSkinMgr::FirstFreeSkin(int gamesPlayed) const {
  const auto rows = SkinDataManager::Instance()->GetAllItem();
  if (!rows) return nullptr;
  for (const SkinData& row : *rows) {
    if (row.ConsumptionType == SkinRecords::kByGames && !SkinRecords::IsUnlockedRecord(row.SkinId) &&
        row.ConsumptionNumber <= gamesPlayed)
      return &row;
  }
  return nullptr;
}

const SkinData* RoleSkinMgr::GetFreeSkin() const {
  return FirstFreeSkin(RecordDataMgr::Instance()->GamePlayStatisticsCount());
}

bool RoleSkinMgr::WillGetFreeSkin() const {
  // With a skin priced at 10 games and 9 played, this is true while GetFreeSkin still passes it
  // over.
  return FirstFreeSkin(RecordDataMgr::Instance()->GamePlayStatisticsCount() + 1) != nullptr;
}
