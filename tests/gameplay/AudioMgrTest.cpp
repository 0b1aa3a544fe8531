/*
 * Drives the audio manager inside a simulated run world: songs are scripted with a length and a
 * load outcome, then loaded, previewed or played, and the tests read back clips, positions and
 * flags. A script that answers at once lets a test assert right after the call, while a manual one
 * holds the answer until the test delivers it, which is how arrival order and cancelling are
 * exercised. The effect tests compare the positions of three effect players to see which one a new
 * sound took. The manager is reached through its singleton, so passes within one test share its
 * state and use different file names.
 */
#include "gameplay/AudioMgr.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/RecordDataMgr.h"
#include "engine/audio/AudioClip.h"
#include "engine/kernel/Log.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "tests/harness/RunWorld.h"

namespace {
using quor::test::LoadScript;
using quor::test::RunWorld;

class AudioMgrTest : public RunWorld {
 protected:
  void SetUp() override {
    RunWorld::SetUp();
    // A frame lasts 0.02 s, so Step(5) is a tenth of a second; the tolerance of 0.05 on positions
    // below covers about two frames.
    SetDelta(0.02f);
    audio().OnTryListenFailed.AddListener([this](const std::string& name) { failed.push_back(name); });
  }
  static AudioMgr& audio() { return *AudioMgr::Instance(); }
  // A player without a clip gives an empty name, so a comparison with a file name fails as a plain
  // mismatch instead of dereferencing null.
  static std::string MainClip() {
    const auto clip = audio().mainAudioPlayer().clip();
    return clip ? clip->name() : "";
  }
  // A song row whose File is file, with a clip of seconds.
  SongData SongOf(const std::string& file, double seconds, LoadScript script = LoadScript::AtOnce()) {
    SongData song;
    // The id is the length of the file name, so "a1" and "b1" both get 2. Ids are not unique here;
    // the tests tell songs apart by File and Name.
    song.SongId = static_cast<int>(file.size());
    // Name and File differ on purpose of comparison: an assertion on "name_a" or "a" shows which
    // of the two the manager works with.
    song.Name = "name_" + file;
    song.File = file;
    ScriptSong(file, script, seconds);
    return song;
  }
  std::vector<std::string> failed;
};

// ---- star times ----

struct StarCase {
  double seconds;
  // Milliseconds into the clip at 33, 66 and 99 percent: 200 s gives 66000, 132000 and 198000.
  std::vector<int> expect;
};

class StarTimesTest : public AudioMgrTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarTimesTest, AreThirtyThreeSixtySixAndNinetyNinePercentOfTheClip) {
  // The star times are written to the current song data, not to the row passed in, so that object
  // has to exist before the load.
  GameDataMgr::Instance()->playSongData = std::make_shared<SongData>();
  int loaded = 0;
  audio().PreLoadAudioClip(SongOf("song", GetParam().seconds), [&] { ++loaded; }, nullptr);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(GameDataMgr::Instance()->playSongData->StarProgess, GetParam().expect);
  EXPECT_EQ(MainClip(), "song");
}

// The half second matters: cut to 187 s, the first time would be 61710 instead of 61875.
INSTANTIATE_TEST_SUITE_P(Table, StarTimesTest,
                         ::testing::Values(StarCase{200, {66000, 132000, 198000}},
                                           StarCase{187.5, {61875, 123750, 185625}}));

TEST_F(AudioMgrTest, ClipAlreadyOnTheMainPlayerSetsTheStarTimesAgainWithoutLoading) {
  // A reference to the manager's own pointer, so the assignment below installs the new object and
  // later reads see what the load writes to it.
  auto& song = GameDataMgr::Instance()->playSongData;
  song = std::make_shared<SongData>();
  const SongData row = SongOf("song", 200);
  audio().PreLoadAudioClip(row, nullptr, nullptr);
  // Marker values that the second call has to overwrite; without them the times left by the first
  // call would pass the check.
  song->StarProgess = {1, 2, 3};
  int loaded = 0;
  audio().PreLoadAudioClip(row, [&] { ++loaded; }, nullptr);
  EXPECT_EQ(loaded, 1);
  // One request over both calls shows that the second reused the clip, although its callback still
  // ran.
  EXPECT_EQ(songRequests("song"), 1);
  EXPECT_EQ(song->StarProgess, (std::vector<int>{66000, 132000, 198000}));
}

