#pragma once
// Fonts by name, each face opened once and shared by everything that asks for it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/text/Font.h"
#include "engine/text/FontFinder.h"

namespace eng {

class FontLibrary {
 public:
  // The built-in fallback font, by the name game code loads it with.
  static constexpr std::string_view kBuiltinFontName = "Arial.ttf";

  FontLibrary() = default;
  explicit FontLibrary(FontFinder finder) : finder_(std::move(finder)) {}

  // Extra font folders from the settings, searched before the system ones.
  // Names loaded before are looked up again afterwards.
  void AddFolder(const std::filesystem::path& folder) {
    finder_.AddFolder(folder);
    byName_.clear();
  }
  const FontFinder& Finder() const { return finder_; }

  // By file or family name (see FontFinder::Find). The built-in name and its family map to the sans
  // face that ships instead. Null, with an error line, when there is no such font.
  std::shared_ptr<Font> Load(std::string_view name);

 private:
  FontFinder finder_;
  std::map<std::string, std::shared_ptr<Font>, std::less<>> byName_;
  std::map<std::pair<std::filesystem::path, int>, std::shared_ptr<Font>> byFace_;
};

}  // namespace eng
