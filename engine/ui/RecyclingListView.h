#pragma once
// A scrolling list that keeps alive only the cells it shows: the virtualised list view.
//
// It sits on the object of a ScrollRect and lays its cells out in the scroll rect's content (made
// for it when the scroll rect has none), one after another along one axis, with spacing between
// them and padding around them. A delegate says how many rows there are, how long each is and
// which cell shows a row; the delegate gets cells from GetCellView, which reuses a cell that
// scrolled out of view (deactivated and kept, per cell identifier) before it makes a new one from
// the template. Cells are never destroyed while the list lives.
//
// Positions are content units from the start of the content (the top of a vertical list, the left
// of a horizontal one) to the start of the view. With loop on, the rows repeat without end: the
// content holds three runs of the data (more when one run is shorter than the view), and the
// position is kept in the middle by moving it a whole run at a time, which changes no cell on
// screen; jumps then take the shortest way round unless told otherwise.
//
// Events: scrollerScrolled after every change of position; scrollingChanged when the list starts
// or stops moving; cellViewVisibilityChanged once for each cell that leaves the view (first, in
// cell order) or enters it (then, in cell order), with the cell's active flag telling which.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/kernel/TemplateRef.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace eng {

class Template;
class RecyclingListView;

enum class ScrollDirection { Vertical, Horizontal };
ENG_ENUM_MEMBERS(ScrollDirection, {"Vertical", ScrollDirection::Vertical},
                 {"Horizontal", ScrollDirection::Horizontal})

// Which copy of a row a jump in a looping list goes to: the nearest, or the nearest one before
// (up, towards the start) or after (down, towards the end) the current position.
enum class LoopJumpDirection { Closest, Up, Down };
ENG_ENUM_MEMBERS(LoopJumpDirection, {"Closest", LoopJumpDirection::Closest}, {"Up", LoopJumpDirection::Up},
                 {"Down", LoopJumpDirection::Down})

// The start or the end edge of a cell.
enum class CellViewPosition { Before, After };

class IRecyclingListViewDelegate {
 public:
  virtual ~IRecyclingListViewDelegate() = default;
  virtual int GetNumberOfCells(RecyclingListView& scroller) = 0;
  // The row's length along the list's axis, in content units.
  virtual float GetCellViewSize(RecyclingListView& scroller, int dataIndex) = 0;
  // A cell filled in for the row, usually from scroller.GetCellView(template); null leaves the
  // row empty.
  virtual ListCellView* GetCellView(RecyclingListView& scroller, int dataIndex, int cellIndex) = 0;
};

class RecyclingListView : public Component, public IBeginDragHandler, public IEndDragHandler {
  ENG_COMPONENT(RecyclingListView)
 public:
  // With reduceSpeed on, a glide stops once it is this slow (units per second).
  static constexpr float kDefaultReduceSpeedThreshold = 10;

  Signal<float> scrollerScrolled;  // the new scroll position
  Signal<bool> scrollingChanged;
  Signal<bool> tweeningChanged;
  Signal<ListCellView*> cellViewVisibilityChanged;
  Signal<int, int> scrollerSnapped;  // cell index, data index

  // A delegate that is a component is held weakly; any other must outlive the list.
  IRecyclingListViewDelegate* delegate() const;
  // The list reloads at the end of the frame unless ReloadData is called before.
  void SetDelegate(IRecyclingListViewDelegate* listDelegate);

  ScrollRect* scrollRect() const { return scrollRect_.Get(); }
  // Where the cells live: the scroll rect's content.
  RectTransform* container() const { return container_.Get(); }

  ScrollDirection scrollDirection() const { return scrollDirection_; }
  void SetScrollDirection(ScrollDirection direction);
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  void SetPadding(float left, float right, float top, float bottom);
  bool loop() const { return loop_; }
  // Reloads at the start when data is loaded.
  void SetLoop(bool on);

