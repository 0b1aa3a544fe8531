#pragma once
// Gives this object's own canvas the layer of the canvas above it, at the same order or one above.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"

class CanvasAutoSet : public eng::Component {
  ENG_COMPONENT(CanvasAutoSet)
 public:
  bool NeedAdd = false;

  static void DeclareFields(eng::Fields<CanvasAutoSet>& f) { f.Add("NeedAdd", &CanvasAutoSet::NeedAdd); }

 protected:
  void Start() override;
};
