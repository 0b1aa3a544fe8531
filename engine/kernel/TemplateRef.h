#pragma once
// A field that names another template by its resource path, written "#Folder/Name" (list cells,
// pooled effects). The template is loaded on demand, not when the owner is instantiated.
#include <memory>
#include <string>

namespace eng {

class Template;

struct TemplateRef {
  // Resource path "Folder/Name" with '/' separators; empty: no template.
  std::string name;

  bool empty() const { return name.empty(); }
  // The cached template, or null (with an error) when it is missing or invalid.
  std::shared_ptr<const Template> Load() const;

  friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

}  // namespace eng
