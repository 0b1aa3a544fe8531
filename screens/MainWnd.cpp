#include "screens/MainWnd.h"

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/SongDataManager.h"
#include "gameplay/AudioMgr.h"
#include "screens/HomeTagList.h"
#include "screens/NoticePointManager.h"
#include "screens/shop/ShopPageHost.h"

namespace {
std::vector<SongData> AllSongs() {
  const auto rows = SongDataManager::Instance()->GetAllItem();
  return rows ? *rows : std::vector<SongData>{};
}
}  // namespace

bool MainWnd::OnOpen(std::any obj) {
  if (eng::GameObject* dot = WndObject() ? WndObject()->Find(kShopRedPointPath) : nullptr)
    NoticePointManager::Instance()->RegisterPoint(NoticeType::ShopTag, dot);
  return Window<MainWnd>::OnOpen(std::move(obj));
}

void MainWnd::OnActive() {
  Window<MainWnd>::OnActive();
  RefreshUI(defualtIndex);
  PlayBGM();
  NoticePointManager::Instance()->ShowNoticePoint(NoticeType::ShopTag);
}

void MainWnd::OnShopTabSelected() {
  NoticePointManager::Instance()->SetPointClick(NoticeType::ShopTag);
  ShowShopPage(true);
}

void MainWnd::ShowShopPage(bool shown) { ShopPageHost::Show(WndObject(), shown); }

void MainWnd::RefreshUI(int index) {
  tagIndex = index;
  RecordDataMgr* records = RecordDataMgr::Instance();
  const HomeTagFacts facts{records->GamePlayStatisticsCount(), records->GameChannel(), [records](int songId) {
                             return records->GetRecordDataInt(RecordKey::CollectSongList, songId, 0) != 0;
                           }};
  entries_ = HomeTagList::Build(index, AllSongs(), facts);
  lastJump_ = scrollMemory_.Take(index, static_cast<int>(entries_.size()));
}

void MainWnd::SelectTag(int index, int firstVisibleIndex) {
  scrollMemory_.Remember(tagIndex, firstVisibleIndex);
  RefreshUI(index);
}

void MainWnd::PlayBGM() {
  SongDataManager* songs = SongDataManager::Instance();
  const int last = RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::LastGameMusic, 0, 0);
  const SongData* song = songs->GetItem(last);
  if (!song && songs->GetAllCount() > 0) song = &songs->GetAllItem()->front();
  if (!song) return;  // an empty song table plays nothing
  AudioMgr::Instance()->PlayBGMMusic(*song, true, 0, 0);
}
