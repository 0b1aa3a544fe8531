// The own-song manager: the saved-song records, the song row of an own song, the id mapping, the
// device scan and its permission, and imports of real files that end on every path.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <thread>

#include "charts/BasicController.h"
#include "charts/DIYNotesWriter.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/ConfigState.h"
#include "core/tables/ContentTableTextSource.h"
#include "core/tables/ITableTextSource.h"
#include "core/tables/SongDataManager.h"
#include "engine/device/FakeHostActivity.h"
#include "engine/kernel/Log.h"
#include "services/DIYMgr.h"
#include "services/DIYSongId.h"
#include "services/OpenAdManager.h"
#include "tests/harness/RunWorld.h"
#include "tools/songgen/AudioFileWriter.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/UIHandler.h"

namespace {
using quor::test::RunWorld;
namespace fs = std::filesystem;

// Track hands WriteSongFile samples without a rate, so the lengths in seconds hold only while the
// writer uses this rate too.
constexpr int kRate = 44100;

// A kick every half second: onsets a chart can follow.
std::vector<int16_t> Beat(double seconds, bool silent = false) {
  // Two interleaved channels: 40 seconds give 2 * 40 * 44100 = 3528000 samples, and frame n sits
  // at 2n and 2n + 1.
  std::vector<int16_t> pcm(static_cast<size_t>(2 * seconds * kRate));
  for (size_t n = 0; n < pcm.size() / 2; ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double beat = std::fmod(t, 0.5);
    // The tone fades by a factor of e every 0.05 seconds, so it is down to exp(-10), about
    // 0.00005, when beat wraps to 0 and the next kick jumps out of near silence. Half a second
    // holds 40 whole cycles of 80 Hz, so each kick starts at a zero crossing. The factor 0.6 keeps
    // the samples within about 19660, well inside int16_t.
    const double v = silent ? 0 : 0.6 * std::sin(2 * std::numbers::pi * 80 * t) * std::exp(-beat / 0.05);
    pcm[2 * n] = pcm[2 * n + 1] = static_cast<int16_t>(32767 * v);
  }
  return pcm;
}

// Fixture that swaps the manager's hooks and the host activity for recorders, so a test can run an
// import frame by frame and then compare the overlay switches, search calls and level starts as
// plain data.
class DIYMgrTest : public RunWorld {
 protected:
  void SetUp() override {
    RunWorld::SetUp();
    // Resetting first leaves a hook that is not set below at its default instead of at whatever
    // ran before.
    DIYMgr::hooks() = {};
    DIYMgr::hooks().showWaiting = [this](bool on) { overlay.push_back(on); };
    DIYMgr::hooks().openSearch = [this](int mode) { searchModes.push_back(mode); };
    DIYMgr::hooks().closeSearch = [this] { ++searchCloses; };
    DIYMgr::hooks().loadLevel = [this](std::shared_ptr<const SongData> song) { levels.push_back(*song); };
    auto activity = std::make_unique<eng::FakeHostActivity>();
    // The activity is moved into HostActivity, so the plain pointer is taken first. It only
    // observes and must not be used after TearDown replaces the fake.
    host = activity.get();
    eng::HostActivity::Use(std::move(activity));
    music = persistentPath() / "Music";
    fs::create_directories(music);
  }
  void TearDown() override {
    // The hooks capture this fixture, so they have to go before it is destroyed; a later call
    // would otherwise write through a dangling pointer.
    DIYMgr::hooks() = {};
    eng::HostActivity::Use(nullptr);
    RunWorld::TearDown();
  }
  // The shipped tables, read straight from the content folder.
  void ShippedTables() {
    UseShippedTables();
    ITableTextSource::Use(std::make_unique<ContentTableTextSource>());
    ConfigState::isConfigFinish = true;
  }
  static RecordDataMgr& Records() { return *RecordDataMgr::Instance(); }
  static std::string IdList() { return Records().GetRecordDataStr(RecordKey::DIYIdList, 0, ""); }
  std::string Track(const std::string& name, const std::vector<int16_t>& pcm,
                    quor::songgen::FileFormat format = quor::songgen::FileFormat::Mp3) {
    // The extension follows the format, and the name without it is what the manager later uses as
    // the song's name: "beat" as Mp3 and as Wav would be two files but one song.
    const fs::path file = music / (name + std::string(quor::songgen::FileExtension(format)));
    EXPECT_TRUE(quor::songgen::WriteSongFile(file.string(), pcm, format, name));
    return "file://" + file.string();
  }
  // Runs one import to its end.
  void Import(const std::string& address) {
    DIYMgr& mgr = *DIYMgr::Instance();
    mgr.diyController()->SetScreenHeight(1920);
    mgr.StartImport(address);
    // A failed assertion here returns only from this helper. The calling test carries on, so its
    // own checks still run after a timeout.
    ASSERT_TRUE(WaitForImport()) << "the import never ended";
  }
  // Frames with a little real time each: the file is read and analysed on worker threads.
  bool WaitForImport() {
    DIYMgr& mgr = *DIYMgr::Instance();
    return RunUntil([&mgr] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return !mgr.isLoading;
    }, kImportFrameLimit);
  }
  // With at least one millisecond of sleep per frame, 20000 frames give the workers 20 seconds or
  // more before a wait gives up.
  static constexpr int kImportFrameLimit = 20000;
  static std::string Text(const char* key) { return LanguageManager::GetValidatedString(key); }

