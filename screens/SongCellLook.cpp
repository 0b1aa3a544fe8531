/*
 * Decides what a song row shows from its unlock rule and progress, without touching the interface.
 * An available song returns early with play and either crowns or stars; a locked one gets the lock
 * and the buttons of its rule.
 */
#include "screens/SongCellLook.h"

#include <algorithm>

namespace {
// Letters as the player sees them, not bytes.
int CodePointCount(std::string_view utf8) {
  // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte letter counts
  // once.
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

SongCellLook SongCellLook::For(const SongData& song, bool unlocked, bool firstRun, int crowns) {
  SongCellLook look;
  const std::string price = std::to_string(song.UnlockNum);
  // Unknown unlock numbers count as free.
  const bool locked = !unlocked && (song.UnlockType == SongDataUnlockType::Coin || song.UnlockType == SongDataUnlockType::Ad ||
                                    song.UnlockType == SongDataUnlockType::CoinAndAd);
  if (!locked) {
    look.play = true;
    look.crowns = crowns >= 1;
    look.stars = !look.crowns;
    return look;
  }
  look.lock = true;
  switch (song.UnlockType) {
    case SongDataUnlockType::Coin:
      look.coinButton = true;
      look.coinPrice = price;
      break;
    case SongDataUnlockType::Ad:
      look.videoButton = true;
      look.coinBesideVideo = !firstRun;
      if (look.coinBesideVideo) look.doublePrice = price;
      break;
    // Only CoinAndAd gets here, as locked admits no other remaining type.
    default:
      look.videoButton = true;
      look.coinBesideVideo = true;
      look.doublePrice = price;
      break;
  }
  return look;
}

float SongCellLook::BadgeWidth(std::string_view localisedText) {
  // Six letters are 2 beyond the free 4: 140 + 17 * 2 = 174.
  const int extra = CodePointCount(localisedText) - kBadgeFreeChars;
  return extra >= 1 ? kBadgeWidth + kBadgeWidthPerChar * static_cast<float>(extra) : kBadgeWidth;
}
