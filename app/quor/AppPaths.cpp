/*
 * Works out the folders for saved data and shipped content. FromProcess gathers the environment
 * variables and the folders derived from the executable; the two Resolve functions then take the
 * first candidate that applies, with the command line ahead of the rest. A folder named by an
 * option or variable is taken without a check that it exists, while the built-in content places
 * must be folders.
 */
#include "app/quor/AppPaths.h"

#include <cstdlib>
#include <system_error>

namespace quor {
namespace {

// getenv answers null for an unset variable; here that becomes an empty string, so unset and empty
// count alike.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::filesystem::path Absolute(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(p, ec);
  // The path is tidied as text only: symbolic links in it are not resolved.
  return ec ? p : absolute.lexically_normal();
}

bool IsFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace

AppEnvironment AppEnvironment::FromProcess(const char* argv0) {
  AppEnvironment env;
  env.quorData = Env("QUOR_DATA");
  env.xdgDataHome = Env("XDG_DATA_HOME");
  env.home = Env("HOME");
  env.quorContent = Env("QUOR_CONTENT");
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the program name stands in, taken from the working folder if it
  // is relative.
  if (ec && argv0) exe = Absolute(argv0);
  env.executableDir = exe.parent_path();
#ifdef QUOR_INSTALLED_CONTENT
  env.installedContentDir = (env.executableDir / QUOR_INSTALLED_CONTENT).lexically_normal();
#endif
#ifdef QUOR_SOURCE_DIR
  env.sourceDir = QUOR_SOURCE_DIR;
#endif
  return env;
}

std::filesystem::path ResolveDataPath(const AppOptions& options, const AppEnvironment& env) {
  if (!options.dataDir.empty()) return Absolute(options.dataDir);
  if (!env.quorData.empty()) return Absolute(env.quorData);
  if (std::filesystem::path xdg = env.xdgDataHome; xdg.is_absolute())
    return (xdg / "quor").lexically_normal();
  if (!env.home.empty()) return Absolute(std::filesystem::path(env.home) / ".local" / "share" / "quor");
  return {};
}

std::filesystem::path ResolveContentPath(const AppOptions& options, const AppEnvironment& env) {
  if (!options.contentDir.empty()) return Absolute(options.contentDir);
  if (!env.quorContent.empty()) return Absolute(env.quorContent);
  // An empty folder stays empty; joined with "content" it would become a path in the working
  // folder.
  auto inside = [](const std::filesystem::path& dir) { return dir.empty() ? dir : dir / "content"; };
  for (const std::filesystem::path& dir :
       {inside(env.executableDir), env.installedContentDir, inside(env.sourceDir)})
    if (IsFolder(dir)) return Absolute(dir);
  return {};
}

}  // namespace quor
