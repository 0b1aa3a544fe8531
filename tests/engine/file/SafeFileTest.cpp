/*
 * Checks that a file is replaced completely or left as it was, and that temporary folders clean up
 * after themselves. The fixture gives each test a folder of its own, where files are prepared,
 * written through WriteFileSafely or through SafeFileWriter's Begin, Append and Commit, and then
 * compared by bytes, mode and the list of names. That list is what reveals a forgotten temporary
 * file. The TempFolder tests work directly in the system's temporary folder instead.
 */
#include "engine/file/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/file/TempFolder.h"
#include "tests/support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Put(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Keeps the permission bits along with setuid, setgid and sticky, and drops the file type. stat
// follows links, so a link gives its target's mode. A failed stat gives 0, which matches none of
// the modes expected in these tests.
unsigned ModeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Every name in the folder: a failed or finished write leaves no temporary file behind.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted to compare with a literal
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// The folder is held in an optional because it can be made only in SetUp, and it goes away
// together with the fixture object.
class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    folder_.emplace(*eng::TempFolder::Make("quor-safefile-", error));
  }
  fs::path dir() const { return folder_->path(); }

 private:
  std::optional<eng::TempFolder> folder_;
};

using quor::test::FileSizeLimit;

TEST_F(SafeFileTest, ATargetIsReplacedWholeAtItsRealPlaceWithItsModeOrRefusedUntouched) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> prepare;  // the state before the write
    const char* target;
    bool written;
    const char* refusal;       // a fragment of the error when refused
    const char* realFile;      // where the bytes land (or stay as they were)
    unsigned mode;             // of the real file afterwards; 0 to skip
    std::vector<std::string> namesAfter;
  };
  const std::string bytes(100000, 'n');
  const Case cases[] = {
      {"a new file", [](const fs::path&) {}, "t.txt", true, "", "t.txt", 0, {"t.txt"}},
      {"an existing file keeps its mode",
       [](const fs::path& d) {
         Put(d / "t.txt", "old");
         fs::permissions(d / "t.txt", fs::perms(0640));
       },
       "t.txt", true, "", "t.txt", 0640, {"t.txt"}},
      {"a symlinked target is written where the link points, the link stays",
       [](const fs::path& d) {
         fs::create_directory(d / "real");
         Put(d / "real" / "r.txt", "old");
         fs::permissions(d / "real" / "r.txt", fs::perms(0600));
         // A relative link is resolved from the folder that holds the link, so this one leads to
         // real/r.txt beside t.txt.
         fs::create_symlink("real/r.txt", d / "t.txt");
       },
       "t.txt", true, "", "real/r.txt", 0600, {"real", "t.txt"}},
      {"a read-only file is refused",
       [](const fs::path& d) {
         Put(d / "t.txt", "old");
         fs::permissions(d / "t.txt", fs::perms(0444));
       },
       "t.txt", false, "read-only", "t.txt", 0444, {"t.txt"}},
      {"a folder in its place is refused", [](const fs::path& d) { fs::create_directory(d / "t.txt"); }, "t.txt",
       false,
       "not a regular file", "", 0, {"t.txt"}},
      {"a missing folder is refused", [](const fs::path& d) { fs::create_directory(d / "x"); }, "gone/t.txt", false,
       "no folder",
       "", 0, {"x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying and remaking the same folder gives each row a clean start, so namesAfter needs to
    // list only what that row made.
    fs::remove_all(dir());
    fs::create_directory(dir());
    c.prepare(dir());
    // An empty realFile means there are no bytes to compare, as with a folder in the target's
    // place. Otherwise the old content is kept here, because a refused write must leave exactly
    // that.
    const std::string before = *c.realFile ? Read(dir() / c.realFile) : "";
    const fs::path target = dir() / c.target;
    std::string error;
    EXPECT_EQ(eng::WriteFileSafely(target, bytes, error), c.written) << error;
    // Written rows have an empty fragment, which find matches at position 0, so this check has
    // force only for refused rows.
    EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    if (*c.realFile) {
      EXPECT_EQ(Read(dir() / c.realFile), c.written ? bytes : before);
    }
    if (c.mode) {
      EXPECT_EQ(ModeOf(dir() / c.realFile), c.mode);
    }
    EXPECT_EQ(Names(dir()), c.namesAfter);
    // Only the symlink row makes "real". symlink_status looks at the link itself, so this fails if
    // the write replaced the link with a regular file.
    if (fs::exists(dir() / "real")) {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(target)));
    }
  }
}

TEST_F(SafeFileTest, ANewFileGetsTheUmaskModeAndTheTemporaryFileIsPrivate) {
  // A new file asks for 0666, and the umask 027 takes away group write and everything for others,
  // leaving the 0640 expected below. The temporary file must be 0600 whatever the umask would
  // allow, so that nobody else reads half-written content.
  const mode_t previous = ::umask(027);
  std::string error;
  std::optional<eng::SafeFileWriter> writer = eng::SafeFileWriter::Begin(dir() / "n.txt", error);
  ASSERT_TRUE(writer) << error;
  EXPECT_EQ(ModeOf(writer->temporaryPath()), 0600u);
  // A rename can't cross file systems, and a temporary file in the target's own folder never has
  // to.
  EXPECT_EQ(writer->temporaryPath().parent_path(), dir());
  EXPECT_TRUE(writer->Append("abc"));
  EXPECT_TRUE(writer->Commit(error)) << error;
  ::umask(previous);
  EXPECT_EQ(ModeOf(dir() / "n.txt"), 0640u);
  EXPECT_EQ(Read(dir() / "n.txt"), "abc");
}

