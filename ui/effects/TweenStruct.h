#pragma once
// One step of a tween preset: a move, a scaling and a fade of one target, each optional, played
// together as one sequence. Steps are compared by value: a preset keeps only the first of equal
// steps.
//
// Template form (every member optional):
//   {"tweenTarget": "@Gold:RectTransform", "Group": 1, "tweenLastTime": 0, "laterappear": 0.2,
//    "StartPosition": [0, 0, 0], "EndPosition": [0, 120, 0], "positionEase": "OutBack", "positionTime": 0.4,
//    "StartScale": [1, 1, 1], "EndScale": [1.2, 1.2, 1], "scaleEase": "OutQuad", "scaleTime": 0.4,
//    "mat": "@Gold:Image", "canvasGroup": "@Gold:CanvasGroup", "startFade": 1, "endFade": 0,
//    "fadeEase": "InQuad", "fadeTime": 0.3, "colorKey": "_Color"}
// "mat" names the graphic or renderer whose material's colour property colorKey fades.
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Vector.h"
#include "engine/render/Material.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

struct TweenStruct {
  eng::Ref<eng::RectTransform> tweenTarget;
  int Group = 0;
  // Seconds: when not 0, a play waits this long before it resets and restarts the step.
  float tweenLastTime = 0;
  // Seconds: when above 0 the target is hidden at build and shown this long after each play.
  float laterappear = 0;
  eng::Vector3 StartPosition;
  eng::Vector3 EndPosition;
  eng::Ease positionEase = eng::kDefaultEase;
  float positionTime = 0;  // 0: no move
  eng::Vector3 StartScale;
  eng::Vector3 EndScale;
  eng::Ease scaleEase = eng::kDefaultEase;
  float scaleTime = 0;  // 0: no scaling
  eng::Ref<eng::Component> mat;
  eng::Ref<eng::CanvasGroup> canvasGroup;
  float startFade = 0;
  float endFade = 0;
  eng::Ease fadeEase = eng::kDefaultEase;
  float fadeTime = 0;  // 0: no fade
  std::string colorKey = std::string(eng::Material::kColor);

  friend bool operator==(const TweenStruct&, const TweenStruct&) = default;
};

// The material whose colour a step fades: the graphic's or renderer's own, made when it has none.
std::shared_ptr<eng::Material> StepMaterial(const TweenStruct& step);

namespace eng {

template <>
struct FieldValue<TweenStruct> {
  static FieldShape Shape() { return {FieldKind::Record, false, {}, {}}; }
  static std::string Read(const Json& value, TweenStruct& out, const ReadScope& scope);
  static Json Write(const TweenStruct& value, const WriteScope& scope, std::string& error);
  static void Copy(const TweenStruct& from, TweenStruct& to, const CopyScope& scope);
};

}  // namespace eng
