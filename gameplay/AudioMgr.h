#pragma once
// All sound of the game: the run's song, the home music and the song previews on one main player,
// effects by name over three effect players, and the bonus-stage music. It answers the music
// position and length that a run uses as its clock and fixes each song's star times from the
// length of its loaded clip.
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "core/MonoSingleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/kernel/Signal.h"

class SongData;

class AudioMgr : public MonoSingleton<AudioMgr> {
  ENG_COMPONENT(AudioMgr)

 public:
  using Callback = std::function<void()>;
  // Star times as parts of the clip length, in milliseconds per second of clip.
  static constexpr float kStarMillisPerSecond[3] = {330, 660, 990};
  static constexpr float kToastSeconds = 1.0f;

  // The five players, made on first use.
  eng::AudioSource& mainAudioPlayer() { return Player(kMain); }
  eng::AudioSource& audioFxPlayer() { return Player(kFx); }
  eng::AudioSource& audioFxPlayer1() { return Player(kFx1); }
  eng::AudioSource& audioFxPlayer2() { return Player(kFx2); }
  eng::AudioSource& feverPlayer() { return Player(kFever); }

  std::string tryListenSong;
  bool isLoadingTryListenSong = false;
  bool waitTryListen = false;
  eng::Signal<std::string> OnBgmChanged;
  eng::Signal<std::string> OndTryListenChanged;
  eng::Signal<std::string> OnTryListenFailed;

  // ---- main player, queries ----
  double GetMusicPlayedTime() const;
  float GetMusicLength() const;
  float GetMusicPercent() const { return static_cast<float>(GetMusicPlayedTime()); }  // seconds
  bool IsPlaying() const;
  bool IsPlaying(const std::string& musicName) const;
  bool IsTryListenSong(const std::string& musicName) const;
  float TryGetAudioProcess(const std::string& musicRes) const;
  // sampleSize floats while the main player plays and sampleSize is a power of two, else none.
  std::optional<std::vector<float>> GetSpectrumData(int sampleSize) const;

  // ---- main player, control ----
  void StopBGMMusic();
  void ContinueBGMMusic();
  void ResetBGMMusic();
  void ClearBGMMusic();
  void ReleaseBGMMuisc();
  void TurnOnOffMuisc(bool mute);
  void PlayMainMusic(const SongData& songData, bool loop, float startTime, float endTime);
  void PlayBGMMusic(const SongData& songData, bool loop, float startTime, float endTime, Callback Onloaded = nullptr);
  // Also ends any preview still waiting for its clip, so it can never replace the run's music.
  void PreLoadAudioClip(const SongData& songData, Callback onLoad, Callback onLoadFail);
  // The imported song's clip becomes the main clip (given by the own-song import).
  void PreLoadDIY(std::shared_ptr<eng::AudioClip> audioDIY);
  void PlayTryListenBGM(const SongData& songData, bool loop, float startTime, float endTime);
  void StopTryListenBGM() { waitTryListen = false; }

  // ---- effects ----
  void PlaySoundFx(const std::string& musicRes, bool attackFx = false, bool playWithBGM = false, bool IgnoreFx = false);
  void PreloadAudioFx(const std::string& musicRes);
  void StopFxMuisc();
  void StopAllFx();
  void ContinueFx();
  void PlayFeverMusic(const std::string& musicRes, bool play);

 protected:
  void Update() override;

 private:
  enum Player { kMain, kFx, kFx1, kFx2, kFever, kPlayerCount };
  eng::AudioSource& Player(int index);
  const eng::AudioSource& Player(int index) const;
  void SetStarTimes(float clipLength) const;
  // Loop, start position and window end of the main player for a song started on it.
  eng::AudioSource& PrepareMain(const SongData& songData, bool loop, float startTime, float endTime);
  // Gives the player the named effect clip unless it holds it (clip: already loaded, else loaded
  // here); false, logged, when there is none.
  bool EnsureFxClip(eng::AudioSource& player, const std::string& musicRes, std::shared_ptr<eng::AudioClip> clip);
  void SetClipEnd(float startTime, float endTime);
  void PlayWindow(float startTime, float endTime);
  void OnPreviewArrived(const std::string& name, std::shared_ptr<eng::AudioClip> clip, bool loop, float startTime,
                        float endTime);
  eng::AudioSource& SpreadPlayer();
  bool MainClipIs(const std::string& file) const;

  mutable std::unique_ptr<eng::AudioSource> players_[kPlayerCount];
  // End of the main player's window by clip position, checked each frame (0 for none); a
  // looping window starts again at clipStart_.
  float clipStart_ = 0;
  float clipEnd_ = 0;
};
