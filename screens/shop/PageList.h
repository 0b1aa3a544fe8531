#pragma once
// The shop's horizontal pager of large previews: it eases towards the page of the previewed skin,
// and a drag turns at least one page in the drag's direction.
#include <functional>
#include <vector>

#include "core/tables/SkinData.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"

class PageList : public eng::Component, public eng::IBeginDragHandler, public eng::IEndDragHandler {
  ENG_COMPONENT(PageList)
 public:
  std::vector<SkinData> dataList;
  float normalSpeed = 20;
  eng::Ref<eng::ScrollRect> sRect;  // its own when unset
  bool isDrag = false;
  std::vector<float> listPageValue{0};
  float m_targetPos = 0;
  int nowindex = 0;
  float beginDragPos = 0;
  float endDragPos = 0;
  float sensitivity = 0.15f;
  std::function<void()> OnSelectSkin;

  // pageIndex: the number of pages.
  void ListPageValueInit(int pageIndex, const std::vector<SkinData>& datas);
  void OnBeginDrag(eng::PointerEventData& eventData) override;
  void OnEndDrag(eng::PointerEventData& eventData) override;
  // Ends a drag at the scroll view's position as it is now.
  void EndDragAt(float position);
  void OnPreviewSkinChanged(int skinId);
  // The page position nearest p; the first on ties.
  static int NearestPage(const std::vector<float>& pages, float p);

  static void DeclareFields(eng::Fields<PageList>& f) {
    f.Add("sRect", &PageList::sRect).Add("normalSpeed", &PageList::normalSpeed).Add("sensitivity", &PageList::sensitivity);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float Position() const;
  void SetTarget(int page);
  eng::ListenerId previewListener_ = 0;
};
