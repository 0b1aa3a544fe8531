/*
 * Walks a content folder and lists resource names that lead to no sprite, texture, effect or
 * sound. One Checker makes three passes: the table columns in kNamingColumns, then the JSON
 * templates, then the sound names from Const. The first two share the atlas cache, so an atlas is
 * loaded once and a missing one is reported once. Problems gather in one list that is moved out at
 * the end; those without a table position carry 0 for row and column.
 */
#include "core/tables/ResourceNameLint.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/Const.h"
#include "core/tables/TableText.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr std::string_view kAtlasFolder = "Resources/Atlas";
constexpr std::string_view kTextureFolder = "Resources/Game_BG";
constexpr std::string_view kEffectFolder = "Resources/Effect";
constexpr std::string_view kSoundFolder = "Resources/Music/Fx";

// The kind decides where a name is looked up; Effects also means that a cell may hold several
// names separated by commas.
enum class NameKind { Sprite, Texture, Effects };

// A table column that names resources.
struct NamingColumn {
  std::string_view table;  // a file name under Tables without ".txt"; a trailing '*' matches the rest
  std::string_view column;
  NameKind kind;
  std::string_view atlas;  // for sprites
};

// A new table column that names resources is checked only once it has an entry here.
constexpr NamingColumn kNamingColumns[] = {
    {"BlockData", "ClickRes", NameKind::Sprite, "PlayingSprite"},
    {"BlockData", "PressRes", NameKind::Sprite, "PlayingSprite"},
    {"BlockData", "ClickEffectRes", NameKind::Sprite, "PlayingSprite"},
    {"BlockData", "PressTouchRes", NameKind::Sprite, "PlayingSprite"},
    {"BlockData", "LineEffectRes", NameKind::Sprite, "PlayingSprite"},
    {"BlockData", "DotEffectRes", NameKind::Sprite, "PlayingSprite"},
    {"SkinData", "IconImage", NameKind::Sprite, "SkinImage"},
    {"MainUIData", "MainImageRes", NameKind::Sprite, "MainUIBG"},
    {"MainUIData", "TagImageRes", NameKind::Sprite, "MainUIBG"},
    {"MainUIData", "UIBGRes", NameKind::Texture, ""},
    {"MainUIData", "UILayerRes", NameKind::Texture, ""},
    {"SoundData*", "Cover", NameKind::Sprite, "SongImage"},
    {"ChangeData", "DefaultBGRes", NameKind::Texture, ""},
    {"ChangeData", "BGEffectRes", NameKind::Effects, ""},
    {"ChangeData", "PressEffect", NameKind::Effects, ""},
    {"GuideTipData", "GuideRes", NameKind::Texture, ""},
};

// The debug stand-in picture is named in code, not in tables.
constexpr std::string_view kCodeNamedTexture = "img_toufang";

