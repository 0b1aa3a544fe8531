/*
 * Scrolls the skin list page by page and keeps it in step with the previewed skin. Page k stands
 * for entry k of dataList. ListPageValueInit sets the page positions and starts at the equipped
 * skin; later a finished drag or a preview change picks the target, and Update eases the scroll
 * towards it.
 */
#include "screens/shop/PageList.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "gameplay/RoleSkinMgr.h"
#include "gameplay/SkinRecords.h"

void PageList::Awake() {
  if (!sRect) sRect = eng::Ref<eng::ScrollRect>(gameObject()->GetComponent<eng::ScrollRect>());
}

void PageList::ListPageValueInit(int pageIndex, const std::vector<SkinData>& datas) {
  listPageValue.clear();
  const int pages = std::max(pageIndex, 1);
  // Five pages give 0, 0.25, 0.5, 0.75 and 1. A single page is put at 0, as the division would be
  // 0 / 0.
  for (int k = 0; k < pages; ++k) listPageValue.push_back(pages == 1 ? 0.0f : static_cast<float>(k) / (pages - 1));
  dataList = datas;
  const int equipped = SkinRecords::EquippedSkinId();
  const auto it = std::ranges::find_if(dataList, [equipped](const SkinData& s) { return s.SkinId == equipped; });
  SetTarget(it == dataList.end() ? 0 : static_cast<int>(it - dataList.begin()));
  // Jumps there at once, so the list does not open with a visible scroll.
  if (sRect) sRect->SetHorizontalNormalizedPosition(m_targetPos);
}

void PageList::SetTarget(int page) {
  // A page out of range leaves the old target in place.
  if (page < 0 || page >= static_cast<int>(listPageValue.size())) return;
  nowindex = page;
  m_targetPos = listPageValue[page];
}

float PageList::Position() const { return sRect ? sRect->horizontalNormalizedPosition() : m_targetPos; }

int PageList::NearestPage(const std::vector<float>& pages, float p) {
  int best = 0;
  for (int k = 1; k < static_cast<int>(pages.size()); ++k)
    if (std::abs(pages[k] - p) < std::abs(pages[best] - p)) best = k;
  return best;
}

void PageList::OnBeginDrag(eng::PointerEventData&) {
  isDrag = true;
  beginDragPos = Position();
}

void PageList::OnEndDrag(eng::PointerEventData&) { EndDragAt(Position()); }

void PageList::EndDragAt(float position) {
  isDrag = false;
  endDragPos = position;
  // Pushes the release point on in the drag's direction, so a short drag can turn the page. With a
  // sensitivity of 0.1 and pages 0.25 apart, a drag from 0 to 0.05 counts as 0.15 and goes to
  // 0.25.
  const float p = endDragPos > beginDragPos ? endDragPos + sensitivity : endDragPos - sensitivity;
  SetTarget(NearestPage(listPageValue, p));
  if (nowindex < static_cast<int>(dataList.size())) {
    RoleSkinMgr::Instance()->SetPreviewSkinId(dataList[nowindex].SkinId);
    if (OnSelectSkin) OnSelectSkin();
  }
}

void PageList::OnPreviewSkinChanged(int skinId) {
  const auto it = std::ranges::find_if(dataList, [skinId](const SkinData& s) { return s.SkinId == skinId; });
  if (it != dataList.end()) SetTarget(static_cast<int>(it - dataList.begin()));
}

void PageList::Update() {
  if (isDrag || !sRect) return;
  // Capped at 1, so a long frame lands on the target instead of passing it.
  const float t = std::clamp(eng::Time::deltaTime() * normalSpeed, 0.0f, 1.0f);
  const float now = Position();
  sRect->SetHorizontalNormalizedPosition(now + (m_targetPos - now) * t);
}

void PageList::OnEnable() {
  previewListener_ = RoleSkinMgr::Instance()->OnPreviewSkinChange.AddListener([this](int id) { OnPreviewSkinChanged(id); });
}

void PageList::OnDisable() {
  // The listener holds a bare this, so it must go before the list does. Without an existing
  // manager there is nothing to remove it from.
  if (RoleSkinMgr* skins = RoleSkinMgr::Existing()) skins->OnPreviewSkinChange.RemoveListener(previewListener_);
  previewListener_ = 0;
}
