#pragma once
// The command line of quor-import:
//   quor-import --source DIR --table FILE --songs DIR --notes DIR [--height H] [--seed N]
#include <optional>
#include <string>
#include <vector>

#include "charts/ImportSettings.h"

struct ParsedImportOptions {
  std::optional<ImportSettings> settings;  // empty when the line is bad or help was asked for
  bool help = false;
  std::string error;  // why the line is bad, for the user
};

ParsedImportOptions ParseImportOptions(const std::vector<std::string>& args);
const char* ImportUsage();
