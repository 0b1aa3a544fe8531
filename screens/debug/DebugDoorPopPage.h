#pragma once
// The debug panel's song-table page: one button per file variant of the song table; a tap makes
// that variant the table and reloads it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Button.h"

class DebugDoorPopPage : public eng::Component {
  ENG_COMPONENT(DebugDoorPopPage)
 public:
  std::vector<std::string> mList;
  eng::Ref<eng::GameObject> createTrans;
  // A list item: a ParmsButton and a Text below it.
  eng::Ref<eng::GameObject> item;
  eng::Ref<eng::Button> closeButton;
  std::vector<eng::Ref<eng::GameObject>> itemList;

  void OnBtnClick(const std::string& name);

  static void DeclareFields(eng::Fields<DebugDoorPopPage>& f) {
    f.Add("createTrans", &DebugDoorPopPage::createTrans);
    f.Add("item", &DebugDoorPopPage::item);
    f.Add("closeButton", &DebugDoorPopPage::closeButton);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