  // Snapping: once a glide slows to snapVelocityThreshold, the cell under the watch point
  // (fraction of the view from its start) is moved to the jump-to point (fraction of the view) with
  // its own reference point (fraction of the cell), eased over snapTweenTime seconds.
  bool snapping = false;
  float snapVelocityThreshold = 100;
  float snapWatchOffset = 0.5f;
  float snapJumpToOffset = 0.5f;
  float snapCellCenterOffset = 0.5f;
  bool snapUseCellSpacing = true;
  Ease snapTweenType = Ease::Linear;
  float snapTweenTime = 0.2f;
  // Stops a glide outright once it is no faster than reduceSpeedThreshold, instead of letting it
  // crawl to a stop.
  bool reduceSpeed = false;
  float reduceSpeedThreshold = kDefaultReduceSpeedThreshold;

  // Asks the delegate for everything again, drops every cell shown and shows the rows at the
  // position that fraction of the way along (0 the start, 1 the end).
  void ReloadData(float scrollPositionFactor = 0);
  // Calls RefreshCellView on every cell shown.
  void RefreshActiveCellViews();

  // A cell of that template: a deactivated one waiting for reuse, enabled again, or a new one.
  // Null (with an error) when the template is missing or its root has no ListCellView.
  ListCellView* GetCellView(const std::shared_ptr<const Template>& cellTemplate);
  ListCellView* GetCellView(const TemplateRef& cellTemplate);
  template <class T, class Source>
  T* GetCellView(const Source& cellTemplate) {
    return dynamic_cast<T*>(GetCellView(cellTemplate));
  }

  // Rows of the data (one run, as the delegate counts them at the last reload).
  int NumberOfCells() const { return dataCount_; }
  // Cells laid out: three or more runs of the data when looping.
  int CellViewCount() const { return static_cast<int>(cellSizes_.size()); }

  float ScrollPosition() const;
  // Clamped to 0..ScrollSize.
  void SetScrollPosition(float position);
  // The largest position: the content's length less the view's.
  float ScrollSize() const;
  // The view's length along the list's axis.
  float ScrollRectSize() const;
  float NormalizedScrollPosition() const;
  // Speed along the list's axis in units per second, positive towards the end.
  float LinearVelocity() const;
  void SetLinearVelocity(float velocity);
  bool isScrolling() const { return isScrolling_; }
  bool isTweening() const { return isTweening_; }

  // The cells shown, by cell index; -1 (StartDataIndex and EndDataIndex too) when none is.
  int StartCellViewIndex() const;
  int EndCellViewIndex() const;
  int StartDataIndex() const;
  int EndDataIndex() const;
  std::vector<ListCellView*> ActiveCellViews() const;
  // The first cell shown for that row; null when none is.
  ListCellView* GetCellViewAtDataIndex(int dataIndex) const;
  // The cell whose extent (with the spacing after it) holds that position, clamped to the cells.
  int GetCellViewIndexAtPosition(float position) const;
  float GetScrollPositionForCellViewIndex(int cellIndex, CellViewPosition where) const;
  // The first copy of the row.
  float GetScrollPositionForDataIndex(int dataIndex, CellViewPosition where) const;