  eng::FakeHostActivity* host = nullptr;
  fs::path music;
  // One entry per showWaiting call, in order. An import that ends properly leaves exactly true,
  // false.
  std::vector<bool> overlay;
  std::vector<int> searchModes;
  int searchCloses = 0;
  // Copies of the rows handed to loadLevel, so they stay readable after the shared row is
  // released.
  std::vector<SongData> levels;
};

TEST_F(DIYMgrTest, IdListGrowsOnceAndTheRecordIsOverwritten) {
  DIYMgr& mgr = *DIYMgr::Instance();
  const std::string id = std::to_string(DIYMgr::GetDIYSongId("x"));
  struct Case {
    std::string before;
    std::string after;
  };
  // The id's first nine digits form another listed id: the id itself is still missing.
  const std::string inside = id.substr(0, 9);
  // The underscore separates ids while a minus belongs to its number: "12_-345" grows to
  // "12_-345_" plus the id. An empty list gets no leading separator, and a list that already holds
  // the id between two others stays as it is.
  for (const Case& c : std::vector<Case>{{"", id},
                                         {"12_-345", "12_-345_" + id},
                                         {"123_" + id + "_-12", "123_" + id + "_-12"},
                                         {inside, inside + "_" + id}}) {
    Records().SetRecordDataStr(RecordKey::DIYIdList, c.before, 0);
    DIYData data;
    data.songName = data.noteName = "x";
    data.audioPath = "file:///m/x.mp3";
    data.audioLength = 41.5f;
    data.speed = 0.8f;
    mgr.SaveDIYSong(data);
    data.speed = 0.7f;  // a second import of the same song overwrites its record only
    mgr.SaveDIYSong(data);
    EXPECT_EQ(IdList(), c.after) << "before: " << c.before;
    // The record is stored under the song's id as its index. Comparing with data, whose speed is
    // now 0.7, shows that the second save replaced the 0.8 of the first.
    const auto stored = DIYData::FromJson(Records().GetRecordDataStr(RecordKey::DIYDataList, std::stoi(id), ""));
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, data);
  }
}

