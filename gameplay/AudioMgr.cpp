/*
 * Drives five lazily made audio sources: one for songs and previews, three for effects and one for
 * fever music. A song request either finds its clip already on the main player, matched by name,
 * or loads it through AudioClipSource and finishes in a callback. Previews and preloads share that
 * player, so tryListenSong and waitTryListen decide whether a late preview answer may still take
 * it over. Starting a song or preview also sets a play window, which Update enforces each frame.
 * Effects replace a player's clip only when its name differs.
 */
#include "gameplay/AudioMgr.h"

#include "Debuger/GameLog.h"
#include "core/RecordDataMgr.h"
#include "core/tables/SongData.h"
#include "engine/audio/AudioClip.h"
#include "engine/kernel/Ref.h"
#include "gameplay/AudioClipSource.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/RunHooks.h"
#include "ui/localisation/LanguageManager.h"

namespace {
// A power of two shares no bits with the number below it: 64 & 63 is 0, but 48 & 47 is 32.
bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }
}  // namespace

eng::AudioSource& AudioMgr::Player(int index) {
  if (!players_[index]) players_[index] = std::make_unique<eng::AudioSource>();
  return *players_[index];
}

const eng::AudioSource& AudioMgr::Player(int index) const {
  // Even a query may create the player, which is why players_ is mutable.
  if (!players_[index]) players_[index] = std::make_unique<eng::AudioSource>();
  return *players_[index];
}

// ---- queries ----

double AudioMgr::GetMusicPlayedTime() const { return Player(kMain).time(); }

float AudioMgr::GetMusicLength() const {
  const auto clip = Player(kMain).clip();
  return clip ? clip->length() : 0;
}

bool AudioMgr::IsPlaying() const { return Player(kMain).isPlaying(); }

bool AudioMgr::IsPlaying(const std::string& musicName) const {
  const auto clip = Player(kMain).clip();
  return IsPlaying() && clip && clip->name() == musicName;
}

bool AudioMgr::IsTryListenSong(const std::string& musicName) const {
  // PrepareMain sets tryListenSong too, so a song started as main music also matches here, not
  // just a preview. The match is on the song's Name, whereas clips carry its File.
  return tryListenSong == musicName && IsPlaying();
}

float AudioMgr::TryGetAudioProcess(const std::string& musicRes) const {
  // A running download's own progress wins, even if it is 0; without one the answer is 1 while the
  // song plays and 0 otherwise.
  if (const auto progress = AudioClipSource::Current().DownloadProgress(musicRes)) return *progress;
  return IsTryListenSong(musicRes) ? 1.0f : 0.0f;
}

std::optional<std::vector<float>> AudioMgr::GetSpectrumData(int sampleSize) const {
  if (!IsPlaying() || !IsPowerOfTwo(sampleSize)) return std::nullopt;
  std::vector<float> out(static_cast<size_t>(sampleSize));
  if (!Player(kMain).GetSpectrumData(out.data(), sampleSize, 0)) return std::nullopt;
  return out;
}

bool AudioMgr::MainClipIs(const std::string& file) const {
  const auto clip = Player(kMain).clip();
  return clip && clip->name() == file;
}

// ---- main player ----

void AudioMgr::StopBGMMusic() { Player(kMain).Pause(); }
void AudioMgr::ContinueBGMMusic() { Player(kMain).UnPause(); }
void AudioMgr::ResetBGMMusic() { Player(kMain).SetTime(0); }
void AudioMgr::ClearBGMMusic() { Player(kMain).SetTime(0); }
void AudioMgr::ReleaseBGMMuisc() { Player(kMain).SetClip(nullptr); }
void AudioMgr::TurnOnOffMuisc(bool mute) { Player(kMain).SetMute(mute); }

void AudioMgr::SetClipEnd(float startTime, float endTime) {
  clipStart_ = startTime;
  // An end at or before the start means no window: 10 to 10 stores 0, and the clip plays to its
  // own end.
  clipEnd_ = endTime > startTime ? endTime : 0;
}

eng::AudioSource& AudioMgr::PrepareMain(const SongData& songData, bool loop, float startTime, float endTime) {
  eng::AudioSource& main = Player(kMain);
  tryListenSong = songData.Name;
  main.SetLoop(loop);
  main.SetTime(startTime);
  SetClipEnd(startTime, endTime);
  return main;
}

void AudioMgr::PlayMainMusic(const SongData& songData, bool loop, float startTime, float endTime) {
  PrepareMain(songData, loop, startTime, endTime).Play();
  OnBgmChanged.Invoke(songData.Name);
}

