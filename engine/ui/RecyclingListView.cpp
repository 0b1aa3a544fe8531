/*
 * Shows a long list while keeping cells only for the part in view. Layout asks the delegate for
 * the row count and sizes and computes where each cell starts; Sync, run on scroll events and in
 * each LateUpdate, turns the scroll position into a range of cells, pools those that leave and
 * asks the delegate for those that enter. A looping list repeats its rows in several runs and
 * shifts by whole runs to stay near the middle. Jumps and snaps move the same position through a
 * tween. Positions grow towards the list's end on both axes.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Template.h"
#include "engine/tween/Tweens.h"

namespace eng {
namespace {

// Runs of the data a looping list lays out per unit of its repeat: one before the middle, the
// middle, one after.
constexpr int kLoopRuns = 3;
// A refresh that a listener asks for while one runs is run again at most this often.
constexpr int kMaxRefreshPasses = 4;
// Positions closer than this are the same place.
constexpr float kPositionSlack = 0.0001f;

// The copy the direction asks for: the nearest, or the nearest strictly before or after now (the
// nearest of all when there is none that way, or when one is right here).
float PickCopy(const std::vector<float>& copies, float now, LoopJumpDirection direction) {
  const auto distance = [now](float t) { return std::abs(t - now); };
  // The caller must pass at least one copy.
  float best = copies.front();
  for (float t : copies)
    if (distance(t) < distance(best)) best = t;
  // A copy already in place wins whatever the direction, so such a jump does not travel a whole
  // run.
  if (direction == LoopJumpDirection::Closest || distance(best) <= kPositionSlack) return best;
  std::optional<float> way;
  for (float t : copies) {
    // Down means larger positions. With copies at 100, 500 and 900 and now at 450, Down picks 500
    // and the opposite direction 100.
    const bool ahead = direction == LoopJumpDirection::Down ? t > now : t < now;
    if (ahead && (!way || distance(t) < distance(*way))) way = t;
  }
  return way.value_or(best);
}

}  // namespace

// ---- delegate, settings ----

IRecyclingListViewDelegate* RecyclingListView::delegate() const {
  // A component delegate may be gone, and its pointer with it: ask the handle, never the pointer.
  if (delegateIsComponent_ && !delegateComponent_) return nullptr;
  return delegate_;
}

void RecyclingListView::SetDelegate(IRecyclingListViewDelegate* listDelegate) {
  delegate_ = listDelegate;
  // A delegate that is also a component is tracked through a Ref. For any other delegate only the
  // raw pointer is held, so it must outlive its use here or be replaced.
  Component* component = dynamic_cast<Component*>(listDelegate);
  delegateComponent_ = Ref<Component>(component);
  delegateIsComponent_ = component != nullptr;
  // The reload waits for the next LateUpdate, and passing null cancels one that is waiting.
  reloadPending_ = listDelegate != nullptr;
}

void RecyclingListView::SetScrollDirection(ScrollDirection direction) {
  scrollDirection_ = direction;
  ConfigureContainer();
}

void RecyclingListView::SetPadding(float left, float right, float top, float bottom) {
  // Only stored here: padding along the axis counts from the next Layout, padding across it when a
  // cell is next placed.
  paddingLeft_ = left;
  paddingRight_ = right;
  paddingTop_ = top;
  paddingBottom_ = bottom;
}

void RecyclingListView::SetLoop(bool on) {
  if (loop_ == on) return;
  loop_ = on;
  // With nothing laid out yet, the next reload picks up the new setting by itself.
  if (!cellSizes_.empty()) ReloadData(0);
}

// ---- set-up ----

void RecyclingListView::Awake() {
  SetUp();
}

void RecyclingListView::OnDestroy() {
  // The tween and the scroll listener both capture this, so neither may outlast the component.
  jumpTween_.Kill();
  if (ScrollRect* rect = scrollRect_.Get()) rect->onValueChanged.RemoveListener(valueListener_);
}

void RecyclingListView::SetUp() {
  // Awake and ReloadData both come here. The check keeps the listener from being added twice and
  // lets a reload arrive before Awake.
  if (scrollRect_) return;
  ScrollRect* rect = GetComponent<ScrollRect>();
  if (!rect) rect = gameObject()->AddComponent<ScrollRect>();
  if (!rect) return;
  scrollRect_ = rect;
  // Remembered so that Layout can give it back when looping ends.
  movementBeforeLoop_ = rect->movementType();
  valueListener_ = rect->onValueChanged.AddListener([this](Vector2) { Sync(); });
  ConfigureContainer();
}

void RecyclingListView::ConfigureContainer() {
  ScrollRect* rect = scrollRect_.Get();
  if (!rect) return;
  RectTransform* view = rect->viewRect();
  if (!view) return;
  RectTransform* content = rect->content();
  if (!content) {
    // A scroll rect without content gets a container of its own under the view.
    content = RectOf(CreateUIObject("Container", view->gameObject()));
    rect->SetContent(content);
  }
  container_ = content;
  rect->SetHorizontal(!vertical());
  rect->SetVertical(vertical());
  // The content hangs from the view's start edge and spans it across, so that its anchored
  // position along the axis is the scroll position.
  if (vertical()) {
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, content->anchoredPosition().y});
    content->SetSizeDelta({0, content->sizeDelta().y});
  } else {
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({content->anchoredPosition().x, 0});
    content->SetSizeDelta({content->sizeDelta().x, 0});
  }
}

// ---- layout ----

void RecyclingListView::Layout() {
  IRecyclingListViewDelegate* source = delegate();
  // The delegate is asked for the count once and then for each row's size. Negative answers become
  // 0, which keeps the cell starts in ascending order for the binary searches as long as the
  // spacing is not negative.
  dataCount_ = source ? std::max(0, source->GetNumberOfCells(*this)) : 0;
  std::vector<float> run(static_cast<size_t>(dataCount_));
  runLength_ = 0;
  for (int i = 0; i < dataCount_; ++i) {
    run[i] = std::max(0.0f, source->GetCellViewSize(*this, i));
    // Each row brings one spacing, the last included, so runs join with the usual gap. Two rows of
    // 50 with spacing 10 make a run of 120.
    runLength_ += run[i] + spacing_;
  }

  const float view = ScrollRectSize();
  // A run without length cannot loop, as the wrap divides by it.
  looping_ = loop_ && dataCount_ > 0 && runLength_ > 0;
  int runs = 1;
  if (looping_) {
    // Each third must be at least a view long, or a wrap would show the content's end.
    const int perThird = std::max(1, static_cast<int>(std::ceil((view + spacing_) / runLength_)));
    // With a view of 300, spacing 10 and a run of 120, perThird is ceil(310 / 120) = 3, which
    // makes 9 runs.
    runs = kLoopRuns * perThird;
  }
  if (ScrollRect* rect = scrollRect_.Get()) {
    // A looping list never reaches an end to spring back from.
    if (looping_ && rect->movementType() != MovementType::Unrestricted) {
      // Taken afresh, since the type may have been changed after SetUp.
      movementBeforeLoop_ = rect->movementType();
      rect->SetMovementType(MovementType::Unrestricted);
    } else if (!looping_ && rect->movementType() == MovementType::Unrestricted &&
               movementBeforeLoop_ != MovementType::Unrestricted) {
      rect->SetMovementType(movementBeforeLoop_);
    }
  }

  cellSizes_.clear();
  cellStarts_.clear();
  cellSizes_.reserve(run.size() * runs);
  cellStarts_.reserve(run.size() * runs);
  // With start padding 5, rows of 50 and spacing 10, the cells start at 5, 65, 125 and so on.
  float at = paddingStart();
  for (int r = 0; r < runs; ++r)
    for (float size : run) {
      cellSizes_.push_back(size);
      cellStarts_.push_back(at);
      at += size + spacing_;
    }
  // LateUpdate compares this with the current view size to notice a resize.
  laidOutViewSize_ = view;

  if (RectTransform* content = container_.Get()) {
    const float length = ContentLength();
    Vector2 size = content->sizeDelta();
    (vertical() ? size.y : size.x) = length;
    content->SetSizeDelta(size);
  }
}

float RecyclingListView::ContentLength() const {
  if (cellSizes_.empty()) return paddingStart() + paddingEnd();
  // The last cell has no spacing after it, only the end padding.
  return cellStarts_.back() + cellSizes_.back() + paddingEnd();
}

float RecyclingListView::ScrollRectSize() const {
  const ScrollRect* rect = scrollRect_.Get();
  const RectTransform* view = rect ? rect->viewRect() : nullptr;
  if (!view) return 0;
  const Rect r = view->rect();
  return vertical() ? r.height : r.width;
}

float RecyclingListView::ScrollSize() const {
  // Zero when the content fits in the view; NormalizedScrollPosition then avoids dividing by it.
  return std::max(0.0f, ContentLength() - ScrollRectSize());
}

float RecyclingListView::ReadPosition() const {
  const RectTransform* content = container_.Get();
  if (!content) return 0;
  // Scrolling on moves the content up, which is positive y, but to the left, which is negative x.
  // Hence the flipped sign here, in WritePosition and in the velocity methods.
  return vertical() ? content->anchoredPosition().y : -content->anchoredPosition().x;
}

void RecyclingListView::WritePosition(float position) {
  RectTransform* content = container_.Get();
  // Neither clamps nor refreshes cells; callers do that where they need it.
  if (!content) return;
  Vector2 at = content->anchoredPosition();
  (vertical() ? at.y : at.x) = vertical() ? position : -position;
  content->SetAnchoredPosition(at);
}

float RecyclingListView::ScrollPosition() const {
  return ReadPosition();
}

void RecyclingListView::SetScrollPosition(float position) {
  // Syncing here makes the cells follow now instead of at the next LateUpdate.
  WritePosition(std::clamp(position, 0.0f, ScrollSize()));
  Sync();
}

float RecyclingListView::NormalizedScrollPosition() const {
  const float size = ScrollSize();
  // May lie outside 0 to 1 while the content is pulled past an end; ReloadData clamps it.
  return size > 0 ? ReadPosition() / size : 0;
}

float RecyclingListView::LinearVelocity() const {
  const ScrollRect* rect = scrollRect_.Get();
  if (!rect) return 0;
  return vertical() ? rect->velocity().y : -rect->velocity().x;
}

void RecyclingListView::SetLinearVelocity(float velocity) {
  if (ScrollRect* rect = scrollRect_.Get())
    rect->SetVelocity(vertical() ? Vector2{0, velocity} : Vector2{-velocity, 0});
}

int RecyclingListView::WrapIntoMiddle() {
  // A jump's target is an absolute position, so a shift under a running tween would break it.
  // FinishJump syncs again once the tween is over.
  if (!looping_ || isTweening_) return 0;
  const float position = ReadPosition();
  // The allowed window is one run long and centred in the scroll range. With a scroll size of 770
  // and a run of 120 it is 325 to 445: position 460 moves back one run to 340, and 300 gives
  // floor(-25 / 120) = -1 and moves on to 420.
  const float low = (ScrollSize() - runLength_) / 2;
  const int runs = static_cast<int>(std::floor((position - low) / runLength_));
  if (runs == 0) return 0;
  const float shift = runs * runLength_;
  // Both branches lower the scroll position by shift.
  if (ScrollRect* rect = scrollRect_.Get())
    rect->ShiftContent(vertical() ? Vector2{0, -shift} : Vector2{shift, 0});
  else
    WritePosition(position - shift);
  return runs;
}

// ---- cells ----

void RecyclingListView::Sync() {
  // Wrapping comes first so that the visible range is computed at the final position. The cells on
  // screen then keep matching it and need no recycling.
  const int runs = WrapIntoMiddle();
  if (runs != 0) {
    // The same rows stay on screen, one run further back or forth: renumber them, no events.
    for (Slot& slot : active_) {
      slot.cellIndex -= runs * dataCount_;
      if (ListCellView* cell = slot.cell.Get()) {
        cell->cellIndex_ = slot.cellIndex;
        Place(*cell, slot.cellIndex);
      }
    }
  }
  RefreshActive();
  const float position = ReadPosition();
  if (position != reportedPosition_) {
    // Stored before the event, so a listener that causes another Sync does not get the same
    // position again.
    reportedPosition_ = position;
    scrollerScrolled.Invoke(position);
  }
}

void RecyclingListView::RefreshActive() {
  // A delegate or listener may scroll the list while cells are being changed. The inner call just
  // leaves a note, and the outer one starts another pass with the new position.
  if (refreshing_) {
    refreshAgain_ = true;
    return;
  }
  refreshing_ = true;
  for (int pass = 0; pass < kMaxRefreshPasses; ++pass) {
    refreshAgain_ = false;
    // This empty range makes every cell leave when there are no rows or the view has no size.
    int first = 0;
    int last = -1;
    const float view = ScrollRectSize();
    if (!cellSizes_.empty() && view > 0) {
      const float start = ReadPosition();
      const float end = start + view;
      // First cell ending after the view's start, last one starting before its end.
      first = static_cast<int>(std::upper_bound(cellStarts_.begin(), cellStarts_.end(), start) -
                               cellStarts_.begin());
      first = std::max(0, first - 1);
      // The candidate starts at or before the view's start but may end before it. With starts 0,
      // 60 and 120, sizes of 50 and a view from 55 to 115, cell 0 ends at 50, so first becomes 1,
      // and last is 1 too.
      if (cellStarts_[first] + cellSizes_[first] <= start) ++first;
      last = static_cast<int>(std::lower_bound(cellStarts_.begin(), cellStarts_.end(), end) -
                              cellStarts_.begin()) -
             1;
    }
    std::vector<Slot> leaving;
    std::erase_if(active_, [&](const Slot& slot) {
      const bool out = slot.cellIndex < first || slot.cellIndex > last;
      if (out) leaving.push_back(slot);
      return out;
    });
    // Recycled before new cells are requested, so the delegate can reuse them in this same pass.
    Recycle(leaving);
    // Stops as soon as a nested call asks for another pass, as the range may be out of date.
    for (int c = first; c <= last && !refreshAgain_; ++c) {
      const bool shown =
          std::any_of(active_.begin(), active_.end(), [c](const Slot& s) { return s.cellIndex == c; });
      if (!shown) AddCell(c);
    }
    if (!refreshAgain_) break;
  }
  refreshing_ = false;
}

void RecyclingListView::RecycleAll() {
  std::vector<Slot> leaving;
  // Swapped out first, so listeners told about the hidden cells already find no active ones.
  leaving.swap(active_);
  Recycle(leaving);
}

void RecyclingListView::Recycle(const std::vector<Slot>& leaving) {
  std::vector<Ref<ListCellView>> hidden;
  for (const Slot& slot : leaving) {
    ListCellView* cell = slot.cell.Get();
    // A cell destroyed in the meantime is dropped rather than pooled.
    if (!cell) continue;
    cell->active_ = false;
    cell->gameObject()->SetActive(false);
    // The key is the cell's own identifier, the one Dequeue is given through
    // identifierOfTemplate_.
    pools_[cell->cellIdentifier_].push_back(slot.cell);
    hidden.push_back(slot.cell);
  }
  // Events wait until all leaving cells are pooled. A listener may destroy some of them, so each
  // handle is checked again.
  for (const Ref<ListCellView>& ref : hidden)
    if (ListCellView* cell = ref.Get()) cellViewVisibilityChanged.Invoke(cell);
}

void RecyclingListView::AddCell(int cellIndex) {
  IRecyclingListViewDelegate* source = delegate();
  if (!source || dataCount_ == 0) return;
  // In a looping list of 3 rows, cell 7 shows row 1.
  const int dataIndex = cellIndex % dataCount_;
  ListCellView* cell = source->GetCellView(*this, dataIndex, cellIndex);
  // Searched after the delegate's call. Keeping active_ sorted by cell index lets the queries read
  // the ends of the range from front and back.
  const auto at = std::lower_bound(active_.begin(), active_.end(), cellIndex,
                                   [](const Slot& s, int index) { return s.cellIndex < index; });
  // The slot is kept even for a null cell; otherwise the delegate would be asked for it again at
  // each refresh.
  active_.insert(at, Slot{cellIndex, Ref<ListCellView>(cell)});
  if (!cell) return;
  GameObject* object = cell->gameObject();
  // The delegate may hand out a cell that lives elsewhere. Its world position need not be kept, as
  // Place sets a new one.
  if (RectTransform* content = container_.Get(); content && object->parent() != content->gameObject())
    object->SetParent(content->gameObject(), false);
  if (!object->activeSelf()) object->SetActive(true);
  // Set after activation, so enable hooks still see the previous row, while listeners of the event
  // below see the new one.
  cell->cellIndex_ = cellIndex;
  cell->dataIndex_ = dataIndex;
  cell->active_ = true;
  Place(*cell, cellIndex);
  cellViewVisibilityChanged.Invoke(cell);
}

void RecyclingListView::Place(ListCellView& cell, int cellIndex) const {
  GameObject* object = cell.gameObject();
  RectTransform* rt = RectOf(object);
  if (!rt) rt = object->AddComponent<RectTransform>();
  // Sync can renumber a cell to an index outside the layout; such a cell keeps its old place.
  if (!rt || cellIndex < 0 || cellIndex >= CellViewCount()) return;
  const float start = cellStarts_[cellIndex];
  const float size = cellSizes_[cellIndex];
  if (vertical()) {
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    // The anchors stretch across the view, so the paddings are taken off the width and half their
    // difference shifts the centre. Left 20 and right 10 give -30 and 5, leaving 20 and 10 free at
    // the sides.
    rt->SetSizeDelta({-(paddingLeft_ + paddingRight_), size});
    rt->SetAnchoredPosition({(paddingLeft_ - paddingRight_) / 2, -start});
  } else {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 0.5f});
    rt->SetSizeDelta({size, -(paddingTop_ + paddingBottom_)});
    // With y up, more bottom padding moves the cell up, hence bottom minus top.
    rt->SetAnchoredPosition({start, (paddingBottom_ - paddingTop_) / 2});
  }
}

ListCellView* RecyclingListView::GetCellView(const TemplateRef& cellTemplate) {
  if (cellTemplate.empty()) {
    Log::Error("RecyclingListView " + gameObject()->Path() + ": no cell template given");
    return nullptr;
  }
  // The cell in a template may carry its own identifier, which Adopt records at the first
  // instance. Until then the template's name serves as the key.
  const std::string key = identifierOfTemplate_.contains(cellTemplate.name)
                              ? identifierOfTemplate_[cellTemplate.name]
                              : cellTemplate.name;
  // The pool is tried before Load, so reuse does not need the template.
  if (ListCellView* reused = Dequeue(key)) return reused;
  return GetCellView(cellTemplate.Load());
}

ListCellView* RecyclingListView::GetCellView(const std::shared_ptr<const Template>& cellTemplate) {
  if (!cellTemplate) {
    Log::Error("RecyclingListView " + gameObject()->Path() + ": the cell template is missing");
    return nullptr;
  }
  const std::string& name = cellTemplate->name();
  const auto known = identifierOfTemplate_.find(name);
  if (ListCellView* reused = Dequeue(known != identifierOfTemplate_.end() ? known->second : name))
    return reused;
  RectTransform* content = container_.Get();
  // Created under the container, so AddCell normally has no parent to change.
  return Adopt(Instantiate(*cellTemplate, content ? content->gameObject() : gameObject()), name);
}

ListCellView* RecyclingListView::Dequeue(const std::string& key) {
  const auto it = pools_.find(key);
  if (it == pools_.end()) return nullptr;
  std::vector<Ref<ListCellView>>& pool = it->second;
  while (!pool.empty()) {
    Ref<ListCellView> ref = pool.back();
    // Taken out before activation, so an enable hook that asks for a cell cannot be given this one
    // too. Handles of destroyed cells are discarded on the way.
    pool.pop_back();
    if (ListCellView* cell = ref.Get()) {
      cell->gameObject()->SetActive(true);
      if (ref) return ref.Get();  // its enable hooks may have destroyed it
    }
  }
  return nullptr;
}

ListCellView* RecyclingListView::Adopt(GameObject* object, const std::string& templateName) {
  if (!object) return nullptr;
  ListCellView* cell = object->GetComponent<ListCellView>();
  if (!cell) {
    Log::Error("RecyclingListView " + gameObject()->Path() + ": cell template '" + templateName +
               "' has no ListCellView at its root");
    // Without a cell component the list could not track the object, so it is not left in the
    // scene.
    DestroyImmediate(object);
    return nullptr;
  }
  // Without this the cell would be pooled under an empty key and a lookup by template name would
  // miss it.
  if (cell->cellIdentifier_.empty()) cell->cellIdentifier_ = templateName;
  identifierOfTemplate_[templateName] = cell->cellIdentifier_;
  if (!object->activeSelf()) object->SetActive(true);
  return cell;
}

// ---- data ----

void RecyclingListView::ReloadData(float scrollPositionFactor) {
  SetUp();
  // Cleared before any callback runs, so a delegate set from one of them still gets its own
  // reload.
  reloadPending_ = false;
  FinishJump();  // its target belongs to the old rows
  // The old cells must go before Layout replaces the sizes and starts their indices refer to.
  RecycleAll();
  Layout();
  // Needs the new layout for ScrollSize: factor 0.5 of 800 gives 400. In a looping list Sync then
  // wraps the result into the middle.
  WritePosition(std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize());
  if (ScrollRect* rect = scrollRect_.Get()) rect->StopMovement();
  Sync();
}

void RecyclingListView::RefreshActiveCellViews() {
  // ActiveCellViews returns a copy, so a cell whose redraw scrolls the list does not disturb the
  // loop.
  for (ListCellView* cell : ActiveCellViews()) cell->RefreshCellView();
}

// ---- queries ----

int RecyclingListView::StartCellViewIndex() const {
  // -1 stands for no cells shown, here and in the three queries below.
  return active_.empty() ? -1 : active_.front().cellIndex;
}

int RecyclingListView::EndCellViewIndex() const {
  return active_.empty() ? -1 : active_.back().cellIndex;
}

int RecyclingListView::StartDataIndex() const {
  return active_.empty() || dataCount_ == 0 ? -1 : active_.front().cellIndex % dataCount_;
}

int RecyclingListView::EndDataIndex() const {
  return active_.empty() || dataCount_ == 0 ? -1 : active_.back().cellIndex % dataCount_;
}

std::vector<ListCellView*> RecyclingListView::ActiveCellViews() const {
  std::vector<ListCellView*> out;
  for (const Slot& slot : active_)
    if (ListCellView* cell = slot.cell.Get()) out.push_back(cell);
  return out;
}

ListCellView* RecyclingListView::GetCellViewAtDataIndex(int dataIndex) const {
  // When a looping list shows a row more than once, this returns the copy with the lowest cell
  // index.
  for (const Slot& slot : active_)
    if (ListCellView* cell = slot.cell.Get(); cell && cell->dataIndex_ == dataIndex) return cell;
  return nullptr;
}

int RecyclingListView::GetCellViewIndexAtPosition(float position) const {
  if (cellStarts_.empty()) return 0;
  const int after = static_cast<int>(std::upper_bound(cellStarts_.begin(), cellStarts_.end(), position) -
                                     cellStarts_.begin());
  // Picks the last cell starting at or before the position, so a gap belongs to the cell ahead of
  // it. With starts 0, 60 and 120, position 55 gives cell 0; positions before the first start give
  // 0 too.
  return std::clamp(after - 1, 0, CellViewCount() - 1);
}

float RecyclingListView::GetScrollPositionForCellViewIndex(int cellIndex, CellViewPosition where) const {
  if (cellStarts_.empty()) return 0;
  cellIndex = std::clamp(cellIndex, 0, CellViewCount() - 1);
  // After is the cell's far edge, without the spacing that follows.
  return cellStarts_[cellIndex] + (where == CellViewPosition::After ? cellSizes_[cellIndex] : 0);
}

float RecyclingListView::GetScrollPositionForDataIndex(int dataIndex, CellViewPosition where) const {
  // The row number doubles as a cell index, so in a looping list this is the copy in the first
  // run.
  return GetScrollPositionForCellViewIndex(dataIndex, where);
}

// ---- jumps and snapping ----

float RecyclingListView::JumpTarget(int cellIndex, float scrollerOffset, float cellOffset,
                                    bool useSpacing) const {
  float start = cellStarts_[cellIndex];
  float length = cellSizes_[cellIndex];
  if (useSpacing) {
    start -= spacing_;
    length += spacing_;
  }
  // Brings a point of the cell onto a point of the view. Start 600, length 100, a view of 300 and
  // both offsets 0.5 give 600 + 50 - 150 = 500, which centres the cell. The caller must pass a
  // valid index.
  return start + cellOffset * length - scrollerOffset * ScrollRectSize();
}

void RecyclingListView::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset,
                                        bool useSpacing, Ease tweenType, float tweenTime,
                                        std::function<void()> jumpComplete,
                                        LoopJumpDirection loopJumpDirection) {
  if (dataIndex < 0 || dataIndex >= dataCount_ || cellSizes_.empty()) {
    Log::Error("RecyclingListView " + gameObject()->Path() + ": no row " + std::to_string(dataIndex) +
               " of " + std::to_string(dataCount_) + " to jump to");
    // The callback runs even for a bad row, so a caller waiting for it is not stuck.
    if (jumpComplete) jumpComplete();
    return;
  }
  const float limit = ScrollSize();
  const float now = ReadPosition();
  float target = std::clamp(JumpTarget(dataIndex, scrollerOffset, cellOffset, useSpacing), 0.0f, limit);
  if (looping_) {
    // Every copy of the row shows the same thing; pick the one the direction asks for.
    std::vector<float> copies;
    for (int c = dataIndex; c < CellViewCount(); c += dataCount_) {
      const float t = JumpTarget(c, scrollerOffset, cellOffset, useSpacing);
      // Copies that would need clamping are left out, since they could not land at the requested
      // offset. If none remain, the clamped target of the first copy stands.
      if (t >= 0 && t <= limit) copies.push_back(t);
    }
    if (!copies.empty()) target = PickCopy(copies, now, loopJumpDirection);
  }
  TweenTo(target, tweenType, tweenTime, std::move(jumpComplete));
}

void RecyclingListView::TweenTo(float target, Ease ease, float time, std::function<void()> done) {
  // A jump already under way ends where it is and its callback runs before the new one starts.
  FinishJump();
  if (ScrollRect* rect = scrollRect_.Get()) rect->StopMovement();
  // With no time or no distance the position is set directly, without tweening events, and the
  // callback runs before this returns.
  if (time <= 0 || std::abs(target - ReadPosition()) <= kPositionSlack) {
    SetScrollPosition(target);
    if (done) done();
    return;
  }
  jumpComplete_ = std::move(done);
  // Set before the first step, so that wrapping is already off when the tween begins to move.
  SetTweening(true);
  jumpTween_ = Tweens::To(
                   this, [this] { return ReadPosition(); },
                   [this](float position) {
                     // Stops leftover inertia at each step so that it does not add to the tween's
                     // motion.
                     if (ScrollRect* rect = scrollRect_.Get()) rect->StopMovement();
                     SetScrollPosition(position);
                   },
                   target, time)
                   .SetEase(ease)
                   .SetUpdate(true)
                   .OnComplete([this] { FinishJump(); });
}

void RecyclingListView::FinishJump() {
  // Serves both a finished tween and one cut short, and does nothing when no jump runs. The
  // completion callback is called in either case.
  if (!isTweening_) return;
  jumpTween_.Kill();
  jumpTween_ = Tween();
  // Must come before Sync, since WrapIntoMiddle does nothing while this flag is set.
  SetTweening(false);
  Sync();  // a looping list wraps back into its middle run now
  // Moved to a local first, so the callback can start another jump that stores its own.
  std::function<void()> done = std::move(jumpComplete_);
  jumpComplete_ = nullptr;
  if (done) done();
}

void RecyclingListView::SetTweening(bool on) {
  if (isTweening_ == on) return;
  isTweening_ = on;
  tweeningChanged.Invoke(on);
}

void RecyclingListView::Snap() {
  if (dataCount_ == 0 || cellSizes_.empty()) return;
  // Disarmed before the jump; otherwise WatchMotion would snap again once it has landed.
  snapArmed_ = false;
  // The cell under this point of the view gets snapped. At position 200 with a view of 300, an
  // offset of 0.5 watches 350.
  const float watch = ReadPosition() + ScrollRectSize() * std::clamp(snapWatchOffset, 0.0f, 1.0f);
  const int cellIndex = GetCellViewIndexAtPosition(watch);
  const int dataIndex = cellIndex % dataCount_;
  JumpToDataIndex(dataIndex, snapJumpToOffset, snapCellCenterOffset, snapUseCellSpacing, snapTweenType,
                  snapTweenTime, [this, dataIndex] {
                    // Looked up again on landing, because the wrap in FinishJump may have
                    // renumbered the cells.
                    const float watched =
                        ReadPosition() + ScrollRectSize() * std::clamp(snapWatchOffset, 0.0f, 1.0f);
                    scrollerSnapped.Invoke(GetCellViewIndexAtPosition(watched), dataIndex);
                  });
}

bool RecyclingListView::InBounds() const {
  if (looping_) return true;
  const float position = ReadPosition();
  // False while the content is pulled past an end, which holds a snap back until it has returned.
  return position >= -kPositionSlack && position <= ScrollSize() + kPositionSlack;
}

// ---- drags and the frame ----

void RecyclingListView::OnBeginDrag(PointerEventData& /*eventData*/) {
  // The finger takes over: a running jump ends where it is, and no snap is due until the drag ends
  // or the list moves fast.
  snapArmed_ = false;
  FinishJump();
}

