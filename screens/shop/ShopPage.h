/*
 * Declares a page whose state is one optional row, skinData, plus the listener ids that tie
 * OnEnable to OnDisable. User input arrives through the button handlers, preview changes through
 * OnSkinChange and the outcome of a rewarded ad through the IAdRewarded override. The handlers end
 * in the same few button states, which RrefreshSkinData works out from the saved records.
 */
#pragma once
// The skin shop, the second page of the home window: the previewed skin's buttons (unlock by
// video, buy with coins, use, or the in-use mark) over the pager and the carousel.
#include <optional>

#include "core/tables/SkinData.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Routine.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/shop/ShopWndList.h"
#include "services/IAdRewarded.h"

class ShopPage : public eng::Component, public IAdRewarded {
  ENG_COMPONENT(ShopPage)
 public:
  static constexpr const char* kPage = "shop";
  static constexpr int kSkinSituation = 3;
  static constexpr int kRewardedKind = 2;
  static constexpr const char* kAdPosition = "shop_skin";
  static constexpr const char* kAdPositionType = "shopSkin";
  static constexpr const char* kVideoButtonId = "001";
  static constexpr const char* kCoinButtonId = "002";
  static constexpr const char* kClickSound = "sound_2001";

  eng::Ref<ShopWndList> shopWndList;
  // Any of these may be unset; the page tests each one before adding or removing its click
  // listener.
  eng::Ref<eng::Button> adBtn, coinBtn, useBtn;
  eng::Ref<eng::GameObject> inuseBtn;
  eng::Ref<eng::Text> coinUnlockNum;
  std::optional<SkinData> skinData;  // the previewed skin's row

  void RefreshUI();
  void RrefreshSkinData();
  void OnAdBtnClick();
  void OnCoinBtnClick();
  void OnUseBtnClick();
  void OnSkinChange(int skinId);
  // Does nothing when rewarded is false or no row is loaded.
  void OnAdRewarded(bool rewarded) override;

  static void DeclareFields(eng::Fields<ShopPage>& f) {
    f.Add("shopWndList", &ShopPage::shopWndList)
        .Add("adBtn", &ShopPage::adBtn)
        .Add("coinBtn", &ShopPage::coinBtn)
        .Add("useBtn", &ShopPage::useBtn)
        .Add("inuseBtn", &ShopPage::inuseBtn)
        .Add("coinUnlockNum", &ShopPage::coinUnlockNum);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine RaiseRefreshNextFrame();

  // Ids returned by AddListener, kept so that OnDisable can remove exactly those listeners.
  struct Listeners {
    eng::ListenerId ad = 0, coin = 0, use = 0, preview = 0;
  } listeners_;
};