TEST_F(DIYMgrTest, RecordIsAFlatJsonObjectAndUnusableRecordsAreSkipped) {
  DIYData data;
  data.songName = data.noteName = "Ночь";
  data.audioPath = "file:///m/Ночь.mp3";
  data.audioLength = 40.25f;
  data.speed = 0.75f;
  const nlohmann::json j = nlohmann::json::parse(data.ToJson());
  // The exact count makes a new field fail here until the test knows it. An author that was never
  // set is still written, as an empty string.
  EXPECT_EQ(j.size(), 7u);
  EXPECT_EQ(j["songName"], "Ночь");
  EXPECT_EQ(j["authorName"], "");
  EXPECT_TRUE(j["audioLength"].is_number());
  EXPECT_TRUE(j["speed"].is_number());
  EXPECT_EQ(j["flag"], false);
  EXPECT_EQ(DIYData::FromJson(data.ToJson()), data);

  // -345 is kept, x is no number, 7 has no record, 8 names no "file://" file, 9 is no JSON.
  Records().SetRecordDataStr(RecordKey::DIYIdList, "12_x_-345_7_8_9", 0);
  Records().SetRecordDataStr(RecordKey::DIYDataList, data.ToJson(), 12);
  DIYData other = data;
  other.songName = "other";
  Records().SetRecordDataStr(RecordKey::DIYDataList, other.ToJson(), -345);
  DIYData pathless = data;
  pathless.audioPath = "/m/a.mp3";
  Records().SetRecordDataStr(RecordKey::DIYDataList, pathless.ToJson(), 8);
  Records().SetRecordDataStr(RecordKey::DIYDataList, "{not json", 9);
  const std::vector<DIYData> list = DIYMgr::Instance()->GetDIYList();
  // Two of the six listed entries survive, in the order of the id list: 12 comes first and -345
  // second. An unusable entry is passed over without ending the walk, as -345 stands behind x.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].songName, "Ночь");
  EXPECT_EQ(list[1].songName, "other");
  // Neither file exists: the home list's filter keeps nothing.
  EXPECT_TRUE(DIYMgr::Instance()->GetPlayableDIYList().empty());
}

TEST_F(DIYMgrTest, SongRowOfAnOwnSong) {
  Config(DIYMgr::kRewardConfig, 50);
  Config(DIYMgr::kHardConfig, 0.25f);
  DIYData data;
  data.songName = data.noteName = "beat";
  data.audioPath = "file:///m/beat.mp3";
  data.speed = 0.7f;
  struct Case {
    float length;
    std::vector<int> stars;
    int portalOver;
  };
  // PortalOver is the length in whole milliseconds and the stars lie at 33, 66 and 99 percent of
  // it, cut and not rounded. 31.9999 seconds give 31999, and 0.33 * 31999 = 10559.67 becomes
  // 10559.
  for (const Case& c : {Case{40.0f, {13200, 26400, 39600}, 40000}, Case{31.9999f, {10559, 21119, 31679}, 31999}}) {
    data.audioLength = c.length;
    const SongData song = DIYMgr::CreateSongDataFromDIY(data);
    EXPECT_EQ(song.SongId, DIYMgr::GetDIYSongId("beat"));
    EXPECT_EQ(song.Reward, 50);
    EXPECT_EQ(song.Scene, std::vector<int>{DIYMgr::kOwnSongScene});
    EXPECT_EQ(song.Hard, 2);
    EXPECT_EQ(song.StarProgess, c.stars) << c.length;
    EXPECT_EQ(song.PortalOver, c.portalOver);
    EXPECT_EQ(song.Cover, "0");
    EXPECT_TRUE(song.isDiy);
    EXPECT_EQ(song.File, data.audioPath);
    EXPECT_EQ(song.Note, "beat");
    EXPECT_FLOAT_EQ(song.speed, 0.7f);
  }
}

TEST_F(DIYMgrTest, IdsAreFixedHashesOutsideTableIdsAndNonPositiveIds) {
  // FNV-1a's published values.
  EXPECT_EQ(DIYSongId::Fnv1a(""), 0x811c9dc5u);
  EXPECT_EQ(DIYSongId::Fnv1a("a"), 0xe40c292cu);
  EXPECT_EQ(DIYSongId::Fnv1a("foobar"), 0xbf9cf968u);
  ShippedTables();
  int highestTableId = 0;
  const auto rows = SongDataManager::Instance()->GetAllItem();
  ASSERT_TRUE(rows);
  // The bound is read from the shipped table and not written down, so a new row whose id reaches
  // into the range of own songs can make this test fail.
  for (const SongData& s : *rows) highestTableId = std::max(highestTableId, s.SongId);
  ASSERT_GT(highestTableId, 0);
  // The empty name and the non-Latin ones must pass the same checks, since the hash works on bytes
  // and knows nothing of alphabets.
  for (const std::string name : {"", "a", "foobar", "Ночь", "اغنية", "曲", "Cardboard Skyline"}) {
    const int id = DIYMgr::GetDIYSongId(name);
    EXPECT_GT(id, highestTableId) << name;
    EXPECT_TRUE(DIYSongId::IsOwnSongId(id));
    EXPECT_EQ(id, DIYMgr::GetDIYSongId(std::string(name))) << "the same in every call";
  }
  // A spot check only: a hash that ends in an int cannot keep all possible names apart.
  EXPECT_NE(DIYMgr::GetDIYSongId("a"), DIYMgr::GetDIYSongId("b"));
}