void AudioMgr::PlayBGMMusic(const SongData& songData, bool loop, float startTime, float endTime, Callback Onloaded) {
  PrepareMain(songData, loop, startTime, endTime).UnPause();
  // Copied because the load may answer after the caller's songData is gone.
  const std::string name = songData.Name;
  auto start = [this, name] {
    Player(kMain).Play();
    OnBgmChanged.Invoke(name);
  };
  if (MainClipIs(songData.File)) {
    start();
    return;
  }
  eng::Ref<AudioMgr> self(this);
  PreLoadAudioClip(
      songData,
      [self, start, Onloaded] {
        // The check comes first because start uses a plain this pointer. After a load, Onloaded
        // takes the place of start, so a caller that passes it must begin playback itself.
        if (!self) return;
        if (Onloaded)
          Onloaded();
        else
          start();
      },
      nullptr);
}

void AudioMgr::SetStarTimes(float clipLength) const {
  const auto& song = GameDataMgr::Instance()->playSongData;
  if (!song) return;
  // Cleared first so that a repeated load does not pile up entries. A 200 s clip gives 66000,
  // 132000 and 198000 ms.
  song->StarProgess.clear();
  for (const float share : kStarMillisPerSecond) song->StarProgess.push_back(static_cast<int>(clipLength * share));
}

// Makes the song's clip the main clip without playing it. If it is already there, onLoad runs
// before this call returns, so callers must not count on a later answer.
void AudioMgr::PreLoadAudioClip(const SongData& songData, Callback onLoad, Callback onLoadFail) {
  // A preview still loading must not replace this clip when it arrives.
  waitTryListen = false;
  if (MainClipIs(songData.File)) {
    SetStarTimes(GetMusicLength());
    if (onLoad) onLoad();
    return;
  }
  GameDataMgr::Instance()->loadingSongId = songData.SongId;
  eng::Ref<AudioMgr> self(this);
  AudioClipSource::Current().LoadSong(
      songData.File, [self, onLoad = std::move(onLoad), onLoadFail = std::move(onLoadFail)](auto clip) {
        if (!self) return;
        if (!clip) {
          GameLog::Error("音乐文件加载失败");
          if (onLoadFail) onLoadFail();
          return;
        }
        // The clip and star times are set before onLoad, so the callback can start the song and
        // read both.
        self->Player(kMain).SetClip(clip);  // the same clip object changes nothing
        self->SetStarTimes(clip->length());
        if (onLoad) onLoad();
      });
}

void AudioMgr::PreLoadDIY(std::shared_ptr<eng::AudioClip> audioDIY) {
  waitTryListen = false;
  if (!audioDIY) {
    GameLog::Error("音乐文件加载失败");
    return;
  }
  Player(kMain).SetClip(std::move(audioDIY));
}

void AudioMgr::PlayTryListenBGM(const SongData& songData, bool loop, float startTime, float endTime) {
  waitTryListen = true;
  // Also serves as the request's ticket: OnPreviewArrived compares the name it was loaded for with
  // this one, so choosing another song makes the earlier answer stale.
  tryListenSong = songData.Name;
  OndTryListenChanged.Invoke(songData.Name);
  GameDataMgr::Instance()->tryListenSongData = std::make_shared<SongData>(songData);
  eng::AudioSource& main = Player(kMain);
  if (MainClipIs(songData.File)) {
    main.UnPause();
    main.SetLoop(loop);
    PlayWindow(startTime, endTime);
    isLoadingTryListenSong = false;
    waitTryListen = false;
    return;
  }
  isLoadingTryListenSong = true;
  // Silences the previous song while the new clip loads; OnPreviewArrived starts the player again.
  main.Pause();
  GameDataMgr::Instance()->loadingSongId = songData.SongId;
  eng::Ref<AudioMgr> self(this);
  const std::string name = songData.Name;
  AudioClipSource::Current().LoadSong(songData.File, [self, name, loop, startTime, endTime](auto clip) {
    if (self) self->OnPreviewArrived(name, std::move(clip), loop, startTime, endTime);
  });
}

void AudioMgr::OnPreviewArrived(const std::string& name, std::shared_ptr<eng::AudioClip> clip, bool loop,
                                float startTime, float endTime) {
  // An older request's answer changes nothing: the preview asked for last is still on its way.
  if (name != tryListenSong) return;
  if (!clip) {
    // During a run the failure shows no toast, but listeners are still told.
    if (GameLogic::Instance()->Stage() != GameStage::GamePlaying)
      RunHooks::Toast(LanguageManager::GetValidatedString("download_failed"), kToastSeconds);
    OnTryListenFailed.Invoke(name);
  } else if (waitTryListen) {
    // Reached only while the flag is still set. If StopTryListenBGM or a preload cleared it during
    // the load, the clip is dropped and only the flags below are reset.
    eng::AudioSource& main = Player(kMain);
    main.UnPause();
    main.SetClip(std::move(clip));
    main.SetLoop(loop);
    PlayWindow(startTime, endTime);
  }
  waitTryListen = false;
  isLoadingTryListenSong = false;
}

