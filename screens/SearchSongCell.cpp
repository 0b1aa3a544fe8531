#include "screens/SearchSongCell.h"

#include "engine/kernel/GameObject.h"

namespace {
void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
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

void SearchListCell::Init(DiyItemType marker) {
  Show(noResult, marker == DiyItemType::noResult);
  Show(mostPopular, marker == DiyItemType::mainText);
  Show(diyText, marker == DiyItemType::diyText);
}
