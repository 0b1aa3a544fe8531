/*
 * Draws one list cell from three sources: its own row, the previewed skin in RoleSkinMgr and the
 * saved skin records. Init only stores the row, the list and the shop type; RerfreshUI then does
 * the drawing. While enabled, the cell redraws fully on a preview change or RefreshOnInit, and
 * redraws only its marks on the two record signals. A click sets the preview and then tells the
 * owner through OnClickSkinPreview.
 */
#include "screens/shop/ShopWndCell.h"

#include "core/RecordDataMgr.h"
#include "engine/kernel/GameObject.h"
#include "gameplay/PlayGameWnd.h"
#include "gameplay/RoleSkinMgr.h"
#include "gameplay/SkinRecords.h"
#include "reskit/SpriteMgr.h"
#include "screens/shop/ShopWndList.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/SetShown.h"
#include "ui/window/UIRoot.h"

namespace {
void SetScale(const eng::Ref<eng::RectTransform>& r, float s) {
  if (r) r->SetLocalScale({s, s, s});
}
}  // namespace

void ShopWndCell::Init(const SkinData* data, eng::RecyclingListView* view, ShopType type) {
  // A null row empties skinData, so a cell that held a skin before turns into a filler.
  skinData = data ? std::optional<SkinData>(*data) : std::nullopt;
  scrollRect = eng::Ref<eng::RecyclingListView>(view);
  _type = type;
}

void ShopWndCell::RerfreshUI() {
  const int previewed = RoleSkinMgr::Instance()->PreviewSkinId();
  if (skinData) {
    const bool isPreviewed = skinData->SkinId == previewed;
    RefreshMarks();
    SetShown(commingSoonFlag, false);
    SetShown(unlockFlag, !SkinRecords::IsUnlockedRecord(skinData->SkinId) &&
                             skinData->ConsumptionType != SkinRecords::kFree);
    if (head) head->SetSprite(SpriteMgr::Instance()->GetSprite(kIconAtlas, skinData->IconImage));
    if (scrollRect) {
      // Only the previewed cell of a resting shop carousel grows to 1.2; while the list scrolls,
      // or on the play screen, it stays at 1. Without a list the scale is left alone.
      const bool centred = isPreviewed && !scrollRect->isScrolling() && _type == ShopType::ShopPage;
      SetScale(rect, centred ? kCentredScale : 1.0f);
    }
  } else {
    // RefreshMarks returns early for a filler, so both marks must be hidden here, or a reused cell
    // would keep those of its last skin.
    SetShown(selectFlag, false);
    SetShown(playGameSelectFlag, false);
    SetShown(commingSoonFlag, true);
    SetShown(unlockFlag, false);
    if (head) head->SetSprite(SpriteMgr::Instance()->GetSprite(kIconAtlas, kFillerIcon));
    if (scrollRect) SetScale(rect, 1.0f);
  }
  SetScale(anchors, _type == ShopType::PlayGamePage ? kPlayGameAnchorScale : 1.0f);
}

void ShopWndCell::RefreshMarks() {
  if (!skinData) return;
  SetShown(selectFlag, skinData->SkinId == RoleSkinMgr::Instance()->PreviewSkinId());
  // The equipped mark also needs an existing PlayGameWnd, so it stays hidden in the shop when
  // there is none.
  SetShown(playGameSelectFlag, skinData->SkinId == SkinRecords::EquippedSkinId() && PlayGameWnd::Exist());
}

void ShopWndCell::OnSelectSkinChanged(int) { RefreshMarks(); }

void ShopWndCell::OnSkinChange(int) { RerfreshUI(); }

void ShopWndCell::OnSkinBtnClick() {
  if (!skinData) {
    if (UIRoot* root = UIRoot::Instance())
      root->ShowToast(LanguageManager::GetValidatedString(kComingSoonKey), kComingSoonSeconds, 0, ToastType::shop);
    return;
  }
  // Set before the callback, because ShopWndList answers it by looking up the previewed skin and
  // jumping there.
  RoleSkinMgr::Instance()->SetPreviewSkinId(skinData->SkinId);
  if (OnClickSkinPreview) OnClickSkinPreview();
}

void ShopWndCell::OnEnable() {
  if (skinBtn) listeners_.click = skinBtn->onClick.AddListener([this] { OnSkinBtnClick(); });
  listeners_.preview = RoleSkinMgr::Instance()->OnPreviewSkinChange.AddListener([this](int id) { OnSkinChange(id); });
  listeners_.init = ShopWndList::RefreshOnInit.AddListener([this] { RerfreshUI(); });
  RecordDataMgr* records = RecordDataMgr::Instance();
  listeners_.select = records->OnSelectSkinUpdate.AddListener([this](int v) { OnSelectSkinChanged(v); });
  listeners_.diy = records->OnDIYTexUpdate.AddListener([this](int v) { OnSelectSkinChanged(v); });
  // Catches up with changes signalled while the cell was disabled and not listening.
  RerfreshUI();
}

void ShopWndCell::OnDisable() {
  if (skinBtn) skinBtn->onClick.RemoveListener(listeners_.click);
  if (RoleSkinMgr* skins = RoleSkinMgr::Existing()) skins->OnPreviewSkinChange.RemoveListener(listeners_.preview);
  ShopWndList::RefreshOnInit.RemoveListener(listeners_.init);
  RecordDataMgr* records = RecordDataMgr::Instance();
  records->OnSelectSkinUpdate.RemoveListener(listeners_.select);
  records->OnDIYTexUpdate.RemoveListener(listeners_.diy);
  listeners_ = {};
}
