/*
 * Checks the choices behind the result window by passing in plain values, with no window open: the
 * shortened name, the coins text, the recommended songs, the next song and the interstitial gate.
 * Unlock records come in as a small function and the present time as an argument, so each case is
 * stated in full by its test. Songs are put in order by SortId, not by their id or their place in
 * the table.
 */
#include "screens/result/ResultPicks.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using ResultPicks::RunCoins;

SongData Row(int id, int sortId, SongDataUnlockType rule = SongDataUnlockType::Free) {
  SongData s;
  s.SongId = id;
  s.SortId = sortId;
  s.UnlockType = rule;
  return s;
}

std::vector<int> Ids(const std::vector<const SongData*>& songs) {
  std::vector<int> ids;
  for (const SongData* s : songs) ids.push_back(s->SongId);
  return ids;
}

TEST(ResultPicksTest, NamesOfSixteenLettersAndMoreAreCutToTwelve) {
  EXPECT_EQ(ResultPicks::ShortName("ABCDEFGHIJKLMNO"), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(ResultPicks::ShortName("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKL...");
  // Letters, not bytes: fifteen two-byte letters show whole.
  const std::string cyrillic15 = "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ";
  EXPECT_EQ(ResultPicks::ShortName(cyrillic15), cyrillic15);
  EXPECT_EQ(ResultPicks::ShortName(cyrillic15 + "Ж"), "ЖЖЖЖЖЖЖЖЖЖЖЖ...");
}

TEST(ResultPicksTest, CoinsShownAreTheCoinsGranted) {
  struct Case {
    RunCoins run;
    const char* text;
    bool gold;
  };
  // The fields are endless, level, progress, song reward, bonus coins and first three stars.
  // Endless level 2 at half progress gives 2 * 50 + 25 = 125, without a plus sign. A first full
  // clear gives 40 + 12 = 52. Progress of 0.999 gives 39.96, which is cut to 39 and not rounded
  // up.
  const Case cases[] = {
      {{true, 2, 0.5f, 40, 20, false}, "125", false},   // endless: 50 a level and the progress
      {{false, 0, 0.5f, 40, 20, false}, "+20", false},  // part of the song's reward
      {{false, 0, 1, 40, 12, true}, "+52", true},       // a first three-star clear adds the bonus stage
      {{false, 0, 1, 40, 20, false}, "+40", false},     // three stars again: no bonus stage, no gold
      {{false, 0, 0.999f, 40, 12, true}, "+39", false}, // not a full clear
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResultPicks::CoinsText(c.run), c.text) << c.text;
    EXPECT_EQ(ResultPicks::GoldGranted(c.run), c.gold) << c.text;
  }
}

class RecommendTest : public ::testing::Test {
 protected:
  // Songs 1..n with SortId 10 x id; odd ids locked by video unless unlocked.
  void Table(int n) {
    for (int id = 1; id <= n; ++id) rows_.push_back(Row(id, 10 * id, id % 2 ? SongDataUnlockType::Ad : SongDataUnlockType::Free));
  }
  ResultPicks::Recommendation Recommend(int played, int record, int games) {
    // Only the presence of an id in unlocked_ counts; the mapped value isn't read.
    return ResultPicks::Recommend(rows_, played, record, games, [this](int id) { return unlocked_.contains(id) ? 1 : 0; });
  }
  // Recommend hands out SongData pointers, so the tests read the ids before they clear or refill
  // this table.
  std::vector<SongData> rows_;
  std::map<int, int> unlocked_;
};

TEST_F(RecommendTest, LockedSongsAfterTheRecordComeFirstThenThoseBeforeThenPlayableOnes) {
  Table(12);  // locked 1,3,5,7,9,11; playable 2,4,...,12
  const auto r = Recommend(4, 50, 0);
  // The record is a SortId. With 50, the locked songs at 70, 90 and 110 lead, then those at 10, 30
  // and 50, so a song exactly at the record counts as before it. Five playable songs are left, but
  // only four fit into the ten places, and song 12 drops out.
  EXPECT_EQ(Ids(r.songs), (std::vector<int>{7, 9, 11, 1, 3, 5, 2, 6, 8, 10}));  // the played 4 never
  EXPECT_EQ(r.newRecord, std::nullopt);  // fewer than three games played
}

TEST_F(RecommendTest, FromThreeGamesTheRecordMovesToTheFifthOrTheLastLockedSong) {
  Table(14);  // 7 locked
  // The first five locked songs are 1, 3, 5, 7 and 9, and the fifth has SortId 90. With the
  // smaller table below, the last of three is song 5 at 50.
  EXPECT_EQ(Recommend(2, 0, 3).newRecord, 90);
  rows_.clear();
  Table(6);  // 3 locked: 1, 3, 5
  EXPECT_EQ(Recommend(2, 0, 3).newRecord, 50);
  unlocked_ = {{1, 1}, {3, 1}, {5, 1}};
  EXPECT_EQ(Recommend(2, 0, 5).newRecord, std::nullopt);  // no locked song: the record stays
}

TEST_F(RecommendTest, ImportedSongsAreNeverRecommendedAndTheListStopsAtTen) {
  Table(30);
  // With SortId 1 and a video lock, this row would lead the list if imported songs counted.
  rows_.push_back(Row(10001, 1, SongDataUnlockType::Ad));
  const auto r = Recommend(2, 0, 0);
  EXPECT_EQ(Ids(r.songs), (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}));  // not 10001, first by SortId
  rows_.clear();
  Table(3);  // locked 1, 3; playable 2 (played)
  EXPECT_EQ(Ids(Recommend(2, 0, 0).songs), (std::vector<int>{1, 3}));
}

