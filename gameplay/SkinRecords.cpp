/*
 * Translates questions about skins into integer records and back, keeping no copy of its own, so
 * each answer follows the record at the time of the call.
 */
#include "gameplay/SkinRecords.h"

#include "core/ConfigId.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/GlobalDataManager.h"
#include "core/tables/SkinData.h"

namespace SkinRecords {

int EquippedSkinId() {
  const int configured = static_cast<int>(GlobalDataManager::Instance()->GetConfigValue(ConfigId::DefaultSkin));
  const int saved = RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::SelectedRoleSkin, 0, configured);
  // A saved 0 also falls back: with 3 configured, saved 0 gives 3 and saved 5 gives 5.
  return saved != 0 ? saved : configured;
}

bool IsUnlockedRecord(int skinId) {
  return RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::UnlockRoleSkinList, skinId, 0) != 0;
}

bool IsOwned(const SkinData& skin) { return skin.ConsumptionType == kFree || IsUnlockedRecord(skin.SkinId); }

void Equip(int skinId) { RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::SelectedRoleSkin, skinId, 0); }

// The setter takes the value before the index, the getter the index first: Unlock(7) writes 1 at
// index 7.
void Unlock(int skinId) { RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::UnlockRoleSkinList, 1, skinId); }

}  // namespace SkinRecords
