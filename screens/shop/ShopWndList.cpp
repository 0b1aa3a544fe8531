/*
 * Builds the large previews and the looped carousel from the same skin rows and keeps both on the
 * previewed skin. InitData fills data, the pager and the scroller, which then asks GetCellView for
 * its cells. A finished scroll goes through OnScrollEnd to RoleSkinMgr, and a cell click or a page
 * turn goes through OnSkinChangeClick back to the carousel. Centring passes through JumpToCentre,
 * which remembers selectIndex so that Start can repeat the jump.
 */
#include "screens/shop/ShopWndList.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Template.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/RoleSkinMgr.h"
#include "ui/window/UIRoot.h"

namespace {
// The canvas width the layouts are drawn for, when no UI root is there to ask.
constexpr float kReferenceCanvasWidth = 1080;

// The pointer form of any_cast gives null for an empty entry, which is how a filler is recognised.
const SkinData* SkinOf(const std::any& entry) { return std::any_cast<SkinData>(&entry); }
}  // namespace

void ShopWndList::Awake() {
  DragScrollLIst::Awake();
  eng::Ref<ShopWndList> self(this);
  if (scroller)
    visibilityListener_ = scroller->cellViewVisibilityChanged.AddListener([self](eng::ListCellView* cell) {
      if (self) self->OnChangeRefresh(cell);
    });
}

// The page may fill the carousel before the list has woken, and waking reloads the list at its
// start: the centring jump is made again once everything has woken.
void ShopWndList::Start() {
  if (selectIndex != kNoSelection && scroller && scroller->NumberOfCells() > 0)
    scroller->JumpToDataIndex(selectIndex, 0, kJumpCellOffset);
}

void ShopWndList::OnDestroy() {
  if (scroller) scroller->cellViewVisibilityChanged.RemoveListener(visibilityListener_);
  DragScrollLIst::OnDestroy();
}

int ShopWndList::CentreJumpIndex(int index, int entries) {
  // The jump names the first of the five cells, so it lies kMiddleOffset before the wanted entry
  // and wraps past the start. With an offset of 2 and 8 entries, index 5 gives 3, and index 1
  // gives -1, which becomes 7. One wrap is enough while entries is at least the offset.
  const int jump = index - kMiddleOffset;
  return jump < 0 ? jump + entries : jump;
}

// Can be called again at any time: the old previews and entries go first. The preview must already
// be set in RoleSkinMgr, since it decides where the carousel opens.
void ShopWndList::InitData(const std::vector<SkinData>& rows) {
  for (const auto& preview : shopPreviewList)
    if (preview) {
      preview->gameObject()->SetActive(false);  // out of the pager's layout before it goes
      eng::Destroy(preview->gameObject());
    }
  shopPreviewList.clear();
  data.clear();
  const int previewed = RoleSkinMgr::Instance()->PreviewSkinId();
  int found = -1;
  for (const SkinData& row : rows) {
    data.emplace_back(row);
    if (shopPreviewItem && itemParent) {
      eng::GameObject* copy = eng::Instantiate(shopPreviewItem.Get(), itemParent.Get());
      copy->SetActive(true);
      if (eng::RectTransform* box = copy->GetComponent<eng::RectTransform>()) {
        eng::Vector3 at = box->localPosition();
        box->SetLocalPosition({at.x, at.y, 0});
        box->SetLocalScale({1, 1, 1});
      }
      // The list's size before the append is the new page's number, so the first preview goes on
      // page 0.
      PlaceOnPage(copy, static_cast<int>(shopPreviewList.size()));
      if (ShopPreview* preview = copy->GetComponent<ShopPreview>()) {
        preview->Init(row);
        shopPreviewList.emplace_back(preview);
      }
    }
    // The row was just appended, so its index is the size less one. The first match wins if an id
    // occurs twice.
    if (row.SkinId == previewed && found < 0) found = static_cast<int>(data.size()) - 1;
  }
  // The content spans all pages side by side: 3 previews on a view 1080 wide make 3240.
  if (eng::RectTransform* content = itemParent ? itemParent->GetComponent<eng::RectTransform>() : nullptr)
    content->SetSizeDelta({PageWidth() * static_cast<float>(shopPreviewList.size()), content->sizeDelta().y});
  if (pageList) {
    pageList->ListPageValueInit(static_cast<int>(shopPreviewList.size()), rows);
    eng::Ref<ShopWndList> self(this);
    pageList->OnSelectSkin = [self] {
      if (self) self->OnSkinChangeClick();
    };
  }
  while (static_cast<int>(data.size()) < kMinEntries) data.emplace_back();
  // Reloading waits until fillers have brought data up to kMinEntries, since the loop wraps by the
  // padded size. Fillers go at the end, so found still points at its row. With no match, the list
  // stays at its start.
  if (scroller) {
    scroller->ReloadData(0);
    if (found >= 0) JumpToCentre(found);
  }
  eng::Ref<ShopWndList> self(this);
  OnScrollMoveEnd = [self](int index) {
    if (self) self->OnScrollEnd(index);
  };
}

