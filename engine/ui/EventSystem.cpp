/*
 * Turns touches and queued scrolls into handler calls, one dispatch per input phase. Process runs
 * Dispatch, which refreshes the layout, collects the elements once and takes each touch through
 * raycast and press, then either release or hover and drag; scrolls go last. A finger's state
 * lives in pointers_ from the dispatch that first sees it until its release. Handlers may destroy
 * objects or disable this system midway, so objects remembered between dispatches are held as Ref,
 * and letting go of all fingers waits until the dispatch is over.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Screen.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {
namespace {

// An object counts as its own ancestor, so a parent and its child give the parent. Null when
// either is null or they share no root.
GameObject* CommonAncestor(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->parent())
    for (GameObject* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

// The element list is made once per dispatch, and a handler run earlier in it may have switched
// this graphic off, so its state is asked again here. The inverse placement takes the pixel
// position into the graphic's own units for HitTest.
bool Hits(const UiElement& e, Vector2 screen) {
  const Graphic* g = e.graphic;
  if (!g || g->IsDestroying() || !g->isActiveAndEnabled() || !g->raycastTarget()) return false;
  if (!e.raycastable || !e.group.blocksRaycasts || !e.ClipContains(screen)) return false;
  return g->HitTest(e.world.Inverse().Apply(screen), e.rect);
}

}  // namespace

void EventSystem::OnEnable() {
  current_ = Ref<EventSystem>(this);
  // The hook holds a Ref instead of this, so it does nothing once the component is gone or another
  // system has become current.
  const Ref<EventSystem> self(this);
  hook_ = Engine::AddPhaseHook(FramePhase::Input, [self] {
    if (EventSystem* e = self.Get(); e && e == current()) e->Process();
  });
}

void EventSystem::OnDisable() {
  Engine::RemovePhaseHook(hook_);
  hook_ = 0;
  // A handler can disable the system while Dispatch still holds a reference into pointers_;
  // emptying the map now would leave that reference dangling, so Process does it afterwards.
  if (processing_)
    releasePending_ = true;
  else
    ReleaseAll();
  // Disabling a system that is no longer current must leave the newer one in charge.
  if (current() == this) current_.Reset();
}

void EventSystem::ReleaseAll() {
  // Fingers held now are let go without clicks, so that nothing stays pressed.
  releasePending_ = false;
  // Swapped out first, so handlers called below find no held fingers and cannot disturb the map
  // being walked.
  std::map<int, Pointer> held;
  held.swap(pointers_);
  for (auto& [id, p] : held) Release(p, nullptr, true);
}

float EventSystem::dragThreshold() const {
  if (dragThreshold_ >= 0) return dragThreshold_;
  // An unknown dpi (0 or less) counts as 160 and gives 10 pixels; 320 dpi gives 10 * 320 / 160 =
  // 20.
  const float dpi = Screen::dpi() > 0 ? Screen::dpi() : kReferenceDpi;
  return kDragThresholdAtReferenceDpi * dpi / kReferenceDpi;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = selected_.Get();
  if (old == object) return;
  // Stored before the handlers run, so they already see the new selection, and selecting the same
  // object again from inside one returns at once.
  selected_ = Ref<GameObject>(object);
  ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* p = pointer(pointerId < 0 ? 0 : pointerId);
  return p && p->pointerEnter;
}

// The result points into pointers_ and dies with the finger's entry, so callers should not keep it
// past the release.
const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

std::vector<RaycastResult> EventSystem::Raycast(const std::vector<UiElement>& elements, Vector2 screen,
                                                bool all) {
  std::vector<RaycastResult> hits;
  // The list is bottom first, so walking it backwards meets the topmost element first; without
  // all, the first hit ends the search.
  for (size_t i = elements.size(); i-- > 0;) {
    const UiElement& e = elements[i];
    if (!Hits(e, screen)) continue;
    hits.push_back({Ref<GameObject>(e.graphic->gameObject()), Ref<Graphic>(e.graphic), screen, e.sortingLayer,
                    e.sortingOrder, static_cast<int>(i)});
    if (!all) break;
  }
  return hits;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
  LayoutRebuilder::RebuildAll();
  return Raycast(CollectUiElements(), screen, true);
}

void EventSystem::QueueScroll(Vector2 screen, Vector2 delta) {
  scrolls_.push_back({screen, delta});
}

void EventSystem::Process() {
  processing_ = true;
  Dispatch();
  elements_.clear();  // its pointers are good for this dispatch only; the capacity stays
  processing_ = false;
  // Dispatch has returned and no longer refers into pointers_, so a release put off by OnDisable
  // can run now.
  if (releasePending_) ReleaseAll();
}

void EventSystem::Dispatch() {
  LayoutRebuilder::RebuildAll();
  CollectUiElements(elements_);
  const std::vector<UiElement>& elements = elements_;
  std::set<int> seen;
  for (int i = 0; i < Input::touchCount() && !releasePending_; ++i) {
    const Touch touch = Input::GetTouch(i);
    seen.insert(touch.fingerId);
    const bool began = touch.phase == TouchPhase::Began;
    auto it = pointers_.find(touch.fingerId);
    if (it == pointers_.end()) {
      // A finger first seen after its press (the system was just enabled) only moves.
      it = pointers_.emplace(touch.fingerId, Pointer{}).first;
      it->second.data.pointerId = touch.fingerId;
      // Starting from the touch's own position makes the first delta zero instead of a jump from
      // the default position.
      it->second.data.position = touch.position;
    }
    Pointer& p = it->second;
    p.data.delta = began ? Vector2::zero() : touch.position - p.data.position;
    p.data.position = touch.position;
    const std::vector<RaycastResult> hit = Raycast(elements, touch.position, false);
    p.data.pointerCurrentRaycast = hit.empty() ? RaycastResult{} : hit.front();
    GameObject* over = p.data.pointerCurrentRaycast.gameObject.Get();

    if (began) Press(p, over);
    // An ending touch gets no hover change or drag for its last movement. Erasing the entry
    // destroys what p refers to, hence the continue.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      Release(p, over, touch.phase == TouchPhase::Canceled);
      pointers_.erase(touch.fingerId);
      continue;
    }
    EnterAndExit(p, over);
    Drag(p);
  }
  // The touch loop may have stopped early, leaving seen incomplete. ReleaseAll will let every
  // finger go, and scrolls stay queued.
  if (releasePending_) return;
  // Fingers that vanished without ending (input was reset) are let go without clicks.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (seen.contains(it->first)) {
      ++it;
      continue;
    }
    // Moved out and erased before Release, so its handlers no longer find this finger and the
    // iterator is already past it.
    Pointer gone = std::move(it->second);
    it = pointers_.erase(it);
    Release(gone, nullptr, true);
  }
  DispatchScrolls(elements);
}

void EventSystem::Press(Pointer& p, GameObject* over) {
  PointerEventData& d = p.data;
  d.eligibleForClick = true;
  d.delta = Vector2::zero();
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  // The old selection is dropped before the down event, so a down handler that selects something
  // keeps its choice.
  DeselectIfSelectionChanged(over);
  EnterAndExit(p, over);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      over, [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // Release compares pointerPress with the click handler under the finger, so an element that
  // handles only clicks must be recorded here as well.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  d.pointerPress = Ref<GameObject>(pressed);
  d.rawPointerPress = Ref<GameObject>(over);
  d.clickCount = 0;
  // May differ from the pressed object: for a button inside a draggable panel, the button takes
  // the press and the panel the drag.
  d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
}

void EventSystem::Release(Pointer& p, GameObject* over, bool canceled) {
  PointerEventData& d = p.data;
  GameObject* pressed = d.pointerPress.Get();
  ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // Looked up through the parents, so pressing a button's label and releasing over its icon still
  // clicks the button.
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if (!canceled && pressed && pressed == clickHandler && d.eligibleForClick) {
    d.clickCount = 1;
    ExecuteEvents::Execute<IPointerClickHandler>(pressed,
                                                 [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(),
                                            [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.pointerPress.Reset();
  d.rawPointerPress.Reset();
  d.pointerDrag.Reset();
  d.dragging = false;
  d.eligibleForClick = false;
  // Runs last, so exit handlers see the press and drag already cleared.
  EnterAndExit(p, nullptr);
}

void EventSystem::Drag(Pointer& p) {
  PointerEventData& d = p.data;
  GameObject* dragged = d.pointerDrag.Get();
  if (!d.IsPointerMoving() || !dragged) return;
  if (!d.dragging) {
    const Vector2 travelled = d.position - d.pressPosition;
    const float threshold = dragThreshold();
    // Squares are compared to avoid a root: with a threshold of 10, a travel of (6, 7) gives 85 <
    // 100 and waits, while (8, 8) gives 128 and starts the drag.
    if (d.useDragThreshold && travelled.x * travelled.x + travelled.y * travelled.y < threshold * threshold)
      return;
    ExecuteEvents::Execute<IBeginDragHandler>(dragged, [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
    d.eligibleForClick = false;
    // A press taken by another element ends now: the drag owns the pointer from here on.
    if (GameObject* pressed = d.pointerPress.Get(); pressed && pressed != dragged) {
      ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.pointerPress.Reset();
      d.rawPointerPress.Reset();
    }
  }
  // Read again through the Ref, as the begin or up handlers may have destroyed the object; Execute
  // ignores null. The move that begins a drag also sends its first OnDrag.
  ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), [&d](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::EnterAndExit(Pointer& p, GameObject* over) {
  PointerEventData& d = p.data;
  GameObject* entered = d.pointerEnter.Get();
  // When both are null but hovered is not empty, the entered object was destroyed under the finger
  // and its parents still need their exits.
  if (entered == over && (over || p.hovered.empty())) return;
  auto exit = [&d](GameObject* o) {
    ExecuteEvents::Execute<IPointerExitHandler>(o, [&d](IPointerExitHandler& h) { h.OnPointerExit(d); });
  };
  if (!over || !entered) {
    // Nothing to keep: every object entered is left (the entered one may be gone already).
    const std::vector<Ref<GameObject>> left = std::move(p.hovered);
    p.hovered.clear();
    for (const auto& ref : left)
      if (GameObject* o = ref.Get()) exit(o);
    d.pointerEnter.Reset();
    if (!over) return;
  }
  // Shared parents get neither event: moving between two buttons of one panel exits the first and
  // enters the second, while the panel stays entered.
  GameObject* common = CommonAncestor(d.pointerEnter.Get(), over);
  for (GameObject* o = d.pointerEnter.Get(); o && o != common; o = o->parent()) {
    exit(o);
    std::erase_if(p.hovered, [o](const Ref<GameObject>& r) { return !r || r.Get() == o; });
  }
  d.pointerEnter = Ref<GameObject>(over);
  // Gathered as Refs before any call, because an enter handler may destroy objects further up the
  // chain.
  std::vector<Ref<GameObject>> entering;
  for (GameObject* o = over; o && o != common; o = o->parent()) entering.emplace_back(o);
  for (const auto& ref : entering)
    if (GameObject* o = ref.Get())
      ExecuteEvents::Execute<IPointerEnterHandler>(o, [&d](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
  // Innermost first, so that a release leaves the element before its parents.
  p.hovered.insert(p.hovered.begin(), entering.begin(), entering.end());
}

// Only clears, never selects. Pressing the selected object or a child without its own select
// handler keeps the selection; pressing empty space drops it.
void EventSystem::DeselectIfSelectionChanged(GameObject* pressed) {
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(pressed) != selected_.Get())
    SetSelectedGameObject(nullptr);
}

void EventSystem::DispatchScrolls(const std::vector<UiElement>& elements) {
  std::vector<Scroll> due;
  // Scrolls queued by a handler land in the emptied scrolls_ and wait for the next dispatch, so
  // the list being walked does not change.
  due.swap(scrolls_);
  for (const Scroll& s : due) {
    PointerEventData d;
    d.position = s.position;
    d.scrollDelta = s.delta;
    const std::vector<RaycastResult> hit = Raycast(elements, s.position, false);
    if (hit.empty()) continue;
    d.pointerCurrentRaycast = hit.front();
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit.front().gameObject.Get(),
                                                    [&d](IScrollHandler& h) { h.OnScroll(d); });
  }
}

}  // namespace eng
