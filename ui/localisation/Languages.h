#pragma once
// A row of the older language table "Languages": a text id and its text. Its key is always 0.
#include <string>
#include <string_view>

#include "core/tables/ITableItem.h"
#include "core/tables/TableFields.h"

class Languages : public ITableItem {
 public:
  static constexpr std::string_view kRowName = "Languages";

  std::string ID;
  std::string Text;

  int Key() const override { return 0; }

  static void DeclareFields(TableFields<Languages>& f) {
    f.Add("ID", &Languages::ID).Add("Text", &Languages::Text);
  }
};
