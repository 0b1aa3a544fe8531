/*
 * Checks the reader of timed play scripts, which turns text lines into two lists: touch events in
 * pixels, and commands such as press, wait or quit. Reading is all or nothing: one bad line among
 * good ones leaves no script, only an error with the file, the line number, the reason and the
 * line. ParseScript works on text in memory; LoadScript adds the rules on which files may be read.
 */
#include "app/quor/AppScript.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/TempFolder.h"

namespace quor {
namespace {

using eng::InputEvent;
using eng::Vector2;

constexpr Vector2 kScreen{1000, 2000};

TEST(AppScript, ReadsTouchesInPixelsAndCommandsInTimeOrder) {
  // quit stands first in the text but must come out last. The comment, the blank line, the indent
  // and the one CRLF ending must not disturb the reading.
  const ParsedScript parsed = ParseScript(
      "# warm-up\n"
      "\n"
      "at 12 quit\n"
      "at 2.5 tap 0.30 0.80\r\n"
      "  at 3 down 1 0.5 0.25\n"
      "at 3.2 move 1 0.6 0.25\n"
      "at 3.4 up 1\n"
      "at 3.5 up 2 1 0\n"
      "at 10 screenshot shot.png\n",
      "s.txt", kScreen);
  ASSERT_TRUE(parsed.script) << parsed.error;
  const auto& events = parsed.script->input.events();
  // The tap makes two events, while the down, the move and the two ups make one each: 2 + 4 = 6.
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].time, 2.5);
  EXPECT_EQ(events[0].input.kind, InputEvent::Kind::PointerDown);
  EXPECT_EQ(events[0].input.fingerId, 0);
  // Fractions are scaled by the screen: 0.30 of 1000 is 300 and 0.80 of 2000 is 1600. Width and
  // height differ, so swapped axes would show.
  EXPECT_EQ(*events[0].input.position, Vector2(300, 1600));
  EXPECT_EQ(events[1].input.kind, InputEvent::Kind::PointerUp);  // the tap's release, at once
  EXPECT_EQ(events[1].time, 2.5);
  EXPECT_EQ(*events[2].input.position, Vector2(500, 500));
  EXPECT_EQ(events[3].input.kind, InputEvent::Kind::PointerMove);
  EXPECT_EQ(events[4].input.kind, InputEvent::Kind::PointerUp);
  // An up without X Y leaves the position empty, so whoever handles the event must check before
  // reading it.
  EXPECT_FALSE(events[4].input.position);
  EXPECT_EQ(*events[5].input.position, Vector2(1000, 0));
  ASSERT_EQ(parsed.script->commands.size(), 2u);
  EXPECT_EQ(parsed.script->commands[0].kind, ScriptCommand::Kind::Screenshot);
  EXPECT_EQ(parsed.script->commands[0].file, "shot.png");
  EXPECT_EQ(parsed.script->commands[0].line, 9);
  EXPECT_EQ(parsed.script->commands[1].kind, ScriptCommand::Kind::Quit);
  // The latest time in either list, here that of the quit.
  EXPECT_EQ(parsed.script->duration(), 12);
}

TEST(AppScript, AMalformedLineIsNamedByItsNumberAndWhatIsWrong) {
  struct Case {
    std::string line;
    std::string error;
  };
  // Several rows sit just past a limit: 86401 against 86400 seconds, finger 10 against 9, and a
  // wait limit of 0, which must be more than 0. 0,5 fails because a number must be used up whole,
  // and 1e300 because it is a number out of range.
  const Case cases[] = {
      {"tap 0.5 0.5", "expected 'at TIME ACTION ...'"},
      {"at 1", "expected 'at TIME ACTION ...'"},
      {"at soon tap 0.5 0.5", "'soon' is not a time in seconds"},
      {"at -1 quit", "'-1' is not a time in seconds"},
      {"at 1 tap 0.5", "tap takes X Y"},
      {"at 1 tap 0.5 1.5", "'1.5' is not a screen fraction (0 to 1)"},
      {"at 1 tap 0.5 0,5", "'0,5' is not a screen fraction"},
      {"at 1 down x 0.5 0.5", "'x' is not a finger number"},
      {"at 1 down -1 0.5 0.5", "'-1' is not a finger number"},
      {"at 1 move 1 0.5", "move takes FINGER X Y"},
      {"at 1 up", "up takes FINGER [X Y]"},
      {"at 1 up 1 0.5", "up takes FINGER [X Y]"},
      {"at 1 screenshot", "screenshot takes one file name"},
      {"at 1 quit now", "quit takes nothing after it"},
      {"at 1 jump", "unknown action 'jump'"},
      {"at 86401 quit", "'86401' is not a time in seconds (0 to 86400)"},
      {"at 1e300 quit", "'1e300' is not a time in seconds"},
      {"at 1 down 10 0.5 0.5", "'10' is not a finger number (a whole number, 0 to 9)"},
      {"at 1 down 99999999999 0.5 0.5", "'99999999999' is not a finger number"},
      {"at 1 press", "press takes TARGET"},
      {"at 1 press A B", "press takes TARGET"},
      {"at 1 press type:", "type: needs a component type name"},
      {"at 1 press /Main/Btn", "'/Main/Btn' is not a path of object names"},
      {"at 1 press Main//Btn", "is not a path of object names"},
      {"at 1 wait", "wait takes TARGET [LIMIT]"},
      {"at 1 wait Btn 0", "'0' is not a limit in seconds (more than 0)"},
      {"at 1 wait Btn soon", "'soon' is not a limit in seconds"},
      {"at 1 wait Btn 5 more", "wait takes TARGET [LIMIT]"},
      {"at 1 wait Btn 86401", "'86401' is not a limit in seconds (more than 0), at most 86400"},
      {"at 1 pick", "pick takes one file name, or - for a cancelled pick"},
      {"at 1 pick a.png b.png", "pick takes one file name"},
  };
  for (const Case& c : cases) {
    // The bad line is third each time, with good lines around it. Hence the error must start with
    // play.txt:3: and there must be no script, although the rest would parse.
    const ParsedScript parsed =
        ParseScript("at 0 tap 0.5 0.5\n# fine so far\n" + c.line + "\nat 9 quit\n", "play.txt", kScreen);
    EXPECT_FALSE(parsed.script) << c.line;
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with check.
    EXPECT_EQ(parsed.error.rfind("play.txt:3: ", 0), 0u) << parsed.error;
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    EXPECT_NE(parsed.error.find("'" + c.line + "'"), std::string::npos) << parsed.error;
  }
}

