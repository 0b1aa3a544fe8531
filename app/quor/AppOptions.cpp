/*
 * Turns the command line into options, or into a message for the user. ParseAppOptions walks the
 * arguments once from left to right and stops at the first bad one; numbers go through ParseCount
 * and ParseSize, which write their outputs only on success. The options are filled in a local and
 * handed over at the end, so a failed parse returns an error and no options at all.
 */
#include "app/quor/AppOptions.h"

#include <charconv>

#include "engine/kernel/Printable.h"

namespace quor {
namespace {

// The number must fill the whole text: "12x", "+5" and an empty text fail, and so does a number
// too large for int. On failure out keeps its old value.
bool ParseCount(const std::string& text, int& out) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0) return false;
  out = value;
  return true;
}

// A screen the software renderer can hold: 8192 x 8192 pixels are 256 MB.
constexpr int kMaxScreenSide = 8192;

// "540x960": two whole numbers from 1 to kMaxScreenSide.
bool ParseSize(const std::string& text, int& width, int& height) {
  // The first x splits the text, so "1x2x3" leaves "2x3" for the height, which ParseCount refuses.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0;
  int h = 0;
  if (!ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h) || w < 1 || h < 1 ||
      w > kMaxScreenSide || h > kMaxScreenSide)
    return false;
  // Reached only when both sides are good, so "540x0" changes neither output.
  width = w;
  height = h;
  return true;
}

}  // namespace

const char* AppUsage() {
  return "usage: quor [--headless] [--autoplay] [--script FILE] [--frames N] [--seed N] [--size WxH] [--data DIR] [--content DIR] "
         "[--help]\n"
         "  --headless     run without a window or sound device\n"
         "  --autoplay     every tile plays itself (the debug panel's auto-play switch)\n"
         "  --script FILE  play a script of touches and commands, one per line:\n"
         "                   at 2.5 tap 0.30 0.80      (x, y as fractions of the screen, y from the bottom)\n"
         "                   at 3 down 1 0.5 0.5       (finger 1 goes down; move F X Y moves it)\n"
         "                   at 3.4 up 1\n"
         "                   at 10 screenshot shot.png\n"
         "                   at 11 wait GuideTex/PlayBtn 20  (until it is on screen, 30 s at most when not\n"
         "                                              given; later lines count from then)\n"
         "                   at 11.5 press type:StartItem    (down and up at its centre)\n"
         "                   at 12 quit\n"
         "                 times are seconds from the start; # starts a comment; a missing target or a\n"
         "                 wait that runs out ends the run with exit code 3\n"
         "  --frames N     stop after N frames\n"
         "  --seed N       seed of the game's random numbers, so that a scripted run plays the same each time\n"
         "  --size WxH     screen size in pixels (window 540x960, headless 1080x1920)\n"
         "  --data DIR     folder for saved records, downloads and imported songs\n"
         "  --content DIR  folder of the shipped content\n"
         "  --help         show this text\n";
}

ParsedOptions ParseAppOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  AppOptions options;
  // An option given twice overwrites its earlier value, so the last one counts.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as the option's value and moves i on to it, so that the loop does
    // not read it again as an option. An empty argument counts as missing. Anything else is taken
    // as it stands, even when it starts with dashes. On failure the error is already set and the
    // caller only has to return.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        result.error = "quor: " + arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--help" || arg == "-h") {
      // Help does not end the parse: a bad option later on the line is still an error.
      options.help = true;
    } else if (arg == "--frames") {
      if (!value(text)) return result;
      if (!ParseCount(text, options.frames)) {
        result.error = "quor: --frames takes a whole number of 0 or more, not '" + eng::Printable(text) + "'";
        return result;
      }
    } else if (arg == "--seed") {
      if (!value(text)) return result;
      // Read as an int, so the largest seed is 2147483647 and the cast to uint32_t below loses
      // nothing.
      int seed = 0;
      if (!ParseCount(text, seed)) {
        result.error = "quor: --seed takes a whole number of 0 or more, not '" + eng::Printable(text) + "'";
        return result;
      }
      options.seed = static_cast<uint32_t>(seed);
    } else if (arg == "--script") {
      if (!value(options.scriptFile)) return result;
    } else if (arg == "--size") {
      if (!value(text)) return result;
      if (!ParseSize(text, options.width, options.height)) {
        result.error = "quor: --size takes WIDTHxHEIGHT in pixels from 1x1 to " + std::to_string(kMaxScreenSide) +
                       "x" + std::to_string(kMaxScreenSide) + ", such as 540x960, not '" + eng::Printable(text) + "'";
        return result;
      }
    } else if (arg == "--data") {
      if (!value(options.dataDir)) return result;
    } else if (arg == "--content") {
      if (!value(options.contentDir)) return result;
    } else {
      // Reached by a stray word without dashes too, since the command line has no positional
      // arguments.
      result.error = "quor: unknown option '" + eng::Printable(arg) + "'";
      return result;
    }
  }
  result.options = options;
  return result;
}

}  // namespace quor
