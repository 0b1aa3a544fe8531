/*
 * Runs the desktop host activity against a temporary folder that takes the place of the system's
 * CPU, memory and music locations, so that the expected numbers and paths are set by the test.
 * Tests write files there and then ask an activity built on those paths. The last three tests turn
 * to the rumble callback and the installed activity, both shared by the whole process, and to the
 * scripted fake. A test that sets such shared state must put it back, because later tests see the
 * same one.
 */
#include "engine/device/DesktopHostActivity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/device/FakeHostActivity.h"
#include "engine/kernel/Log.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Makes missing parent folders and replaces an existing file. The stream is a temporary, closed at
// the end of its statement, so the text is in the file before the next call reads it.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

class DesktopHostActivityTest : public ::testing::Test {
 protected:
  eng::DesktopHostActivity Activity() const {
    eng::DesktopHostActivity::Options options;
    options.cpuFolder = folder_.path() / "cpu";
    options.meminfoFile = folder_.path() / "meminfo";
    options.musicFolder = folder_.path() / "Music";
    return eng::DesktopHostActivity(options);
  }
  const fs::path& root() const { return folder_.path(); }

  // gtest builds a new fixture for each test, so neither files nor captured log lines carry over
  // to the next.
  quor::test::TempFolder folder_{"quor-host"};
  eng::LogCapture log_;
};

// The highest readable value wins, whichever core has it: 1804800 and 2841600 give 2841600. The
// 9999999 would win if the shared cpufreq folder were counted as a core.
TEST_F(DesktopHostActivityTest, CpuClockIsTheHighestCoreMaximum) {
  Write(root() / "cpu/cpu0/cpufreq/cpuinfo_max_freq", "1804800\n");
  Write(root() / "cpu/cpu1/cpufreq/cpuinfo_max_freq", "2841600\n");
  Write(root() / "cpu/cpu2/cpufreq/cpuinfo_max_freq", "garbage\n");  // skipped
  Write(root() / "cpu/cpufreq/cpuinfo_max_freq", "9999999\n");       // not a core folder
  EXPECT_EQ(Activity().GetMaxCpuFreq(), 2841600);
}

TEST_F(DesktopHostActivityTest, CpuClockWithoutCpufreqIsEmptyAndLogged) {
  fs::create_directories(root() / "cpu/cpu0");
  EXPECT_EQ(Activity().GetMaxCpuFreq(), std::nullopt);
  EXPECT_TRUE(log_.Contains(eng::LogChannel::Error, "getMaxCpuFreq"));
  // With the whole folder gone the answer is the same empty one as for a core without a clock
  // file, not an exception.
  fs::remove_all(root() / "cpu");
  EXPECT_EQ(Activity().GetMaxCpuFreq(), std::nullopt);
}

// The line is found by its label, not its place, and the kilobytes are divided by 1024 with the
// rest dropped: 2149580 / 1024 is about 2099.2, so 2099. An unreadable number and a missing file
// both give 0.
TEST_F(DesktopHostActivityTest, MemoryIsMemTotalInMegabytes) {
  Write(root() / "meminfo", "MemFree:     1000 kB\nMemTotal:       2149580 kB\n");
  EXPECT_EQ(Activity().GetSystemMemorySize(), 2099);
  Write(root() / "meminfo", "MemTotal: lots\n");
  EXPECT_EQ(Activity().GetSystemMemorySize(), 0);
  fs::remove(root() / "meminfo");
  EXPECT_EQ(Activity().GetSystemMemorySize(), 0);
}

TEST_F(DesktopHostActivityTest, MusicListIsASortedRecursiveScanOfAudioFiles) {
  Write(root() / "Music/sub/b.mp3", "x");
  Write(root() / "Music/a.mp3", "x");
  Write(root() / "Music/c.OGG", "x");
  Write(root() / "Music/notes.txt", "x");
  fs::create_directories(root() / "Music/empty.mp3");  // a folder, not a file
  auto activity = Activity();
  EXPECT_EQ(activity.ListCount(), 0) << "the list is built by newclip";
  activity.NewClip();
  const std::string music = fs::absolute(root() / "Music").lexically_normal().string();
  ASSERT_EQ(activity.ListCount(), 3);
  // The order is that of the whole paths, so the file in sub comes last although its own name is
  // b.mp3. The extension is matched without regard to case, which lets c.OGG in.
  EXPECT_EQ(activity.GetMusic(0), music + "/a.mp3");
  EXPECT_EQ(activity.GetMusic(1), music + "/c.OGG");
  EXPECT_EQ(activity.GetMusic(2), music + "/sub/b.mp3");
  EXPECT_TRUE(fs::path(activity.GetMusic(0)).is_absolute());
  EXPECT_EQ(activity.GetMusic(3), "");
  EXPECT_EQ(activity.GetMusic(-1), "");
}