TEST(NextSongTest, TheNextSortIdAfterThePlayedSongSkippingCoinSongs) {
  const std::vector<SongData> rows = {Row(1, 30), Row(2, 10), Row(3, 20, SongDataUnlockType::Coin), Row(4, 40, SongDataUnlockType::Ad),
                                      Row(5, 50)};
  struct Case {
    int played;
    int next;
  };
  // By SortId the songs run 2, 3, 1, 4, 5. After 2 comes 1, because 3 is a coin song; the video
  // song 4 is not skipped; after 5 the search wraps round to 2.
  for (const Case c : {Case{2, 1}, Case{1, 4}, Case{4, 5}, Case{5, 2}, Case{3, 1}}) {
    const SongData& played = *std::find_if(rows.begin(), rows.end(), [&](const SongData& s) { return s.SongId == c.played; });
    const SongData* next = ResultPicks::NextSong(rows, &played);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->SongId, c.next) << "after " << c.played;
  }
  const SongData imported = Row(10001, 0);
  EXPECT_EQ(ResultPicks::NextSong(rows, &imported)->SongId, 2);
  // An empty table gives null, so a caller has to check before using the song.
  EXPECT_EQ(ResultPicks::NextSong({}, &imported), nullptr);
}

TEST(NextSongTest, TheGiftsNextSongIsTheNextPlayableOne) {
  const std::vector<SongData> rows = {Row(1, 10), Row(2, 20, SongDataUnlockType::Ad), Row(3, 30, SongDataUnlockType::Coin), Row(4, 40)};
  // Song 3 is a coin song with an unlock record, so it counts as playable, while song 2 has no
  // record and is passed over. After song 4 the search wraps round to song 1.
  const auto record = [](int id) { return id == 3 ? 1 : 0; };
  EXPECT_EQ(ResultPicks::NextPlayableSong(rows, &rows[0], record)->SongId, 3);
  EXPECT_EQ(ResultPicks::NextPlayableSong(rows, &rows[1], record)->SongId, 3);  // the played locked one counts
  EXPECT_EQ(ResultPicks::NextPlayableSong(rows, &rows[3], record)->SongId, 1);
}

TEST(InterstitialGateTest, NoResultInterstitialWithinTwentySecondsOrPastTheDailyCap) {
  const eng::DateTime now(2026, 12, 17, 9, 5, 30);
  struct Case {
    const char* last;
    int today;
    bool allowed;
  };
  // Exactly 20 seconds is still too soon; 21 is enough. An empty or unreadable time counts as no
  // earlier ad. The cap passed in is 20, so the twentieth ad of the day is allowed after 19 and
  // refused after 20.
  const Case cases[] = {
      {"12/17/2026 09:05:15", 0, false},  // 15 s ago
      {"12/17/2026 09:05:10", 0, false},  // 20 s ago
      {"12/17/2026 09:05:09", 0, true},
      {"", 0, true},
      {"not a time", 0, true},
      {"", 20, false},
      {"", 19, true},
  };
  for (const Case& c : cases) EXPECT_EQ(ResultPicks::InterstitialAllowed(c.last, now, c.today, 20), c.allowed) << c.last << " " << c.today;
}

}  // namespace