TEST_F(AudioMgrTest, FailedSongLoadLogsAndCallsTheFailureOnce) {
  eng::LogCapture capture;
  int failures = 0, loads = 0;
  audio().PreLoadAudioClip(SongOf("song", 10, LoadScript::Fail()), [&] { ++loads; }, [&] { ++failures; });
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(loads, 0);
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Error, "音乐文件加载失败"));
}

// ---- previews ----

TEST_F(AudioMgrTest, OnlyTheLastRequestedPreviewPlaysWhateverTheArrivalOrder) {
  for (const bool lastArrivesFirst : {false, true}) {
    SCOPED_TRACE(lastArrivesFirst ? "B arrives first" : "A arrives first");
    // The names change with the pass, so "b1" left on the player by the first pass cannot satisfy
    // the second.
    const SongData a = SongOf(lastArrivesFirst ? "a2" : "a1", 30, LoadScript::Manual());
    const SongData b = SongOf(lastArrivesFirst ? "b2" : "b1", 30, LoadScript::Manual());
    audio().PlayTryListenBGM(a, true, 0, 0);
    audio().PlayTryListenBGM(b, true, 0, 0);
    if (lastArrivesFirst) {
      DeliverSong(b.File);
      // The late answer for A must leave B on the player, although A is the last to arrive.
      DeliverSong(a.File);
    } else {
      DeliverSong(a.File);
      EXPECT_TRUE(audio().waitTryListen);  // A's answer ends nothing
      DeliverSong(b.File);
    }
    EXPECT_EQ(MainClip(), b.File);
    // This asks by Name, whereas the clip above is known by File.
    EXPECT_TRUE(audio().IsTryListenSong(b.Name));
    EXPECT_FALSE(audio().waitTryListen);
    EXPECT_FALSE(audio().isLoadingTryListenSong);
  }
}

TEST_F(AudioMgrTest, StoppedPreviewDoesNotPlayAndReportsNoFailure) {
  const SongData a = SongOf("a", 30, LoadScript::Manual());
  audio().PlayTryListenBGM(a, true, 0, 0);
  // The stop falls between request and answer, so the clip delivered next belongs to a preview
  // nobody waits for any more.
  audio().StopTryListenBGM();
  DeliverSong("a");
  EXPECT_FALSE(audio().IsPlaying());
  EXPECT_TRUE(failed.empty());
  EXPECT_FALSE(audio().isLoadingTryListenSong);
}

TEST_F(AudioMgrTest, FailedPreviewToastsOnlyOutsidePlay) {
  for (const bool playing : {false, true}) {
    // Both passes run in one world; the first pass's toast and name would otherwise be counted in
    // the second.
    ClearRecords();
    failed.clear();
    GameLogic::Instance()->SetStage(playing ? GameStage::GamePlaying : GameStage::WaitPlaying);
    const SongData a = SongOf(playing ? "p" : "q", 30, LoadScript::Fail());
    audio().PlayTryListenBGM(a, true, 0, 0);
    // The event is raised in both stages; only the toast depends on the stage.
    EXPECT_EQ(failed, (std::vector<std::string>{a.Name}));
    EXPECT_EQ(toasts().size(), playing ? 0u : 1u);
  }
}

TEST_F(AudioMgrTest, PreviewPendingAcrossALevelLoadNeverReplacesTheRunMusic) {
  const SongData preview = SongOf("preview", 30, LoadScript::Manual());
  const SongData run = SongOf("run", 60);
  // A copy of the row, so the star times are read from this copy and not from run.
  GameDataMgr::Instance()->playSongData = std::make_shared<SongData>(run);
  audio().PlayTryListenBGM(preview, true, 0, 0);
  audio().PreLoadAudioClip(run, nullptr, nullptr);
  DeliverSong("preview");
  EXPECT_EQ(MainClip(), "run");
  EXPECT_FALSE(audio().IsPlaying());
  // 33 percent of 60 s is 19800 ms; had the 30 s preview been used, the first time would be 9900.
  EXPECT_EQ(GameDataMgr::Instance()->playSongData->StarProgess, (std::vector<int>{19800, 39600, 59400}));
}

