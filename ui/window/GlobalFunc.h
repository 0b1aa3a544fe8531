#pragma once
// Operations that several screens share: the one way screens bring a window up, unlocking a
// song by coins or by a rewarded video, the custom background picture, the device's music list.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/tables/SongData.h"

class IAdRewarded;
namespace eng {
class Texture;
}

template <class T>
class Window;

class GlobalFunc {
 public:
  static constexpr const char* kUnlockSound = "sound_2005";
  // Pictures wider or taller than this are refused: a texture the renderer could not hold.
  static constexpr int kMaxPictureSize = 4096;

  // Music files found by ScanningSongs: file name without extension -> path.
  static inline std::map<std::string, std::string> songsDIY;

  // True only when the song was unlocked now. Coins are taken only when the balance covers the
  // price; a video unlock answers false and the receiver unlocks once it was watched.
  static bool UnlockSong(const SongData& songData, SongDataUnlockType type, IAdRewarded* src, bool showToast);
  // The custom background from a picture file: null for an empty path or a missing file (records
  // unchanged); a file that does not decode stores its path with "UseDiyTex" 0.
  static std::shared_ptr<eng::Texture> GetMediaCallback(const std::string& path);
  // Rebuilds songsDIY from the host activity's music list.
  static void ScanningSongs();
  // Keeps the first value of a key.
  static void AddToDictionary(const std::string& key, const std::string& value);
  static std::string GetPersisentPath();

  // Shows the window when it is open (hidden or not), else opens it with obj; then onOpen.
  template <class T>
  static void OpenWnd(std::function<void()> onOpen = nullptr, std::any obj = {}) {
    PreloadWnd<T>([onOpen = std::move(onOpen), obj = std::move(obj)] {
      const auto window = T::Instance();
      if (T::Exist())
        window->Show();
      else
        window->Open(obj);
      if (onOpen) onOpen();
    });
  }

  // Templates load as the window opens, so there is nothing to wait for: onLoad runs at once.
  template <class T>
  static void PreloadWnd(std::function<void()> onLoad) {
    if (onLoad) onLoad();
  }
};
