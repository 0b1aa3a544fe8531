/*
 * Registers the one live root, maps each layer to its canvas, and serves window placement and the
 * shared widgets. Awake fills the map from the canvas fields, so layer lookups give null until it
 * has run. SafeLayer and RootLayer go through CanvasOf, while PutOnCanvas and
 * CreateCommonComponent go through SafeLayer. The size getters read the main canvas field
 * directly, not the map.
 */
#include "ui/window/UIRoot.h"

#include <cmath>

#include "Debuger/GameLog.h"
#include "core/MyUtils.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/Toast.h"
#include "ui/window/UIResourceBar.h"

namespace {

// Whole UI units; anything that is not a finite size counts as none.
float WholeUnits(float size) {
  // Truncates towards zero, so 1079.6 gives 1079; NaN and infinity give 0.
  return std::isfinite(size) ? std::trunc(size) : 0.0f;
}

}  // namespace

UIRoot::UIRoot() = default;
UIRoot::~UIRoot() = default;

void UIRoot::DeclareFields(eng::Fields<UIRoot>& f) {
  f.Add("mMainCanvas", &UIRoot::mMainCanvas);
  f.Add("mSubWindowCanvas", &UIRoot::mSubWindowCanvas);
  f.Add("mPopupCanvas", &UIRoot::mPopupCanvas);
  f.Add("mMsgBoxCanvas", &UIRoot::mMsgBoxCanvas);
  f.Add("mCommonCanvas", &UIRoot::mCommonCanvas);
  f.Add("mGuideCanvas", &UIRoot::mGuideCanvas);
  f.Add("mainSafeArea", &UIRoot::mainSafeArea);
  f.Add("uiToast", &UIRoot::uiToast);
  f.Add("adWaitingWnd", &UIRoot::adWaitingWnd);
  f.Add("languageBtn", &UIRoot::languageBtn);
}

void UIRoot::Awake() {
  // A duplicate returns before it touches msInstance, so the first root stays registered. Once
  // that root is gone, a new one can take its place.
  if (msInstance && msInstance.Get() != this) {
    GameLog::Warn("WindowsRoot has exist! Destorying self");
    eng::DestroyImmediate(gameObject());
    return;
  }
  msInstance = this;
  // The map holds copies of the references: assigning a canvas field after Awake does not change
  // what CanvasOf returns.
  mAllUICanvas[ECanvasLayer::SubWindow] = mSubWindowCanvas;
  mAllUICanvas[ECanvasLayer::Main] = mMainCanvas;
  mAllUICanvas[ECanvasLayer::Common] = mCommonCanvas;
  mAllUICanvas[ECanvasLayer::Popup] = mPopupCanvas;
  mAllUICanvas[ECanvasLayer::MessageBox] = mMsgBoxCanvas;
  mAllUICanvas[ECanvasLayer::Guide] = mGuideCanvas;
  GameLog::Info("WindowsRoot Awake");
}

void UIRoot::OnEnable() {
  // Each enable adds a listener, so OnDisable has to remove it; otherwise one click would advance
  // several languages after the root was turned off and on.
  if (eng::Button* button = languageBtn.Get()) button->onClick.AddListener([this] { OnLanBtnClick(); });
}

void UIRoot::OnDisable() {
  if (eng::Button* button = languageBtn.Get()) button->onClick.RemoveAllListeners();
}

void UIRoot::OnDestroy() {
  // The check keeps a destroyed duplicate from clearing the registered root.
  if (msInstance.Get() == this) msInstance.Reset();
}

eng::Camera* UIRoot::MainUICamera() {
  // The camera is searched for by name only while the reference is empty, so a found camera is
  // reused and a miss repeats the search on the next call.
  if (!mCamera)
    if (eng::GameObject* o = eng::Engine::Find(kCameraName)) mCamera = o->GetComponent<eng::Camera>();
  if (!mCamera) GameLog::Debug("UIRoot.MainUICamera is null.");
  return mCamera.Get();
}

eng::Canvas* UIRoot::CanvasOf(ECanvasLayer layer) const {
  const auto it = mAllUICanvas.find(layer);
  // Null has two causes: the layer is not in the map, or its canvas reference is empty.
  return it == mAllUICanvas.end() ? nullptr : it->second.Get();
}

