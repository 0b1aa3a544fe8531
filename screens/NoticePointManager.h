#pragma once
// The red dots that draw the player to a part of the interface; a dot once seen stays away for the
// rest of the day.
#include <map>
#include <string>

#include "core/Singleton.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"

enum class NoticeType { ShopTag = 0, PlayGameShop = 1 };

class NoticePointManager : public Singleton<NoticePointManager> {
 public:
  // A type keeps the first dot registered for it.
  void RegisterPoint(NoticeType type, eng::GameObject* dot);
  void RemovePoint(NoticeType type) { pointDict_.erase(type); }
  // Hides every dot still there and forgets them all.
  void ClearPointDict();
  // Seen today: the dot hides until tomorrow.
  void SetPointClick(NoticeType type);
  // Only the shop tab's dot ever shows, once the player has seen a result screen this session.
  void ShowNoticePoint(NoticeType type);
  static bool CanShowNoticePointForShop();
  static std::string RecordName(NoticeType type);

 private:
  std::map<NoticeType, eng::Ref<eng::GameObject>> pointDict_;
};
