#pragma once
// How a particle system on the same object is drawn: its material, the material of particle
// trails, its sorting, and how each particle faces the view.
#include <memory>

#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace eng {

// Billboard: a square facing the view. Stretch: drawn longer along its velocity, lengthScale times
// its size plus velocityScale times its speed. The two others lie flat along the x or y axis.
enum class ParticleRenderMode { Billboard, Stretch, HorizontalBillboard, VerticalBillboard };
ENG_ENUM_MEMBERS(ParticleRenderMode, {"Billboard", ParticleRenderMode::Billboard},
                 {"Stretch", ParticleRenderMode::Stretch},
                 {"HorizontalBillboard", ParticleRenderMode::HorizontalBillboard},
                 {"VerticalBillboard", ParticleRenderMode::VerticalBillboard})

class ParticleSystemRenderer : public Renderer {
  ENG_COMPONENT(ParticleSystemRenderer)
 public:
  ParticleRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(ParticleRenderMode mode) { renderMode_ = mode; }
  float lengthScale() const { return lengthScale_; }
  void SetLengthScale(float scale) { lengthScale_ = scale; }
  float velocityScale() const { return velocityScale_; }
  void SetVelocityScale(float scale) { velocityScale_ = scale; }

  // Shared like sharedMaterial: whoever changes it changes every user.
  const std::shared_ptr<Material>& trailMaterial() const { return trailMaterial_; }
  void SetTrailMaterial(std::shared_ptr<Material> material) { trailMaterial_ = std::move(material); }

  static void DeclareFields(Fields<ParticleSystemRenderer>& f) {
    f.Include<Renderer>();
    f.Add("renderMode", &ParticleSystemRenderer::renderMode_);
    f.Add("lengthScale", &ParticleSystemRenderer::lengthScale_);
    f.Add("velocityScale", &ParticleSystemRenderer::velocityScale_);
  }

 private:
  ParticleRenderMode renderMode_ = ParticleRenderMode::Billboard;
  float lengthScale_ = 2;
  float velocityScale_ = 0;
  std::shared_ptr<Material> trailMaterial_;
};

}  // namespace eng
