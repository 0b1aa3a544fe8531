#pragma once
// The choices the result screen makes from the song table and the run: which songs it recommends,
// which song Next plays, the coins line and the song name as shown, and whether the result may
// show an interstitial. Pure functions over their inputs, so each rule is testable on its own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/tables/SongData.h"
#include "engine/kernel/DateTime.h"

namespace ResultPicks {

inline constexpr int kMaxRecommended = 10;
inline constexpr int kMaxTableSongId = 9999;  // imported songs are numbered above
inline constexpr int kRecordMovesFromPlays = 3;
inline constexpr int kRecordEntry = 5;  // the fifth recommended song moves the record
inline constexpr int kEndlessCoinsPerLevel = 50;
inline constexpr int kShortNameFrom = 16;  // code points
inline constexpr int kShortNameKeeps = 12;
inline constexpr double kInterstitialGapSeconds = 20;

// Locked: a priced rule (Coin, Ad, CoinAndAd) and no unlock record. Every other song is playable.
bool Locked(const SongData& song, int unlockRecord);

struct Recommendation {
  std::vector<const SongData*> songs;
  std::optional<int> newRecord;  // "ResultRecommendList" moves here
};
// rows in table order; unlockRecordOf answers the "UnlockSongList" record of a song id.
Recommendation Recommend(const std::vector<SongData>& rows, int playedSongId, int record, int gamesPlayed,
                         const std::function<int(int)>& unlockRecordOf);

// The candidate after the played song by SortId (sorted ascending): the first candidate when the
// played song is not among them or is the last; null without candidates.
const SongData* PickAfter(const std::vector<const SongData*>& sortedCandidates, const SongData* played);
// Next for the result: every row except Coin-rule songs other than the played one.
const SongData* NextSong(const std::vector<SongData>& rows, const SongData* played);
// The free gift's next song: playable rows plus the played one.
const SongData* NextPlayableSong(const std::vector<SongData>& rows, const SongData* played,
                                 const std::function<int(int)>& unlockRecordOf);

struct RunCoins {
  bool endless = false;
  int endlessLevel = 0;
  float process = 0;
  int reward = 0;
  int goldNum = 0;
  bool isFirstTStar = false;
};
// The bonus-stage gold counts only when it was granted: a first three-star full clear.
bool GoldGranted(const RunCoins& run);
std::string CoinsText(const RunCoins& run);

// 16 or more code points: the first 12 and "...".
std::string ShortName(const std::string& name);

// No result interstitial within 20 s of the last full-screen ad, or once today's cap is reached.
bool InterstitialAllowed(const std::string& prepareAdiTime, const eng::DateTime& now, int todayCount, int dailyCap);

}  // namespace ResultPicks
