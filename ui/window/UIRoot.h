#pragma once
// The UI root: the six layer canvases every window lives on, the UI camera, the toast strip, the
// waiting overlay, the language button and the shared coin/star/crown bar. One per process; it is
// made from the "UIRoot" template at start-up and a second one destroys itself.
#include <map>
#include <memory>
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/window/ECanvasLayer.h"
#include "ui/window/Toast.h"
#include "ui/window/ToastType.h"

class UIResourceBar;

class UIRoot : public eng::Component {
  ENG_COMPONENT(UIRoot)
 public:
  static constexpr const char* kTemplateName = "UIRoot";
  static constexpr const char* kCameraName = "UICamera";
  static constexpr const char* kSafeAreaName = "SafeArea";

  UIRoot();
  ~UIRoot() override;

  // Null until a root has woken, and again once it is destroyed.
  static UIRoot* Instance() { return msInstance.Get(); }

  // Null (with a debug line) when there is no active object named "UICamera" with a camera.
  eng::Camera* MainUICamera();
  eng::Canvas* MainCanvas() const { return mMainCanvas.Get(); }
  const std::map<ECanvasLayer, eng::Ref<eng::Canvas>>& AllUICanvas() const { return mAllUICanvas; }
  // Null for an unmapped layer.
  eng::Canvas* CanvasOf(ECanvasLayer layer) const;

  // The "SafeArea" child of the layer's canvas, where windows go; null without one.
  eng::GameObject* SafeLayer(ECanvasLayer layer) const;
  // The layer canvas's own object.
  eng::GameObject* RootLayer(ECanvasLayer layer) const;
  // Moves target under dest's "SafeArea", keeping where it is on screen.
  void PutOnCanvas(ECanvasLayer dest, eng::GameObject* target) const;

  bool CommonComponentExists() const { return mCommonComponentExists; }
  UIResourceBar* ResourceBar() const { return mResourceBar.get(); }
  // Makes the shared resource bar under the Common layer's "SafeArea".
  void CreateCommonComponent();

  // The main canvas's size in whole UI units (truncated); 0 without a main canvas.
  float GetMainCanvasV2X() const;
  float GetMainCanvasV2Y() const;
  // The main canvas scaler's reference resolution; zero without a main canvas or scaler.
  eng::Vector2 GetMainCanvasV2() const;
  // Tablets only: every layer scaler matches the height (true) or the width (false).
  void IpadMatch(bool matchHeight);

  void ShowToast(const std::string& txt, float time, float offsetY = 0, ToastType type = ToastType::black);
  void HideToast();
  void ShowAdWaiting(bool show);

  // The language button's click: the next language of the list, wrapping after the last.
  void OnLanBtnClick();

  // ---- set in the template ----
  eng::Ref<eng::Canvas> mMainCanvas;
  eng::Ref<eng::Canvas> mSubWindowCanvas;
  eng::Ref<eng::Canvas> mPopupCanvas;
  eng::Ref<eng::Canvas> mMsgBoxCanvas;
  eng::Ref<eng::Canvas> mCommonCanvas;
  eng::Ref<eng::Canvas> mGuideCanvas;
  eng::Ref<eng::RectTransform> mainSafeArea;
  eng::Ref<Toast> uiToast;
  eng::Ref<eng::GameObject> adWaitingWnd;
  eng::Ref<eng::Button> languageBtn;

  static void DeclareFields(eng::Fields<UIRoot>& f);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static inline eng::Ref<UIRoot> msInstance;

  std::map<ECanvasLayer, eng::Ref<eng::Canvas>> mAllUICanvas;
  eng::Ref<eng::Camera> mCamera;
  bool mCommonComponentExists = false;
  std::shared_ptr<UIResourceBar> mResourceBar;
  bool m_matchHeight = false;
};
