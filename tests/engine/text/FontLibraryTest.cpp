/*
 * Checks how a name becomes a font: file names, family names and aliases lead to one shared
 * object, and a name that fails gives null and an error line. Each test builds its own FontLibrary
 * instead of using the shared one of FontFixture. The Noto fonts must be installed on the machine.
 */
#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/kernel/Log.h"
#include "tests/engine/text/TempFontFolder.h"

namespace eng {
namespace {

TEST(FontLibraryTest, BuiltinNameLoadsTheSansFace) {
  FontLibrary library;
  const auto builtin = library.Load(FontLibrary::kBuiltinFontName);
  ASSERT_NE(builtin, nullptr);
  EXPECT_EQ(builtin->Name(), "NotoSans-Regular.ttf");
  EXPECT_EQ(builtin->FamilyName(), "Noto Sans");
  EXPECT_EQ(library.Load("Arial"), builtin);
}

TEST(FontLibraryTest, EveryNameOfOneFaceSharesOneFont) {
  FontLibrary library;
  const auto byFile = library.Load("NotoSans-Regular.ttf");
  ASSERT_NE(byFile, nullptr);
  // These compare pointers, so a second copy of the same face would fail.
  EXPECT_EQ(library.Load("Noto Sans"), byFile);
  EXPECT_EQ(library.Load("Arial.ttf"), byFile);
  EXPECT_EQ(library.Load("NotoSans-Regular.ttf"), byFile);
}

TEST(FontLibraryTest, FacesOfOneCollectionAreDifferentFonts) {
  FontLibrary library;
  const auto japanese = library.Load("Noto Sans CJK JP");
  const auto chinese = library.Load("Noto Sans CJK SC");
  ASSERT_NE(japanese, nullptr);
  ASSERT_NE(chinese, nullptr);
  // A font is identified by file and face index together; the file alone would merge the two
  // languages.
  EXPECT_NE(japanese, chinese);
  EXPECT_EQ(japanese->File(), chinese->File());
  EXPECT_EQ(chinese->Face(), 2);
  EXPECT_EQ(chinese->FamilyName(), "Noto Sans CJK SC");
}

TEST(FontLibraryTest, MissingOrBrokenFontAnswersNullWithAnErrorLine) {
  test::TempFontFolder folder;
  // An ofstream creates no directories and fails silently, so the folder must exist first.
  std::filesystem::create_directories(folder.path());
  std::ofstream(folder.path() / "Broken-Regular.ttf") << "not a font";
  FontLibrary library;
  library.AddFolder(folder.path());

  LogCapture log;
  EXPECT_EQ(library.Load("Missing-Regular.ttf"), nullptr);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "no font \"Missing-Regular.ttf\""));
  EXPECT_EQ(library.Load("Broken-Regular.ttf"), nullptr);
  EXPECT_TRUE(
      log.Contains(LogChannel::Error, "cannot open " + (folder.path() / "Broken-Regular.ttf").string()));
}

TEST(FontLibraryTest, FolderAddedLaterIsFoundForNamesAskedBefore) {
  FontLibrary library;
  const auto system = library.Load("NotoSans-Regular.ttf");
  ASSERT_NE(system, nullptr);
  test::TempFontFolder folder;
  const auto copy = folder.Copy(system->File(), "NotoSans-Regular.ttf");
  library.AddFolder(folder.path());

  // The name was already answered once, so AddFolder must make the library look it up again, and
  // the added folder must win over the system one.
  const auto reloaded = library.Load("NotoSans-Regular.ttf");
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->File(), copy);
  EXPECT_NE(reloaded, system);
  EXPECT_TRUE(system->HasCharacter(U'a'));  // fonts handed out before stay usable
}

}  // namespace
}  // namespace eng
