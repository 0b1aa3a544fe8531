#pragma once
// The song id of an own song: a fixed hash of its name (FNV-1a over the UTF-8 bytes), the same in
// every run, folded into a range of its own. Table song ids stay below kFirstOwnSongId and ids of
// 0 or less share the plain record keys, so an own song's per-song records never meet another's.
#include <cstdint>
#include <string_view>

namespace DIYSongId {

inline constexpr int32_t kFirstOwnSongId = 1'000'000'000;

uint32_t Fnv1a(std::string_view text);
int32_t Of(std::string_view songName);
bool IsOwnSongId(int32_t id);

}  // namespace DIYSongId
