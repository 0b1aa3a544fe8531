#pragma once
// The hidden developer panel: one button per debug action, a help line that fades out over
// kHelpFadeSeconds after each message, and a line with the player's test group, the channel
// table and the version.
#include <any>
#include <string>
#include <vector>

#include "engine/kernel/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "screens/debug/DebugDoorPopPage.h"
#include "screens/debug/DebugItem.h"
#include "ui/window/Window.h"

class DebugWnd : public Window<DebugWnd> {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"DebugWnd"};
  static constexpr float kHelpFadeSeconds = 3;
  ECanvasLayer CanvasLayer() const override { return ECanvasLayer::MessageBox; }

  bool OnOpen(std::any obj) override;
  void OnActive() override;
  bool OnClose() override;
  void OnCloseBtnClick();
  void OnInputEnd() {}

  void RefreshText(const std::string& txt);
  void ShowDebugPopPage();
  // "当前渠道：<group> 其他可选渠道：<name>/<percent> ... Version：<version>".
  static std::string ChannelLine();

  eng::Ref<eng::Button> closeBtn, okBtn;
  eng::Ref<DebugItem> item;
  eng::Ref<eng::InputField> inputField;
  eng::Ref<eng::Text> help, showChannel;
  eng::Ref<eng::CanvasGroup> canvasG;
  eng::Tween t;
  eng::Ref<DebugDoorPopPage> debugPage;

  const std::vector<eng::Ref<DebugItem>>& items() const { return items_; }

 private:
  void MakeItems();
  std::vector<eng::Ref<DebugItem>> items_;
};
