#pragma once
// The one place where the UI framework loads its templates: windows and items from the
// window-template folder, effects from the effect folder.
#include <memory>
#include <string_view>

namespace eng {
class Template;
}

namespace UIPrefabLoader {

inline constexpr std::string_view kWindowFolder = "UIPrefabs";
inline constexpr std::string_view kEffectFolder = "Effect";

// Null, with an error line from the store, when the template is missing or invalid.
std::shared_ptr<const eng::Template> Load(std::string_view folder, std::string_view name);

}  // namespace UIPrefabLoader