TEST_F(DesktopHostActivityTest, PermissionFollowsWhetherTheMusicFolderCanBeRead) {
  auto activity = Activity();
  EXPECT_EQ(activity.GetPermission(), eng::StoragePermission::Refused) << "no folder";
  activity.NewClip();
  EXPECT_EQ(activity.ListCount(), 0);
  Write(root() / "Music/a.mp3", "x");
  // The same activity answered Refused before the folder existed, so the folder is checked at the
  // call and the answer is not remembered.
  EXPECT_EQ(activity.GetPermission(), eng::StoragePermission::Granted);
  if (::geteuid() != 0) {  // root reads every folder
    ::chmod((root() / "Music").c_str(), 0);
    EXPECT_EQ(activity.GetPermission(), eng::StoragePermission::Refused);
    ::chmod((root() / "Music").c_str(), 0755);
  }
}

TEST_F(DesktopHostActivityTest, NotchComesFromItsOptionAndVibrationsAreRecorded) {
  auto activity = Activity();
  EXPECT_FALSE(activity.HasNotch());
  EXPECT_EQ(activity.GetNotchHeight(), 0);
  eng::DesktopHostActivity::Options options;
  options.notchHeight = 80;
  eng::DesktopHostActivity notched(options);
  EXPECT_TRUE(notched.HasNotch());
  EXPECT_EQ(notched.GetNotchHeight(), 80);

  activity.Vibrate(40);
  activity.CancelVibrate();
  activity.Vibrate(15);
  // A cancel leaves no entry here, so the list holds just the two durations.
  EXPECT_THAT(activity.vibrations(), ElementsAre(40, 15));
  EXPECT_TRUE(log_.Contains(eng::LogChannel::Normal, "vibrate 40 ms"));
}

TEST_F(DesktopHostActivityTest, VibrationsAndCancelsReachTheRumbleWhileOneIsSet) {
  std::vector<long> rumbles;
  // The callback is static, so it serves activities made later too, and it refers to a local
  // vector: it must be cleared before the test returns. A cancel arrives as 0, which gives 45, 0;
  // the 15 comes after the clearing and is only recorded.
  eng::DesktopHostActivity::SetRumble([&](long ms) { rumbles.push_back(ms); });
  eng::DesktopHostActivity activity;
  activity.Vibrate(45);
  activity.CancelVibrate();
  eng::DesktopHostActivity::SetRumble(nullptr);
  activity.Vibrate(15);
  EXPECT_THAT(rumbles, ElementsAre(45, 0));
  EXPECT_THAT(activity.vibrations(), ElementsAre(45, 15));
}

TEST(HostActivityTest, CurrentIsTheInstalledActivityAndNullRestoresTheDesktopOne) {
  auto fake = std::make_unique<eng::FakeHostActivity>();
  // Ownership moves into Use, so the address is taken beforehand, for the comparison only.
  eng::FakeHostActivity* raw = fake.get();
  eng::HostActivity::Use(std::move(fake));
  EXPECT_EQ(&eng::HostActivity::Current(), raw);
  eng::HostActivity::Use(nullptr);
  EXPECT_NE(dynamic_cast<eng::DesktopHostActivity*>(&eng::HostActivity::Current()), nullptr);
}

TEST(FakeHostActivityTest, ScriptedPermissionsAndTheMusicListFollowTheCallOrder) {
  eng::FakeHostActivity fake;
  fake.permissions = {eng::StoragePermission::MustRequest, eng::StoragePermission::Granted};
  fake.music = {"/m/a.mp3", "/m/b.mp3"};
  EXPECT_EQ(fake.GetPermission(), eng::StoragePermission::MustRequest);
  fake.RequestPermission();
  EXPECT_EQ(fake.GetPermission(), eng::StoragePermission::Granted);
  EXPECT_EQ(fake.GetPermission(), eng::StoragePermission::Granted) << "the last answer repeats";
  EXPECT_EQ(fake.ListCount(), 0) << "nothing listed before newclip";
  fake.NewClip();
  ASSERT_EQ(fake.ListCount(), 2);
  EXPECT_EQ(fake.GetMusic(1), "/m/b.mp3");
  // The log holds queries as well as actions, including the listcount made before newclip, so one
  // more or one fewer call on the fake above changes this list. The names must match the fake's
  // own spelling.
  EXPECT_THAT(fake.calls(), ElementsAre("GetPermission", "myRequestPersmission", "GetPermission",
                                        "GetPermission", "listcount", "newclip", "listcount", "getMusic(1)"));
}

}  // namespace
