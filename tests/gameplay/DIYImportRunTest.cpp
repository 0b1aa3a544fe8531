// Own songs end to end on the real playing field: tracks made by the song generator, encoded as
// the shipped songs are, in a temporary music folder; the scan, the import, a run under auto-play
// to the stored result, failures that end with their toast, and a restart that keeps the song.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "charts/DIYNotesWriter.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/audio/AudioClip.h"
#include "engine/device/DesktopHostActivity.h"
#include "engine/kernel/GameObject.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/AutoMove.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PlayingCom.h"
#include "gameplay/PlayingWnd.h"
#include "screens/HomeTagList.h"
#include "screens/MainWnd.h"
#include "services/DIYMgr.h"
#include "tests/gameplay/FieldWorld.h"
#include "tests/harness/RunWorld.h"
#include "tools/songgen/AudioFileWriter.h"
#include "tools/songgen/Pcm.h"
#include "tools/songgen/SongRenderer.h"
#include "ui/localisation/LanguageManager.h"

namespace quor::test {
namespace {
namespace fs = std::filesystem;

constexpr int kFrameLimit = 40000;

class DIYImportRunTest : public FieldWorld {
 protected:
  void SetUp() override {
    FieldWorld::SetUp();
    music = persistentPath() / "Music";
    fs::create_directories(music / "album");
    eng::DesktopHostActivity::Options options;
    options.musicFolder = music;
    eng::HostActivity::Use(std::make_unique<eng::DesktopHostActivity>(options));
    DIYMgr::hooks() = {};
    DIYMgr::hooks().openSearch = [this](int mode) { searchModes.push_back(mode); };
    DIYMgr::hooks().closeSearch = [] {};
    // As the field tests do: the run plays a silent clip as long as the imported one, so that the
    // headless frames are not held to the decoder's pace. The chart is the generated one.
    DIYMgr::hooks().loadLevel = [](std::shared_ptr<const SongData> song) {
      DIYMgr& mgr = *DIYMgr::Instance();
      mgr.audioDIY = RunWorld::MakeClip(mgr.audioDIY->name(), mgr.audioDIY->length());
      LevelManager::Instance()->LoadLevel(std::move(song));
    };
  }
  void TearDown() override {
    DIYMgr::hooks() = {};
    eng::HostActivity::Use(nullptr);
    FieldWorld::TearDown();
  }
  // A generated song of that length, written as the shipped songs are.
  fs::path Song(const std::string& name, double seconds, uint64_t seed) {
    songgen::SongSpec spec;
    spec.name = name;
    spec.title = name;
    spec.style = songgen::Style::Pop;
    spec.bpm = 118;
    spec.seconds = seconds;
    spec.seed = seed;
    const fs::path file = music / "album" / (name + ".mp3");
    EXPECT_TRUE(songgen::WriteSongFile(file.string(), songgen::ToPcm16(songgen::RenderSong(spec)),
                                       songgen::FileFormat::Mp3, name));
    return file;
  }
  // Frames with a little real time each: the file is read and analysed on worker threads.
  bool RunWithTime(const std::function<bool()>& done) {
    return RunUntil([&done] {
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      return done();
    }, kFrameLimit);
  }
  bool Import(const std::string& address) {
    DIYMgr& mgr = *DIYMgr::Instance();
    mgr.StartImport(address);
    return RunWithTime([&mgr] { return !mgr.isLoading; });
  }
  static std::vector<SongData> OwnSongsOnHome() {
    // A window that is not open is a new one at every read: hold one.
    const auto home = MainWnd::Instance();
    home->RefreshUI(HomeTagList::kFavouritesTag);
    std::vector<SongData> own;
    for (const HomeListEntry& entry : home->entries())
      if (const SongData* song = SongOf(entry); song && song->isDiy) own.push_back(*song);
    return own;
  }
  static std::string Text(const char* key) { return LanguageManager::GetValidatedString(key); }

