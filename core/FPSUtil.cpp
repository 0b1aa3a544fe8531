/*
 * Measures a smoothed frame time and shows it as text on a canvas built in code. The first
 * OnEnable builds the label; later ones only show it again, and OnDisable hides it. Update moves
 * the average on and rewrites the text each frame. The label's objects are not children of this
 * component's object, so hiding, keeping and destroying them is done by hand here.
 */
#include "core/FPSUtil.h"

#include "engine/kernel/Culture.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/kernel/Screen.h"
#include "engine/kernel/Time.h"

namespace {
constexpr float kSmoothing = 0.1f;
constexpr int kScreenHeightPerLine = 50;
// Above the Guide layer's canvases, so the readout is never covered.
constexpr int kLabelSortingOrder = 1000;
}  // namespace

void FPSUtil::OnEnable() {
  if (labelRoot_) {
    labelRoot_->SetActive(true);
    return;
  }
  // A root of its own: a screen-space canvas spans the screen only at the top of the tree.
  eng::GameObject* root = eng::CreateUIObject("FPSLabel");
  // The label must live as long as its owner, so it is kept across scene loads only when the
  // owner's root is.
  if (gameObject()->root()->keptAcrossScenes()) eng::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->SetSortingLayerName("Guide");
  canvas->SetSortingOrder(kLabelSortingOrder);
  eng::GameObject* line = eng::CreateUIObject("Label", root);
  const eng::Rect rect = LabelRect();
  auto* box = line->GetComponent<eng::RectTransform>();
  // Anchored to both top corners with a width delta of 0, the box follows the canvas width and
  // hangs down from the top edge.
  box->SetAnchorMin({0, 1});
  box->SetAnchorMax({1, 1});
  box->SetPivot({0.5f, 1});
  box->SetSizeDelta({0, rect.height});
  auto* text = line->AddComponent<eng::Text>();
  text->SetFontSize(FontSize());
  text->SetAlignment(eng::TextAnchor::UpperLeft);
  text->SetColor(eng::Color::White());
  // Touches pass through the readout to whatever lies beneath it.
  text->SetRaycastTarget(false);
  labelRoot_ = root;
  label_ = text;
}

void FPSUtil::OnDisable() {
  if (eng::GameObject* root = labelRoot_.Get()) root->SetActive(false);
}

void FPSUtil::OnDestroy() {
  if (eng::GameObject* root = labelRoot_.Get()) eng::Destroy(root);
  label_.Reset();
  labelRoot_.Reset();
}

void FPSUtil::Update() {
  // The average starts at 0 and climbs: with steady 20 ms frames it reads 2 ms, then 3.8 ms.
  // Unscaled time keeps it true when the game is slowed or paused.
  deltaTime += (eng::Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
  // Label divides by deltaTime, so nothing is written while it is still 0.
  if (eng::Text* text = label_.Get(); text && deltaTime > 0) text->SetText(Label());
}

std::string FPSUtil::Label() const {
  const float msec = deltaTime * 1000.0f;
  const float fps = 1.0f / deltaTime;
  return eng::Culture::Format("{0:0.0} ms ({1:0.} fps)", msec, fps);
}

int FPSUtil::FontSize() {
  // Whole pixels, rounded down: a height of 1920 gives 38.
  return eng::Screen::height() / kScreenHeightPerLine;
}

eng::Rect FPSUtil::LabelRect() {
  const float lineHeight = static_cast<float>(FontSize());
  return eng::Rect{0, 0, static_cast<float>(eng::Screen::width()), lineHeight};
}