eng::GameObject* UIRoot::SafeLayer(ECanvasLayer layer) const {
  const eng::Canvas* canvas = CanvasOf(layer);
  return canvas ? canvas->gameObject()->Find(kSafeAreaName) : nullptr;
}

eng::GameObject* UIRoot::RootLayer(ECanvasLayer layer) const {
  const eng::Canvas* canvas = CanvasOf(layer);
  return canvas ? canvas->gameObject() : nullptr;
}

void UIRoot::PutOnCanvas(ECanvasLayer dest, eng::GameObject* target) const {
  if (target) target->SetParent(SafeLayer(dest), true);
}

void UIRoot::CreateCommonComponent() {
  mResourceBar = UIResourceBar::Create(SafeLayer(ECanvasLayer::Common));
  // The flag says that this step has run, not that the bar has an object: with a missing template,
  // mResourceBar still holds an item.
  mCommonComponentExists = true;
}

float UIRoot::GetMainCanvasV2X() const {
  const eng::Canvas* canvas = mMainCanvas.Get();
  const eng::RectTransform* rt = canvas ? eng::RectOf(canvas->gameObject()) : nullptr;
  return rt ? WholeUnits(rt->sizeDelta().x) : 0;
}

float UIRoot::GetMainCanvasV2Y() const {
  const eng::Canvas* canvas = mMainCanvas.Get();
  const eng::RectTransform* rt = canvas ? eng::RectOf(canvas->gameObject()) : nullptr;
  return rt ? WholeUnits(rt->sizeDelta().y) : 0;
}

eng::Vector2 UIRoot::GetMainCanvasV2() const {
  const eng::Canvas* canvas = mMainCanvas.Get();
  const eng::CanvasScaler* scaler = canvas ? canvas->GetComponent<eng::CanvasScaler>() : nullptr;
  // This is the resolution set on the scaler, whereas GetMainCanvasV2X and GetMainCanvasV2Y report
  // the canvas's own size.
  return scaler ? scaler->referenceResolution() : eng::Vector2::zero();
}

void UIRoot::IpadMatch(bool matchHeight) {
  if (!MyUtils::IsPad() || matchHeight == m_matchHeight) return;
  // A match value of 1 follows the height and 0 the width; canvases without a scaler are skipped.
  for (const auto& [layer, canvas] : mAllUICanvas)
    if (const eng::Canvas* c = canvas.Get())
      if (eng::CanvasScaler* scaler = c->GetComponent<eng::CanvasScaler>())
        scaler->SetMatchWidthOrHeight(matchHeight ? 1.0f : 0.0f);
  m_matchHeight = matchHeight;
}

void UIRoot::ShowToast(const std::string& txt, float time, float offsetY, ToastType type) {
  Toast* toast = uiToast.Get();
  if (!toast) return;
  toast->gameObject()->SetActive(true);
  toast->ShowToast(txt, time, offsetY, type);
}

void UIRoot::HideToast() {
  if (Toast* toast = uiToast.Get()) toast->gameObject()->SetActive(false);
}

void UIRoot::ShowAdWaiting(bool show) {
  if (eng::GameObject* overlay = adWaitingWnd.Get()) overlay->SetActive(show);
}

void UIRoot::OnLanBtnClick() {
  const auto& names = LanguageManager::languageNames;
  // With three languages last is 2, so index 0 leads to 1, 1 to 2, and 2 back to 0.
  const int last = static_cast<int>(names.size()) - 1;
  const int i = LanguageManager::GetLangIndex(LanguageManager::usedLanguage());
  // Also 0 when the language in use is not in the list (index -1).
  const int next = i >= 0 && i < last ? i + 1 : 0;
  // The same index picks the name here and the native name for the label below, so both lists must
  // keep the same order.
  LanguageManager::UseLanguage(names[next]);
  if (eng::Button* button = languageBtn.Get())
    if (eng::Text* label = button->gameObject()->GetComponentInChildren<eng::Text>(true))
      label->SetText(std::string(LanguageManager::languageNativeNames[next]));
}
