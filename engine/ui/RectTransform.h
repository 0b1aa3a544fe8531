#pragma once
// The box of a UI element inside its parent's box.
//
// anchorMin/anchorMax are fractions of the parent rect; pivot is a fraction of the element's own
// rect; anchoredPosition is where the pivot sits relative to the anchor reference point (the
// anchors' point under the pivot); sizeDelta is how much larger the rect is than the distance
// between the anchors. A root canvas drives its own box: its rect is the canvas size in UI units,
// placed over the whole screen.
//
// World space is the screen in pixels, y up, for every screen-space canvas, so world corners of
// UI elements are screen positions. An object without a RectTransform under a UI element takes its
// parent's box.
//
// Every value is read when asked for, never cached, so that templates, tweens and layout may write
// the fields directly.
#include <array>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Rect.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Vector.h"
#include "engine/ui/Affine2D.h"

namespace eng {

class Canvas;

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Top, Bottom };

// Where a box lands inside a given parent rect: its own rect (local units, around the pivot) and
// the map from its local units to the parent's.
struct RectPlacement {
  Rect rect;
  Affine2D local;
};

class RectTransform : public Component {
  ENG_COMPONENT(RectTransform)
 public:
  Vector2 anchorMin() const;
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  Vector2 anchorMax() const;
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  Vector2 sizeDelta() const;
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  // The lower-left corner relative to the lower-left anchor, and the upper-right corner relative
  // to the upper-right anchor. Setting one moves that corner only.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);

  // This element's rect in its own units, around the pivot.
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right, in world units (screen pixels).
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;

  // The pivot in the parent's units, with the depth as z.
  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 position);
  float localZ() const { return localZ_; }
  void SetLocalZ(float z) { localZ_ = z; }
  Vector3 localScale() const;
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }
  // Degrees counter-clockwise about z.
  float localEulerZ() const;
  void SetLocalEulerZ(float degrees) { localEulerZ_ = degrees; }

  // The pivot in world units.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  float eulerZ() const { return localToWorldMatrix().eulerZ(); }
  Vector3 lossyScale() const { return localToWorldMatrix().scale(); }

  Affine2D localToWorldMatrix() const;
  Affine2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().Apply(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().Apply(world); }
  // A screen position (pixels, y up) in this element's local units.
  Vector2 ScreenPointToLocal(Vector2 screen) const { return worldToLocalMatrix().Apply(screen); }
  bool ContainsScreenPoint(Vector2 screen) const { return rect().Contains(ScreenPointToLocal(screen)); }

  // Sets the size along one axis without moving the anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Anchors the element to one edge of its parent, inset from it, with that size along the edge's axis.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // The nearest ancestor with a box; null at the top.
  RectTransform* parentRect() const;
  // A root canvas on this object, which then drives the box; null otherwise.
  Canvas* drivingCanvas() const;
  // Where this box lands inside a parent rect (undriven values).
  RectPlacement PlaceIn(const Rect& parentRect) const;

  static void DeclareFields(Fields<RectTransform>& f);

 protected:
  void Awake() override;
  void OnBeforeParentChange(bool worldPositionStays) override;
  void OnAfterParentChange(bool worldPositionStays) override;

 private:
  struct Resolved {
    Rect rect;
    Affine2D world;
  };
  Resolved Resolve() const;
  Resolved ResolveParent() const;
  static Resolved CanvasBox(const Canvas& canvas, Vector2 pivot);
  Rect ParentRectValue() const;
  Affine2D ParentWorld() const;
  Vector2 AnchorReference(const Rect& parentRect) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_;
  Vector3 localScale_ = Vector3::one();
  float localEulerZ_ = 0;
  float localZ_ = 0;

  friend class Canvas;
  // The canvas on this object, told by the canvas when it wakes: the getters ask it whether it
  // drives the box, and most boxes have none.
  Ref<Canvas> canvas_;
  bool keepWorld_ = false;
  Affine2D worldBeforeMove_;
};

// A new active object with a box under the parent (a root when null).
GameObject* CreateUIObject(std::string name, GameObject* parent = nullptr);
// The object's box; null when it has none.
RectTransform* RectOf(const GameObject* object);

}  // namespace eng
