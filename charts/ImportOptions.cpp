/*
 * Reads the importer's command line into settings, or into a help request or one error text. The
 * loop splits each argument into flag and value, stores it by the flag's index, and stops at the
 * first mistake. Required flags and the table's extension are checked after the loop, and only
 * then are the settings handed out, so they never come together with an error.
 */
#include "charts/ImportOptions.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace {

// The whole text has to be digits: "12x", "+5" and a number too large for int all fail. "0" is
// stored in value before it is refused, so value counts only on true.
bool ParsePositive(std::string_view text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value > 0;
}

bool ParseSeed(std::string_view text, uint32_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

ParsedImportOptions Bad(std::string error) {
  ParsedImportOptions parsed;
  parsed.error = "quor-import: " + std::move(error);
  return parsed;
}

}  // namespace

ParsedImportOptions ParseImportOptions(const std::vector<std::string>& args) {
  ImportSettings settings;
  bool seen[4] = {};
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> value;
    // Splits at the first "=", so "--table=a=b.txt" gives the value "a=b.txt".
    if (const size_t eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
      value = flag.substr(eq + 1);
      flag.resize(eq);
    }
    // Help ends the parsing at once, so later arguments and missing flags don't matter; an error
    // in an earlier argument still wins.
    if (flag == "--help" || flag == "-h") {
      ParsedImportOptions parsed;
      parsed.help = true;
      return parsed;
    }
    static constexpr std::string_view kFlags[] = {"--source", "--table",  "--songs",
                                                  "--notes",  "--height", "--seed"};
    // The index found here picks the case below, and the first four entries are also the required
    // flags of seen and kRequired; all of these must keep the same order.
    size_t which = std::size(kFlags);
    for (size_t k = 0; k < std::size(kFlags); ++k)
      if (flag == kFlags[k]) which = k;
    if (which == std::size(kFlags)) return Bad("unknown option '" + flag + "'");
    if (!value) {
      if (i + 1 >= args.size()) return Bad(flag + " needs a value");
      // The next argument is taken as the value even if it begins with dashes, and the loop then
      // passes over it.
      value = args[++i];
    }
    if (value->empty()) return Bad(flag + " needs a value");
    switch (which) {
      case 0:
        settings.sourceDir = *value;
        break;
      case 1:
        settings.table = *value;
        break;
      case 2:
        settings.songsDir = *value;
        break;
      case 3:
        settings.notesDir = *value;
        break;
      case 4:
        if (!ParsePositive(*value, settings.height))
          return Bad("--height wants a whole number above 0, not '" + *value + "'");
        break;
      default: {
        uint32_t seed = 0;
        if (!ParseSeed(*value, seed))
          return Bad("--seed wants a whole number from 0 to " +
                     std::to_string(std::numeric_limits<uint32_t>::max()) + ", not '" + *value + "'");
        settings.seed = seed;
      }
    }
    // A repeated flag is allowed, and its last value stands.
    if (which < std::size(seen)) seen[which] = true;
  }
  for (size_t k = 0; k < std::size(seen); ++k) {
    static constexpr const char* kRequired[] = {"--source", "--table", "--songs", "--notes"};
    if (!seen[k]) return Bad(std::string(kRequired[k]) + " is missing");
  }
  const std::filesystem::path extension = settings.table.extension();
  if (extension != ".txt" && extension != ".xlsx")
    return Bad("--table must name a .txt table or an .xlsx workbook, not '" + settings.table.string() + "'");
  ParsedImportOptions parsed;
  parsed.settings = std::move(settings);
  return parsed;
}

const char* ImportUsage() {
  return "usage: quor-import --source DIR --table FILE --songs DIR --notes DIR [--height H] [--seed N]\n"
         "  Imports every .mp3 file of DIR: a chart in --notes, the audio in --songs and a row in the song\n"
         "  table FILE (.txt, or an .xlsx workbook with the sheet \"SoundData\"). Imported files are "
         "removed\n"
         "  from DIR once the table is saved.\n"
         "  --height H  screen height the charts are made for (default 1920)\n"
         "  --seed N    the same seed makes the same charts\n";
}
