/*
 * Awake looks up the box, and ShowMoveList, run from OnEnable or by a caller, places it and starts
 * the tween.
 */
#include "ui/widgets/DyUIHandler.h"

#include "Debuger/GameLog.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/window/UIRoot.h"

void DyUIHandler::Awake() {
  rect = eng::RectOf(gameObject());
}

void DyUIHandler::OnEnable() {
  if (autoMove) ShowMoveList();
}

void DyUIHandler::OnDisable() {
  // Otherwise the slide could go on moving a disabled panel.
  tween.Kill();
}

void DyUIHandler::ShowMoveList() {
  eng::RectTransform* box = rect.Get();
  if (!box) return;
  // Two slides at once would both write x until the older one ends.
  tween.Kill();
  const UIRoot* root = UIRoot::Instance();
  if (!root) GameLog::Warn("[DyUIHandler] no UI root: the slide starts at x 0");
  // Without a root the tween runs from 0 to 0, so the panel simply stands in its place.
  const float start = root ? root->GetMainCanvasV2X() : 0.0f;
  box->SetAnchoredPosition({start, box->anchoredPosition().y});
  tween = eng::Tweens::AnchorPosX(box, 0.0f, moveSpeed);
}
