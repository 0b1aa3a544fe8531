/*
 * Checks FileUtility on real files in a temporary folder, with the engine's persistent and content
 * folders pointed into it. Relative paths are joined under those folders and refused when they
 * could lead out, while the Safe functions take full paths and report failure by returning false.
 * Error messages are captured, so the tests can tell an ordinary miss, which stays silent, from a
 * refusal or a failed operation, which is logged.
 */
#include "core/FileUtility.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Debuger/GameLog.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Log.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& file, const std::string& text) {
  // Makes the parent folders first, since an ofstream does not create them and would fail without
  // a word.
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class FileUtilityTest : public ::testing::Test {
 protected:
  // The log level and both engine paths are process-wide, so the old values are kept here and put
  // back in TearDown.
  void SetUp() override {
    previousLevel_ = GameLog::DebugLevel;
    GameLog::DebugLevel = EDebugLevel::Debug;
    previousPersistent_ = eng::Application::persistentDataPath();
    previousContent_ = eng::Application::contentPath();
    eng::Application::SetPersistentDataPath(root() / "data");
    eng::Application::SetContentPath(root() / "content");
    fs::create_directories(root() / "data");
  }
  void TearDown() override {
    eng::Application::SetPersistentDataPath(previousPersistent_);
    eng::Application::SetContentPath(previousContent_);
    GameLog::DebugLevel = previousLevel_;
  }
  const fs::path& root() const { return folder_.path(); }
  // A subfolder rather than the root itself, so that a test can put a file beside it and try to
  // reach that file with "../".
  fs::path data() const { return root() / "data"; }

  quor::test::TempFolder folder_{"quor-files"};
  eng::LogCapture log_;
  EDebugLevel previousLevel_{};
  fs::path previousPersistent_;
  fs::path previousContent_;
};

TEST_F(FileUtilityTest, RelativePathsThatLeaveTheirFolderAreRefused) {
  struct Case {
    std::string path;
    bool safe;
  };
  // A ".." component is refused even when the path would end inside the folder, as "vercache/.."
  // does, and a backslash counts as a separator. The s suffix on the last case keeps the NUL and
  // what follows it; a plain literal would end at "a".
  const Case cases[] = {
      {"vercache/a.txt", true},
      {"a..b/c..", true},  // dots inside a name are fine
      {".hidden/./x", true},
      {"", true},
      {"../prefs.sqlite3", false},
      {"vercache/../../etc/passwd", false},
      {"vercache/..", false},
      {"vercache\\..\\..\\x", false},
      {"/etc/passwd", false},
      {"\\share\\x", false},
      {"a\0b"s, false},
  };
  for (const Case& c : cases) EXPECT_EQ(FileUtility::IsSafeRelativePath(c.path), c.safe) << c.path;

  Write(root() / "secret.txt", "secret");
  EXPECT_EQ(FileUtility::LoadFile("../secret.txt", false), std::nullopt);
  FileUtility::DeleteFile("../secret.txt", false);
  EXPECT_TRUE(fs::exists(root() / "secret.txt"));
  EXPECT_EQ(FileUtility::GetWritablePath("../secret.txt"), "");
  EXPECT_EQ(FileUtility::GetPersistentDataPath("/etc/passwd"), "");
  EXPECT_EQ(FileUtility::GetShippedDataPath("a/../../b"), "");
  // One message for each of the five refused calls above. The direct IsSafeRelativePath checks in
  // the loop must log nothing, or the count would be higher.
  EXPECT_EQ(log_.Count(eng::LogChannel::Error, "refused a path that leaves its folder"), 5);
  EXPECT_EQ(FileUtility::LoadFile("secret.txt\0/x"s, false), std::nullopt)
      << "a NUL would cut the name short";
}

TEST_F(FileUtilityTest, PathHelpersJoinUnderTheirFolders) {
  EXPECT_EQ(FileUtility::GetWritablePath("DIYNotes/a.txt"), (data() / "DIYNotes/a.txt").string());
  EXPECT_EQ(FileUtility::GetPersistentPath(), data().string() + "/");
  // An empty path means the folder itself and comes back without the trailing slash that
  // GetPersistentPath adds.
  EXPECT_EQ(FileUtility::GetPersistentDataPath(""), data().string());
  EXPECT_EQ(FileUtility::GetShippedDataPath("Tables/x.txt"), (root() / "content/Tables/x.txt").string());
  EXPECT_EQ(FileUtility::GetShippedDataPath(""), (root() / "content").string());
}

