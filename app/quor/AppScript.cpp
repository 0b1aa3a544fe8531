/*
 * Reads a script's text into timed touches and commands. LoadScript fetches the file for
 * ParseScript, which hands each line to ReadLine; that checks the "at TIME ACTION" part, finds the
 * action in kActions and lets its reader check the rest. Touches go into the input timeline, the
 * other actions into the command list, which is sorted by time at the end. The first bad line ends
 * the parse with an error and no script.
 */
#include "app/quor/AppScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/quor/ScriptTarget.h"
#include "engine/file/FileRead.h"
#include "engine/kernel/Printable.h"

namespace quor {
namespace {

// The whole text must be a finite number: "2.5s" fails, and so do "inf" and "nan", which
// from_chars itself accepts. out may already be changed when the answer is false.
bool ToDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Reads the words of one line; the first problem found is kept in error.
class LineReader {
 public:
  LineReader(const std::vector<std::string>& words, eng::Vector2 screen) : words_(words), screen_(screen) {}

  const std::vector<std::string>& words() const { return words_; }
  const std::string& error() const { return error_; }
  bool ok() const { return error_.empty(); }
  // Answers false each time, so that a check can end in "|| Fail(...)".
  bool Fail(std::string what) {
    if (error_.empty()) error_ = std::move(what);
    return false;
  }
  bool Count(size_t n, const char* usage) { return words_.size() == n || Fail(usage); }

  // Time, Finger and At index the words without a bounds check: ReadLine makes sure of the first
  // three words, and each reader checks its word count before it asks for more. A bad word is
  // noted but still yields a value, so look at ok() before using one.
  double Time(size_t i) {
    double t = 0;
    if (!ToDouble(words_[i], t) || t < 0 || t > kMaxScriptSeconds)
      Fail("'" + eng::Printable(words_[i]) + "' is not a time in seconds (0 to " +
           std::to_string(static_cast<int>(kMaxScriptSeconds)) + ")");
    return t;
  }
  int Finger(size_t i) {
    int f = 0;
    const std::string& text = words_[i];
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (ec != std::errc() || ptr != text.data() + text.size() || f < 0 || f > kMaxFinger)
      Fail("'" + eng::Printable(text) + "' is not a finger number (a whole number, 0 to " +
           std::to_string(kMaxFinger) + ")");
    return f;
  }
  // On a 540 x 960 screen "0.30 0.80" becomes about (162, 768). Braces evaluate from left to
  // right, so when both fractions are bad the message is about x.
  eng::Vector2 At(size_t i) { return {Fraction(i) * screen_.x, Fraction(i + 1) * screen_.y}; }

 private:
  float Fraction(size_t i) {
    double v = 0;
    if (!ToDouble(words_[i], v) || v < 0 || v > 1)
      Fail("'" + eng::Printable(words_[i]) + "' is not a screen fraction (0 to 1)");
    return static_cast<float>(v);
  }

