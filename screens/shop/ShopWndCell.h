#pragma once
// One skin in a skin list: its icon, the previewed mark, the lock, and on the play screen the
// equipped mark. A cell without a skin is a filler that reads "coming soon". Used by the home
// shop's carousel and by the pre-game skin list.
#include <functional>
#include <optional>

#include "core/tables/SkinData.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"

enum class ShopType : int { ShopPage = 0, PlayGamePage = 1 };

class ShopWndCell : public eng::ListCellView {
  ENG_COMPONENT(ShopWndCell)
 public:
  static constexpr float kCentredScale = 1.2f;
  static constexpr float kPlayGameAnchorScale = 0.8f;
  static constexpr float kComingSoonSeconds = 0.6f;
  static constexpr const char* kComingSoonKey = "comingsoon";
  static constexpr const char* kFillerIcon = "img_shopt0";
  static constexpr const char* kIconAtlas = "SkinImage";

  std::optional<SkinData> skinData;  // empty: a filler
  eng::Ref<eng::Image> head;
  eng::Ref<eng::GameObject> selectFlag, commingSoonFlag, unlockFlag, playGameSelectFlag;
  eng::Ref<eng::Button> skinBtn;
  eng::Ref<eng::RectTransform> anchors, rect;
  std::function<void()> OnClickSkinPreview;
  eng::Ref<eng::RecyclingListView> scrollRect;
  ShopType _type = ShopType::ShopPage;

  void Init(const SkinData* data, eng::RecyclingListView* view, ShopType type);
  void RerfreshUI();
  // The equipped skin or the custom background changed: only the two marks are redrawn.
  void OnSelectSkinChanged(int value);
  void OnSkinChange(int skinId);
  void OnSkinBtnClick();
  void RefreshCellView() override { RerfreshUI(); }

  static void DeclareFields(eng::Fields<ShopWndCell>& f) {
    f.Add("head", &ShopWndCell::head)
        .Add("selectFlag", &ShopWndCell::selectFlag)
        .Add("commingSoonFlag", &ShopWndCell::commingSoonFlag)
        .Add("unlockFlag", &ShopWndCell::unlockFlag)
        .Add("playGameSelectFlag", &ShopWndCell::playGameSelectFlag)
        .Add("skinBtn", &ShopWndCell::skinBtn)
        .Add("anchors", &ShopWndCell::anchors)
        .Add("rect", &ShopWndCell::rect);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshMarks();

  struct Listeners {
    eng::ListenerId click = 0, preview = 0, init = 0, select = 0, diy = 0;
  } listeners_;
};
