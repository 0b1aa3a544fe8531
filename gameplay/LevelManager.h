#pragma once
// Turns a request to play a song into a running level: picks its scene, skin and theme, opens the
// loading window, fetches the audio and the notes, parses the chart, loads the game scene, fills
// the object pool and hands over to the run controller. Also aborts a load back to home and
// unloads a level.
//
// Every lookup that can fail (song, scene, skin, theme) runs before home is hidden or the music
// paused, so a failed request leaves home as it was, with a toast.
#include <functional>
#include <memory>
#include <string>
#include "core/MonoSingleton.h"
#include "core/tables/NoteData.h"
#include "core/tables/TableParser.h"
#include "engine/kernel/Routine.h"
#include "engine/kernel/Signal.h"

class SongData;
class SkinData;
class ChangeData;

class LevelManager : public MonoSingleton<LevelManager> {
  ENG_COMPONENT(LevelManager)

 public:
  static constexpr float kLoadTimeLimit = 90;  // seconds of unscaled frame time
  static constexpr float kLoadWait = 1;        // seconds, scaled
  static constexpr float kToastSeconds = 1;
  static constexpr const char* kUnknownSongText = "未配置的歌曲ID";  // shown as is

  eng::Signal<int> OnLevelLoadStart, OnLevelLoadFinish, OnLevelStarts;  // never raised
  // Run once at the end of UnloadLoadedLevel, then cleared.
  std::function<void()> OnLevelUnloadFinish;
  static inline bool startGame = false;
  static inline const std::string mainSceneName = "Home";
  std::string currentLevelName;  // empty: none
  bool isDIY = false;
  bool isLoadingButtonBack = false;

  void LoadLevel(int songId);
  // An imported song's row; null is ignored.
  void LoadLevel(std::shared_ptr<const SongData> diySongData);
  // Inert once the scene load has begun.
  void BackToHomeScene();
  void UnloadLoadedLevel();
  void OnSceneLoaded(const std::string& levelName);
  void PreloadGameAssets();
  bool isLoading() const { return task_.IsRunning(); }

 private:
  void Load(std::shared_ptr<const SongData> song, bool imported);
  static std::shared_ptr<const SkinData> PickSkin();
  eng::Routine LoadLevelTask();
  void FailBackHome();
  static TableRows<NoteData> ParseImportedNotes(const std::string& note);

  eng::RoutineHandle task_;
};