TEST_F(AudioMgrTest, PreviewPlaysItsWindowByClipPosition) {
  const SongData looped = SongOf("looped", 20);
  audio().PlayTryListenBGM(looped, true, 5, 8);
  EXPECT_NEAR(audio().GetMusicPlayedTime(), 5, 1e-3);
  StepSeconds(2);
  EXPECT_NEAR(audio().GetMusicPlayedTime(), 7, 0.05);
  StepSeconds(1.5);  // past 8: back at 5
  EXPECT_TRUE(audio().IsPlaying());
  // The window is 3 s long and 3.5 s have passed, so the position is 5 + 0.5.
  EXPECT_NEAR(audio().GetMusicPlayedTime(), 5.5, 0.05);

  const SongData once = SongOf("once", 20);
  // The same window without looping: playback ends at 8 although the clip has 12 s left.
  audio().PlayTryListenBGM(once, false, 5, 8);
  StepSeconds(3.5);
  EXPECT_FALSE(audio().IsPlaying());
}

TEST_F(AudioMgrTest, DownloadProgressOrThePlayingPreview) {
  const SongData a = SongOf("a", 30);
  downloads["a"] = 0.4f;
  EXPECT_FLOAT_EQ(audio().TryGetAudioProcess("a"), 0.4f);
  downloads.clear();
  // With no download running and no preview playing the answer is 0.
  EXPECT_EQ(audio().TryGetAudioProcess("a"), 0);
  audio().PlayTryListenBGM(a, true, 0, 0);
  // The quirk kept: a File compared with a song name.
  EXPECT_EQ(audio().TryGetAudioProcess("a"), 0);
  EXPECT_EQ(audio().TryGetAudioProcess(a.Name), 1);
}

TEST_F(AudioMgrTest, SpectrumOnlyWhilePlayingAndForPowersOfTwo) {
  audio().PlayTryListenBGM(SongOf("s", 30), true, 0, 0);
  Step(10);
  // 100 is refused while the music plays, so the size alone is the reason; 256 is a power of two
  // and gives that many values.
  EXPECT_FALSE(audio().GetSpectrumData(100));
  const auto spectrum = audio().GetSpectrumData(256);
  ASSERT_TRUE(spectrum);
  EXPECT_EQ(spectrum->size(), 256u);
  audio().StopBGMMusic();
  // The size accepted a moment ago now gives nothing, which leaves the stopped music as the cause.
  EXPECT_FALSE(audio().GetSpectrumData(256));
}

// ---- effects ----

struct SpreadCase {
  const char* name;
  double fx, fx1, fx2;  // positions of the three playing effect players
  int expect;           // the player restarted
};

class EffectSpreadTest : public AudioMgrTest, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(EffectSpreadTest, RestartsThePlayerThatPlayedLongest) {
  const SpreadCase& c = GetParam();
  // The order has to match the positions in SpreadCase, because expect is an index into this
  // array.
  eng::AudioSource* players[] = {&audio().audioFxPlayer(), &audio().audioFxPlayer1(), &audio().audioFxPlayer2()};
  // Three calls with no frame between them occupy all three players, so the fourth call below has
  // to take one over.
  for (int i = 0; i < 3; ++i) audio().PlaySoundFx("hitgold", false, false, true);
  const double positions[] = {c.fx, c.fx1, c.fx2};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(players[i]->isPlaying()) << i;
    players[i]->SetTime(positions[i]);
  }
  audio().PlaySoundFx("hitgold", false, false, true);
  // A restarted player stands at 0 and the others keep their positions. The cases therefore use
  // positions above 0 only.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(players[i]->time() == 0, i == c.expect) << "player " << i;
}

