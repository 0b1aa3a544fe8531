#pragma once
// Where the home window keeps its skin shop page: made from the "ShopPage" template under the
// home window the first time it is shown, then shown and hidden with the shop tab.
namespace eng {
class GameObject;
}

namespace ShopPageHost {

inline constexpr const char* kTemplateName = "ShopPage";
inline constexpr const char* kBottomBar = "Bottom";

// The page under homeRoot, made when missing; null when the template cannot load.
eng::GameObject* Show(eng::GameObject* homeRoot, bool shown);

}  // namespace ShopPageHost
