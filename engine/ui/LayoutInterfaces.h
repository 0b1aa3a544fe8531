#pragma once
// The roles a component can play in automatic layout.
//
// A layout element reports the sizes it would like (min, preferred, flexible; negative means
// "no opinion"); when several on one object do, the highest priority wins, ties taking the larger
// value. A layout controller sizes and places boxes: self controllers size their own object, groups
// place their children. A layout pass runs every element's calculation children first, then the
// controllers parents first, horizontally, then vertically (heights may depend on widths).
namespace eng {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return 0; }
  virtual float preferredWidth() const { return 0; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return 0; }
  virtual float preferredHeight() const { return 0; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// Sizes its own object; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};
// Places its object's children.
class ILayoutGroup : public ILayoutController {};

// An element that layout groups leave where it is.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace eng
