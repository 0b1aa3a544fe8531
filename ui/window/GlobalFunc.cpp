/*
 * Changes the player's records for songs and the custom background, and keeps the device's music
 * list. UnlockSong and GetMediaCallback write their outcome to RecordDataMgr, while ScanningSongs
 * refills the static songsDIY map through AddToDictionary. Ads, sounds and the coin window go
 * through GameSeams hooks, each tested before the call because it may be unset.
 */
#include "ui/window/GlobalFunc.h"

#include <filesystem>

#include "Debuger/GameLog.h"
#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/device/HostActivity.h"
#include "engine/kernel/Application.h"
#include "engine/render/Texture.h"

bool GlobalFunc::UnlockSong(const SongData& songData, SongDataUnlockType type, IAdRewarded* src,
                            bool /*showToast*/) {
  if (static_cast<int>(type) <= static_cast<int>(SongDataUnlockType::Free)) return false;
  RecordDataMgr* records = RecordDataMgr::Instance();
  // A song that is already unlocked ends here, before any charge, so a second request cannot take
  // coins again.
  if (records->GetRecordDataInt(RecordKey::UnlockSongList, songData.SongId, 0) != 0) return false;
  switch (type) {
    case SongDataUnlockType::Ad:
      if (GameSeams::showUnlockSongAd) GameSeams::showUnlockSongAd(src);
      return false;
    case SongDataUnlockType::Coin:
      // The balance may equal the price: 100 coins for a price of 100 leaves 0 and unlocks, while
      // 99 writes nothing and opens the coin window.
      if (records->Game_Coin() >= songData.UnlockNum) {
        records->SetGame_Coin(records->Game_Coin() - songData.UnlockNum);
        records->SetRecordDataInt(RecordKey::UnlockSongList, 1, songData.SongId);
        if (GameSeams::playSoundFx) GameSeams::playSoundFx(kUnlockSound);
        return true;
      }
      if (GameSeams::openNoEnoughCoinWnd) GameSeams::openNoEnoughCoinWnd(songData);
      return false;
    default:
      return false;
  }
}

std::shared_ptr<eng::Texture> GlobalFunc::GetMediaCallback(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return nullptr;
  std::shared_ptr<eng::Texture> picture = eng::Texture::LoadPng(path);
  // A side of exactly 4096 passes and 4097 does not; dropping the picture here makes the records
  // below store 0 next to its path.
  if (picture && (picture->width() > kMaxPictureSize || picture->height() > kMaxPictureSize)) {
    GameLog::Error("GlobalFunc: the picture '" + path + "' is larger than " + std::to_string(kMaxPictureSize) +
                   " pixels a side");
    picture.reset();
  }
  RecordDataMgr* records = RecordDataMgr::Instance();
  records->SetRecordDataInt(RecordKey::UseDiyTex, picture ? 1 : 0, 0);
  records->SetRecordDataStr(RecordKey::UseDiyTexPath, path, 0);
  return picture;
}

void GlobalFunc::ScanningSongs() {
  eng::HostActivity& host = eng::HostActivity::Current();
  host.NewClip();
  const int count = host.ListCount();
  songsDIY.clear();
  for (int i = 0; i < count; ++i) {
    const std::string music = host.GetMusic(i);
    // stem drops only the last extension, so x.y.mp3 gets the key x.y; of files with equal stems
    // in different folders, the first listed stays.
    AddToDictionary(std::filesystem::path(music).stem().string(), music);
  }
}

void GlobalFunc::AddToDictionary(const std::string& key, const std::string& value) {
  songsDIY.emplace(key, value);
}

// The result starts with a file URL scheme, so std::filesystem cannot take it as a plain path.
std::string GlobalFunc::GetPersisentPath() {
  return "file://" + eng::Application::persistentDataPath().string();
}
