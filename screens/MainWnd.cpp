#include "screens/MainWnd.h"

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/SongDataManager.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "gameplay/AudioMgr.h"
#include "screens/HomeTagList.h"
#include "screens/NoticePointManager.h"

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

void MainWnd::OnShopTabSelected() { NoticePointManager::Instance()->SetPointClick(NoticeType::ShopTag); }

void MainWnd::OnSettingPageHide() {
  eng::GameObject* root = WndObject();
  if (!root) return;
  eng::GameObject* tabs = root->Find("Bottom/BottomToggleGroup");
  if (eng::Toggle* first = tabs && tabs->childCount() > 0 ? tabs->GetChild(0)->GetComponent<eng::Toggle>() : nullptr)
    first->SetIsOn(true);
  // Until the tabs switch the pages themselves, the song list page comes back here.
  if (eng::GameObject* page = root->Find("SettingPage")) page->SetActive(false);
  if (eng::GameObject* page = root->Find("MainPage")) page->SetActive(true);
}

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
