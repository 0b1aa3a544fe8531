/*
 * Finds the font file, and the face within it, for a file name or a family name. Find chooses the
 * kind of search by extension; both kinds walk the added folders before the system ones and stop
 * at the first match. A folder is read when a search first reaches it and its list is then kept,
 * so fonts installed later in that folder are not noticed by the same finder.
 */
#include "engine/text/FontFinder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "engine/kernel/Log.h"
#include "engine/text/Font.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 4> kFontExtensions = {".ttf", ".otf", ".ttc", ".otc"};
constexpr std::array<std::string_view, 2> kCollectionExtensions = {".ttc", ".otc"};
// A family's upright face is stored as "<Family>-Regular.<ext>".
constexpr std::string_view kRegularSuffix = "-regular";

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast matters: tolower is undefined for the negative values a plain char can hold.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Letters and digits only, lower case: "Noto Sans CJK SC" and "NotoSansCJKSC" compare equal.
std::string FamilyKey(std::string_view text) {
  std::string out;
  for (char c : text)
    if (std::isalnum(static_cast<unsigned char>(c))) out.push_back(static_cast<char>(std::tolower(c)));
  return out;
}

bool HasExtension(const fs::path& file, const auto& extensions) {
  const std::string ext = Lower(file.extension().string());
  return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
}

// The family a file name spells: "NotoSansArabic-Regular.ttf" -> "notosansarabic". Other styles keep
// their suffix ("notosansbold"), so that a family finds its regular face only.
std::string FamilyKeyOfFile(const fs::path& file) {
  std::string stem = Lower(file.stem().string());
  // Cut while the hyphen is still there, since FamilyKey drops it and "-regular" could no longer
  // be told from a name ending in "regular".
  if (stem.ends_with(kRegularSuffix)) stem.resize(stem.size() - kRegularSuffix.size());
  return FamilyKey(stem);
}

std::vector<fs::path> ScanFolder(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  // Not every machine has a user font folder.
  if (!fs::is_directory(folder, error)) return files;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  // increment(error) reports a failure where ++ would throw. An error ends the loop, and the files
  // found so far are still returned.
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code ignored;  // an entry that vanished or cannot be read is simply not a font
    if (it->is_regular_file(ignored) && HasExtension(it->path(), kFontExtensions))
      files.push_back(it->path());
  }
  if (error) Log::Warning("[FontFinder] stopped reading " + folder.string() + ": " + error.message());
  // Directory order is unspecified; sorting makes the first match the same on each run.
  std::sort(files.begin(), files.end());
  return files;
}

std::string JoinFolders(const std::vector<fs::path>& folders) {
  std::string out;
  for (const auto& folder : folders) out += (out.empty() ? "" : ", ") + folder.string();
  return out;
}

}  // namespace

std::vector<fs::path> FontFinder::SystemFolders() {
  std::vector<fs::path> folders;
  // An empty variable counts as unset. With only HOME=/home/u the user folder is
  // /home/u/.local/share/fonts, and it goes first so that the user's fonts win over the shared
  // ones.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    folders.push_back(fs::path(data) / "fonts");
  else if (const char* home = std::getenv("HOME"); home && *home)
    folders.push_back(fs::path(home) / ".local/share/fonts");
  folders.push_back("/usr/share/fonts");
  return folders;
}

FontFinder::FontFinder(std::vector<fs::path> folders) {
  for (auto& folder : folders) system_.push_back({std::move(folder), std::nullopt});
}

void FontFinder::AddFolder(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    Log::Warning("[FontFinder] not a folder, skipped: " + folder.string());
    return;
  }
  // Only recorded here; the folder is read when a search gets to it. Folders added earlier are
  // searched earlier.
  added_.push_back({folder, std::nullopt});
}

std::vector<fs::path> FontFinder::Folders() const {
  std::vector<fs::path> out;
  for (const auto& folder : added_) out.push_back(folder.path);
  for (const auto& folder : system_) out.push_back(folder.path);
  return out;
}

const std::vector<fs::path>& FontFinder::FilesOf(const Folder& folder) const {
  // No value means not read yet, while an empty list means read and nothing found, so a folder
  // without fonts is scanned once only.
  if (!folder.files) folder.files = ScanFolder(folder.path);
  return *folder.files;
}

std::optional<FontSource> FontFinder::Find(std::string_view name) const {
  // Only the known font extensions make it a file name: "NotoSans-Regular.ttf" is one, while "Foo
  // 2.0" has the extension ".0" and is still looked up as a family.
  const bool isFileName = HasExtension(fs::path(name), kFontExtensions);
  std::optional<FontSource> found = isFileName ? FindFile(name) : FindFamily(name);
  if (!found)
    Log::Error("[FontFinder] no font \"" + std::string(name) + "\" under " + JoinFolders(Folders()));
  return found;
}

std::optional<FontSource> FontFinder::FindFile(std::string_view fileName) const {
  const std::string wanted = Lower(fileName);
  for (const auto* group : {&added_, &system_})
    for (const auto& folder : *group)
      for (const auto& file : FilesOf(folder))
        if (Lower(file.filename().string()) == wanted) return FontSource{file, 0};
  return std::nullopt;
}

std::optional<FontSource> FontFinder::FindFamily(std::string_view family) const {
  const std::string wanted = FamilyKey(family);
  // A name without letters or digits has an empty key, which would match any file whose own key is
  // empty.
  if (wanted.empty()) return std::nullopt;
  for (const auto* group : {&added_, &system_}) {
    // Both passes finish in one folder before the next is tried, so a collection in an earlier
    // folder beats an exactly named file in a later one.
    for (const auto& folder : *group) {
      // The file named after the family first; then collections whose name starts the family
      // ("NotoSansCJK" for "Noto Sans CJK SC"), asking each face for its family name.
      for (const auto& file : FilesOf(folder))
        if (FamilyKeyOfFile(file) == wanted) return FontSource{file, 0};
      for (const auto& file : FilesOf(folder)) {
        // The prefix test spares opening unrelated collections: "notosanscjksc" starts with
        // "notosanscjk", so that file is opened, but not with "notoserifcjk". Only the family name
        // inside a face decides the match.
        if (!HasExtension(file, kCollectionExtensions) || !wanted.starts_with(FamilyKeyOfFile(file)))
          continue;
        auto first = Font::Open(file, 0);
        // A collection that does not open counts as zero faces, and the search goes on with the
        // next file.
        const int faces = first ? first->FaceCount() : 0;
        for (int face = 0; face < faces; ++face) {
          // Face 0 is already open from the count above, so it is reused. The other faces are
          // opened one at a time and released after the comparison.
          auto font = face == 0 ? first : Font::Open(file, face);
          if (font && FamilyKey(font->FamilyName()) == wanted) return FontSource{file, face};
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace eng
