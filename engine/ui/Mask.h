#pragma once
// Clips the children of its object to its box, for drawing and for pointer presses. It needs a
// graphic on the same object (its shape); showMaskGraphic says whether that graphic draws too.
// Clipping uses the box's screen-aligned bounds.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"

namespace eng {

class Mask : public Component {
  ENG_COMPONENT(Mask)
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
  // Enabled, active, and with an enabled graphic on its object.
  bool MaskEnabled() const;

  static void DeclareFields(Fields<Mask>& f) { f.Add("showMaskGraphic", &Mask::showMaskGraphic_); }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace eng
