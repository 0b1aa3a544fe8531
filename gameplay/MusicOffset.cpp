/*
 * Turns a calibrated offset into a spawn shift measured against DataManager::musicTime.
 */
#include "gameplay/MusicOffset.h"

#include <cmath>

#include "core/DataManager.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"

namespace MusicOffset {

float SpawnShift(float storedOffset) {
  const float shift = storedOffset - DataManager::musicTime;
  // With musicTime 0.2, a stored 0.5 shifts by 0.3, but 1.5 shifts by 0.
  return std::isfinite(shift) && std::fabs(shift) <= kMaxShiftSeconds ? shift : 0.0f;
}

float SpawnShift() {
  return SpawnShift(RecordDataMgr::Instance()->GetRecordDataFloat(RecordKey::MusicOffset, 0, DataManager::musicTime));
}

}  // namespace MusicOffset
