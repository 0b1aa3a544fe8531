/*
 * Fills recycled rows of the search list, switching the parts that do not belong to the entry off
 * as well as its own on, since a reused row may still show another kind.
 */
#include "screens/SearchSongCell.h"

#include "engine/kernel/GameObject.h"
#include "ui/window/SetShown.h"
#include "services/SdkMgr.h"

void SearchSongCell::Init(const SearchEntry& entry, int dataIndex) {
  if (const DIYData* own = std::get_if<DIYData>(&entry)) {
    // Drops the song of an earlier use, so an own-song row holds no table song.
    songData = nullptr;
    SetShown(songRoot, false);
    SetShown(diyItem, true);
    if (diyItem) diyItem->Init(*own, dataIndex, false);
    return;
  }
  SetShown(diyItem, false);
  SetShown(songRoot, true);
  const SongData* song = std::get_if<SongData>(&entry);
  if (!song) return;
  songData = std::make_shared<const SongData>(*song);
  if (songName) songName->SetText(song->Name);
  if (authorName) authorName->SetText(song->Author);
  ShowLockState(SdkMgr::Instance()->isFirst);
}

void SearchListCell::Init(DiyItemType marker) {
  SetShown(noResult, marker == DiyItemType::noResult);
  SetShown(mostPopular, marker == DiyItemType::mainText);
  SetShown(diyText, marker == DiyItemType::diyText);
}
