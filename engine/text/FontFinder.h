#pragma once
// Finds font files by name under font folders: the system ones and any a setting adds. Names are
// matched against the files found, never joined into a path.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct FontSource {
  std::filesystem::path file;
  // The face inside a collection (.ttc); 0 for a single-face file.
  int face = 0;

  bool operator==(const FontSource&) const = default;
};

class FontFinder {
 public:
  // The user's font folder ($XDG_DATA_HOME/fonts, else ~/.local/share/fonts), then /usr/share/fonts.
  static std::vector<std::filesystem::path> SystemFolders();

  FontFinder() : FontFinder(SystemFolders()) {}
  explicit FontFinder(std::vector<std::filesystem::path> folders);

  // Searched before the system folders, in the order added. A folder that does not exist is
  // skipped with a warning.
  void AddFolder(const std::filesystem::path& folder);
  // In search order.
  std::vector<std::filesystem::path> Folders() const;

  // `name` is a file name with its extension ("NotoSans-Regular.ttf") or a family name
  // ("Noto Sans Arabic", "Noto Sans CJK SC"), either in any letter case. The first folder that has
  // it wins. None, with an error line, when no folder has it.
  std::optional<FontSource> Find(std::string_view name) const;

 private:
  struct Folder {
    std::filesystem::path path;
    // Font files under it, sorted so that the same tree always answers the same file.
    mutable std::optional<std::vector<std::filesystem::path>> files;
  };

  const std::vector<std::filesystem::path>& FilesOf(const Folder& folder) const;
  std::optional<FontSource> FindFile(std::string_view fileName) const;
  std::optional<FontSource> FindFamily(std::string_view family) const;

  std::vector<Folder> added_;
  std::vector<Folder> system_;
};

}  // namespace eng