TEST_F(DIYMgrTest, ScanKeepsTheFirstFileOfANameAndPermissionDecidesWhetherToScan) {
  auto* ads = eng::GameObject::Create("OpenAdManager")->AddComponent<OpenAdManager>();
  host->music = {"/a/x.mp3", "/b/x.mp3", "/c/y.ogg"};
  struct Case {
    eng::StoragePermission permission;
    bool toast, requested, scanned;
  };
  for (const Case& c : {Case{eng::StoragePermission::Refused, true, false, false},
                        Case{eng::StoragePermission::MustRequest, false, true, false},
                        Case{eng::StoragePermission::Granted, false, false, true}}) {
    // The checks compare whole lists and counts, so each case starts from cleared recordings.
    // pauseOnOther would otherwise still be true from the MustRequest case when the Granted case
    // is checked.
    ClearRecords();
    host->ClearCalls();
    searchModes.clear();
    ads->pauseOnOther = false;
    host->permissions = {c.permission};
    DIYMgr::Instance()->GetPerMissionScanning();
    const auto& calls = host->calls();
    EXPECT_EQ(toasts() == std::vector<std::string>{Text(DIYMgr::kAuthorityKey)}, c.toast);
    EXPECT_EQ(std::ranges::count(calls, "myRequestPersmission"), c.requested ? 1 : 0);
    EXPECT_EQ(std::ranges::count(calls, "newclip"), c.scanned ? 1 : 0);
    // Both the permission request and the scan set pauseOnOther; only a refusal leaves it false.
    EXPECT_EQ(ads->pauseOnOther, c.permission != eng::StoragePermission::Refused);
    EXPECT_EQ(searchModes, c.scanned ? std::vector<int>{DIYMgr::kSearchDiyMode} : std::vector<int>{});
  }
  using Entry = std::pair<std::string, std::string>;
  // This is the list left by the Granted case, the last one in the loop. The key is the file name
  // without folder or extension, so /a/x.mp3 and /b/x.mp3 collide on x and the first one wins.
  EXPECT_EQ(DIYMgr::Instance()->ScanList(),
            (std::vector<Entry>{{"x", "file:///a/x.mp3"}, {"y", "file:///c/y.ogg"}}));
}

TEST_F(DIYMgrTest, FileHelpers) {
  fs::create_directories(music / "a" / "b");
  for (const char* f : {"one.MP3", "a/two.ogg", "a/b/three.txt"}) std::ofstream(music / f) << "x";
  EXPECT_EQ(DIYMgr::GetFileExtension("/m/A.Mp3"), ".mp3");
  EXPECT_EQ(DIYMgr::GetFileExtension("/m/none"), "");
  // An empty folder name gives no value at all, which callers can tell from a folder without
  // matches.
  EXPECT_FALSE(DIYMgr::GetSpecifyFilesInFolder("", {}, false));
  const auto all = DIYMgr::GetSpecifyFilesInFolder(music.string(), {}, false);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->size(), 3u);
  // The last argument turns the extension list round: false keeps the named ones, true keeps the
  // others. The search goes into subfolders, one.MP3 matches ".mp3" regardless of case, and the
  // expected order is by path, so a/two.ogg stands before one.MP3.
  const auto sound = DIYMgr::GetSpecifyFilesInFolder(music.string(), {".mp3", ".ogg"}, false);
  const auto rest = DIYMgr::GetSpecifyFilesInFolder(music.string(), {".mp3", ".ogg"}, true);
  EXPECT_EQ(*sound, (std::vector<std::string>{(music / "a/two.ogg").string(), (music / "one.MP3").string()}));
  EXPECT_EQ(*rest, (std::vector<std::string>{(music / "a/b/three.txt").string()}));
}

