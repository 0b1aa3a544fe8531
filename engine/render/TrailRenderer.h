#pragma once
// A ribbon left behind by a moving object: a point is laid each frame (after Update) in which the
// object has moved at least minVertexDistance in the world from the last point laid, and every point
// expires `time` seconds of game time after it was laid. The ribbon runs from the object (its
// start: startWidth, colour at 0) to the oldest point (its end: endWidth, colour at 1).
#include <optional>
#include <vector>

#include "engine/kernel/Color.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Vector.h"
#include "engine/render/Gradient.h"
#include "engine/render/RenderFieldValues.h"
#include "engine/render/Renderer.h"

namespace eng {

struct TrailPoint {
  Vector3 position;   // world units
  double laidAt = 0;  // the trail's own clock, seconds of game time
};

class TrailRenderer : public Renderer {
  ENG_COMPONENT(TrailRenderer)
 public:
  // Seconds a point lives.
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
  // While off, no points are laid; those already laid still expire.
  bool emitting() const { return emitting_; }
  void SetEmitting(bool on) { emitting_ = on; }

  const Gradient& colorGradient() const { return colorGradient_; }
  void SetColorGradient(Gradient gradient) { colorGradient_ = std::move(gradient); }
  // The gradient's colour at the start and the end; setting one rewrites that end's keys and
  // keeps the other end as it reads now.
  Color startColor() const { return colorGradient_.Evaluate(0); }
  void SetStartColor(Color color);
  Color endColor() const { return colorGradient_.Evaluate(1); }
  void SetEndColor(Color color);

  // By the fraction of the ribbon's length from its start (0) to its end (1).
  float WidthAt(float fraction) const;
  Color ColorAt(float fraction) const { return colorGradient_.Evaluate(fraction); }

  // Oldest first.
  const std::vector<TrailPoint>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  // Seconds since the point was laid.
  float AgeOf(const TrailPoint& point) const { return static_cast<float>(clock_ - point.laidAt); }
  // Forgets every point: the next frame starts a new ribbon where the object is then.
  void Clear() {
    points_.clear();
    lastLaid_.reset();
  }

  static void DeclareFields(Fields<TrailRenderer>& f) {
    f.Include<Renderer>();
    f.Add("time", &TrailRenderer::time_);
    f.Add("startWidth", &TrailRenderer::startWidth_);
    f.Add("endWidth", &TrailRenderer::endWidth_);
    f.Add("minVertexDistance", &TrailRenderer::minVertexDistance_);
    f.Add("emitting", &TrailRenderer::emitting_);
    f.Add("colorGradient", &TrailRenderer::colorGradient_);
  }

 protected:
  void LateUpdate() override;

 private:
  void SetEnds(Color start, Color end);

  float time_ = 5;
  float startWidth_ = 1;
  float endWidth_ = 1;
  float minVertexDistance_ = 0.1f;
  bool emitting_ = true;
  Gradient colorGradient_;
  double clock_ = 0;
  std::vector<TrailPoint> points_;
  // Where the last point was laid, also once it has expired: an object standing still lays none.
  std::optional<Vector3> lastLaid_;
};

}  // namespace eng
