/*
 * Checks a song request synchronously, then runs a coroutine that waits for audio and notes,
 * parses the chart, loads the scene, fills the pool and starts the run. Load stores its choices in
 * GameDataMgr, where the coroutine and the pool filling read them. The fetch callbacks pass their
 * outcome through shared flags that the coroutine polls each frame. startGame divides the flow:
 * while it is false a load can still be sent home, and once it is true BackToHomeScene does
 * nothing.
 */
#include "gameplay/LevelManager.h"

#include "Debuger/GameLog.h"
#include "core/ConfigId.h"
#include "core/Const.h"
#include "core/GameClock.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/ChangeData.h"
#include "core/tables/GlobalDataManager.h"
#include "core/tables/NoteDataManager.h"
#include "core/tables/SceneData.h"
#include "core/tables/SkinData.h"
#include "core/tables/SongDataManager.h"
#include "core/tables/TableParser.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Time.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/LevelAssets.h"
#include "gameplay/RunHooks.h"
#include "gameplay/Vibration.h"
#include "ui/effects/ClickEffectHandler.h"
#include "ui/localisation/LanguageManager.h"

namespace {
// Pool sizes of a level.
constexpr int kRoads = 4, kTiles = 12, kDeathTiles = 1, kHitEffects = 4, kGoldTiles = 50, kPressEffects = 5;
constexpr int kGoldStageStarLimit = 2;  // a bonus stage is still possible up to this many saved stars
constexpr const char* kHitEffect = "1006";
constexpr const char* kDownloadFailedKey = "download_failed";

void ToastDownloadFailed() {
  RunHooks::Toast(LanguageManager::GetValidatedString(kDownloadFailedKey), LevelManager::kToastSeconds);
}

bool IsRunScene(const std::string& name) {
  return name == Const::Game01Scene || name == Const::Game02Scene || name == Const::Game03Scene;
}
}  // namespace

void LevelManager::LoadLevel(int songId) {
  const SongData* row = SongDataManager::Instance()->GetItem(songId);
  if (!row) {
    RunHooks::Toast(kUnknownSongText, kToastSeconds);
    return;
  }
  // The table row is copied, so the load does not depend on the table keeping it.
  Load(std::make_shared<const SongData>(*row), false);
}

void LevelManager::LoadLevel(std::shared_ptr<const SongData> diySongData) {
  if (!diySongData) return;
  Load(std::move(diySongData), true);
}

std::shared_ptr<const SkinData> LevelManager::PickSkin() {
  SkinDataManager* skins = SkinDataManager::Instance();
  const int configured = static_cast<int>(GlobalDataManager::Instance()->GetConfigValue(ConfigId::DefaultSkin));
  const int saved = RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::SelectedRoleSkin, 0, configured);
  const SkinData* skin = skins->GetItem(saved);
  if (!skin) {
    // A saved skin that left the table: the configured default, else the first row.
    GameLog::Warn("LevelManager: skin " + std::to_string(saved) + " is not in the table");
    skin = skins->GetItem(configured);
  }
  // Null is returned only when the table has no rows; Load then finds no theme and stops with a
  // toast.
  if (!skin && skins->GetAllCount() > 0) skin = &skins->GetAllItem()->front();
  return skin ? std::make_shared<const SkinData>(*skin) : nullptr;
}

