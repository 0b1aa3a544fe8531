#pragma once
// Calls the start-up, the loading window and the shared game operations make into parts of the
// game that other branches build (ads, analytics, run control, sounds, windows). Each is empty
// until its owner wires it; an empty one is skipped.
#include <functional>
#include <string>

class SongData;
class SkinData;
class IAdRewarded;

struct GameSeams {
  // Ads: the banner under the loading window.
  static inline std::function<void()> showBanner;
  static inline std::function<void()> hideBanner;
  // Run control: abandon a level load and return home.
  static inline std::function<void()> backToHomeScene;
  // Analytics: an event with its page, the song in question and the button ("" for none).
  static inline std::function<void(const std::string& event, const std::string& page, int songId,
                                    const std::string& button)>
      sendPageEvent;
  // Sounds: a sound effect by name.
  static inline std::function<void(const std::string& name)> playSoundFx;
  // The not-enough-coins window, opened with the song the player could not afford.
  static inline std::function<void(const SongData& song)> openNoEnoughCoinWnd;
  // The same window for a skin the player could not afford in the skin shop.
  static inline std::function<void(const SkinData& skin)> openNoEnoughCoinWndForSkin;
  // The rewarded video that unlocks a song (waiting for one allowed); src is told when it was
  // watched.
  static inline std::function<void(IAdRewarded* src)> showUnlockSongAd;
};