// The notes cache is filled before every own song's level: a chart written again since (a new
// import of the same name) is read again, one unchanged since is not, and of two files of one name
// the last in path order is the one served.
TEST_F(DIYMgrTest, NotesCacheReadsAgainOnlyWhatChanged) {
  const fs::path folder = DIYMgr::DIYNotePath();
  fs::create_directories(folder / "sub");
  const auto write = [](const fs::path& file, const char* text) { std::ofstream(file, std::ios::trunc) << text; };
  DIYMgr& mgr = *DIYMgr::Instance();
  write(folder / "song.txt", "first");
  mgr.PreLoadDIY();
  EXPECT_EQ(mgr.LoadDIY("song"), "first");

  // Same size and time: taken as unchanged, so the cached text stays.
  const fs::file_time_type written = fs::last_write_time(folder / "song.txt");
  write(folder / "song.txt", "fresh");
  // Writing moved the file's time on, so it is put back. "first" and "fresh" are both five bytes
  // long, which leaves size and time equal to the cached entry although the text differs.
  fs::last_write_time(folder / "song.txt", written);
  mgr.PreLoadDIY();
  EXPECT_EQ(mgr.LoadDIY("song"), "first");

  write(folder / "song.txt", "second chart");
  // Setting a later time by hand keeps the test independent of how finely the file system stamps
  // its files.
  fs::last_write_time(folder / "song.txt", written + std::chrono::seconds(1));
  mgr.PreLoadDIY();
  EXPECT_EQ(mgr.LoadDIY("song"), "second chart");

  write(folder / "sub" / "song.txt", "below");
  // The first pass reads the new file in sub. The second finds both files unchanged and must not
  // fall back to the upper one.
  for (int pass = 0; pass < 2; ++pass) {
    mgr.PreLoadDIY();
    EXPECT_EQ(mgr.LoadDIY("song"), "below") << "pass " << pass;
  }
  // Twelve bytes, just like "second chart", so only the later time marks this file as changed.
  // Reading it again must not displace sub/song.txt, which still comes later in path order.
  write(folder / "song.txt", "third chart!");
  fs::last_write_time(folder / "song.txt", written + std::chrono::seconds(2));
  mgr.PreLoadDIY();
  EXPECT_EQ(mgr.LoadDIY("song"), "below");
}

// Every failure ends the import: the overlay goes, the flag clears, a toast of its own says why,
// nothing is saved, and the player's file is still there.
TEST_F(DIYMgrTest, FailedImportsEndWithTheirToast) {
  ShippedTables();
  // The text begins with the ID3 mark of an MP3 tag but has no sound behind it, so the file exists
  // and fails only when it is decoded.
  std::ofstream(music / "corrupt.mp3") << "ID3 this is no sound at all";
  const std::string corrupt = "file://" + (music / "corrupt.mp3").string();
  struct Case {
    std::string address;
    const char* toast;
  };
  // The cases fail at successive stages: opening, decoding, the length check and the chart.
  // Exactly 30 seconds is still too short, and that case is a Wav because MP3 coding can change
  // the length slightly. The silent track is long enough at 40 seconds but has no onsets to build
  // a chart from.
  const std::vector<Case> cases = {
      {"file://" + (music / "gone.mp3").string(), DIYMgr::kLoadFailedKey},
      {corrupt, DIYMgr::kLoadFailedKey},
      {Track("short", Beat(20)), DIYMgr::kTooShortKey},
      {Track("exact", Beat(30.0), quor::songgen::FileFormat::Wav), DIYMgr::kTooShortKey},
      {Track("silent", Beat(40, true)), DIYMgr::kChartFailedKey},
  };
  for (const Case& c : cases) {
    ClearRecords();
    overlay.clear();
    // Created anew for each case, so the log check below sees only this import's messages.
    eng::LogCapture log;
    Import(c.address);
    EXPECT_EQ(toasts(), std::vector<std::string>{Text(c.toast)}) << c.address;
    EXPECT_EQ(overlay, (std::vector<bool>{true, false})) << c.address;
    EXPECT_FALSE(DIYMgr::Instance()->isLoading);
    EXPECT_TRUE(levels.empty());
    EXPECT_EQ(IdList(), "");
    // The missing and the corrupt file share one toast, so the address in the error log is what
    // tells them apart.
    if (c.toast == DIYMgr::kLoadFailedKey) {
      EXPECT_TRUE(log.Contains(eng::LogChannel::Error, c.address));
    }
    const fs::path file = eng::PathFromAddress(c.address);
    // The missing file never existed, so it has nothing to preserve and is left out of this check.
    if (c.address.find("gone") == std::string::npos) {
      EXPECT_TRUE(fs::exists(file)) << "the file stays";
    }
  }
}

