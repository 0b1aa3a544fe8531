/*
 * Hashes a song name byte by byte and folds the result into the own-song id range.
 */
#include "services/DIYSongId.h"

#include <limits>

namespace DIYSongId {

namespace {
constexpr uint32_t kOffsetBasis = 2166136261u;
constexpr uint32_t kPrime = 16777619u;
// 2147483647 - 1000000000 + 1 = 1147483648 ids. The largest remainder, 1147483647, lands exactly
// on the int32_t maximum, so the sum in Of cannot overflow.
constexpr uint32_t kRangeSize =
    static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) - static_cast<uint32_t>(kFirstOwnSongId) + 1;
}  // namespace

uint32_t Fnv1a(std::string_view text) {
  uint32_t hash = kOffsetBasis;
  for (const char c : text) {
    hash ^= static_cast<uint8_t>(c);
    hash *= kPrime;
  }
  return hash;
}

int32_t Of(std::string_view songName) {
  return kFirstOwnSongId + static_cast<int32_t>(Fnv1a(songName) % kRangeSize);
}

bool IsOwnSongId(int32_t id) { return id >= kFirstOwnSongId; }

}  // namespace DIYSongId
