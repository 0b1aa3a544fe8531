#pragma once
// The built-in template at a path, quietly empty when there is none: the managers try folders.
#include <memory>
#include <string>

namespace eng {
class Template;
}

std::shared_ptr<const eng::Template> TemplateFromStore(const std::string& path);