void AudioMgr::PlayWindow(float startTime, float endTime) {
  // The preview window is clip time: play from TryStart, stop (or loop back) at TryEnd.
  eng::AudioSource& main = Player(kMain);
  main.SetTime(startTime);
  SetClipEnd(startTime, endTime);
  main.Play();
}

void AudioMgr::Update() {
  if (clipEnd_ <= 0) return;
  eng::AudioSource& main = Player(kMain);
  // Checked once per frame, so playback can pass the end slightly. With a window of 30 to 45, a
  // position of 45.01 jumps back to 30 when looping and stops otherwise.
  if (!main.isPlaying() || main.time() < clipEnd_) return;
  if (main.loop()) {
    main.SetTime(clipStart_);
  } else {
    main.Stop();
    clipEnd_ = 0;
  }
}

// ---- effects ----

eng::AudioSource& AudioMgr::SpreadPlayer() {
  for (const int index : {kFx, kFx1, kFx2})
    if (!Player(index).isPlaying()) return Player(index);
  // All three play: restart the one that has played longest (a tie keeps the first, then
  // takes the third).
  int winner = Player(kFx1).time() > Player(kFx).time() ? kFx1 : kFx;
  // With all three at 0.4 s this picks kFx2; with 0.4, 0.4 and 0.2 it stays on kFx.
  if (Player(kFx2).time() >= Player(winner).time()) winner = kFx2;
  return Player(winner);
}

void AudioMgr::PlaySoundFx(const std::string& musicRes, bool attackFx, bool playWithBGM, bool IgnoreFx) {
  const RecordDataMgr& records = *RecordDataMgr::Instance();
  // Hit sounds follow the HittingEffect setting and all others follow SoundEffect; neither setting
  // affects the other kind.
  if ((!attackFx && !records.SoundEffect()) || (attackFx && !records.HittingEffect())) return;
  std::shared_ptr<eng::AudioClip> clip;
  eng::AudioSource* player = nullptr;
  if (IgnoreFx) {
    clip = AudioClipSource::Current().LoadFx(musicRes);
    // IgnoreFx spreads sounds over the three effect players so they can overlap, and playWithBGM
    // is then not looked at.
    player = &SpreadPlayer();
  } else {
    // With playWithBGM the effect takes the main player and replaces the song clip there unless
    // the names match.
    player = &Player(playWithBGM ? kMain : kFx);
  }
  if (!EnsureFxClip(*player, musicRes, std::move(clip))) return;
  player->SetTime(0);
  player->Play();
}

bool AudioMgr::EnsureFxClip(eng::AudioSource& player, const std::string& musicRes, std::shared_ptr<eng::AudioClip> clip) {
  const auto current = player.clip();
  // A name match avoids a reload. If loading fails further down, the player keeps its earlier
  // clip.
  if (current && current->name() == musicRes) return true;
  if (!clip) clip = AudioClipSource::Current().LoadFx(musicRes);
  if (!clip) {
    GameLog::Error("AudioMgr: no effect clip " + musicRes);
    return false;
  }
  player.SetClip(std::move(clip));  // the very same clip object changes nothing
  return true;
}

// Fills kFx, the player a plain PlaySoundFx call uses, so that call finds the clip in place.
void AudioMgr::PreloadAudioFx(const std::string& musicRes) { EnsureFxClip(Player(kFx), musicRes, nullptr); }

void AudioMgr::StopFxMuisc() { Player(kFx).Pause(); }

void AudioMgr::StopAllFx() {
  // The main player is left out, so music goes on while effects pause.
  for (const int index : {kFx, kFx1, kFx2, kFever}) Player(index).Pause();
}

void AudioMgr::ContinueFx() {
  for (const int index : {kFx, kFx1, kFx2, kFever}) Player(index).UnPause();
}

void AudioMgr::PlayFeverMusic(const std::string& musicRes, bool play) {
  // False does not stop fever music that is already playing; StopAllFx pauses it.
  if (!play) return;
  eng::AudioSource& fever = Player(kFever);
  if (!EnsureFxClip(fever, musicRes, nullptr)) return;
  fever.SetTime(0);
  fever.Play();
}
