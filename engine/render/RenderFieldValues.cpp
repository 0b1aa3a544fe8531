/*
 * Converts curves, gradients, bursts and shapes to and from JSON for component fields. Reading
 * goes through RecordReader, which checks the member names first and then fills one variable per
 * Get; writing goes through RecordWriter, whose Done hands over the finished object. The codecs
 * use each other through FieldValue, so a burst reads its count with the MinMaxCurve codec, and an
 * error gathers member names on its way out, such as count: max: and then the cause. An empty
 * error string means success, and the codecs of whole settings change their target only then.
 */
#include "engine/render/RenderFieldValues.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace eng {
namespace {

// Reads the members of one JSON object; the first problem sticks and later reads are skipped.
class RecordReader {
 public:
  // known is used only in here and not kept, so a braced list at the call is enough. value and
  // scope are kept by reference and must outlive the reader.
  RecordReader(const Json& value, const ReadScope& scope, std::initializer_list<std::string_view> known)
      : value_(value), scope_(scope) {
    // The error set here also keeps every later Get from looking for members in something that is
    // not an object.
    if (!value.is_object()) {
      error_ = "expected an object, got " + detail::Shown(value);
      return;
    }
    for (const auto& [key, member] : value.items()) {
      bool isKnown = false;
      for (std::string_view k : known) isKnown = isKnown || k == key;
      // Unknown names are errors so that a slip shows: "prob" in a burst is reported, where
      // otherwise probability would quietly stay at 1.
      if (!isKnown) {
        error_ = "unknown member '" + key + "'";
        return;
      }
    }
  }

  // Reads one member with the codec for V. An absent optional member leaves out untouched, so
  // whatever the caller put there beforehand is the default.
  template <class V>
  RecordReader& Get(const char* key, V& out, bool required = false) {
    if (!error_.empty()) return *this;
    auto it = value_.find(key);
    if (it == value_.end()) {
      if (required) error_ = std::string("missing member '") + key + "'";
      return *this;
    }
    std::string error = FieldValue<V>::Read(*it, out, scope_);
    if (!error.empty()) error_ = std::string(key) + ": " + error;
    return *this;
  }
  RecordReader& Fail(std::string error) {
    if (error_.empty()) error_ = std::move(error);
    return *this;
  }

  // Refers to a string inside the reader. The codecs chain calls on a temporary reader and copy
  // this into a std::string within the same statement; a reference kept beyond it would dangle.
  const std::string& error() const { return error_; }

 private:
  const Json& value_;
  const ReadScope& scope_;
  std::string error_;
};

// Writes members; the first problem sticks.
class RecordWriter {
 public:
  // error belongs to the caller and is also the stop flag: if it is not empty at the start, no
  // member is written and Done gives null.
  RecordWriter(const WriteScope& scope, std::string& error) : scope_(scope), error_(error) {}

  template <class V>
  RecordWriter& Put(const char* key, const V& value) {
    if (!error_.empty()) return *this;
    // The member's codec reports through the same string, which was empty up to here, so any text
    // in it now comes from this member and gets its name in front.
    json_[key] = FieldValue<V>::Write(value, scope_, error_);
    if (!error_.empty()) error_ = std::string(key) + ": " + error_;
    return *this;
  }
  // Moves the object out, so call it once, as the last step.
  Json Done() { return error_.empty() ? std::move(json_) : Json(nullptr); }

 private:
  const WriteScope& scope_;
  std::string& error_;
  Json json_ = Json::object();
};

}  // namespace

// Keys are only parts of a gradient or a curve; their codecs stay in this file. Lists of them use
// the generic list codec, which needs nothing but Read and Write of its items.
template <>
struct FieldValue<CurveKey> {
  // Fills out directly, so time may be set even when value then fails. The curve codec reads its
  // keys into a list of its own, which keeps a half-read key out of the curve.
  static std::string Read(const Json& value, CurveKey& out, const ReadScope& scope) {
    return RecordReader(value, scope, {"time", "value"})
        .Get("time", out.time, true)
        .Get("value", out.value, true)
        .error();
  }
  static Json Write(const CurveKey& value, const WriteScope& scope, std::string& error) {
    return RecordWriter(scope, error).Put("time", value.time).Put("value", value.value).Done();
  }
};

