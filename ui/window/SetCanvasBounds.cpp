#include "ui/window/SetCanvasBounds.h"

#include "engine/device/HostActivity.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

void SetCanvasBounds::Awake() {
  panel = eng::RectOf(gameObject()->Find(kPanelName));
}

void SetCanvasBounds::Start() {
  eng::HostActivity& host = eng::HostActivity::Current();
  hasNotch = host.HasNotch();
  notchHeight = host.GetNotchHeight();
}

eng::Rect SetCanvasBounds::UsableArea() const {
  eng::Rect r = eng::Screen::safeArea();
  if (hasNotch) {
    r.y = 0;
    r.height = static_cast<float>(eng::Screen::height() - notchHeight);
  }
  if (r.y > 0) {
    r.height += r.y;
    r.y = 0;
  }
  return r;
}

void SetCanvasBounds::Update() {
  eng::RectTransform* p = panel.Get();
  if (!p) return;
  const eng::Rect r = UsableArea();
  if (r == lastSafeArea) return;
  // The anchors are fractions of the screen; a zero-sized screen (a minimised window) gets the
  // full range on that axis instead of a division by zero.
  eng::ApplySafeArea(*p, r);
  lastSafeArea = r;
}