// The ties fix the order of comparison: an equal second player does not displace the first, but an
// equal third displaces the second.
INSTANTIATE_TEST_SUITE_P(Table, EffectSpreadTest,
                         ::testing::Values(SpreadCase{"FirstLongest", 0.3, 0.2, 0.1, 0},
                                           SpreadCase{"SecondLongest", 0.1, 0.3, 0.2, 1},
                                           SpreadCase{"FirstSecondTieKeepsFirst", 0.3, 0.3, 0.1, 0},
                                           SpreadCase{"TieWithThirdTakesThird", 0.1, 0.3, 0.3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioMgrTest, OverlappingEffectsFillFreePlayersFirst) {
  for (int i = 0; i < 3; ++i) {
    audio().PlaySoundFx("hitgold", false, false, true);
    // Starts 0.1 s apart leave the players at about 0.3, 0.2 and 0.1 s when the fourth sound
    // comes, so the first is the one to restart.
    Step(5);
  }
  EXPECT_TRUE(audio().audioFxPlayer().isPlaying());
  EXPECT_TRUE(audio().audioFxPlayer1().isPlaying());
  EXPECT_TRUE(audio().audioFxPlayer2().isPlaying());
  audio().PlaySoundFx("hitgold", false, false, true);
  EXPECT_EQ(audio().audioFxPlayer().time(), 0);  // the oldest, restarted
  EXPECT_GT(audio().audioFxPlayer2().time(), 0);
}

// attackFx selects the setting that decides: hittingEffect for attack sounds, soundEffect for the
// rest. HitOnSoundOff shows that an attack sound plays even with the general setting off.
struct GateCase {
  const char* name;
  bool soundEffect, hittingEffect, attackFx, expectPlays;
};

class EffectGateTest : public AudioMgrTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(EffectGateTest, FollowsTheSettings) {
  const GateCase& c = GetParam();
  RecordDataMgr::Instance()->SetSoundEffect(c.soundEffect);
  RecordDataMgr::Instance()->SetHittingEffect(c.hittingEffect);
  audio().PlaySoundFx("hitgold", c.attackFx, false, true);
  audio().PlaySoundFx("death", c.attackFx, false, false);
  // The main player is included, so a closed gate means silence on all four players; an open one
  // needs just one of them.
  const bool any = audio().audioFxPlayer().isPlaying() || audio().audioFxPlayer1().isPlaying() ||
                   audio().audioFxPlayer2().isPlaying() || audio().mainAudioPlayer().isPlaying();
  EXPECT_EQ(any, c.expectPlays);
}

INSTANTIATE_TEST_SUITE_P(Table, EffectGateTest,
                         ::testing::Values(GateCase{"SoundOff", false, true, false, false},
                                           GateCase{"SoundOn", true, false, false, true},
                                           GateCase{"HitOff", true, false, true, false},
                                           GateCase{"HitOnSoundOff", false, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioMgrTest, PreloadedEffectWaitsOnTheFirstPlayer) {
  audio().PreloadAudioFx("sound_1101");
  ASSERT_TRUE(audio().audioFxPlayer().clip());
  EXPECT_EQ(audio().audioFxPlayer().clip()->name(), "sound_1101");
  EXPECT_FALSE(audio().audioFxPlayer().isPlaying());
  // A missing effect must not start the clip still waiting on the first player from the preload.
  MissingFx("nothing");
  eng::LogCapture capture;
  audio().PlaySoundFx("nothing");
  EXPECT_FALSE(audio().audioFxPlayer().isPlaying());
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Error, "nothing"));
}

TEST_F(AudioMgrTest, RunMusicPlaysFromItsStartAndRaisesTheSongName) {
  std::vector<std::string> changed;
  audio().OnBgmChanged.AddListener([&](const std::string& n) { changed.push_back(n); });
  const SongData run = SongOf("run", 60);
  audio().PreLoadAudioClip(run, nullptr, nullptr);
  audio().PlayMainMusic(run, false, 12.5f, 0);
  // The clip is asked for by File, while the preview field and the event below carry the Name.
  EXPECT_TRUE(audio().IsPlaying("run"));
  EXPECT_NEAR(audio().GetMusicPlayedTime(), 12.5, 1e-3);
  EXPECT_EQ(audio().tryListenSong, run.Name);
  EXPECT_EQ(changed, (std::vector<std::string>{run.Name}));
  EXPECT_FLOAT_EQ(audio().GetMusicLength(), 60);
}
}  // namespace
