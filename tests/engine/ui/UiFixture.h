#pragma once
// A fresh engine, screen and input per test, with helpers to build canvases and boxes and to
// play fingers through whole frames.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Screen.h"
#include "engine/ui/ui.h"

namespace eng::test {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Input::Reset();
    Screen::Reset();
    RegisterUiComponents();
  }
  void TearDown() override {
    Engine::Reset();
    Input::Reset();
    Screen::Reset();
  }

  // A root canvas with the reference scaler (1080 x 1920, width matched) and a raycaster.
  static Canvas* MakeCanvas(const std::string& name = "Canvas", std::string_view layer = "Default",
                            int order = 0) {
    GameObject* object = CreateUIObject(name);
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->SetSortingLayerName(std::string(layer));
    canvas->SetSortingOrder(order);
    object->AddComponent<CanvasScaler>();
    object->AddComponent<GraphicRaycaster>();
    return canvas;
  }

  // A box anchored at one point of its parent.
  static RectTransform* Box(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                            Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
    RectTransform* rt = RectOf(CreateUIObject(name, parent));
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
  }

  static Image* ImageBox(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    return Box(name, parent, position, size)->gameObject()->AddComponent<Image>();
  }

  // One frame of the backend: these events, then the frame.
  static void Frame(std::initializer_list<InputEvent> events = {}) {
    for (const InputEvent& e : events) Input::PushEvent(e);
    Input::BeginFrame();
    Engine::Frame(1.0f / 60);
  }
};

using Journal = std::vector<std::string>;

// Notes the events it receives as "<object>.<Event>" in a journal.
class ProbeBase : public Component {
 public:
  explicit ProbeBase(Journal* journal) : journal_(journal) {}
  PointerEventData last;

 protected:
  void Note(const char* event, const PointerEventData& e) {
    last = e;
    if (journal_) journal_->push_back(gameObject()->name() + "." + event);
  }

 private:
  Journal* journal_;
};

// Presses, releases, clicks, enters and exits: a button-like element.
class PressProbe : public ProbeBase,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  ENG_COMPONENT(PressProbe)
 public:
  explicit PressProbe(Journal* journal = nullptr) : ProbeBase(journal) {}
  void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
  void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
  void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }
};

// Drags and scrolls: a scroll-view-like element.
class DragProbe : public ProbeBase,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler,
                  public IScrollHandler {
  ENG_COMPONENT(DragProbe)
 public:
  explicit DragProbe(Journal* journal = nullptr) : ProbeBase(journal) {}
  void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
  void OnDrag(PointerEventData& e) override { Note("Drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }
  void OnScroll(PointerEventData& e) override { Note("Scroll", e); }
};

}  // namespace eng::test
