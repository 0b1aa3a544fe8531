#include "app/quor/AppScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/quor/ScriptTarget.h"

namespace quor {
namespace {

bool ToDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Reads the words of one line; the first problem found is kept in error.
class LineReader {
 public:
  LineReader(const std::vector<std::string>& words, eng::Vector2 screen) : words_(words), screen_(screen) {}

  const std::string& error() const { return error_; }
  bool Fail(std::string what) {
    if (error_.empty()) error_ = std::move(what);
    return false;
  }
  bool Count(size_t n, const char* usage) { return words_.size() == n || Fail(usage); }

  double Time(size_t i) {
    double t = 0;
    if (!ToDouble(words_[i], t) || t < 0) Fail("'" + words_[i] + "' is not a time in seconds (0 or more)");
    return t;
  }
  int Finger(size_t i) {
    int f = 0;
    const std::string& text = words_[i];
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (ec != std::errc() || ptr != text.data() + text.size() || f < 0)
      Fail("'" + text + "' is not a finger number (a whole number, 0 or more)");
    return f;
  }
  eng::Vector2 At(size_t i) { return {Fraction(i) * screen_.x, Fraction(i + 1) * screen_.y}; }

 private:
  float Fraction(size_t i) {
    double v = 0;
    if (!ToDouble(words_[i], v) || v < 0 || v > 1)
      Fail("'" + words_[i] + "' is not a screen fraction (0 to 1)");
    return static_cast<float>(v);
  }

  const std::vector<std::string>& words_;
  eng::Vector2 screen_;
  std::string error_;
};

// Adds what the line says to the script; answers what is wrong with it, empty when nothing is.
std::string ReadLine(const std::string& line, int number, eng::Vector2 screen, AppScript& script) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.empty() || words[0][0] == '#') return {};
  if (words[0] != "at" || words.size() < 3) return "expected 'at TIME ACTION ...'";
  LineReader r(words, screen);
  const double t = r.Time(1);
  const std::string& action = words[2];
  if (action == "tap") {
    if (r.Count(5, "tap takes X Y")) {
      const eng::Vector2 at = r.At(3);
      if (r.error().empty()) script.input.Down(t, 0, at).Up(t, 0, at);
    }
  } else if (action == "down" || action == "move") {
    if (r.Count(6, action == "down" ? "down takes FINGER X Y" : "move takes FINGER X Y")) {
      const int finger = r.Finger(3);
      const eng::Vector2 at = r.At(4);
      if (r.error().empty())
        action == "down" ? script.input.Down(t, finger, at) : script.input.Move(t, finger, at);
    }
  } else if (action == "up") {
    if (words.size() != 4 && words.size() != 6) return "up takes FINGER [X Y]";
    const int finger = r.Finger(3);
    const bool placed = words.size() == 6;
    const eng::Vector2 at = placed ? r.At(4) : eng::Vector2();
    if (r.error().empty()) placed ? script.input.Up(t, finger, at) : script.input.Up(t, finger);
  } else if (action == "screenshot") {
    if (r.Count(4, "screenshot takes one file name") && r.error().empty())
      script.commands.push_back({t, ScriptCommand::Kind::Screenshot, words[3], number, {}});
  } else if (action == "press" || action == "wait") {
    const bool wait = action == "wait";
    if (words.size() != 4 && !(wait && words.size() == 5))
      return wait ? "wait takes TARGET [LIMIT]" : "press takes TARGET";
    if (std::string problem = CheckTargetName(words[3]); !problem.empty()) return problem;
    ScriptCommand c{t, wait ? ScriptCommand::Kind::Wait : ScriptCommand::Kind::Press, {}, number, words[3]};
    if (words.size() == 5 && (!ToDouble(words[4], c.limit) || c.limit <= 0))
      return "'" + words[4] + "' is not a limit in seconds (more than 0)";
    if (r.error().empty()) script.commands.push_back(std::move(c));
  } else if (action == "quit") {
    if (r.Count(3, "quit takes nothing after it") && r.error().empty())
      script.commands.push_back({t, ScriptCommand::Kind::Quit, {}, number, {}});
  } else {
    return "unknown action '" + action + "' (tap, down, move, up, screenshot, press, wait, quit)";
  }
  return r.error();
}

}  // namespace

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
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::string error = ReadLine(line, number, screen, script); !error.empty()) {
      result.error = name + ":" + std::to_string(number) + ": " + error + ": '" + line + "'";
      return result;
    }
  }
  std::stable_sort(script.commands.begin(), script.commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  result.script = std::move(script);
  return result;
}

ParsedScript LoadScript(const std::filesystem::path& file, eng::Vector2 screen) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, file.string() + ": cannot read the script"};
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScript(text.str(), file.string(), screen);
}

}  // namespace quor
