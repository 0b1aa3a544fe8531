#pragma once
// The home window's skin shop: the "SkinShop" template put into the window's shop page the first
// time the window binds its pages. The window shows and hides that page with the shop tab, and the
// shop follows (it refreshes each time it is shown).
namespace eng {
class GameObject;
}

namespace ShopPageHost {

inline constexpr const char* kTemplateName = "SkinShop";
// The page's placeholder text, which the shop replaces.
inline constexpr const char* kPlaceholder = "Label";

// The shop under the page, made when missing; null without a page or when the template cannot load.
eng::GameObject* Fill(eng::GameObject* shopPage);

}  // namespace ShopPageHost
