#pragma once
// Where the game keeps its saved data and finds its shipped content.
#include <filesystem>
#include <string>

#include "app/quor/AppOptions.h"

namespace quor {

// What the choice depends on besides the command line; empty strings are unset variables.
struct AppEnvironment {
  std::string quorData;     // $QUOR_DATA
  std::string xdgDataHome;  // $XDG_DATA_HOME
  std::string home;         // $HOME
  std::string quorContent;  // $QUOR_CONTENT
  std::filesystem::path executableDir;
  std::filesystem::path installedContentDir;  // where an install put the content, from the executable
  std::filesystem::path sourceDir;  // the source tree the executable was built from

  static AppEnvironment FromProcess(const char* argv0);
};

// --data, else $QUOR_DATA, else $XDG_DATA_HOME/quor, else $HOME/.local/share/quor; empty when
// none is known. A relative XDG_DATA_HOME is ignored, as that convention asks; other relative
// paths are taken from the working folder.
std::filesystem::path ResolveDataPath(const AppOptions& options, const AppEnvironment& env);

// --content, else $QUOR_CONTENT, else the first of content/ beside the executable, the installed
// content and content/ in the source tree that is a folder; empty when none is.
std::filesystem::path ResolveContentPath(const AppOptions& options, const AppEnvironment& env);

}  // namespace quor