  // A reference: the vector must outlive the reader.
  const std::vector<std::string>& words_;
  eng::Vector2 screen_;
  std::string error_;
};

// What one action reads: the words after "at TIME", its line number, and the script it adds to.
// Problems go to the reader (r.Fail); nothing is added to the script unless r.ok().
struct ActionLine {
  LineReader& r;
  double time;
  int number;
  AppScript& script;
};

void ReadTap(ActionLine a) {
  // The count includes "at", the time and the action, so an action's own words start at index 3.
  if (!a.r.Count(5, "tap takes X Y")) return;
  const eng::Vector2 at = a.r.At(3);
  if (a.r.ok()) a.script.input.Down(a.time, 0, at).Up(a.time, 0, at);
}

void ReadDownOrMove(ActionLine a) {
  const bool down = a.r.words()[2] == "down";
  if (!a.r.Count(6, down ? "down takes FINGER X Y" : "move takes FINGER X Y")) return;
  const int finger = a.r.Finger(3);
  const eng::Vector2 at = a.r.At(4);
  if (!a.r.ok()) return;
  down ? a.script.input.Down(a.time, finger, at) : a.script.input.Move(a.time, finger, at);
}

void ReadUp(ActionLine a) {
  const size_t count = a.r.words().size();
  // Four words are "at 3.4 up 1", six add a position; five would be an X without its Y.
  if (count != 4 && count != 6) {
    a.r.Fail("up takes FINGER [X Y]");
    return;
  }
  const int finger = a.r.Finger(3);
  const bool placed = count == 6;
  const eng::Vector2 at = placed ? a.r.At(4) : eng::Vector2();
  if (a.r.ok()) placed ? a.script.input.Up(a.time, finger, at) : a.script.input.Up(a.time, finger);
}

void ReadScreenshot(ActionLine a) {
  if (a.r.Count(4, "screenshot takes one file name"))
    a.script.commands.push_back({a.time, ScriptCommand::Kind::Screenshot, a.r.words()[3], a.number, {}});
}

void ReadPressOrWait(ActionLine a) {
  const std::vector<std::string>& words = a.r.words();
  const bool wait = words[2] == "wait";
  // Only wait may have a fifth word, its limit. Without one c.limit below keeps its default of 30
  // s.
  if (words.size() != 4 && !(wait && words.size() == 5)) {
    a.r.Fail(wait ? "wait takes TARGET [LIMIT]" : "press takes TARGET");
    return;
  }
  // A bad name is reported while the script is read, with its line, rather than when the command
  // falls due.
  if (std::string problem = CheckTargetName(words[3]); !problem.empty()) {
    a.r.Fail(eng::Printable(problem));
    return;
  }
  ScriptCommand c{a.time, wait ? ScriptCommand::Kind::Wait : ScriptCommand::Kind::Press, {}, a.number, words[3]};
  if (words.size() == 5 && (!ToDouble(words[4], c.limit) || c.limit <= 0 || c.limit > kMaxScriptSeconds)) {
    a.r.Fail("'" + eng::Printable(words[4]) + "' is not a limit in seconds (more than 0), at most " +
             std::to_string(static_cast<int>(kMaxScriptSeconds)));
    return;
  }
  a.script.commands.push_back(std::move(c));
}

void ReadPick(ActionLine a) {
  if (!a.r.Count(4, "pick takes one file name, or - for a cancelled pick")) return;
  const std::string& file = a.r.words()[3];
  std::error_code error;
  // Made absolute now, so that a later change of the working folder does not move the file.
  const std::filesystem::path path = file == "-" ? std::filesystem::path() : std::filesystem::absolute(file, error);
  a.script.commands.push_back({a.time, ScriptCommand::Kind::Pick, path, a.number, {}});
}

void ReadQuit(ActionLine a) {
  if (a.r.Count(3, "quit takes nothing after it"))
    a.script.commands.push_back({a.time, ScriptCommand::Kind::Quit, {}, a.number, {}});
}

// Every action a line may name. A new action is one reader and one row here.
struct Action {
  std::string_view name;
  void (*read)(ActionLine);
};
// Down and move share a reader, as do press and wait; the shared readers look at words[2] to tell
// which one they serve.
constexpr Action kActions[] = {
    {"tap", ReadTap},
    {"down", ReadDownOrMove},
    {"move", ReadDownOrMove},
    {"up", ReadUp},
    {"screenshot", ReadScreenshot},
    {"press", ReadPressOrWait},
    {"wait", ReadPressOrWait},
    {"pick", ReadPick},
    {"quit", ReadQuit},
};

std::string ActionNames() {
  std::string names;
  for (const Action& action : kActions) names += (names.empty() ? "" : ", ") + std::string(action.name);
  return names;
}

// Adds what the line says to the script; answers what is wrong with it, empty when nothing is.
std::string ReadLine(const std::string& line, int number, eng::Vector2 screen, AppScript& script) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  // Splitting at blanks yields no empty words, so words[0][0] exists. Only a # at the start of the
  // first word makes a comment: in "at 12 quit # end" the extra words are an error.
  if (words.empty() || words[0][0] == '#') return {};
  if (words[0] != "at" || words.size() < 3) return "expected 'at TIME ACTION ...'";
  LineReader r(words, screen);
  const double t = r.Time(1);
  for (const Action& action : kActions) {
    if (words[2] != action.name) continue;
    // A bad time is reported only for a known action; "at x jump" is answered with the unknown
    // action.
    if (r.ok()) action.read({r, t, number, script});
    return r.error();
  }
  return "unknown action '" + eng::Printable(words[2]) + "' (" + ActionNames() + ")";
}

}  // namespace

// Relies on the commands being in time order, so that the last one is the latest. The touches may
// end later still, hence the maximum.
double AppScript::duration() const {
  const double last = commands.empty() ? 0 : commands.back().time;
  return std::max(last, input.duration());
}

ParsedScript ParseScript(std::string_view text, const std::string& name, eng::Vector2 screen) {
  ParsedScript result;
  AppScript script;
  std::istringstream in{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // A file with CRLF line ends leaves a carriage return here; without this the error message
    // would quote it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::string error = ReadLine(line, number, screen, script); !error.empty()) {
      result.error = eng::Printable(name) + ":" + std::to_string(number) + ": " + error + ": '" +
                     eng::Printable(line) + "'";
      return result;
    }
  }
  // Lines may stand in any time order in the file. The sort is stable, so commands at the same
  // time run in the order they were written, such as a wait and a press both at 1.
  std::stable_sort(script.commands.begin(), script.commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  result.script = std::move(script);
  return result;
}

ParsedScript LoadScript(const std::filesystem::path& file, eng::Vector2 screen) {
  std::string error;
  const std::optional<std::string> text = eng::ReadRegularFile(file, kMaxScriptBytes, error);
  if (!text) return {std::nullopt, "cannot read the script: " + eng::Printable(error)};
  return ParseScript(*text, file.string(), screen);
}

}  // namespace quor
