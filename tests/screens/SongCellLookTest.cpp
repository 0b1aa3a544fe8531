/*
 * Checks the pure rules that turn a song's unlock type, price and progress into what its cell
 * shows, and the width of its difficulty badge.
 */
#include "screens/SongCellLook.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

SongData Priced(SongDataUnlockType type, int price) {
  SongData s;
  s.UnlockType = type;
  s.UnlockNum = price;
  return s;
}

TEST(SongCellLook, LockStates) {
  using T = SongDataUnlockType;
  struct Case {
    T type;
    bool unlocked;
    bool firstRun;
    int crowns;
    SongCellLook look;
  };
  SongCellLook coin;
  coin.coinButton = coin.lock = true;
  coin.coinPrice = "300";
  SongCellLook videoOnly;
  videoOnly.lock = videoOnly.videoButton = true;
  SongCellLook videoAndCoin = videoOnly;
  videoAndCoin.coinBesideVideo = true;
  videoAndCoin.doublePrice = "300";
  SongCellLook starsLook;
  starsLook.play = starsLook.stars = true;
  SongCellLook crownsLook;
  crownsLook.play = crownsLook.crowns = true;
  // An Ad song offers coins beside the video only after the first run, while CoinAndAd offers both
  // at once. Any crowns replace the stars, and an unknown type such as 9 is playable rather than
  // locked.
  const std::vector<Case> cases = {
      {T::Coin, false, false, 0, coin},          {T::Ad, false, true, 0, videoOnly},
      {T::Ad, false, false, 0, videoAndCoin},    {T::CoinAndAd, false, true, 0, videoAndCoin},
      {T::Coin, true, false, 0, starsLook},      {T::Free, false, false, 0, starsLook},
      {T::Ad, true, false, 2, crownsLook},       {static_cast<T>(9), false, false, 1, crownsLook},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SongCellLook::For(Priced(c.type, 300), c.unlocked, c.firstRun, c.crowns), c.look)
        << "type " << static_cast<int>(c.type) << " unlocked " << c.unlocked << " first " << c.firstRun;
}

TEST(SongCellLook, BadgeWidthCountsLettersNotBytes) {
  struct Case {
    const char* text;
    float width;
  };
  // The width is 72 plus 17 per letter, at least 140: six letters give 174, seven 191, nine 225.
  // The six katakana take 18 bytes in UTF-8 yet still give 174.
  for (const Case c : {Case{"Easy", 140}, Case{"Expert", 174}, Case{"Difficult", 225}, Case{"", 140},
                       Case{"エキスパート", 174}, Case{"صعب", 140}, Case{"Сложный", 191}})
    EXPECT_EQ(SongCellLook::BadgeWidth(c.text), c.width) << c.text;
}

}  // namespace