TEST(AppScript, ReadsPressAndWaitWithTheirTargetsAndLimits) {
  const ParsedScript parsed = ParseScript(
      "at 4 press type:StartItem\n"
      "at 1 wait GuideTex/PlayBtn\n"
      "at 2 wait BottomA/BackButton 12.5\n",
      "s.txt", kScreen);
  ASSERT_TRUE(parsed.script) << parsed.error;
  const auto& c = parsed.script->commands;
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Wait);
  EXPECT_EQ(c[0].target, "GuideTex/PlayBtn");
  EXPECT_EQ(c[0].limit, ScriptCommand::kDefaultWaitLimit);
  EXPECT_EQ(c[1].target, "BottomA/BackButton");
  EXPECT_EQ(c[1].limit, 12.5);
  EXPECT_EQ(c[2].kind, ScriptCommand::Kind::Press);
  EXPECT_EQ(c[2].target, "type:StartItem");
  // The list is sorted by time, 1, 2, 4, but line keeps the place in the text: the press comes
  // last here and was written first.
  EXPECT_EQ(c[2].line, 1);
}

TEST(AppScript, APickNamesAnAbsolutePictureOrACancel) {
  const ParsedScript parsed = ParseScript("at 2 pick /p/bg.png\nat 3 pick shots/bg.png\nat 4 pick -\n", "s.txt", kScreen);
  ASSERT_TRUE(parsed.script) << parsed.error;
  const auto& c = parsed.script->commands;
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Pick);
  EXPECT_EQ(c[0].file, "/p/bg.png");
  EXPECT_EQ(c[1].file, std::filesystem::current_path() / "shots/bg.png") << "relative to where the game started";
  // A dash is kept as an empty path, so an empty file on a Pick means a cancelled pick.
  EXPECT_TRUE(c[2].file.empty());
}

TEST(AppScript, AMissingFileIsAnError) {
  const ParsedScript parsed = LoadScript("/nonexistent/script.txt", kScreen);
  EXPECT_FALSE(parsed.script);
  EXPECT_NE(parsed.error.find("cannot read the script"), std::string::npos);
}

// Only a regular file of a script's size is read: a device without end, a folder or a pipe is
// refused at once, in one line.
TEST(AppScript, OnlyARegularFileOfBoundedSizeIsRead) {
  test::TempFolder folder;
  const std::filesystem::path big = folder.path() / "big.txt";
  // One byte over the limit, the smallest size that must be refused. A text of # alone would be
  // one harmless comment, so only the size can be the reason.
  std::ofstream(big) << std::string(kMaxScriptBytes + 1, '#');
  const std::filesystem::path fifo = folder.path() / "pipe";
  // Nothing writes to this pipe, so an ordinary blocking open for reading would wait forever; the
  // refusal must come without such an open.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path fine = folder.path() / "fine.txt";
  std::ofstream(fine) << "at 1 quit\n";
  struct Case {
    std::filesystem::path file;
    std::string error;  // "" when it reads
  };
  const Case cases[] = {
      {"/dev/zero", "/dev/zero is not a regular file"},
      {folder.path(), "is a folder, not a file"},
      {fifo, "is not a regular file"},
      {big, "is larger than 1048576 bytes"},
      {fine, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    const ParsedScript parsed = LoadScript(c.file, kScreen);
    EXPECT_EQ(parsed.script.has_value(), c.error.empty());
    // An empty text is found in any string, so for the good file the check above is the one that
    // counts.
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

// The line in an error is shown escaped and cut: a megabyte line makes a short message.
TEST(AppScript, AnErrorShowsTheLineEscapedAndCut) {
  // A line of more than 1048576 bytes must give an error of fewer than 600.
  const ParsedScript huge = ParseScript("at 1 tap " + std::string(1 << 20, 'x') + "\n", "s.txt", kScreen);
  EXPECT_FALSE(huge.script);
  EXPECT_LT(huge.error.size(), 600u) << huge.error.substr(0, 200);
  EXPECT_NE(huge.error.find("bytes)"), std::string::npos);
  const ParsedScript escaped = ParseScript("at 1 jump\x1b[2J\n", "s.txt", kScreen);
  // The raw escape byte must be gone and its spelled-out form stand in its place; printed raw,
  // this sequence would clear a terminal.
  EXPECT_EQ(escaped.error.find('\x1b'), std::string::npos) << escaped.error;
  EXPECT_NE(escaped.error.find("jump\\x1b[2J"), std::string::npos) << escaped.error;
}

}  // namespace
}  // namespace quor
