#pragma once
// Bounces a label that is wider than its frame from side to side, so that all of it gets seen.
// The step is per frame, not per second, as the game has always run it.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/kernel/Vector.h"
#include "engine/ui/Text.h"

class ComMarquee : public eng::Component {
  ENG_COMPONENT(ComMarquee)
 public:
  eng::Ref<eng::Text> graphic;
  // How far past its limits the label travels, in units.
  float padding = 0;
  // Units per frame.
  float speed = 0;

  bool needMove = false;
  float maxDelta = 0;
  eng::Vector2 dir;
  eng::Vector2 oriPos;

  // Whether the label is wider than the frame; a label that fits goes back to where it started.
  void Judge();

  static void DeclareFields(eng::Fields<ComMarquee>& f) {
    f.Add("graphic", &ComMarquee::graphic);
    f.Add("padding", &ComMarquee::padding);
    f.Add("speed", &ComMarquee::speed);
  }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  eng::ListenerId geometryListener_ = 0;
};
