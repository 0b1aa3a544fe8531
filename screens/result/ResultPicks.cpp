/*
 * Filters and orders the song table for the result screen and formats its coins and name.
 * Recommendations and both kinds of next song start from SortedBySortId, whose pointers refer into
 * the caller's rows, so those rows must outlive the picks. Nothing is stored between calls; unlock
 * records come in through a callback.
 */
#include "screens/result/ResultPicks.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/Culture.h"
#include "engine/text/Utf8.h"

namespace ResultPicks {
namespace {

std::vector<const SongData*> SortedBySortId(const std::vector<SongData>& rows,
                                            const std::function<bool(const SongData&)>& keep) {
  std::vector<const SongData*> sorted;
  for (const SongData& s : rows)
    if (keep(s)) sorted.push_back(&s);
  // The stable sort keeps table order among rows with equal SortId.
  std::stable_sort(sorted.begin(), sorted.end(), [](const SongData* a, const SongData* b) { return a->SortId < b->SortId; });
  return sorted;
}

// Only exactly 1 counts; 0.99 is not a full clear.
bool FullClear(float process) { return process == 1.0f; }

}  // namespace

bool Locked(const SongData& song, int unlockRecord) {
  const bool priced = song.UnlockType == SongDataUnlockType::Coin || song.UnlockType == SongDataUnlockType::Ad ||
                      song.UnlockType == SongDataUnlockType::CoinAndAd;
  return priced && unlockRecord == 0;
}

Recommendation Recommend(const std::vector<SongData>& rows, int playedSongId, int record, int gamesPlayed,
                         const std::function<int(int)>& unlockRecordOf) {
  const auto sorted = SortedBySortId(rows, [](const SongData& s) { return s.SongId <= kMaxTableSongId; });
  Recommendation r;
  auto pass = [&](const std::function<bool(const SongData&)>& pick, const std::vector<const SongData*>& from) {
    for (const SongData* s : from) {
      if (static_cast<int>(r.songs.size()) >= kMaxRecommended) return;
      if (pick(*s)) r.songs.push_back(s);
    }
  };
  auto locked = [&](const SongData& s) { return Locked(s, unlockRecordOf(s.SongId)); };
  // Locked songs above the record come first, then locked ones at or below it, then playable ones,
  // each group by SortId. With record 5 and locked SortIds 2, 4, 6, 7, 8 the order is 6, 7, 8, 2,
  // 4.
  pass([&](const SongData& s) { return locked(s) && s.SortId > record; }, sorted);
  pass([&](const SongData& s) { return locked(s) && s.SortId <= record; }, sorted);
  // This must run before playable songs are added, so that only a locked song can move the record.
  // In the example above the fifth entry gives 4; with fewer than five entries the last one is
  // used.
  if (!r.songs.empty() && gamesPlayed >= kRecordMovesFromPlays) {
    const size_t at = r.songs.size() >= kRecordEntry ? kRecordEntry - 1 : r.songs.size() - 1;
    r.newRecord = r.songs[at]->SortId;
  }
  pass([&](const SongData& s) { return !locked(s) && s.SongId != playedSongId; }, sorted);
  return r;
}

const SongData* PickAfter(const std::vector<const SongData*>& sorted, const SongData* played) {
  if (sorted.empty()) return nullptr;
  const auto at = played ? std::find_if(sorted.begin(), sorted.end(), [played](const SongData* s) { return s->SongId == played->SongId; })
                         : sorted.end();
  if (at == sorted.end() || at + 1 == sorted.end()) return sorted.front();
  int lo = 0;
  int hi = static_cast<int>(sorted.size()) - 1;
  // Searches by SortId for the entry after the played one. For 10, 20, 30 with 10 played, 20 at
  // index 1 lowers hi to 1, then the match at index 0 sets both bounds to 1, which picks 20.
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (sorted[mid]->SortId < played->SortId)
      lo = mid + 1;
    else if (sorted[mid]->SortId > played->SortId)
      hi = mid;
    else
      lo = hi = mid + 1;
  }
  return sorted[std::min(hi, static_cast<int>(sorted.size()) - 1)];
}

const SongData* NextSong(const std::vector<SongData>& rows, const SongData* played) {
  const int playedId = played ? played->SongId : 0;
  // The played song stays in even when its rule is Coin, because PickAfter needs it to find the
  // position.
  return PickAfter(SortedBySortId(rows, [playedId](const SongData& s) {
                     return s.UnlockType != SongDataUnlockType::Coin || s.SongId == playedId;
                   }),
                   played);
}

const SongData* NextPlayableSong(const std::vector<SongData>& rows, const SongData* played,
                                 const std::function<int(int)>& unlockRecordOf) {
  const int playedId = played ? played->SongId : 0;
  return PickAfter(SortedBySortId(rows, [&](const SongData& s) {
                     return s.SongId == playedId || s.UnlockType == SongDataUnlockType::Free || unlockRecordOf(s.SongId) != 0;
                   }),
                   played);
}

bool GoldGranted(const RunCoins& run) { return run.isFirstTStar && FullClear(run.process); }

std::string CoinsText(const RunCoins& run) {
  // Endless shows a plain total without the plus sign: level 2 and process 0.5 give 100 + 25 =
  // "125".
  if (run.endless)
    return std::to_string(run.endlessLevel * kEndlessCoinsPerLevel +
                          static_cast<int>(std::trunc(run.process * kEndlessCoinsPerLevel)));
  // Fractions are dropped: a reward of 25 at 0.5 gives "+12". A granted gold of 10 on a full clear
  // makes it "+35".
  const int earned = static_cast<int>(std::trunc(run.process * static_cast<float>(run.reward)));
  return "+" + std::to_string(earned + (GoldGranted(run) ? run.goldNum : 0));
}

std::string ShortName(const std::string& name) {
  // Counting code points instead of bytes means that a multibyte letter is not cut in half.
  const std::u32string letters = eng::Utf8ToUtf32(name);
  if (static_cast<int>(letters.size()) < kShortNameFrom) return name;
  return eng::Utf32ToUtf8(std::u32string_view(letters).substr(0, kShortNameKeeps)) + "...";
}

bool InterstitialAllowed(const std::string& prepareAdiTime, const eng::DateTime& now, int todayCount, int dailyCap) {
  if (todayCount >= dailyCap) return false;
  eng::DateTime last;
  // An empty or unreadable time does not block the ad. A gap of exactly 20 seconds still does.
  if (!prepareAdiTime.empty() && eng::Culture::TryParseDateTime(prepareAdiTime, last) &&
      (now - last).TotalSeconds() <= kInterstitialGapSeconds)
    return false;
  return true;
}

}  // namespace ResultPicks