TEST_F(SafeFileTest, AFailedOrAbandonedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  struct Case {
    const char* name;
    size_t bytes;
    rlim_t limit;  // 0: none
    bool commit;
  };
  // The first row writes 1048576 bytes under a limit of 4096, so the write can't finish. The
  // second never calls Commit, and its committed flag is neither changed nor checked.
  const Case cases[] = {
      {"the disk fills during the write", 1 << 20, 4096, true},
      {"the writer is dropped before its commit", 100, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(dir() / "t.txt", "old");
    std::string error;
    bool committed = true;
    {
      // The inner block ends the writer's life before the checks. Locals are destroyed in reverse
      // order, so the writer goes while the limit still exists, and the files are read after both
      // are gone.
      std::optional<FileSizeLimit> limit;
      if (c.limit) limit.emplace(c.limit);
      std::optional<eng::SafeFileWriter> writer = eng::SafeFileWriter::Begin(dir() / "t.txt", error);
      ASSERT_TRUE(writer) << error;
      // The result of Append is not looked at here: a write that failed earlier must still make
      // Commit return false with an error.
      writer->Append(std::string(c.bytes, 'x'));
      if (c.commit) committed = writer->Commit(error);
    }
    if (c.commit) {
      EXPECT_FALSE(committed);
      EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    }
    EXPECT_EQ(Read(dir() / "t.txt"), "old");
    EXPECT_EQ(Names(dir()), std::vector<std::string>{"t.txt"});
  }
}

// A leftover is recognised by its whole shape: a leading dot, a name, ".tmp-" and six characters.
// "short" has five, so that file stays, and so does the one without the leading dot.
TEST_F(SafeFileTest, LeftoverTemporariesOfKilledWritesAloneAreRemoved) {
  Put(dir() / "t.txt", "table");
  Put(dir() / ".t.txt.tmp-Ab3dE9", "killed write");
  Put(dir() / ".1001_A_BY_B.mp3.tmp-Qw12Er", "killed copy");
  Put(dir() / ".t.txt.tmp-short", "not of the writer: wrong length");
  Put(dir() / "t.txt.tmp-Ab3dE9", "not of the writer: no dot");
  fs::create_symlink("t.txt", dir() / ".u.txt.tmp-Zz9yY8");  // never a link: nothing is followed
  eng::RemoveLeftoverTemporaries(dir());
  EXPECT_EQ(Names(dir()),
            (std::vector<std::string>{".t.txt.tmp-short", ".u.txt.tmp-Zz9yY8", "t.txt", "t.txt.tmp-Ab3dE9"}));
  EXPECT_EQ(Read(dir() / "t.txt"), "table");
}

// Two folders made with the same prefix must get different paths. The path of the first is copied
// out of the block so that its absence can be checked once the owner is gone, and the file inside
// "sub" shows that removal goes into subfolders.
TEST(TempFolderTest, TheFolderIsPrivateRandomAndRemovedWithItsContent) {
  std::string error;
  fs::path first;
  {
    std::optional<eng::TempFolder> a = eng::TempFolder::Make("quor-tf-", error);
    std::optional<eng::TempFolder> b = eng::TempFolder::Make("quor-tf-", error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_NE(a->path(), b->path());
    EXPECT_EQ(ModeOf(a->path()), 0700u);
    EXPECT_TRUE(a->path().filename().string().starts_with("quor-tf-"));
    fs::create_directory(a->path() / "sub");
    Put(a->path() / "sub" / "f", "x");
    first = a->path();
  }
  EXPECT_FALSE(fs::exists(first));
}

TEST(TempFolderTest, OnlyFoldersOfKilledRunsAreRemovedAsAbandoned) {
  std::string error;
  std::optional<eng::TempFolder> running = eng::TempFolder::Make("quor-abandon-", error);
  ASSERT_TRUE(running) << error;
  // A killed run: its folder is there, nobody holds its lock.
  const fs::path killed = fs::temp_directory_path() / "quor-abandon-K1lled";
  // "K1lled" has the six characters of a real suffix, while "toolongname" is longer. This folder
  // therefore survives RemoveAbandoned and has to be deleted by the test itself at the end.
  const fs::path other = fs::temp_directory_path() / "quor-abandon-toolongname";
  fs::create_directories(killed / "sub");
  fs::create_directories(other);
  eng::TempFolder::RemoveAbandoned("quor-abandon-");
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(running->path())) << "a running owner keeps its folder";
  EXPECT_TRUE(fs::exists(other)) << "not a name the folders have";
  fs::remove_all(other);
}

}  // namespace