// Has to stand before the Gradient codec: a specialization must be declared before the first use
// that would instantiate the general template, and the list codec for these keys is used there.
template <>
struct FieldValue<GradientColorKey> {
  static std::string Read(const Json& value, GradientColorKey& out, const ReadScope& scope) {
    return RecordReader(value, scope, {"time", "color"})
        .Get("time", out.time, true)
        .Get("color", out.color, true)
        .error();
  }
  static Json Write(const GradientColorKey& value, const WriteScope& scope, std::string& error) {
    return RecordWriter(scope, error).Put("time", value.time).Put("color", value.color).Done();
  }
};

// Bound to the same place as the colour key codec, since the Gradient codec reads and writes lists
// of both.
template <>
struct FieldValue<GradientAlphaKey> {
  static std::string Read(const Json& value, GradientAlphaKey& out, const ReadScope& scope) {
    return RecordReader(value, scope, {"time", "alpha"})
        .Get("time", out.time, true)
        .Get("alpha", out.alpha, true)
        .error();
  }
  static Json Write(const GradientAlphaKey& value, const WriteScope& scope, std::string& error) {
    return RecordWriter(scope, error).Put("time", value.time).Put("alpha", value.alpha).Done();
  }
};

// ---- AnimationCurve ----

std::string FieldValue<AnimationCurve>::Read(const Json& value, AnimationCurve& out, const ReadScope& scope) {
  // A curve is stored as the bare list of its keys, with no object around it. The keys go into a
  // local list, so a bad one leaves the old curve whole.
  std::vector<CurveKey> keys;
  std::string error = FieldValue<std::vector<CurveKey>>::Read(value, keys, scope);
  if (error.empty()) out.SetKeys(std::move(keys));
  return error;
}

Json FieldValue<AnimationCurve>::Write(const AnimationCurve& value, const WriteScope& scope,
                                       std::string& error) {
  return FieldValue<std::vector<CurveKey>>::Write(value.keys(), scope, error);
}

// ---- MinMaxCurve ----

std::string FieldValue<MinMaxCurve>::Read(const Json& value, MinMaxCurve& out, const ReadScope& scope) {
  // The short form: 3 means the same as an object with mode Constant and constant 3.
  if (value.is_number()) {
    out = MinMaxCurve(value.get<float>());
    return {};
  }
  if (!value.is_object()) return "expected a number or an object, got " + detail::Shown(value);
  CurveMode mode = CurveMode::Constant;
  // First of two passes. The mode decides which members belong, so this pass accepts the members
  // of all modes and reads only mode; the pass in the switch then accepts only those of the chosen
  // mode. An object with mode Curve, a curve and a min gets through here and fails there with
  // unknown member 'min'.
  if (std::string error =
          RecordReader(value, scope,
                       {"mode", "constant", "min", "max", "curve", "curveMin", "curveMax", "multiplier"})
              .Get("mode", mode, true)
              .error();
      !error.empty())
    return error;

  // multiplier is the only optional one, so its 1 here is the value of a curve written without it.
  // The others are required in the modes that use them.
  float constant = 0, min = 0, max = 0, multiplier = 1;
  AnimationCurve curve, curveMin, curveMax;
  switch (mode) {
    case CurveMode::Constant: {
      std::string error =
          RecordReader(value, scope, {"mode", "constant"}).Get("constant", constant, true).error();
      if (error.empty()) out = MinMaxCurve(constant);
      return error;
    }
    // The order of the two is not checked: a min above max is taken as given.
    case CurveMode::TwoConstants: {
      std::string error = RecordReader(value, scope, {"mode", "min", "max"})
                              .Get("min", min, true)
                              .Get("max", max, true)
                              .error();
      if (error.empty()) out = MinMaxCurve(min, max);
      return error;
    }
    case CurveMode::Curve: {
      std::string error = RecordReader(value, scope, {"mode", "curve", "multiplier"})
                              .Get("curve", curve, true)
                              .Get("multiplier", multiplier)
                              .error();
      if (error.empty()) out = MinMaxCurve(multiplier, std::move(curve));
      return error;
    }
    case CurveMode::TwoCurves: {
      std::string error = RecordReader(value, scope, {"mode", "curveMin", "curveMax", "multiplier"})
                              .Get("curveMin", curveMin, true)
                              .Get("curveMax", curveMax, true)
                              .Get("multiplier", multiplier)
                              .error();
      if (error.empty()) out = MinMaxCurve(multiplier, std::move(curveMin), std::move(curveMax));
      return error;
    }
  }
  // Every case above returns, so this is reached only by a mode that has no case. A new mode needs
  // one here, one in Write, and its members in the first pass's list.
  return "unhandled mode";
}