TEST_F(DIYMgrTest, ImportWritesTheChartSavesTheSongAndStartsItsLevel) {
  ShippedTables();
  // The flag starts at 1 so that the 0 read after the import proves a reset and not merely an
  // unset record.
  Records().SetRecordDataInt(RecordKey::DIYAddMusicFlag, 1, 0);
  const std::string address = Track("Ночной бит", Beat(40));
  DIYMgr& mgr = *DIYMgr::Instance();
  mgr.diyController()->SetScreenHeight(1920);
  // Called directly and not through Import, whose wait would let the first import finish before
  // the second tap arrives.
  mgr.StartImport(address);
  mgr.StartImport(address);  // a second tap while it runs
  ASSERT_TRUE(mgr.isLoading);
  ASSERT_TRUE(WaitForImport());

  EXPECT_TRUE(toasts().empty());
  EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
  EXPECT_TRUE(fs::exists(DIYMgr::DIYNotePath() / "Ночной бит.txt"));
  const int id = DIYMgr::GetDIYSongId("Ночной бит");
  EXPECT_EQ(IdList(), std::to_string(id));
  EXPECT_EQ(Records().GetRecordDataInt(RecordKey::DIYAddMusicFlag, 0, 0), 0);
  EXPECT_EQ(searchCloses, 1);
  ASSERT_EQ(levels.size(), 1u) << "the second tap was ignored";
  EXPECT_EQ(levels[0].SongId, id);
  // The length is measured from the MP3, whose coding can add or drop a few milliseconds, hence
  // the tolerance of 50 around 40000.
  EXPECT_NEAR(levels[0].PortalOver, 40000, 50);
  EXPECT_GT(mgr.diyCreateSpeed, 0);
  EXPECT_FLOAT_EQ(levels[0].speed, mgr.diyCreateSpeed);
  ASSERT_EQ(mgr.GetPlayableDIYList().size(), 1u);
  EXPECT_EQ(mgr.GetPlayableDIYList()[0].audioPath, address);

  // The notes cache serves the level loader.
  mgr.PreLoadDIY();
  const auto notes = mgr.LoadDIY("Ночной бит");
  ASSERT_TRUE(notes);
  EXPECT_NE(notes->find(DIYNotesWriter::kColumnLine), std::string::npos);
  // A name without a chart gives no value, so a loader can tell it from an empty chart.
  EXPECT_FALSE(mgr.LoadDIY("nothing"));
}

TEST_F(DIYMgrTest, AStoppedImportStillEnds) {
  ShippedTables();
  // Long enough that the import is still at work after the three frames stepped below; the
  // assertion on isLoading guards that.
  const std::string address = Track("long", Beat(90));
  DIYMgr& mgr = *DIYMgr::Instance();
  mgr.diyController()->SetScreenHeight(1920);
  mgr.StartImport(address);
  Step(3);
  ASSERT_TRUE(mgr.isLoading);
  UIHandler::Instance()->StopIE();  // what a closing result window does
  Step(1);                          // a stopped routine goes in the next routine phase
  EXPECT_FALSE(mgr.isLoading);
  EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
  // Stopping the routine clears isLoading at once, but the chart writer may still be busy on its
  // worker. Waiting for isWriting to drop keeps the old run from overlapping the next import.
  ASSERT_TRUE(RunUntil([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !DIYNotesWriter::isWriting;
  }, kImportFrameLimit));
  // The next import runs, and the flag it waits on is its own.
  mgr.StartImport(address);
  ASSERT_TRUE(WaitForImport());
  EXPECT_EQ(toasts(), std::vector<std::string>{});
  // One level from two imports: the stopped run started none, and it ended without a toast as
  // well.
  EXPECT_EQ(levels.size(), 1u);
}

}  // namespace