void LevelManager::Load(std::shared_ptr<const SongData> song, bool imported) {
  // One load at a time: a second request is dropped, not queued, because both would write the same
  // GameDataMgr fields.
  if (isLoading()) {
    GameLog::Warn("LevelManager: a level is loading; song " + std::to_string(song->SongId) + " ignored");
    return;
  }
  const SceneData* scene = nullptr;
  if (!song->Scene.empty()) {
    const size_t count = song->Scene.size();
    // pick indexes Scene directly, so it has to stay below count: 0, 1 or 2 for three scenes. A
    // single scene needs no draw.
    const size_t pick = count > 1 ? static_cast<size_t>(eng::Random::Range(0, static_cast<int>(count))) : 0;
    scene = SceneDataManager::Instance()->GetItem(song->Scene[pick]);
  }
  // Covers both a song that lists no scene and an id that is not in the scene table.
  if (!scene) {
    GameLog::Error("错误场景");
    ToastDownloadFailed();
    return;
  }
  std::shared_ptr<const SkinData> skin = PickSkin();
  const ChangeData* theme =
      skin && !skin->BgId.empty() ? ChangeDataManager::Instance()->GetItem(skin->BgId.front()) : nullptr;
  if (!theme) {
    GameLog::Error("LevelManager: no theme for the skin");
    ToastDownloadFailed();
    return;
  }

  const RunWindowHooks& windows = RunHooks::Current().windows;
  RunHooks::Call(windows.closeDIYSearch);
  RunHooks::Call(windows.hideMain);
  AudioMgr::Instance()->StopBGMMusic();

  // The coroutine and the run read these fields, so they are all filled in before the routine
  // starts.
  GameDataMgr& data = *GameDataMgr::Instance();
  isDIY = imported;
  data.playSongData = std::make_shared<SongData>(*song);
  data.sceneData = std::make_shared<const SceneData>(*scene);
  data.skinData = std::move(skin);
  data.SetChangeData(std::make_shared<const ChangeData>(*theme));
  currentLevelName = scene->Name;
  Vibration::Init();
  // The handle is what isLoading looks at to refuse further requests.
  task_ = StartRoutine(LoadLevelTask());
}

eng::Routine LevelManager::LoadLevelTask() {
  struct Flags {
    bool loadSong = false, loadNote = false, loadFail = false;
  };
  const RunWindowHooks& windows = RunHooks::Current().windows;
  LevelAssets& assets = LevelAssets::Current();
  GameDataMgr& data = *GameDataMgr::Instance();
  // This shared pointer keeps the song alive across the waits, even if playSongData is replaced
  // meanwhile.
  const std::shared_ptr<SongData> song = data.playSongData;
  const std::string notesPath = Const::GetNotePath(song->Note);

  // May still be true from an earlier run, which would make BackToHomeScene ignore a failure of
  // this load.
  startGame = false;
  if (!RunHooks::Ask(windows.loadingActive)) RunHooks::Call(windows.openLoading);
  // Has to come before the new requests, or it would cancel them as well.
  assets.ClearTask();
  // The callbacks share ownership of the flags. An answer that arrives after the load was dropped
  // then writes to that load's own flags, not to a destroyed coroutine frame or to a newer load.
  auto flags = std::make_shared<Flags>();

  if (isDIY) {
    assets.PreLoadDIY();
    AudioMgr::Instance()->PreLoadDIY(assets.AudioDIY());
    // An imported song waits for no callback, so both flags are set at once and the polling loop
    // below is passed over.
    flags->loadSong = flags->loadNote = true;
  } else {
    AudioMgr::Instance()->PreLoadAudioClip(
        *song, [flags] { flags->loadSong = true; }, [flags] { flags->loadFail = true; });
    assets.LoadNotesText(notesPath, [flags](std::optional<std::string> text) {
      if (text) {
        flags->loadNote = true;
      } else {
        GameLog::Error("note文件加载失败");
        flags->loadFail = true;
      }
    });
  }

  // Even a load that is ready at once waits this long. The back button and failures are looked at
  // only afterwards, and this second does not count towards the time limit.
  co_await eng::WaitSeconds{kLoadWait};
  float waited = 0;
  while (!(flags->loadSong && flags->loadNote)) {
    // Consumes the request and ends the routine without a toast; unlike the failure branch it does
    // not call BackToHomeScene.
    if (isLoadingButtonBack) {
      isLoadingButtonBack = false;
      co_return;
    }
    // Unscaled time keeps the limit the same when the game's time scale is changed or zero.
    waited += eng::Time::unscaledDeltaTime();
    if (waited > kLoadTimeLimit || flags->loadFail) {
      ToastDownloadFailed();
      FailBackHome();
      co_return;
    }
    co_await eng::NextFrame{};
  }

  // The notes reader is asked only now because loadNote confirms that its text has arrived. A
  // chart that gives no rows object sends the player home.
  data.songNoteData = isDIY ? ParseImportedNotes(song->Note) : NoteDataManager::Instance()->Load(notesPath);
  if (!data.songNoteData) {
    FailBackHome();
    co_return;
  }

  // Set only after the last failure exit, since BackToHomeScene returns at once when this is true.
  startGame = true;
  // A local copy keeps the awaited name fixed for both loops below.
  const std::string level = currentLevelName;
  const auto load = eng::SceneManager::LoadSceneAsync(level);
  // A null operation skips the progress loop; the wait for the active scene's name still follows.
  while (load && !load->isDone()) {
    RunHooks::Call(windows.loadingShowProcess, load->progress());
    co_await eng::NextFrame{};
  }
  // Plain frame waits: a capturing predicate in a co_await expression trips GCC 12.
  while (eng::SceneManager::activeSceneName() != level) co_await eng::NextFrame{};
  // The pool object is created with the scene, so filling it has to wait until the scene is
  // active. It comes before OnSceneLoaded because that starts the run.
  PreloadGameAssets();
  OnSceneLoaded(level);
  RunHooks::Call(windows.loadingShowProcess, 1.0f);
  co_await eng::WaitSeconds{kLoadWait};
  GameClock::Instance()->ClearAllClock();
}

