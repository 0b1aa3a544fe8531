// The shipped songs' charts are playable: they load through the table reader and keep the
// density a player can follow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/tables/NoteData.h"
#include "core/tables/SongData.h"
#include "core/tables/TableParser.h"
#include "engine/audio/AudioClip.h"

namespace {

// Without the variable the path is relative, so the test has to be started from the source folder.
std::filesystem::path Content() {
  const char* source = std::getenv("QUOR_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// A file that can not be opened gives an empty string and no error, so it only shows in the checks
// on the parsed result.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ShippedCharts, EverySongHasAPlayableChartOfFairDensity) {
  auto songs = TableParser::ParseValue<SongData>(ReadFile(Content() / "Tables" / "SoundData.txt"));
  ASSERT_TRUE(songs);
  ASSERT_FALSE(songs->empty());
  for (const SongData& song : *songs) {
    SCOPED_TRACE(song.Name);
    auto clip = eng::AudioClip::Load((Content() / "Songs" / (song.File + ".mp3")).string(), eng::ClipLoad::Stream);
    // A failed ASSERT ends the whole test, so the songs after this one are not checked.
    ASSERT_TRUE(clip) << "audio file missing";
    auto notes = TableParser::ParseValue<NoteData>(ReadFile(Content() / "Notes" / (song.Note + ".txt")));
    ASSERT_TRUE(notes) << "notes file missing or unreadable";
    ASSERT_FALSE(notes->empty());

    // Starts below zero so that a first note at 0 ms passes.
    int previousStart = -1;
    for (const NoteData& note : *notes) {
      EXPECT_GE(note.Line, 1);
      EXPECT_LE(note.Line, 4);
      EXPECT_GE(note.StartTime, previousStart) << "notes are in time order";
      previousStart = note.StartTime;
      if (note.Id == 1201) {
        EXPECT_GT(note.EndTime, note.StartTime) << "a hold ends after it starts";
      }
      EXPECT_LE(note.StartTime, clip->length() * 1000) << "no note after the music ends";
    }
    // Uses the clip's real length, not the table's figures. A 120-second song may have 120 to 400
    // notes.
    const double perMinute = notes->size() / (clip->length() / 60.0);
    EXPECT_GE(perMinute, 60);
    EXPECT_LE(perMinute, 200);
  }
}

}  // namespace
