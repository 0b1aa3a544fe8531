#pragma once
// Scroll and layout widgets under the whole-game harness: the UI and widget types registered, the
// frame timer ticked every frame as the boot object ticks it, and a canvas to build under.
#include <gtest/gtest.h>

#include "core/GameClock.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/ScrollRect.h"
#include "tests/harness/GameHarness.h"
#include "ui/widgets/RegisterScrollWidgets.h"

namespace uiloc_test {

class ClockTicker : public eng::Component {
  ENG_COMPONENT(ClockTicker)
 protected:
  void Update() override { GameClock::Instance()->Update(); }
};

class ScrollWidgetsTest : public quor::test::GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    eng::RegisterUiComponents();
    RegisterScrollWidgets();
    GameClock::DestroyInstanceForTest();
    eng::GameObject::Create("Clock")->AddComponent<ClockTicker>();
    canvas = eng::CreateUIObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::CanvasScaler>();
  }
  void TearDown() override {
    GameHarness::TearDown();
    GameClock::DestroyInstanceForTest();
  }

  // A box centred in its parent.
  static eng::RectTransform* Box(const std::string& name, eng::GameObject* parent, eng::Vector2 size) {
    eng::RectTransform* box = eng::RectOf(eng::CreateUIObject(name, parent));
    box->SetSizeDelta(size);
    return box;
  }
  // A scroll view of type T with a view box and a content box of those sizes.
  template <class T>
  T* ScrollView(const std::string& name, eng::GameObject* parent, eng::Vector2 view, eng::Vector2 content) {
    eng::RectTransform* box = Box(name, parent, view);
    T* scroll = box->gameObject()->AddComponent<T>();
    scroll->SetContent(Box("Content", box->gameObject(), content));
    return scroll;
  }
  static eng::PointerEventData Press(eng::Vector2 at, eng::Vector2 delta = {}) {
    eng::PointerEventData e;
    e.position = at;
    e.pressPosition = at;
    e.delta = delta;
    return e;
  }

  eng::GameObject* canvas = nullptr;
};

}  // namespace uiloc_test
