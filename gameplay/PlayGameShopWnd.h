#pragma once
// The pre-game skin shop on the play screen's shop root: the skin list, and the custom
// background group (keep the default background, or a picture from the gallery). While it shows
// the run's stage is PlayGameShop; closing it drops an unconfirmed preview.
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Button.h"
#include "gameplay/PlayGameShopList.h"

class PlayGameShopWnd : public eng::Component {
  ENG_COMPONENT(PlayGameShopWnd)
 public:
  static constexpr const char* kPage = "prepare";
  static constexpr const char* kSwitchButtonId = "201";
  static constexpr const char* kPermissionKey = "tips_diybg";
  static constexpr const char* kNoChooserKey = "tips_nochooser";
  static constexpr float kToastSeconds = 0.5f;
  static constexpr const char* kPickerType = "image/*";
  static constexpr const char* kNoPrepareRoot = "错误UI:PREPARE ROOT";

  eng::Ref<eng::GameObject> group1, group2, isChoose, notChoose;
  eng::Ref<eng::Button> switchBtn, backBtn, backToShopBtn, okBtn, uploadBtn, chooseDefault;
  eng::Ref<PlayGameShopList> list;

  void Refresh();
  void OnBackBtnClick();
  void OnSwitchBtnClick();
  void RefreshOtherGroupS();
  void OnChooseDefaultBtnClick();
  void OnOkBtnClick();
  void OnBackToShopBtnClick();
  void OnUploadBtnClick();
  void GetDiyTex();
  // The picker's answer: a path, or "" when the player cancelled.
  static void OnPicked(const std::string& path);

  static void DeclareFields(eng::Fields<PlayGameShopWnd>& f) {
    f.Add("group1", &PlayGameShopWnd::group1)
        .Add("group2", &PlayGameShopWnd::group2)
        .Add("isChoose", &PlayGameShopWnd::isChoose)
        .Add("notChoose", &PlayGameShopWnd::notChoose)
        .Add("switchBtn", &PlayGameShopWnd::switchBtn)
        .Add("backBtn", &PlayGameShopWnd::backBtn)
        .Add("backToShopBtn", &PlayGameShopWnd::backToShopBtn)
        .Add("okBtn", &PlayGameShopWnd::okBtn)
        .Add("uploadBtn", &PlayGameShopWnd::uploadBtn)
        .Add("chooseDefault", &PlayGameShopWnd::chooseDefault)
        .Add("list", &PlayGameShopWnd::list);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowGroup(bool skins);
};
