#pragma once
// The template forms of the render value types, so that components can declare fields of them.
//
//   curve          [{"time": 0, "value": 1}, {"time": 1, "value": 0}]
//   MinMaxCurve    5 | {"mode": "TwoConstants", "min": 2, "max": 5}
//                    | {"mode": "Curve", "curve": <curve>, "multiplier": 1}
//                    | {"mode": "TwoCurves", "curveMin": <curve>, "curveMax": <curve>, "multiplier": 1}
//   Gradient       {"mode": "Blend", "colorKeys": [{"time": 0, "color": "#FF0000"}],
//                   "alphaKeys": [{"time": 0, "alpha": 1}]}          (mode is optional, Blend)
//   MinMaxGradient "#FF8000" | {"mode": "TwoColors", "colorMin": "#..", "colorMax": "#.."}
//                    | {"mode": "Gradient" or "RandomColor", "gradient": <Gradient>}
//                    | {"mode": "TwoGradients", "gradientMin": <Gradient>, "gradientMax": <Gradient>}
//   ParticleBurst  {"time": 0, "count": <MinMaxCurve>, "cycleCount": 1, "repeatInterval": 0.01,
//                   "probability": 1}                                  (all but time optional)
//   ParticleShape  {"type": "Cone", "angle": 25, "radius": 1, "boxSize": [1, 1, 1]}  (all optional)
//
// Members a form does not name are errors, as unknown template fields are.
#include <string>

#include "engine/kernel/FieldValue.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Gradient.h"
#include "engine/render/MinMaxCurve.h"
#include "engine/render/MinMaxGradient.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ParticleShape.h"

namespace eng {

#define ENG_RECORD_FIELD_VALUE(V)                                                     \
  template <>                                                                         \
  struct FieldValue<V> {                                                              \
    static FieldShape Shape() { return {FieldKind::Record, false, {}, {}}; }          \
    static std::string Read(const Json& value, V& out, const ReadScope& scope);       \
    static Json Write(const V& value, const WriteScope& scope, std::string& error);   \
    static void Copy(const V& from, V& to, const CopyScope& /*scope*/) { to = from; } \
  };

ENG_RECORD_FIELD_VALUE(AnimationCurve)
ENG_RECORD_FIELD_VALUE(MinMaxCurve)
ENG_RECORD_FIELD_VALUE(Gradient)
ENG_RECORD_FIELD_VALUE(MinMaxGradient)
ENG_RECORD_FIELD_VALUE(ParticleBurst)
ENG_RECORD_FIELD_VALUE(ParticleShape)
#undef ENG_RECORD_FIELD_VALUE

}  // namespace eng
