#pragma once
// Keeps the "SafeArea" child of its object on the screen's usable area. A display notch wins over
// what the system reports, and the area always reaches down to the bottom edge: windows draw
// behind the home indicator but never under the notch.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Rect.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/RectTransform.h"

class SetCanvasBounds : public eng::Component {
  ENG_COMPONENT(SetCanvasBounds)
 public:
  static constexpr int kDefaultNotchHeight = 80;
  static constexpr const char* kPanelName = "SafeArea";

  eng::Ref<eng::RectTransform> panel;
  // The area last applied, in screen pixels; zero until the first frame.
  eng::Rect lastSafeArea;
  bool hasNotch = false;
  int notchHeight = kDefaultNotchHeight;

  // The area this frame would apply: the system's, below the notch, down to the bottom edge.
  eng::Rect UsableArea() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
