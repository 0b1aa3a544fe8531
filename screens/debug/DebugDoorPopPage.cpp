/*
 * Fills the page with one button per song table name each time it is enabled, and unhooks the
 * buttons when it is disabled. A tap passes the name on to SongDataManager and has the table
 * loaded again. The list is rebuilt from nothing on every opening, so it follows tableList as it
 * stands at that moment.
 */
#include "screens/debug/DebugDoorPopPage.h"

#include "core/tables/SongDataManager.h"
#include "engine/kernel/Template.h"
#include "screens/StackedRows.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ParmsButton.h"

void DebugDoorPopPage::OnEnable() {
  // The listeners hold this reference and test it, so a click that comes after the component is
  // gone does nothing.
  eng::Ref<DebugDoorPopPage> self(this);
  if (closeButton) closeButton->onClick.AddListener([self] {
      if (self) self->gameObject()->SetActive(false);
    });
  mList.assign(SongDataManager::tableList.begin(), SongDataManager::tableList.end());
  // Items of the previous opening go first, otherwise each opening would add a second set of
  // buttons.
  for (const eng::Ref<eng::GameObject>& old : itemList)
    if (old) eng::Destroy(old.Get());
  itemList.clear();
  // By now the close button is wired, so a page without a template can still be closed.
  if (!item || !createTrans) return;
  StackedRows rows(item.Get());
  for (const std::string& name : mList) {
    eng::GameObject* copy = rows.Add(createTrans.Get());
    if (!copy) continue;
    if (eng::Text* label = copy->GetComponentInChildren<eng::Text>(true)) label->SetText(name);
    if (ParmsButton* button = copy->GetComponentInChildren<ParmsButton>(true)) {
      button->parameter = name;
      button->onStrClick.AddListener([self](const std::string& picked) {
        if (self) self->OnBtnClick(picked);
      });
    }
    itemList.emplace_back(copy);
  }
  rows.Finish(nullptr);
}

// OnEnable adds its listeners on every opening, so they must come off here, or a second opening
// would run each handler twice.
void DebugDoorPopPage::OnDisable() {
  if (closeButton) closeButton->onClick.RemoveAllListeners();
  for (const eng::Ref<eng::GameObject>& made : itemList)
    if (made)
      if (ParmsButton* button = made->GetComponentInChildren<ParmsButton>(true)) button->onStrClick.RemoveAllListeners();
}

void DebugDoorPopPage::OnBtnClick(const std::string& name) {
  // The name is stored before the reload, so that the reload already finds the new choice.
  SongDataManager::debugStr = name;
  SongDataManager::Instance()->Reload();
}