Json FieldValue<MinMaxCurve>::Write(const MinMaxCurve& value, const WriteScope& scope, std::string& error) {
  RecordWriter writer(scope, error);
  switch (value.mode()) {
    // Writes the short form, a plain number, which Read accepts without a mode.
    case CurveMode::Constant:
      return value.constant();
    // The members put for each mode must match the list that Read accepts for it, as Read rejects
    // any name it does not know.
    case CurveMode::TwoConstants:
      writer.Put("mode", value.mode()).Put("min", value.constantMin()).Put("max", value.constantMax());
      break;
    case CurveMode::Curve:
      // The multiplier is written even when it is 1, although Read could do without it.
      writer.Put("mode", value.mode()).Put("curve", value.curve()).Put("multiplier", value.curveMultiplier());
      break;
    case CurveMode::TwoCurves:
      writer.Put("mode", value.mode())
          .Put("curveMin", value.curveMin())
          .Put("curveMax", value.curveMax())
          .Put("multiplier", value.curveMultiplier());
      break;
  }
  return writer.Done();
}

// ---- Gradient ----

std::string FieldValue<Gradient>::Read(const Json& value, Gradient& out, const ReadScope& scope) {
  // All three members are optional: an empty object gives a Blend gradient built from two empty
  // key lists. A value that is not an object is turned down by RecordReader.
  GradientMode mode = GradientMode::Blend;
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  std::string error = RecordReader(value, scope, {"mode", "colorKeys", "alphaKeys"})
                          .Get("mode", mode)
                          .Get("colorKeys", colorKeys)
                          .Get("alphaKeys", alphaKeys)
                          .error();
  if (error.empty()) out = Gradient(std::move(colorKeys), std::move(alphaKeys), mode);
  return error;
}

Json FieldValue<Gradient>::Write(const Gradient& value, const WriteScope& scope, std::string& error) {
  // Writes all three members, so the mode is explicit even when it is the default Blend.
  return RecordWriter(scope, error)
      .Put("mode", value.mode())
      .Put("colorKeys", value.colorKeys())
      .Put("alphaKeys", value.alphaKeys())
      .Done();
}

// ---- MinMaxGradient ----

std::string FieldValue<MinMaxGradient>::Read(const Json& value, MinMaxGradient& out, const ReadScope& scope) {
  // The short form: a string is handed to the colour codec and becomes a single-colour setting.
  if (value.is_string()) {
    Color color;
    std::string error = FieldValue<Color>::Read(value, color, scope);
    if (error.empty()) out = MinMaxGradient(color);
    return error;
  }
  if (!value.is_object()) return "expected a colour or an object, got " + detail::Shown(value);
  GradientSettingMode mode = GradientSettingMode::Color;
  // Reads only the mode, against the members of all modes, as in the MinMaxCurve codec; the switch
  // reads again with the narrower list.
  if (std::string error =
          RecordReader(value, scope,
                       {"mode", "color", "colorMin", "colorMax", "gradient", "gradientMin", "gradientMax"})
              .Get("mode", mode, true)
              .error();
      !error.empty())
    return error;

  Color color, colorMin, colorMax;
  Gradient gradient, gradientMin, gradientMax;
  switch (mode) {
    case GradientSettingMode::Color: {
      std::string error = RecordReader(value, scope, {"mode", "color"}).Get("color", color, true).error();
      if (error.empty()) out = MinMaxGradient(color);
      return error;
    }
    case GradientSettingMode::TwoColors: {
      std::string error = RecordReader(value, scope, {"mode", "colorMin", "colorMax"})
                              .Get("colorMin", colorMin, true)
                              .Get("colorMax", colorMax, true)
                              .error();
      if (error.empty()) out = MinMaxGradient(colorMin, colorMax);
      return error;
    }
    // Both modes store one gradient under the same member and differ only in how the setting is
    // built. The conditional runs just one branch, so the gradient is moved from once.
    case GradientSettingMode::Gradient:
    case GradientSettingMode::RandomColor: {
      std::string error =
          RecordReader(value, scope, {"mode", "gradient"}).Get("gradient", gradient, true).error();
      if (error.empty())
        out = mode == GradientSettingMode::Gradient ? MinMaxGradient(std::move(gradient))
                                                    : MinMaxGradient::RandomColor(std::move(gradient));
      return error;
    }
    case GradientSettingMode::TwoGradients: {
      std::string error = RecordReader(value, scope, {"mode", "gradientMin", "gradientMax"})
                              .Get("gradientMin", gradientMin, true)
                              .Get("gradientMax", gradientMax, true)
                              .error();
      if (error.empty()) out = MinMaxGradient(std::move(gradientMin), std::move(gradientMax));
      return error;
    }
  }
  return "unhandled mode";
}