void RecyclingListView::OnEndDrag(PointerEventData& /*eventData*/) {
  // WatchMotion does the snap once the list has slowed down.
  snapArmed_ = true;
}

void RecyclingListView::LateUpdate() {
  if (reloadPending_) ReloadData(0);
  // A resized view changes the scroll range and, when looping, the number of runs, so the list is
  // laid out again at about the same fraction.
  if (!cellSizes_.empty() && ScrollRectSize() != laidOutViewSize_) ReloadData(NormalizedScrollPosition());
  // Catches moves of the content that raised no scroll event.
  Sync();
  WatchMotion();
}

void RecyclingListView::WatchMotion() {
  ScrollRect* rect = scrollRect_.Get();
  if (!rect) return;
  const bool dragging = rect->isDragging();
  float speed = std::abs(LinearVelocity());
  // Cuts off the slow tail of inertia, but leaves a drag alone, where slow motion is the user's.
  if (reduceSpeed && !dragging && speed > 0 && speed <= reduceSpeedThreshold) {
    rect->StopMovement();
    speed = 0;
  }
  const bool scrolling = speed > 0;
  if (scrolling != isScrolling_) {
    isScrolling_ = scrolling;
    scrollingChanged.Invoke(scrolling);
  }
  if (!snapping || isTweening_ || dragging || dataCount_ == 0) return;
  // Fast motion from any source arms the snap, so a list set moving from code settles on a cell
  // too. The snap then waits for the speed to drop to the threshold.
  if (speed > snapVelocityThreshold)
    snapArmed_ = true;
  else if (snapArmed_ && InBounds())
    Snap();
}

}  // namespace eng
