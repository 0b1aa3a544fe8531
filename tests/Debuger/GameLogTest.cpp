/*
 * Pins what the logging calls print: the channel, the prefix, the filter by level and the
 * formatting. The fixture's capture records the lines, and the tests compare them with exact text.
 * DebugLevel is static and so shared between tests; the fixture sets it back to 0, where all four
 * operations of the table print, so a test that sets no level sees its lines.
 */
#include "Debuger/GameLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/kernel/Log.h"

namespace {

using eng::LogCapture;
using eng::LogChannel;
using eng::LogLine;

class GameLogTest : public ::testing::Test {
 protected:
  // GoogleTest runs this after a failed assertion too, so a level left by one test cannot silence
  // the next.
  void TearDown() override { GameLog::DebugLevel = EDebugLevel{0}; }
  LogCapture capture_;
};

enum class Form { Message, Format };

// level is the highest DebugLevel at which the operation still prints; call takes the form, so one
// row covers both overloads.
struct Operation {
  const char* name;
  int level;
  const char* prefix;
  LogChannel channel;
  void (*call)(Form);
};

const Operation kOperations[] = {
    {"Debug", 1, "[DEBUG]--", LogChannel::Normal,
     [](Form f) { f == Form::Message ? GameLog::Debug("m") : GameLog::Debug("{0}", "m"); }},
    {"Info", 2, "[INFO]--", LogChannel::Normal,
     [](Form f) { f == Form::Message ? GameLog::Info("m") : GameLog::Info("{0}", "m"); }},
    {"Warn", 3, "[WARN]--", LogChannel::Warning,
     [](Form f) { f == Form::Message ? GameLog::Warn("m") : GameLog::Warn("{0}", "m"); }},
    {"Error", 4, "[ERROR]--", LogChannel::Error,
     [](Form f) { f == Form::Message ? GameLog::Error("m") : GameLog::Error("{0}", "m"); }},
};

TEST_F(GameLogTest, EachLevelSilencesTheOperationsBelowIt) {
  // Runs past both ends of the table: at 0 all four operations print, at 5 none does. At 3, Debug
  // and Info are silent while Warn and Error print.
  for (int level = 0; level <= 5; ++level) {
    for (const Operation& op : kOperations) {
      for (Form form : {Form::Message, Form::Format}) {
        SCOPED_TRACE(std::string(op.name) + " at level " + std::to_string(level) +
                     (form == Form::Message ? " (message)" : " (format)"));
        GameLog::DebugLevel = static_cast<EDebugLevel>(level);
        // Drops the previous combination's line, so the count below is this call's alone.
        capture_.Clear();
        op.call(form);
        const std::vector<LogLine> lines = capture_.Lines();
        if (level <= op.level) {
          ASSERT_EQ(lines.size(), 1u);
          EXPECT_EQ(lines[0].channel, op.channel);
          EXPECT_EQ(lines[0].text, std::string(op.prefix) + "m");
        } else {
          EXPECT_TRUE(lines.empty());
        }
      }
    }
  }
}

TEST_F(GameLogTest, DebugPrintsThePrefixDirectlyFollowedByTheMessage) {
  GameLog::DebugLevel = EDebugLevel::Debug;
  GameLog::Debug("(ResmgrNative) ready");
  const std::vector<LogLine> lines = capture_.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].channel, LogChannel::Normal);
  EXPECT_EQ(lines[0].text, "[DEBUG]--(ResmgrNative) ready");
}

TEST_F(GameLogTest, FormatsWithTheEnUsCulture) {
  // An argument's own braces are not expanded again: the {0} inside the address comes out as it
  // went in.
  GameLog::Info("Resmgr Native Remote Url \n {0} \nTaskMaxCount {1}  CheckRemote {2}", "https://cdn/{0}", 5,
                true);
  // N0 groups 12345 as 12,345, F2 pads 2.5 to 2.50, and d writes the month before the day.
  GameLog::Warn("{0:N0} coins after {1:F2} s on {2:d}", 12345, 2.5f, eng::DateTime(2026, 12, 17));
  GameLog::Error("Download Error {0}", std::string("HTTP/1.1 416 Range Not Satisfiable"));
  const std::vector<LogLine> lines = capture_.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text,
            "[INFO]--Resmgr Native Remote Url \n https://cdn/{0} \nTaskMaxCount 5  CheckRemote True");
  EXPECT_EQ(lines[1].text, "[WARN]--12,345 coins after 2.50 s on 12/17/2026");
  EXPECT_EQ(lines[2].text, "[ERROR]--Download Error HTTP/1.1 416 Range Not Satisfiable");
}

