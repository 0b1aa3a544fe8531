/*
 * Checks the note table that DIYNotesWriter::write puts in a folder, byte for byte, and reads it
 * back through TableParser. The writer reports through its return value and through the static
 * isWriting and noteNum, which outlive a test, so tests that check the flag set it themselves
 * first. Each test writes into its own TempFolder.
 */
#include "charts/DIYNotesWriter.h"

#include <gtest/gtest.h>

#include "tests/support/FileText.h"
#include "core/tables/NoteData.h"
#include "core/tables/TableParser.h"
#include "tests/support/TempFolder.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  return quor::test::FileText(path);
}

const std::string kHeader =
    std::string(DIYNotesWriter::kCaptionLine) + "\n" + std::string(DIYNotesWriter::kColumnLine) + "\n";

TEST(DIYNotesWriterTest, WritesTheHeaderAndOneRowPerNote) {
  quor::test::TempFolder folder;
  // The fields are start, line, end, id and background, while a row begins with line and id: the
  // second note becomes 4, 1201, 20480, 21360, then 0, 3, 0.
  const std::vector<noteStruct> notes = {{1532, 2, 0, noteStruct::kTapId, 0},
                                         {20480, 4, 21360, noteStruct::kLongId, 3}};
  DIYNotesWriter::isWriting = true;
  ASSERT_TRUE(DIYNotesWriter::write("song.txt", notes, folder.path()));
  EXPECT_FALSE(DIYNotesWriter::isWriting);
  EXPECT_EQ(DIYNotesWriter::noteNum, 2);
  // The header is spelled out here instead of using kHeader, so a change to the writer's own
  // constants fails this test.
  EXPECT_EQ(ReadAll(folder.path() / "song.txt"),
            "音轨（1 2 3 4）\t音乐块ID\t开始时间\t结束时间\t音效\t背景\t背景切换方式\n"
            "Line\tId\tStartTime\tEndTime\tSoundEffects\tBackground\tChangeForm\n"
            "2\t1101\t1532\t0\t0\t0\t0\n"
            "4\t1201\t20480\t21360\t0\t3\t0\n");

  // The game's reader takes it back as the notes it was made from.
  const auto rows = TableParser::ParseValue<NoteData>(ReadAll(folder.path() / "song.txt"));
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  for (size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ((*rows)[i].Line, notes[i].Line);
    EXPECT_EQ((*rows)[i].Id, notes[i].Id);
    EXPECT_EQ((*rows)[i].StartTime, notes[i].StartTime);
    EXPECT_EQ((*rows)[i].EndTime, notes[i].EndTime);
    EXPECT_EQ((*rows)[i].Background, notes[i].Background);
  }
}

TEST(DIYNotesWriterTest, EmptyListGivesTheTwoHeaderLines) {
  quor::test::TempFolder folder;
  ASSERT_TRUE(DIYNotesWriter::write("empty.txt", {}, folder.path()));
  EXPECT_EQ(DIYNotesWriter::noteNum, 0);
  EXPECT_EQ(ReadAll(folder.path() / "empty.txt"), kHeader);
}

TEST(DIYNotesWriterTest, SlashesLeaveTheNameAndASecondWriteReplacesTheFirst) {
  quor::test::TempFolder folder;
  // The slash is dropped, not taken as a folder, so the file is ab.txt. The first write has more
  // rows than the second, so any left over would show.
  ASSERT_TRUE(DIYNotesWriter::write("a/b.txt", {{1000, 1, 0, noteStruct::kTapId, 0}, {2000, 2, 0, 1101, 0}},
                                    folder.path()));
  ASSERT_TRUE(DIYNotesWriter::write("a/b.txt", {{3000, 3, 0, noteStruct::kTapId, 0}}, folder.path()));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "a"));
  EXPECT_EQ(ReadAll(folder.path() / "ab.txt"), kHeader + "3\t1101\t3000\t0\t0\t0\t0\n");
}

TEST(DIYNotesWriterTest, FailedWriteAnswersFalseAndClearsTheFlag) {
  quor::test::TempFolder folder;
  // Set beforehand so that the check below proves the failing write cleared it.
  DIYNotesWriter::isWriting = true;
  EXPECT_FALSE(DIYNotesWriter::write("x.txt", {{1000, 1, 0, 1101, 0}}, folder.path() / "missing"));
  EXPECT_FALSE(DIYNotesWriter::isWriting);
}

}  // namespace