  fs::path music;
  std::vector<int> searchModes;
};

TEST_F(DIYImportRunTest, FolderSongImportsPlaysAndStaysListedAfterARestart) {
  SetDelta(1.0f / 30);
  const fs::path longSong = Song("Long Track", 40, 3);
  const fs::path shortSong = Song("Short Track", 20, 4);
  std::ofstream(music / "Broken.mp3") << "ID3 not really a song";
  const auto sizeOf = [](const fs::path& f) { return fs::file_size(f); };
  const auto longBytes = sizeOf(longSong), shortBytes = sizeOf(shortSong);

  // The import row: the scan lists the folder by path and opens the search in device mode.
  DIYMgr& mgr = *DIYMgr::Instance();
  mgr.GetPerMissionScanning();
  EXPECT_EQ(searchModes, std::vector<int>{DIYMgr::kSearchDiyMode});
  using Entry = std::pair<std::string, std::string>;
  ASSERT_EQ(mgr.ScanList(), (std::vector<Entry>{{"Broken", "file://" + (music / "Broken.mp3").string()},
                                               {"Long Track", "file://" + longSong.string()},
                                               {"Short Track", "file://" + shortSong.string()}}));

  // The 20-s song and the broken file fail, each with its toast, and leave nothing saved.
  ASSERT_TRUE(Import("file://" + shortSong.string()));
  ASSERT_TRUE(Import("file://" + (music / "Broken.mp3").string()));
  EXPECT_EQ(toasts(), (std::vector<std::string>{Text(DIYMgr::kTooShortKey), Text(DIYMgr::kLoadFailedKey)}));
  EXPECT_TRUE(mgr.GetDIYList().empty());
  EXPECT_FALSE(LevelManager::Instance()->isLoading());

  // The 40-s song: chart written with the UI root's canvas, song saved and listed, level started.
  AutoMove::useAutoMove = true;
  ASSERT_TRUE(Import("file://" + longSong.string()));
  EXPECT_EQ(toasts().size(), 2u) << "no toast for a good import";
  EXPECT_TRUE(fs::exists(DIYMgr::DIYNotePath() / "Long Track.txt"));
  const int id = DIYMgr::GetDIYSongId("Long Track");
  ASSERT_EQ(mgr.GetPlayableDIYList().size(), 1u);
  ASSERT_EQ(OwnSongsOnHome().size(), 1u);
  EXPECT_EQ(OwnSongsOnHome()[0].SongId, id);
  ASSERT_TRUE(RunWithTime([] {
    return PlayingWnd::Exist() && GameLogic::Instance()->Stage() == GameStage::WaitPlaying &&
           !LevelManager::Instance()->isLoading();
  })) << "the own song's level never got ready";
  ASSERT_TRUE(LevelManager::Instance()->isDIY);
  const GameDataMgr& data = *GameDataMgr::Instance();
  ASSERT_TRUE(data.songNoteData);
  const size_t notes = data.songNoteData->size();
  EXPECT_GT(notes, 20u);
  if (PlayingCom* com = field(); com && com->buttonForStart) com->buttonForStart->gameObject()->SetActive(false);
  // What the play screen's start button does: an own song's music starts with play.
  GameLogic::Instance()->OnGameStart.Invoke();
  AudioMgr::Instance()->PlayMainMusic(*data.playSongData, false, 0, 0);
  GameLogic::Instance()->OnGamePlay();
  ASSERT_TRUE(RunUntilStage(GameStage::GameResult, 30 * 120))
      << GameStageName(GameLogic::Instance()->Stage()) << " at " << AudioMgr::Instance()->GetMusicPlayedTime() << " of "
      << AudioMgr::Instance()->GetMusicLength() << " s, score " << data.Score() << ", note " << GameLogic::Instance()->createNoteIndex;
  const int score = data.Score();
  EXPECT_GE(score, static_cast<int>(notes) * 2) << "auto-play scores every note";
  RecordDataMgr& records = *RecordDataMgr::Instance();
  EXPECT_EQ(records.GetRecordDataInt(RecordKey::SongBestScore, id, 0), score);
  EXPECT_EQ(records.GetRecordDataInt(RecordKey::SongStarList, id, 0), 3);
  EXPECT_EQ(data.largsetCombo, static_cast<int>(notes));

  // A restart: the records are read again from the store and a new manager is made.
  LevelManager::startGame = false;
  eng::DestroyImmediate(mgr.gameObject());
  RecordDataMgr::DestroyInstanceForTest();
  RecordDataMgr::Instance()->InitRecordData();
  const auto own = OwnSongsOnHome();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].Name, "Long Track");
  EXPECT_EQ(RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::SongBestScore, own[0].SongId, 0), score);

  // The player's files were only read.
  EXPECT_EQ(sizeOf(longSong), longBytes);
  EXPECT_EQ(sizeOf(shortSong), shortBytes);
  EXPECT_TRUE(fs::exists(music / "Broken.mp3"));
}

}  // namespace
}  // namespace quor::test