// "SoundData*" matches "SoundData" itself and longer names such as "SoundData2"; a pattern without
// the star must match in full.
bool TableMatches(std::string_view pattern, std::string_view table) {
  if (!pattern.empty() && pattern.back() == '*') return table.starts_with(pattern.substr(0, pattern.size() - 1));
  return pattern == table;
}

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part. Row
// numbers in the reports depend on this, since blank lines still count.
std::vector<std::string> Split(std::string_view text, char by) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(by, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Tabs are left alone, so empty cells at the end of a tab-separated line are not trimmed away.
std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

class Checker {
 public:
  explicit Checker(fs::path content) : content_(std::move(content)) {}

  // Moves the result out, so a Checker serves for a single run.
  std::vector<TableProblem> Run() {
    CheckTables();
    CheckTemplates();
    CheckSounds();
    return std::move(problems_);
  }

 private:
  // The sprite names of an atlas; empty (reported once) when it is not shipped or unreadable.
  const std::set<std::string>* Atlas(const std::string& name) {
    // A cached nullopt stands for an atlas that already failed, so later calls answer null without
    // a second report.
    if (const auto found = atlases_.find(name); found != atlases_.end()) return found->second ? &*found->second : nullptr;
    // The entry exists as nullopt before loading starts, which is how a failure below is
    // remembered. Map nodes do not move, so returned pointers stay valid while further atlases are
    // added.
    std::optional<std::set<std::string>>& entry = atlases_[name];
    const std::string file = std::string(kAtlasFolder) + "/" + name + ".json";
    std::string text;
    // With exceptions off, bad JSON becomes a discarded value, and a failed read gives a null one;
    // both fail the object test below.
    const Json list = TableText::ReadFile(content_ / file, text) ? Json::parse(text, nullptr, false) : Json();
    if (!list.is_object() || !list.contains("sprites") || !list["sprites"].is_array()) {
      problems_.push_back({file, 0, 0, "the atlas '" + name + "' is missing or not a sprite list"});
      return nullptr;
    }
    // An empty set differs from nullopt: the atlas was readable but has no sprites, so each name
    // looked up in it is reported.
    entry.emplace();
    for (const Json& sprite : list["sprites"])
      if (sprite.is_object() && sprite.contains("name") && sprite["name"].is_string())
        entry->insert(sprite["name"].get<std::string>());
    return &*entry;
  }

  bool HasFile(std::string_view folder, const std::string& name, std::initializer_list<const char*> extensions) const {
    // The error_code overload makes a path that cannot be examined count as not found instead of
    // throwing.
    std::error_code ec;
    for (const char* extension : extensions)
      if (fs::is_regular_file(content_ / folder / (name + extension), ec)) return true;
    return false;
  }

  // Why the name names nothing shipped; "" when it does.
  std::string Missing(NameKind kind, std::string_view atlas, const std::string& name) {
    switch (kind) {
      case NameKind::Sprite: {
        const std::set<std::string>* sprites = Atlas(std::string(atlas));
        if (!sprites) return "";  // the missing atlas is reported once
        return sprites->contains(name) ? "" : "sprite '" + name + "' is not in the atlas '" + std::string(atlas) + "'";
      }
      case NameKind::Texture:
        return HasFile(kTextureFolder, name, {".png", ".jpg"})
                   ? ""
                   : "texture '" + name + "' is not in " + std::string(kTextureFolder);
      case NameKind::Effects:
        return HasFile(kEffectFolder, name, {".json"}) ? "" : "effect '" + name + "' is not in " + std::string(kEffectFolder);
    }
    return "";
  }

  void CheckTables() {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(content_ / "Tables", ec))
      if (entry.path().extension() == ".txt") files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the order of the reports stable.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) CheckTable(path);
  }

  void CheckTable(const fs::path& path) {
    const std::string table = path.stem().string();
    const std::string file = "Tables/" + path.filename().string();
    std::string text;
    if (!TableText::ReadFile(path, text)) return;  // the table lint reports it
    const std::vector<std::string> lines = Split(text, '\n');
    // Index 1 holds the column names and the data starts at index 2.
    if (lines.size() < 2) return;
    const std::string header = Trimmed(lines[1]);
    std::vector<std::string_view> names;
    // The cells are views, so the trimmed line stays in a local variable that outlives them.
    TableText::SplitCells(header, names);
    for (const NamingColumn& naming : kNamingColumns) {
      if (!TableMatches(naming.table, table)) continue;
      const auto at = std::find(names.begin(), names.end(), naming.column);
      if (at == names.end()) continue;  // the table lint reports a missing column
      const size_t column = static_cast<size_t>(at - names.begin());
      std::vector<std::string_view> cells;
      for (size_t row = 2; row < lines.size(); ++row) {
        const std::string line = Trimmed(lines[row]);
        TableText::SplitCells(line, cells);
        if (column >= cells.size()) continue;
        // An effect cell "a, b" is cut into "a" and " b", and the trim below drops the space;
        // other kinds treat the whole cell as one name.
        const std::vector<std::string> values = naming.kind == NameKind::Effects
                                                    ? Split(cells[column], ',')
                                                    : std::vector<std::string>{std::string(cells[column])};
        for (const std::string& raw : values) {
          const std::string value = Trimmed(raw);
          if (value.empty() || (naming.kind == NameKind::Effects && value == "0")) continue;  // none
          // Reported positions count from 1: row index 2 and column index 0 become 3 and 1.
          if (std::string why = Missing(naming.kind, naming.atlas, value); !why.empty())
            problems_.push_back({file, static_cast<int>(row + 1), static_cast<int>(column + 1), why});
        }
      }
    }
  }

  // Every "sprite" (and the registry's "defaultSprite"): "Atlas/name" in the templates, at any depth,
  // and every atlas the registry lists.
  void CheckSprites(const Json& node, const std::string& file, const std::string& where) {
    if (node.is_array()) {
      for (const Json& item : node) CheckSprites(item, file, where);
      return;
    }
    if (!node.is_object()) return;
    // Problems are reported under the nearest enclosing object that has a "name"; an object
    // without one uses the name passed down to it.
    const std::string here = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : where;
    for (const auto& [key, value] : node.items()) {
      if (key == "spriteAtlas" && value.is_array()) {
        for (const Json& atlas : value)
          if (atlas.is_string()) Atlas(atlas.get<std::string>());  // reports a missing one
      } else if ((key == "sprite" || key == "defaultSprite") && value.is_string() &&
                 !value.get_ref<const std::string&>().empty()) {
        const std::string path = value.get<std::string>();
        // Only the first slash separates: "SkinImage/a/b" looks for "a/b" in the atlas
        // "SkinImage".
        const size_t slash = path.find('/');
        const std::string why = slash == std::string::npos
                                    ? "sprite '" + path + "' names no atlas (\"Atlas/name\")"
                                    : Missing(NameKind::Sprite, path.substr(0, slash), path.substr(slash + 1));
        if (!why.empty()) problems_.push_back({file, 0, 0, "node '" + here + "': " + why});
      } else {
        // Plain values, including an empty "sprite", return at once from this call; only arrays
        // and objects are searched further.
        CheckSprites(value, file, here);
      }
    }
  }

  void CheckTemplates() {
    std::error_code ec;
    std::vector<fs::path> files;
    // A missing folder or a failed step ends the walk without an exception, and the files found so
    // far are still checked.
    for (fs::recursive_directory_iterator it(content_ / "Resources", ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().extension() != ".json") continue;
      if (it->path().parent_path() == content_ / kAtlasFolder) continue;  // sprite lists, not templates
      files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
      std::string text;
      if (!TableText::ReadFile(path, text)) continue;
      const Json root = Json::parse(text, nullptr, false);
      // Text that does not parse is passed over; paths are reported relative to the content folder
      // with forward slashes.
      if (!root.is_discarded()) CheckSprites(root, path.lexically_relative(content_).generic_string(), "");
    }
    if (!HasFile(kTextureFolder, std::string(kCodeNamedTexture), {".png"}))
      problems_.push_back({std::string(kTextureFolder), 0, 0, "the debug texture '" + std::string(kCodeNamedTexture) + "' is missing"});
  }

  // One file with any of the three extensions is enough. The list is written out by hand, so a new
  // sound constant has to be added here to be checked.
  void CheckSounds() {
    for (std::string_view name :
         {Const::sound_1101, Const::sound_2001, Const::sound_2002, Const::sound_2003, Const::sound_2004,
          Const::sound_2005, Const::sound_2008, Const::sound_2009, Const::sound_2010, Const::sound_diamondFx,
          Const::sound_death, Const::sound_hitgold, Const::sound_goldStart, Const::sound_goldExplore})
      if (!HasFile(kSoundFolder, std::string(name), {".wav", ".ogg", ".mp3"}))
        problems_.push_back({std::string(kSoundFolder), 0, 0, "sound '" + std::string(name) + "' is missing"});
  }

  fs::path content_;
  std::map<std::string, std::optional<std::set<std::string>>> atlases_;
  std::vector<TableProblem> problems_;
};

}  // namespace

std::vector<TableProblem> ResourceNameLint::Check(const fs::path& contentFolder) {
  return Checker(contentFolder).Run();
}
