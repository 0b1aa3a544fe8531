/*
 * Turns the song table into the rows of one home tag. Build first places leading markers and own
 * songs, then filters the table with the tag's predicate, sorts the survivors and appends them as
 * shared immutable copies. RowHeight later sizes those rows, so the two must agree on which
 * markers and song fields matter.
 */
#include "screens/HomeTagList.h"

#include <algorithm>

namespace {

using Keep = std::function<bool(const SongData&)>;

bool BySortId(const SongData& a, const SongData& b) { return a.SortId < b.SortId; }
bool BySongIdDown(const SongData& a, const SongData& b) { return a.SongId > b.SongId; }

Keep FieldIs(int SongData::*field, int value) {
  return [field, value](const SongData& s) { return s.*field == value; };
}

}  // namespace

std::vector<HomeListEntry> HomeTagList::Build(int tag, const std::vector<SongData>& songs, const HomeTagFacts& facts) {
  std::vector<HomeListEntry> entries;
  Keep keep = [](const SongData&) { return true; };
  // Null means no sorting, which leaves an unknown tag in table order.
  bool (*order)(const SongData&, const SongData&) = nullptr;
  switch (tag) {
    case 0:
      if (facts.gamesPlayed > 0 && facts.testGroup == kRewardGroup) entries.emplace_back(MainWndCellType::reward);
      order = BySortId;
      break;
    case 1: keep = FieldIs(&SongData::Tag, 2); order = BySortId; break;
    case 2: keep = FieldIs(&SongData::SongType, 2); order = BySortId; break;
    case kFavouritesTag:
      entries.emplace_back(MainWndCellType::diy);
      if (facts.ownSongs)
        for (SongData& own : facts.ownSongs()) entries.emplace_back(std::make_shared<const SongData>(std::move(own)));
      entries.emplace_back(MainWndCellType::favouriteFlag);
      // The predicate holds facts by reference, which is fine while it is used inside this call.
      keep = [&facts](const SongData& s) { return facts.isFavourite && facts.isFavourite(s.SongId); };
      order = BySortId;
      break;
    case 4: keep = FieldIs(&SongData::Tag, 1); order = BySongIdDown; break;
    case 5: keep = FieldIs(&SongData::Hard, 2); order = BySongIdDown; break;
    case 6: keep = FieldIs(&SongData::Hard, 3); order = BySongIdDown; break;
    case 7: keep = FieldIs(&SongData::Hard, 4); order = BySongIdDown; break;
    default: break;
  }
  std::vector<SongData> kept;
  std::copy_if(songs.begin(), songs.end(), std::back_inserter(kept), keep);
  // A stable sort keeps songs with equal SortId in table order.
  if (order) std::stable_sort(kept.begin(), kept.end(), order);
  for (SongData& song : kept) {
    // RowHeight gives a song with this flag set no section height, so the copy is cleared here;
    // the source table is untouched.
    song.HideSectionOnRecommondOn = false;  // no recommended song in this build
    entries.emplace_back(std::make_shared<const SongData>(std::move(song)));
  }
  // The closing marker is added even when no song is a favourite.
  if (tag == kFavouritesTag) entries.emplace_back(MainWndCellType::favourite);
  return entries;
}

float HomeTagList::RowHeight(const HomeListEntry& entry, int tag) {
  if (IsMarker(entry, MainWndCellType::favouriteFlag)) return kFavouriteFlagHeight;
  if (IsMarker(entry, MainWndCellType::reward)) return kRewardHeight;
  const SongData* song = SongOf(entry);
  // On tag 0 a song with Section 1 gets 700, Section 2 gets 800 and Section 0 gets 260; on tag 4
  // each of them gets 260.
  if (song && tag == 0 && song->Section > 0 && !song->HideSectionOnRecommondOn)
    return song->Section == 1 ? kFirstSectionHeight : kSectionHeight;
  return kRowHeight;
}