TEST_F(FileUtilityTest, LoadAndDeleteTakeRelativePathsUnderThePersistentFolder) {
  Write(data() / "vercache/a.bin", "abc");
  EXPECT_EQ(FileUtility::LoadFile("vercache/a.bin", false), Bytes("abc"));
  // With true as the second argument the path is taken as a full one and is not joined to the
  // persistent folder.
  EXPECT_EQ(FileUtility::LoadFile((data() / "vercache/a.bin").string(), true), Bytes("abc"));
  EXPECT_EQ(FileUtility::LoadFile("", false), std::nullopt);
  EXPECT_EQ(FileUtility::LoadFile("vercache/missing.bin", false), std::nullopt);
  EXPECT_EQ(FileUtility::LoadFile("vercache", false), std::nullopt) << "a folder is not a file";
  FileUtility::DeleteFile("vercache/a.bin", false);
  EXPECT_FALSE(fs::exists(data() / "vercache/a.bin"));
  FileUtility::DeleteFile("vercache/a.bin", false);  // already gone: nothing happens
  // Missing files, a folder in place of a file and a repeated delete are ordinary results and
  // leave no error in the log.
  EXPECT_EQ(log_.Count(eng::LogChannel::Error, ""), 0);
}

TEST_F(FileUtilityTest, SafeWriteAllBytesMakesFoldersAndOverwritesReadOnlyFiles) {
  const fs::path file = root() / "dir/sub/f.bin";
  EXPECT_TRUE(FileUtility::SafeWriteAllBytes(file.string(), Bytes("first")));
  EXPECT_EQ(Read(file), "first");
  fs::permissions(file, fs::perms::owner_read);
  // The new content is shorter than the old, so a write that did not truncate would leave "2ndst".
  EXPECT_TRUE(FileUtility::SafeWriteAllBytes(file.string(), Bytes("2nd")));
  EXPECT_EQ(Read(file), "2nd");

  EXPECT_FALSE(FileUtility::SafeWriteAllBytes("", Bytes("x")));
  Write(root() / "plain.txt", "x");
  // A folder cannot be made below a regular file, so creating the parent folders fails, which must
  // end in false and a log entry rather than an exception.
  const std::string unwritable = (root() / "plain.txt/inside/f.bin").string();  // under a file
  EXPECT_FALSE(FileUtility::SafeWriteAllBytes(unwritable, Bytes("x")));
  EXPECT_TRUE(log_.Contains(eng::LogChannel::Error,
                            "SafeWriteAllBytes failed! path = " + unwritable + " with err = "));
}

TEST_F(FileUtilityTest, SafeRenameFileReplacesTheDestinationAndFailsWithoutASource) {
  const fs::path source = root() / "a.temp";
  const fs::path dest = root() / "a.bin";
  Write(source, "new");
  Write(dest, "old");
  // The destination is read-only as well as present, and neither may stop the rename.
  fs::permissions(dest, fs::perms::owner_read);
  EXPECT_TRUE(FileUtility::SafeRenameFile(source.string(), dest.string()));
  EXPECT_EQ(Read(dest), "new");
  EXPECT_FALSE(fs::exists(source));

  EXPECT_FALSE(FileUtility::SafeRenameFile("", dest.string()));
  EXPECT_FALSE(FileUtility::SafeRenameFile(source.string(), dest.string())) << "the source is gone";
  EXPECT_EQ(Read(dest), "new") << "a failed rename changes nothing";
  EXPECT_TRUE(log_.Contains(eng::LogChannel::Error,
                            "SafeRenameFile failed! path = " + source.string() + " with err: "));

  Write(source, "to a new folder");
  // Unlike SafeWriteAllBytes, a rename does not create the destination folder; it fails and leaves
  // the source where it was.
  EXPECT_FALSE(FileUtility::SafeRenameFile(source.string(), (root() / "nofolder/x.bin").string()));
  EXPECT_TRUE(fs::exists(source));
}

TEST_F(FileUtilityTest, SafeDeleteFileAndDeleteDirectoryRemoveReadOnlyEntries) {
  const fs::path file = root() / "ro.bin";
  Write(file, "x");
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_TRUE(FileUtility::SafeDeleteFile(file.string()));
  EXPECT_FALSE(fs::exists(file));
  // Success means that the file is gone afterwards, so a missing file also returns true.
  EXPECT_TRUE(FileUtility::SafeDeleteFile(file.string())) << "nothing to delete";

  Write(root() / "cache/a.bin", "a");
  Write(root() / "cache/sub/deeper/b.bin", "b");
  fs::permissions(root() / "cache/sub/deeper/b.bin", fs::perms::owner_read);
  // Removing an entry needs write permission on the folder that holds it, so the read-only folder
  // has to be made writable before its file can go.
  fs::permissions(root() / "cache/sub/deeper", fs::perms::owner_read | fs::perms::owner_exec);
  FileUtility::DeleteDirectory((root() / "cache").string());
  EXPECT_FALSE(fs::exists(root() / "cache"));
  FileUtility::DeleteDirectory((root() / "cache").string());  // gone already: nothing happens
}

TEST_F(FileUtilityTest, CheckFileAndCreateDirWhenNeededMakesOnlyTheFolder) {
  const fs::path file = root() / "DIYNotes/x/song.txt";
  FileUtility::CheckFileAndCreateDirWhenNeeded(file.string());
  EXPECT_TRUE(fs::is_directory(file.parent_path()));
  // The path names a file, but only its parent folders are created.
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
