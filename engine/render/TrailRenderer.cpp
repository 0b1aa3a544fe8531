/*
 * Lays and expires the points of a trail and edits the end colours of its gradient. LateUpdate
 * advances the trail's own clock, drops the points that are too old and then may append one, so
 * points_ stays in order of age.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/render/ColorMath.h"
#include "engine/render/ObjectPlacement.h"

namespace eng {

void TrailRenderer::SetStartColor(Color color) {
  SetEnds(color, endColor());
}

void TrailRenderer::SetEndColor(Color color) {
  SetEnds(startColor(), color);
}

// Keys between the ends keep their colours; the end keys take the new ones.
void TrailRenderer::SetEnds(Color start, Color end) {
  std::vector<GradientColorKey> colors = colorGradient_.colorKeys();
  std::vector<GradientAlphaKey> alphas = colorGradient_.alphaKeys();
  std::erase_if(colors, [](const GradientColorKey& k) { return k.time <= 0 || k.time >= 1; });
  std::erase_if(alphas, [](const GradientAlphaKey& k) { return k.time <= 0 || k.time >= 1; });
  colors.insert(colors.begin(), {start, 0});
  colors.push_back({end, 1});
  // Alpha is held in separate keys, so a start colour with a = 0.5 also has to become the alpha
  // key {0.5, 0}.
  alphas.insert(alphas.begin(), {start.a, 0});
  alphas.push_back({end.a, 1});
  colorGradient_.SetKeys(std::move(colors), std::move(alphas));
}

float TrailRenderer::WidthAt(float fraction) const {
  return Lerp(startWidth_, endWidth_, std::clamp(fraction, 0.0f, 1.0f));
}

void TrailRenderer::LateUpdate() {
  clock_ += Time::deltaTime();
  std::erase_if(points_, [this](const TrailPoint& p) { return clock_ - p.laidAt >= time_; });
  if (!emitting_) return;
  const Vector3 here = ObjectPlacement::WorldPosition(*gameObject());
  // Measured from the last point laid, not from the last frame, so slow movement adds up: at 0.04
  // a frame in a straight line with a minimum of 0.1, the third frame (0.12) lays a point.
  if (lastLaid_ && (here - *lastLaid_).magnitude() < minVertexDistance_) return;
  points_.push_back({here, clock_});
  lastLaid_ = here;
}

}  // namespace eng
