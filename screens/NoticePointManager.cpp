/*
 * Shows and hides registered dots by a per-day record kept under RecordName. A dot is registered
 * first; ShowNoticePoint may then reveal it, and SetPointClick writes the day's record, which
 * blocks both calls until the record reads 0 again.
 */
#include "screens/NoticePointManager.h"

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"

namespace {
int SeenToday(NoticeType type) {
  return RecordDataMgr::Instance()->GetRecordDataForDayInt(NoticePointManager::RecordName(type), 0);
}
}  // namespace

std::string NoticePointManager::RecordName(NoticeType type) {
  return std::string(RecordKey::NoticePoint) + "_" + (type == NoticeType::ShopTag ? "ShopTag" : "PlayGameShop");
}

// emplace leaves an existing entry alone, so a new dot for the same type needs RemovePoint or
// ClearPointDict first.
void NoticePointManager::RegisterPoint(NoticeType type, eng::GameObject* dot) { pointDict_.emplace(type, dot); }

void NoticePointManager::ClearPointDict() {
  for (auto& [type, dot] : pointDict_)
    if (dot) dot->SetActive(false);
  pointDict_.clear();
}

void NoticePointManager::SetPointClick(NoticeType type) {
  const auto it = pointDict_.find(type);
  // Without a live dot nothing is recorded, so such a click does not use up the day.
  if (SeenToday(type) != 0 || it == pointDict_.end() || !it->second) return;
  RecordDataMgr::Instance()->SetRecordDataForDayInt(RecordName(type), 1);
  it->second->SetActive(false);
}

void NoticePointManager::ShowNoticePoint(NoticeType type) {
  if (SeenToday(type) != 0 || type != NoticeType::ShopTag) return;
  const auto it = pointDict_.find(type);
  // A dot destroyed with its window is simply not shown.
  if (it != pointDict_.end() && it->second && CanShowNoticePointForShop()) it->second->SetActive(true);
}

bool NoticePointManager::CanShowNoticePointForShop() { return RecordDataMgr::Instance()->ShowResultCount > 1; }
