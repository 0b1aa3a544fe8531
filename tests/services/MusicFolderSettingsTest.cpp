// Where the desktop finds the player's music and which permission it answers.
#include "services/MusicFolderSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "tests/support/TempFolder.h"

namespace {

TEST(MusicFolderSettings, FileThenEnvironmentAndBadValuesKeepTheDefaults) {
  quor::test::TempFolder folder("quor-music");
  const auto none = [](const char*) -> std::optional<std::string> { return std::nullopt; };
  const eng::DesktopHostActivity::Options defaults = MusicFolderSettings::Read(folder.path(), none);
  EXPECT_EQ(defaults.musicFolder, eng::DesktopHostActivity::DefaultMusicFolder());
  EXPECT_FALSE(defaults.permission);

  struct Case {
    std::string json;
    std::optional<std::string> env;
    std::filesystem::path folder;
    std::optional<eng::StoragePermission> permission;
  };
  const std::filesystem::path standard = eng::DesktopHostActivity::DefaultMusicFolder();
  // Row two fills both sources: the file says /srv/songs, the variable says /mnt/tunes, and the
  // variable wins. Row three has a number where a path belongs and a permission of 5, so both
  // fields keep their defaults. Row four is valid JSON but an array, which yields the defaults as
  // well.
  for (const Case& c : std::vector<Case>{
           {R"({"musicFolder": "/srv/songs", "musicPermission": 0})", std::nullopt, "/srv/songs",
            eng::StoragePermission::MustRequest},
           {R"({"musicFolder": "/srv/songs", "musicPermission": -1})", "/mnt/tunes", "/mnt/tunes",
            eng::StoragePermission::Refused},
           {R"({"musicFolder": 7, "musicPermission": 5})", std::nullopt, standard, std::nullopt},
           {R"([1, 2])", std::nullopt, standard, std::nullopt},
       }) {
    // Each row overwrites the same file. The stream is a temporary, so it is flushed and closed at
    // the end of this statement, before Read opens the file.
    std::ofstream(folder.path() / "quor.json") << c.json;
    const auto env = [&c](const char* name) -> std::optional<std::string> {
      // Other names get nothing, so row two passes only if Read asks for this exact variable.
      return std::string(name) == "QUOR_MUSIC_DIR" ? c.env : std::nullopt;
    };
    const auto options = MusicFolderSettings::Read(folder.path(), env);
    EXPECT_EQ(options.musicFolder, c.folder) << c.json;
    EXPECT_EQ(options.permission, c.permission) << c.json;
  }
}

}  // namespace