  // Scrolls so that the row's reference point (cellOffset of its length from its start, the
  // spacing before it counted in when useSpacing) sits at scrollerOffset of the view from its
  // start, clamped to the content. With tweenTime above 0 it eases there in real time; a drag, or
  // another jump, cuts it short. jumpComplete runs exactly once: when the jump lands, is cut short
  // or cannot be made.
  void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0, bool useSpacing = true,
                       Ease tweenType = Ease::Linear, float tweenTime = 0,
                       std::function<void()> jumpComplete = {},
                       LoopJumpDirection loopJumpDirection = LoopJumpDirection::Closest);
  // Moves the cell under the watch point to the jump-to point now (see the snapping settings).
  void Snap();

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  static void DeclareFields(Fields<RecyclingListView>& f) {
    f.Add("scrollDirection", &RecyclingListView::scrollDirection_);
    f.Add("spacing", &RecyclingListView::spacing_);
    f.Add("paddingLeft", &RecyclingListView::paddingLeft_);
    f.Add("paddingRight", &RecyclingListView::paddingRight_);
    f.Add("paddingTop", &RecyclingListView::paddingTop_);
    f.Add("paddingBottom", &RecyclingListView::paddingBottom_);
    f.Add("loop", &RecyclingListView::loop_);
    f.Add("snapping", &RecyclingListView::snapping);
    f.Add("snapVelocityThreshold", &RecyclingListView::snapVelocityThreshold);
    f.Add("snapWatchOffset", &RecyclingListView::snapWatchOffset);
    f.Add("snapJumpToOffset", &RecyclingListView::snapJumpToOffset);
    f.Add("snapCellCenterOffset", &RecyclingListView::snapCellCenterOffset);
    f.Add("snapUseCellSpacing", &RecyclingListView::snapUseCellSpacing);
    f.Add("snapTweenType", &RecyclingListView::snapTweenType);
    f.Add("snapTweenTime", &RecyclingListView::snapTweenTime);
    f.Add("reduceSpeed", &RecyclingListView::reduceSpeed);
    f.Add("reduceSpeedThreshold", &RecyclingListView::reduceSpeedThreshold);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Follows moves made after the scroll rect's own update, watches for starts and stops,
  // stops slow glides and snaps.
  void LateUpdate() override;

 private:
  struct Slot {
    int cellIndex;
    Ref<ListCellView> cell;  // null when the delegate gave no cell for the row
  };

  bool vertical() const { return scrollDirection_ == ScrollDirection::Vertical; }
  float paddingStart() const { return vertical() ? paddingTop_ : paddingLeft_; }
  float paddingEnd() const { return vertical() ? paddingBottom_ : paddingRight_; }
  void SetUp();
  void ConfigureContainer();
  void Layout();
  float ContentLength() const;
  float ReadPosition() const;
  void WritePosition(float position);
  // Brings the position back into the middle run; answers the runs moved (positive: forwards).
  int WrapIntoMiddle();
  void Sync();
  void RefreshActive();
  void RecycleAll();
  void Recycle(const std::vector<Slot>& leaving);
  void AddCell(int cellIndex);
  void Place(ListCellView& cell, int cellIndex) const;
  ListCellView* Dequeue(const std::string& key);
  ListCellView* Adopt(GameObject* object, const std::string& templateName);
  float JumpTarget(int cellIndex, float scrollerOffset, float cellOffset, bool useSpacing) const;
  void TweenTo(float target, Ease ease, float time, std::function<void()> done);
  void FinishJump();
  void SetTweening(bool on);
  void WatchMotion();
  bool InBounds() const;

  ScrollDirection scrollDirection_ = ScrollDirection::Vertical;
  float spacing_ = 0;
  float paddingLeft_ = 0;
  float paddingRight_ = 0;
  float paddingTop_ = 0;
  float paddingBottom_ = 0;
  bool loop_ = false;

  Ref<ScrollRect> scrollRect_;
  Ref<RectTransform> container_;
  ListenerId valueListener_ = 0;
  IRecyclingListViewDelegate* delegate_ = nullptr;
  Ref<Component> delegateComponent_;  // set when the delegate is a component
  bool delegateIsComponent_ = false;
  bool reloadPending_ = false;

  int dataCount_ = 0;
  float runLength_ = 0;   // one run of the data with its spacing
  bool looping_ = false;  // loop on, and the data has length
  MovementType movementBeforeLoop_ = MovementType::Elastic;
  std::vector<float> cellSizes_;
  std::vector<float> cellStarts_;
  float laidOutViewSize_ = -1;

  std::vector<Slot> active_;  // by cell index
  std::map<std::string, std::vector<Ref<ListCellView>>> pools_;
  std::map<std::string, std::string> identifierOfTemplate_;
  bool refreshing_ = false;
  bool refreshAgain_ = false;

  float reportedPosition_ = 0;
  bool isScrolling_ = false;
  bool isTweening_ = false;
  bool snapArmed_ = false;
  Tween jumpTween_;
  std::function<void()> jumpComplete_;
};

}  // namespace eng
