#pragma once
// Table texts read straight from the shipped content folder: <content>/ + name + ".txt".
#include "core/tables/ITableTextSource.h"

class ContentTableTextSource final : public ITableTextSource {
 public:
  // Names that are absolute or climb out with ".." are refused with an error line.
  std::optional<std::string> LoadText(const std::string& name) const override;
};