Json FieldValue<MinMaxGradient>::Write(const MinMaxGradient& value, const WriteScope& scope,
                                       std::string& error) {
  RecordWriter writer(scope, error);
  switch (value.mode()) {
    case GradientSettingMode::Color:
      // No mode is written for a single colour; the result is just what the colour codec gives,
      // including any error it reports.
      return FieldValue<Color>::Write(value.color(), scope, error);
    case GradientSettingMode::TwoColors:
      writer.Put("mode", value.mode()).Put("colorMin", value.colorMin()).Put("colorMax", value.colorMax());
      break;
    // gradient() returns the same member in both modes, so the written mode is all that tells them
    // apart when read back.
    case GradientSettingMode::Gradient:
    case GradientSettingMode::RandomColor:
      writer.Put("mode", value.mode()).Put("gradient", value.gradient());
      break;
    case GradientSettingMode::TwoGradients:
      writer.Put("mode", value.mode())
          .Put("gradientMin", value.gradientMin())
          .Put("gradientMax", value.gradientMax());
      break;
  }
  return writer.Done();
}

// ---- ParticleBurst ----

std::string FieldValue<ParticleBurst>::Read(const Json& value, ParticleBurst& out, const ReadScope& scope) {
  // Starts from the struct's defaults, not from what out held, so omitted members are reset. An
  // object with only time 2 means 30 particles, fired once, 2 seconds into the cycle.
  ParticleBurst burst;
  std::string error =
      RecordReader(value, scope, {"time", "count", "cycleCount", "repeatInterval", "probability"})
          .Get("time", burst.time, true)
          .Get("count", burst.count)
          .Get("cycleCount", burst.cycleCount)
          .Get("repeatInterval", burst.repeatInterval)
          .Get("probability", burst.probability)
          .error();
  if (error.empty()) out = std::move(burst);
  return error;
}

Json FieldValue<ParticleBurst>::Write(const ParticleBurst& value, const WriteScope& scope,
                                      std::string& error) {
  // Every member is written, defaults included, so a stored burst keeps its values even if the
  // struct's defaults change.
  return RecordWriter(scope, error)
      .Put("time", value.time)
      .Put("count", value.count)
      .Put("cycleCount", value.cycleCount)
      .Put("repeatInterval", value.repeatInterval)
      .Put("probability", value.probability)
      .Done();
}

// ---- ParticleShape ----

std::string FieldValue<ParticleShape>::Read(const Json& value, ParticleShape& out, const ReadScope& scope) {
  // No member is required: an empty object gives the default cone, 25 degrees with radius 1, and
  // type Box alone gives a box of size one. Numbers are taken without a range check here.
  ParticleShape shape;
  std::string error = RecordReader(value, scope, {"type", "angle", "radius", "boxSize"})
                          .Get("type", shape.type)
                          .Get("angle", shape.angle)
                          .Get("radius", shape.radius)
                          .Get("boxSize", shape.boxSize)
                          .error();
  if (error.empty()) out = shape;
  return error;
}

Json FieldValue<ParticleShape>::Write(const ParticleShape& value, const WriteScope& scope,
                                      std::string& error) {
  // Writes the members the type does not use as well, so a Box with angle 40 still has that angle
  // after a round trip and shows it if the type is set back to Cone.
  return RecordWriter(scope, error)
      .Put("type", value.type)
      .Put("angle", value.angle)
      .Put("radius", value.radius)
      .Put("boxSize", value.boxSize)
      .Done();
}

}  // namespace eng
