#include "screens/debug/DebugDoorPopPage.h"

#include "core/tables/SongDataManager.h"
#include "engine/kernel/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ParmsButton.h"

void DebugDoorPopPage::OnEnable() {
  eng::Ref<DebugDoorPopPage> self(this);
  if (closeButton) closeButton->onClick.AddListener([self] {
      if (self) self->gameObject()->SetActive(false);
    });
  mList.assign(SongDataManager::tableList.begin(), SongDataManager::tableList.end());
  for (const eng::Ref<eng::GameObject>& old : itemList)
    if (old) eng::Destroy(old.Get());
  itemList.clear();
  if (!item || !createTrans) return;
  const eng::RectTransform* originalRect = item->GetComponent<eng::RectTransform>();
  const float rowHeight = originalRect ? originalRect->sizeDelta().y : 0;
  const eng::Vector2 first = originalRect ? originalRect->anchoredPosition() : eng::Vector2{0, 0};
  for (size_t i = 0; i < mList.size(); ++i) {
    eng::GameObject* copy = eng::Instantiate(item.Get(), createTrans.Get());
    copy->SetActive(true);
    if (eng::RectTransform* rect = copy->GetComponent<eng::RectTransform>()) {
      rect->SetLocalScale({1, 1, 1});
      rect->SetLocalZ(0);
      rect->SetAnchoredPosition({first.x, first.y - rowHeight * static_cast<float>(i)});
    }
    if (eng::Text* label = copy->GetComponentInChildren<eng::Text>(true)) label->SetText(mList[i]);
    if (ParmsButton* button = copy->GetComponentInChildren<ParmsButton>(true)) {
      button->parameter = mList[i];
      button->onStrClick.AddListener([self](const std::string& name) {
        if (self) self->OnBtnClick(name);
      });
    }
    itemList.emplace_back(copy);
  }
  item->SetActive(false);
}

void DebugDoorPopPage::OnDisable() {
  if (closeButton) closeButton->onClick.RemoveAllListeners();
  for (const eng::Ref<eng::GameObject>& made : itemList)
    if (made)
      if (ParmsButton* button = made->GetComponentInChildren<ParmsButton>(true)) button->onStrClick.RemoveAllListeners();
}

void DebugDoorPopPage::OnBtnClick(const std::string& name) {
  SongDataManager::debugStr = name;
  SongDataManager::Instance()->Reload();
}
