#pragma once
// A coloured object of a run scene. Once the scene's colour controller exists it collects the
// drawn parts of its object (renderers and canvas graphics that are active then) and registers
// under colorChangeId, or registers its particle system instead when isParticleSystem is set.
// The colour operations write the materials those parts share, so everything sharing a material
// changes with it; materials without the named property are left alone.
#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/Color.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/render/Material.h"
#include "gameplay/ColorBlend.h"

class MaterialColorRecord : public eng::Component {
  ENG_COMPONENT(MaterialColorRecord)
 public:
  static constexpr float halfRate = ColorBlend::halfRate;

  std::string colorChangeId;
  int materialIndex = 0;
  bool isParticleSystem = false;

  bool Registered() const { return registered_; }

  void ModifyAllRenderersColor(const eng::Color& color, const std::string& colorName);
  void ModifyAllRenderersColorByIncrement(const eng::Color& color, const std::string& colorName);
  void ModifyAllRenderesAlpha(float alpah, const std::string& colorName);
  void ModifyAllRenderesAlphaByIncrement(float alpah, const std::string& colorName);
  void ModifyOneMaterialColor(const eng::Color& color, const std::string& colorName);
  void ModifyOneMaterialColorByIncrement(const eng::Color& color, const std::string& colorName);
  // Shown when alpha > 0, the alpha written, hidden when it is exactly 0.
  void ShowByAlpha(float alpha, const std::string& colorName);

  // The blend modes over the main colour of every material, all four channels, unclamped.
  void BlendNormalAllRenderersColor(const eng::Color& color, float percent);
  void BlendAllRenderersColor(ColorBlend::Mode mode, const eng::Color& color);
  void BlendMultiplyAllRenderersColor(const eng::Color& c) { BlendAllRenderersColor(ColorBlend::Mode::Multiply, c); }
  void ColorBurnAllRenderersColor(const eng::Color& c) { BlendAllRenderersColor(ColorBlend::Mode::ColorBurn, c); }
  void LinearBurnAllRenderersColor(const eng::Color& c) { BlendAllRenderersColor(ColorBlend::Mode::LinearBurn, c); }
  void ScreenAllRenderersColor(const eng::Color& c) { BlendAllRenderersColor(ColorBlend::Mode::Screen, c); }
  void ColorDodgeAllRenderersColor(const eng::Color& c) { BlendAllRenderersColor(ColorBlend::Mode::ColorDodge, c); }
  void LinearDodgeAllRenderersColor(const eng::Color& c) { BlendAllRenderersColor(ColorBlend::Mode::LinearDodge, c); }
  void OverlayAllRenderersColor(const eng::Color& c) { BlendAllRenderersColor(ColorBlend::Mode::Overlay, c); }
  void SoftLightAllRenderersColor(const eng::Color& c) { BlendAllRenderersColor(ColorBlend::Mode::SoftLight, c); }
  void HardLightAllRenderersColor(const eng::Color& c) { BlendAllRenderersColor(ColorBlend::Mode::HardLight, c); }
  void VividLightAllRenderersColor(const eng::Color& c) { BlendAllRenderersColor(ColorBlend::Mode::VividLight, c); }

  static void DeclareFields(eng::Fields<MaterialColorRecord>& f) {
    f.Add("colorChangeId", &MaterialColorRecord::colorChangeId);
    f.Add("materialIndex", &MaterialColorRecord::materialIndex);
    f.Add("isParticleSystem", &MaterialColorRecord::isParticleSystem);
  }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  using Slots = std::vector<std::shared_ptr<eng::Material>>;
  void Register();
  // The material slots of each collected part, in order.
  std::vector<Slots> allRenderers;
  template <class F>
  void ForEachMaterial(const std::string& colorName, F&& change);
  // Only the material in slot materialIndex of each part that has one.
  template <class F>
  void ForEachSlotMaterial(const std::string& colorName, F&& change);

  bool registered_ = false;
};
