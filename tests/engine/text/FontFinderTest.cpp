/*
 * Checks how a font name is turned into a file and a face index. A query can be a file name or a
 * family name, in any letter case, and is looked up in an ordered list of folders where earlier
 * ones win. The tests run against the installed Noto fonts as well as temporary folders, and
 * capture the log, because a failed search answers nothing and leaves an error line. The last part
 * sets environment variables to check which system folders are used.
 */
#include "engine/text/FontFinder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/kernel/Log.h"
#include "tests/engine/text/TempFontFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// `query` is what is asked for and `file` the bare file name expected; `face` matters for
// collections, where several families share one file.
struct FindCase {
  const char* name;
  std::string query;
  std::string file;
  int face;
};

class FontFinderFindTest : public ::testing::TestWithParam<FindCase> {};

// The files Debian's Noto packages install, found by file name or family.
TEST_P(FontFinderFindTest, FindsTheInstalledFace) {
  const auto& c = GetParam();
  const auto source = FontFinder().Find(c.query);
  ASSERT_TRUE(source.has_value()) << c.query;
  // Compares only the last part of the path, so the subfolder a package installs into does not
  // matter.
  EXPECT_EQ(source->file.filename(), c.file);
  EXPECT_EQ(source->face, c.face);
  EXPECT_TRUE(fs::is_regular_file(source->file));
}