TableRows<NoteData> LevelManager::ParseImportedNotes(const std::string& note) {
  const std::optional<std::string> text = LevelAssets::Current().LoadDIY(note);
  // Missing text gives null, which the caller treats like a failed load.
  return text ? TableParser::ParseValue<NoteData>(*text) : nullptr;
}

void LevelManager::FailBackHome() {
  // From inside the task: BackToHomeScene stops it, and the caller returns at once.
  BackToHomeScene();
}

void LevelManager::BackToHomeScene() {
  if (startGame) return;
  StopAllRoutines();
  // Returns the handle to its initial state, in which isLoading lets a request through.
  task_ = {};
  ClickEffectHandler::SetShowClickEffect(true);
  const RunWindowHooks& windows = RunHooks::Current().windows;
  RunHooks::Call(windows.openLoading);
  RunHooks::Call(windows.hideLoading);
  currentLevelName.clear();
  GameClock::Instance()->ClearAllClock();
  LevelAssets::Current().ClearTask();
  RunHooks::Call(windows.openMain);
}

void LevelManager::UnloadLoadedLevel() {
  ClickEffectHandler::SetShowClickEffect(true);
  LevelAssets::Current().ResetPool();
  if (OnLevelUnloadFinish) {
    // The callback is moved out and the member cleared before the call, so it runs once and may
    // install a new callback without that being wiped.
    auto finish = std::move(OnLevelUnloadFinish);
    OnLevelUnloadFinish = nullptr;
    finish();
  }
}

void LevelManager::OnSceneLoaded(const std::string& levelName) {
  // Other scene names are ignored, so only the three run scenes start a game.
  if (IsRunScene(levelName)) GameLogic::Instance()->GameStart();
}

void LevelManager::PreloadGameAssets() {
  LevelAssets& assets = LevelAssets::Current();
  assets.PreSpawn(ResType::pathItem, "GameRoad", kRoads);
  assets.PreSpawn(ResType::pathItem, "GameItem", kTiles);
  assets.PreSpawn(ResType::pathItem, "GameDeathItem", kDeathTiles);
  assets.PreSpawn(ResType::effect, kHitEffect, kHitEffects);
  const auto& song = GameDataMgr::Instance()->playSongData;
  const int songId = song ? song->SongId : 0;
  // With 0 to 2 saved stars the gold tiles are prepared; a song with 3 gets none here.
  if (RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::SongStarList, songId, 0) <= kGoldStageStarLimit)
    assets.PreSpawn(ResType::pathItem, "GameItemGold", kGoldTiles);
  const auto themes = ChangeDataManager::Instance()->GetAllItem();
  if (!themes) return;
  // Goes through all themes, not just the one Load picked. An effect named by two themes is
  // requested twice.
  for (const ChangeData& theme : *themes) {
    std::string_view names = theme.BGEffectRes;
    // Splits a comma list in place: "a,,b" requests a and b, and the empty piece is skipped.
    while (!names.empty()) {
      const size_t comma = names.find(',');
      const std::string_view name = names.substr(0, comma);
      if (!name.empty()) assets.PreSpawn(ResType::effect, std::string(name), 1);
      // The last name has no comma after it. Without this break, npos + 1 wraps to 0, nothing is
      // removed and the loop never ends.
      if (comma == std::string_view::npos) break;
      names.remove_prefix(comma + 1);
    }
    if (!theme.PressEffect.empty()) assets.PreSpawn(ResType::effect, theme.PressEffect, kPressEffects);
  }
}
