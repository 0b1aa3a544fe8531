#include "engine/text/FontLibrary.h"

#include <array>

namespace eng {
namespace {

// Names game content asks for that no shipped file has.
struct Alias {
  std::string_view name;
  std::string_view target;
};
constexpr std::array<Alias, 2> kAliases = {{
    {FontLibrary::kBuiltinFontName, "NotoSans-Regular.ttf"},
    {"Arial", "Noto Sans"},
}};

std::string_view Resolve(std::string_view name) {
  for (const auto& alias : kAliases)
    if (alias.name == name) return alias.target;
  return name;
}

}  // namespace

std::shared_ptr<Font> FontLibrary::Load(std::string_view name) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  // Misses are not remembered: a folder added later may hold the font.
  const auto source = finder_.Find(Resolve(name));
  if (!source) return nullptr;
  auto& font = byFace_[{source->file, source->face}];
  if (!font) font = Font::Open(source->file, source->face);
  if (!font) {
    byFace_.erase({source->file, source->face});
    return nullptr;
  }
  byName_.emplace(std::string(name), font);
  return font;
}

}  // namespace eng