// A page is as wide as the pager's view; page k starts k widths along its content.
float ShopWndList::PageWidth() const {
  const eng::ScrollRect* view = pageList ? pageList->sRect.Get() : nullptr;
  const eng::RectTransform* box = view ? view->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
  // Without a pager, a view or its rectangle, the reference width of 1080 stands in.
  return box ? box->rect().width : kReferenceCanvasWidth;
}

void ShopWndList::PlaceOnPage(eng::GameObject* preview, int page) const {
  eng::RectTransform* box = preview->GetComponent<eng::RectTransform>();
  if (!box) return;
  box->SetSizeDelta({PageWidth(), box->sizeDelta().y});
  // Only x is set from the page: on a view 1080 wide, page 2 starts at 2160. The y position is
  // kept.
  box->SetAnchoredPosition({PageWidth() * static_cast<float>(page), box->anchoredPosition().y});
}

void ShopWndList::JumpToCentre(int index) {
  // Stored even when no jump can be made yet, because Start reads it.
  selectIndex = CentreJumpIndex(index, static_cast<int>(data.size()));
  // A list that has not woken yet holds no rows; Start makes the jump then.
  if (scroller && scroller->NumberOfCells() > 0) scroller->JumpToDataIndex(selectIndex, 0, kJumpCellOffset);
}

float ShopWndList::GetCellViewSize(eng::RecyclingListView&, int) {
  const UIRoot* root = UIRoot::Instance();
  // A quarter of the canvas width: 270 on a canvas of 1080.
  return (root ? root->GetMainCanvasV2X() : kReferenceCanvasWidth) * kCellShareOfWidth;
}

eng::ListCellView* ShopWndList::GetCellView(eng::RecyclingListView& list, int dataIndex, int) {
  auto* cell = list.GetCellView<ShopWndCell>(cellTemplate);
  if (!cell) return nullptr;
  // An empty entry or an index outside data gives null, which Init turns into a filler.
  const SkinData* skin = dataIndex >= 0 && dataIndex < static_cast<int>(data.size()) ? SkinOf(data[dataIndex]) : nullptr;
  // Init must come first, as RerfreshUI reads the row, list and type it stores. A recycled cell
  // thus loses its former skin before it is drawn.
  cell->Init(skin, &list, ShopType::ShopPage);
  cell->RerfreshUI();
  eng::Ref<ShopWndList> self(this);
  cell->OnClickSkinPreview = [self] {
    if (self) self->OnSkinChangeClick();
  };
  return cell;
}

void ShopWndList::OnChangeRefresh(eng::ListCellView* cell) {
  if (auto* skinCell = dynamic_cast<ShopWndCell*>(cell)) skinCell->RerfreshUI();
}

void ShopWndList::OnScrollEnd(int index) {
  if (index < 0 || index >= static_cast<int>(data.size())) return;
  // Stopping on a filler leaves the preview unchanged.
  if (const SkinData* skin = SkinOf(data[index])) {
    // Set before the redraw signal, because each cell compares its own skin with the preview to
    // choose its mark and scale.
    RoleSkinMgr::Instance()->SetPreviewSkinId(skin->SkinId);
    RefreshOnInit.Invoke();
  }
}

void ShopWndList::OnSkinChangeClick() {
  const int previewed = RoleSkinMgr::Instance()->PreviewSkinId();
  for (int i = 0; i < static_cast<int>(data.size()); ++i) {
    const SkinData* skin = SkinOf(data[i]);
    // Jumps to the first entry with the previewed id; if none has it, the carousel stays where it
    // is.
    if (skin && skin->SkinId == previewed) {
      JumpToCentre(i);
      return;
    }
  }
}
