#include "app/quor/AppOptions.h"

#include <charconv>

namespace quor {
namespace {

bool ParseCount(const std::string& text, int& out) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0) return false;
  out = value;
  return true;
}

}  // namespace

const char* AppUsage() {
  return "usage: quor [--headless] [--frames N] [--data DIR] [--content DIR] [--help]\n"
         "  --headless     run without a window or sound device\n"
         "  --frames N     stop after N frames\n"
         "  --data DIR     folder for saved records, downloads and imported songs\n"
         "  --content DIR  folder of the shipped content\n"
         "  --help         show this text\n";
}

ParsedOptions ParseAppOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  AppOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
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
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--frames") {
      if (!value(text)) return result;
      if (!ParseCount(text, options.frames)) {
        result.error = "quor: --frames takes a whole number of 0 or more, not '" + text + "'";
        return result;
      }
    } else if (arg == "--data") {
      if (!value(options.dataDir)) return result;
    } else if (arg == "--content") {
      if (!value(options.contentDir)) return result;
    } else {
      result.error = "quor: unknown option '" + arg + "'";
      return result;
    }
  }
  result.options = options;
  return result;
}

}  // namespace quor
