#pragma once
// The one place where the UI framework loads its templates, through the game's resource manager:
// windows and items by kind uiWnd, effects by kind effect.
#include <memory>
#include <string>

#include "reskit/ResType.h"

namespace eng {
class Template;
}

namespace UIPrefabLoader {

// Null, with an error line from the store, when the template is missing or invalid.
std::shared_ptr<const eng::Template> Load(ResType type, const std::string& name);

}  // namespace UIPrefabLoader
