#include "screens/SearchSongCell.h"

#include "engine/kernel/GameObject.h"
#include "engine/ui/Button.h"

namespace {
void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
eng::Button* ButtonOf(const eng::Ref<eng::GameObject>& object) {
  return object ? object->GetComponent<eng::Button>() : nullptr;
}
}  // namespace

void SearchSongCell::Init(const SearchEntry& entry, int dataIndex) {
  if (const DIYData* own = std::get_if<DIYData>(&entry)) {
    songData = nullptr;
    Show(songRoot, false);
    if (diyItem) {
      diyItem->gameObject()->SetActive(true);
      diyItem->Init(*own, dataIndex, false);
    }
    return;
  }
  if (diyItem) diyItem->gameObject()->SetActive(false);
  Show(songRoot, true);
  const SongData* song = std::get_if<SongData>(&entry);
  if (!song) return;
  songData = std::make_shared<const SongData>(*song);
  if (songName) songName->SetText(song->Name);
  if (authorName) authorName->SetText(song->Author);
  ShowLockState(false);
}

void SearchSongCell::OnEnable() {
  if (eng::Button* b = ButtonOf(playBtn)) b->onClick.AddListener([this] { OnPlayBtnClick(); });
  if (eng::Button* b = ButtonOf(unlockByCoinBtn)) b->onClick.AddListener([this] { OnUnlockSongByCoin(); });
  if (eng::Button* b = ButtonOf(unlockByAdBtn)) b->onClick.AddListener([this] { OnUnlockSongByAd(); });
}

void SearchSongCell::OnDisable() {
  for (const auto* object : {&playBtn, &unlockByCoinBtn, &unlockByAdBtn})
    if (eng::Button* b = ButtonOf(*object)) b->onClick.RemoveAllListeners();
}

void SearchListCell::Init(DiyItemType marker) {
  Show(noResult, marker == DiyItemType::noResult);
  Show(mostPopular, marker == DiyItemType::mainText);
  Show(diyText, marker == DiyItemType::diyText);
}