// A collection asked for by file name answers face 0, while a family name picks its own face:
// "Noto Sans CJK KR" leads to the same file with face 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontFinderFindTest,
    ::testing::Values(FindCase{"SansFile", "NotoSans-Regular.ttf", "NotoSans-Regular.ttf", 0},
                      FindCase{"FileInAnyCase", "notosans-regular.TTF", "NotoSans-Regular.ttf", 0},
                      FindCase{"BoldFile", "NotoSans-Bold.ttf", "NotoSans-Bold.ttf", 0},
                      FindCase{"ArabicFile", "NotoSansArabic-Regular.ttf", "NotoSansArabic-Regular.ttf", 0},
                      FindCase{"CollectionFile", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Regular.ttc", 0},
                      FindCase{"ThaiFile", "NotoSansThai-Regular.ttf", "NotoSansThai-Regular.ttf", 0},
                      FindCase{"DevanagariFile", "NotoSansDevanagari-Regular.ttf",
                               "NotoSansDevanagari-Regular.ttf", 0},
                      // A family finds its regular face, not Bold or Italic, nor the UI variant.
                      FindCase{"SansFamily", "Noto Sans", "NotoSans-Regular.ttf", 0},
                      FindCase{"ArabicFamily", "noto sans arabic", "NotoSansArabic-Regular.ttf", 0},
                      FindCase{"FamilyWithoutSpaces", "NotoSansThai", "NotoSansThai-Regular.ttf", 0},
                      FindCase{"JapaneseFace", "Noto Sans CJK JP", "NotoSansCJK-Regular.ttc", 0},
                      FindCase{"KoreanFace", "Noto Sans CJK KR", "NotoSansCJK-Regular.ttc", 1},
                      FindCase{"SimplifiedChineseFace", "Noto Sans CJK SC", "NotoSansCJK-Regular.ttc", 2},
                      FindCase{"TraditionalChineseFace", "Noto Sans CJK TC", "NotoSansCJK-Regular.ttc", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontFinderTest, MissingNameAnswersNoneWithAnErrorLine) {
  // The third name is a relative path to a file that exists on most Linux systems; a query must be
  // matched as a name and not joined to a folder. The empty name must not match the first font
  // that comes along.
  for (const char* name : {"Nope-Regular.ttf", "No Such Family", "../../etc/passwd", ""}) {
    // A new capture for each name, so the count of one error line holds for that name alone.
    LogCapture log;
    EXPECT_FALSE(FontFinder().Find(name).has_value()) << name;
    EXPECT_EQ(log.Count(LogChannel::Error, "[FontFinder] no font \"" + std::string(name) + "\""), 1) << name;
  }
}

TEST(FontFinderTest, AddedFolderIsSearchedBeforeTheSystemFolders) {
  const auto system = FontFinder().Find("NotoSans-Regular.ttf");
  ASSERT_TRUE(system.has_value());
  test::TempFontFolder folder;
  // Has the same name as an installed font, so the result tells which folder was searched first.
  const auto shadow = folder.Copy(system->file, "NotoSans-Regular.ttf");
  // A copy of Noto Sans under a name no package uses. The names stored inside the font are still
  // those of Noto Sans, so finding it as "Quor Extra" means that families are matched by file
  // name.
  const auto extra = folder.Copy(system->file, "QuorExtra-Regular.ttf");

  FontFinder finder;
  {
    LogCapture log;
    // Searching once before the folder is added makes sure that neither the failure nor an earlier
    // scan of the folders is remembered past AddFolder.
    EXPECT_FALSE(finder.Find("QuorExtra-Regular.ttf").has_value());
  }
  finder.AddFolder(folder.path());
  EXPECT_EQ(finder.Folders().front(), folder.path());
  EXPECT_EQ(finder.Find("NotoSans-Regular.ttf")->file, shadow);
  EXPECT_EQ(finder.Find("QuorExtra-Regular.ttf")->file, extra);
  EXPECT_EQ(finder.Find("Quor Extra")->file, extra);
}

TEST(FontFinderTest, OnlyTheGivenFoldersAreSearched) {
  test::TempFontFolder folder;
  // Folders given to the constructor replace the system folders, so an installed font is not
  // found. The error line names the folder that was searched.
  FontFinder finder({folder.path()});
  LogCapture log;
  EXPECT_FALSE(finder.Find("NotoSans-Regular.ttf").has_value());
  EXPECT_TRUE(log.Contains(LogChannel::Error, folder.path().string()));
}

TEST(FontFinderTest, OnlyFontFileExtensionsCount) {
  test::TempFontFolder folder;
  // Without a look at the extension, this name would match the family "Fake" with its regular
  // face.
  std::ofstream(folder.path() / "Fake-Regular.txt") << "not a font";
  FontFinder finder({folder.path()});
  LogCapture log;
  EXPECT_FALSE(finder.Find("Fake").has_value());
}

TEST(FontFinderTest, AddingAFolderThatDoesNotExistWarnsAndChangesNothing) {
  FontFinder finder;
  // A copy, as auto drops any reference, so the comparison below is with the list as it was before
  // the call.
  const auto before = finder.Folders();
  LogCapture log;
  finder.AddFolder("/nonexistent/quor/fonts");
  EXPECT_EQ(finder.Folders(), before);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "/nonexistent/quor/fonts"));
}

// Sets an environment variable for one scope, then puts back what was there.
class ScopedEnv {
 public:
  // A null `value` removes the variable for the scope. `name` is kept as a pointer and must
  // outlive the object, which string literals do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv may stop being valid once the variable
    // is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // The optional tells a variable that was not set from one set to an empty text: the first is
  // removed again, the second gets its empty value back.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(FontFinderTest, SystemFoldersAreTheUserFolderThenTheSharedOne) {
  {
    // Lives in its own block, so the variable is restored before the second half sets it anew.
    // With it set, the user folder is its value plus "/fonts".
    ScopedEnv data("XDG_DATA_HOME", "/tmp/quor-data");
    EXPECT_EQ(FontFinder::SystemFolders(),
              (std::vector<fs::path>{"/tmp/quor-data/fonts", "/usr/share/fonts"}));
  }
  // With XDG_DATA_HOME removed, the user folder is derived from HOME: "/home/quor" gives
  // "/home/quor/.local/share/fonts". Clearing it matters, because a value from the surrounding
  // environment would take precedence over HOME.
  ScopedEnv data("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", "/home/quor");
  EXPECT_EQ(FontFinder::SystemFolders(),
            (std::vector<fs::path>{"/home/quor/.local/share/fonts", "/usr/share/fonts"}));
}

}  // namespace
}  // namespace eng