TEST_F(GameLogTest, AFinishedMessageIsNotFormatted) {
  // Without arguments the text is not treated as a format, so the unclosed brace does no harm.
  GameLog::Debug("{0} stays {");
  ASSERT_EQ(capture_.Lines().size(), 1u);
  EXPECT_EQ(capture_.Lines()[0].text, "[DEBUG]--{0} stays {");
}

TEST_F(GameLogTest, MismatchedPlaceholdersPrintTheFormatAndTheArguments) {
  struct Case {
    void (*call)();
    const char* text;
  };
  // The rows are an index without an argument, a name in place of an index, an unclosed brace, and
  // D2, a form for integers, given a double. The arguments follow the format, separated by spaces.
  const Case cases[] = {
      {[] { GameLog::Warn("{0} and {1}", 7); }, "[WARN]--{0} and {1} 7"},
      {[] { GameLog::Error("bad {x}", 1.5, "two"); }, "[ERROR]--bad {x} 1.5 two"},
      {[] { GameLog::Info("open {0", true); }, "[INFO]--open {0 True"},
      {[] { GameLog::Debug("{0:D2}", 0.5); }, "[DEBUG]--{0:D2} 0.5"},
  };
  for (const Case& c : cases) {
    capture_.Clear();
    EXPECT_NO_THROW(c.call());
    const std::vector<LogLine> lines = capture_.Lines();
    ASSERT_EQ(lines.size(), 1u) << c.text;
    EXPECT_EQ(lines[0].text, c.text);
  }
}

// Counts how often it is turned into text.
struct Counted {
  int* conversions;
  std::string ToString() const {
    ++*conversions;
    return "counted";
  }
};

TEST_F(GameLogTest, SilencedFormatCallsConvertNoArgument) {
  int conversions = 0;
  // At this level even Error is silent; the count of 0 shows that the filter runs before an
  // argument becomes text.
  GameLog::DebugLevel = EDebugLevel::Exception;
  GameLog::Debug("{0}", Counted{&conversions});
  GameLog::Info("{0}", Counted{&conversions});
  GameLog::Warn("{0}", Counted{&conversions});
  GameLog::Error("{0}", Counted{&conversions});
  EXPECT_EQ(conversions, 0);
  EXPECT_TRUE(capture_.Lines().empty());

  // The counterpart: once the line prints, the argument is converted exactly once, which also
  // proves that the counter works.
  GameLog::DebugLevel = EDebugLevel{0};
  GameLog::Error("value {0}", Counted{&conversions});
  EXPECT_EQ(conversions, 1);
  ASSERT_EQ(capture_.Lines().size(), 1u);
  EXPECT_EQ(capture_.Lines()[0].text, "[ERROR]--value counted");
}

struct Throwing {
  std::string ToString() const { throw std::runtime_error("no text today"); }
};

TEST_F(GameLogTest, AnArgumentThatThrowsIsReportedNotPropagated) {
  // The failure takes the message's place: an error line carries the exception's text and no
  // [INFO] line appears.
  EXPECT_NO_THROW(GameLog::Info("{0}", Throwing{}));
  EXPECT_TRUE(capture_.Contains(LogChannel::Error, "no text today"));
  EXPECT_EQ(capture_.Count(LogChannel::Normal, "[INFO]"), 0);
}

TEST_F(GameLogTest, ExceptionsPrintNothingAtAnyLevel) {
  const std::runtime_error error("lost");
  for (int level = 0; level <= 5; ++level) {
    GameLog::DebugLevel = static_cast<EDebugLevel>(level);
    GameLog::Exception(error);
  }
  EXPECT_TRUE(capture_.Lines().empty());
}

}  // namespace
