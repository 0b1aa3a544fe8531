#pragma once
// What the saved records say about skins: the equipped one, which are owned, and the two writes
// both shops make (equip, unlock). The home shop also drops the custom background when it equips;
// the pre-game shop keeps it.
class SkinData;

namespace SkinRecords {

inline constexpr int kFree = 0;
inline constexpr int kByCoins = 1;
inline constexpr int kByVideo = 2;
inline constexpr int kByGames = 3;

// "SelectedRoleSkin"; the configured default skin while none (or 0) is saved.
int EquippedSkinId();
// Unlocked by a record, or free.
bool IsOwned(const SkinData& skin);
bool IsUnlockedRecord(int skinId);
// "SelectedRoleSkin" := id, raising the equipped-skin change.
void Equip(int skinId);
// "UnlockRoleSkinList"_id := 1.
void Unlock(int skinId);

}  // namespace SkinRecords
