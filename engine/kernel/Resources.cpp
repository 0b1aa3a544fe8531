/*
 * Turns resource paths into files under the content folder and reads them as text or as parsed
 * templates. Every lookup first normalizes the path, which may refuse it, and then tries the
 * extensions in the order given until a file exists. Parsed templates are shared through one
 * cache, which keeps them until UnloadUnusedAssets finds that it is their last holder. Lookup and
 * read failures are logged and come back as empty values, so callers test the result.
 */
#include "engine/kernel/Resources.h"

#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <unordered_map>

#include "engine/kernel/Application.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Template.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// The order is the priority: with both a.txt and a.json present, LoadText("a") reads a.txt.
constexpr std::string_view kTextExtensions[] = {".txt", ".json", ".bytes"};
constexpr std::string_view kTemplateExtensions[] = {".json"};
constexpr std::string_view kKnownExtensions[] = {".json", ".txt", ".bytes", ".png", ".mp3", ".ogg", ".wav"};

// Parsed templates by file, so that two content folders (tests) never share an entry.
std::unordered_map<std::string, std::shared_ptr<const Template>>& TemplateCache() {
  static std::unordered_map<std::string, std::shared_ptr<const Template>> cache;
  return cache;
}

std::optional<std::string> Normalized(std::string_view path) {
  std::string normalized, error;
  if (Resources::NormalizePath(path, normalized, error)) return normalized;
  Log::Error("Resources: path '" + std::string(path) + "' refused: " + error);
  return std::nullopt;
}

fs::path Locate(const std::string& normalized, std::span<const std::string_view> extensions) {
  const fs::path base = Application::contentPath() / Resources::kFolder / normalized;
  for (std::string_view extension : extensions) {
    fs::path file = base;
    // Appends instead of replacing, so a dot in the name survives: "a.b" becomes "a.b.json", not
    // "a.json".
    file += extension;
    std::error_code ec;
    // The overload with an error code does not throw; a file that cannot be examined counts as
    // absent.
    if (fs::is_regular_file(file, ec)) return file;
  }
  return {};
}

fs::path LocateOrComplain(std::string_view path, std::span<const std::string_view> extensions,
                          std::string* normalizedOut = nullptr) {
  std::optional<std::string> normalized = Normalized(path);
  if (!normalized) return {};
  fs::path file = Locate(*normalized, extensions);
  if (file.empty()) {
    std::string tried;
    for (std::string_view e : extensions) tried += (tried.empty() ? "" : ", ") + std::string(e);
    Log::Error("Resources: '" + *normalized + "' not found (" + tried + ")");
  }
  if (normalizedOut) *normalizedOut = *normalized;
  return file;
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An empty file sets the fail bit on text, not on in, so it reads as an empty string and not as
  // an error.
  if (!in || in.bad()) {
    Log::Error("Resources: cannot read '" + file.string() + "'");
    return std::nullopt;
  }
  return text.str();
}

}  // namespace

// Accepts both slashes and drops empty and "." parts, so "UIPrefabs\.//UIRoot" gives
// "UIPrefabs/UIRoot". Only a whole part equal to ".." is refused; "a..b" is an ordinary name. On
// refusal normalized may hold the parts read so far, so use it only when the answer is true.
bool Resources::NormalizePath(std::string_view path, std::string& normalized, std::string& error) {
  normalized.clear();
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) {
    error = "absolute paths are not allowed";
    return false;
  }
  if (path.find('\0') != std::string_view::npos) {
    error = "it contains a NUL character";
    return false;
  }
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      error = "'..' is not allowed";
      return false;
    }
    if (!part.empty() && part != ".") {
      if (!normalized.empty()) normalized += '/';
      normalized += part;
    }
    // After the last part this is path.size() + 1, which ends the loop; a trailing slash just
    // yields one more empty part.
    start = end + 1;
  }
  if (normalized.empty()) {
    error = "it names no resource";
    return false;
  }
  return true;
}

// A missing, an unreadable and an empty file all give an empty string; only the first two log an
// error.
std::string Resources::LoadText(std::string_view path) {
  const fs::path file = LocateOrComplain(path, kTextExtensions);
  if (file.empty()) return {};
  return ReadFile(file).value_or(std::string());
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
  std::string name;
  const fs::path file = LocateOrComplain(path, kTemplateExtensions, &name);
  if (file.empty()) return nullptr;
  auto& cache = TemplateCache();
  const std::string key = file.string();
  // A hit skips reading, so a file changed on disk is not seen while its entry is cached.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::optional<std::string> text = ReadFile(file);
  if (!text) return nullptr;
  std::shared_ptr<const Template> parsed = Template::Parse(*text, name);
  if (parsed) cache.emplace(key, parsed);  // failures are not kept: a fixed file loads next time
  return parsed;
}

fs::path Resources::FindFile(std::string_view path, std::initializer_list<std::string_view> extensions) {
  return LocateOrComplain(path, std::span(extensions.begin(), extensions.size()));
}

// A missing file logs nothing, but a refused path still logs an error through Normalized.
bool Resources::Exists(std::string_view path) {
  std::optional<std::string> normalized = Normalized(path);
  return normalized && !Locate(*normalized, kKnownExtensions).empty();
}

void Resources::UnloadUnusedAssets() {
  // A count of 1 is the cache's own pointer. Dropping a template that is still held would make the
  // next load parse a second copy.
  std::erase_if(TemplateCache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace eng
