/*
 * Collects the materials of an object's drawn parts once and applies colour changes to them.
 * Update waits for the colour controller, Register fills the material lists and signs the object
 * or its particle system up, and OnDestroy undoes that. The colour methods pass through two
 * filters, one over all the slots and one over a single slot index, and these skip null materials
 * and those without the property. Before registration the lists are empty, so colour calls change
 * nothing.
 */
#include "gameplay/MaterialColorRecord.h"

#include "core/GraphicExtensions.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "gameplay/ColorController.h"

namespace {
eng::Color WithAlpha(const eng::Color& rgb, float a) { return {rgb.r, rgb.g, rgb.b, a}; }
}  // namespace

// Looks for the controller every frame until it exists, then registers once.
void MaterialColorRecord::Update() {
  if (registered_ || !ColorController::Instance()) return;
  Register();
}

void MaterialColorRecord::Register() {
  // Set first, so the collection happens once even if nothing is signed up below.
  registered_ = true;
  allRenderers.clear();
  for (const eng::Renderer* r : gameObject()->GetComponentsInChildren<eng::Renderer>())
    allRenderers.push_back(GraphicExtensions::GetMaterials(r));
  // On the canvas the graphics are what draws.
  for (const eng::Graphic* g : gameObject()->GetComponentsInChildren<eng::Graphic>())
    allRenderers.push_back(g->material() ? Slots{g->material()} : Slots{});
  // Without an id the controller does not know this object, but the colour methods work on the
  // collected materials when called directly.
  if (colorChangeId.empty()) return;
  ColorController& controller = *ColorController::Instance();
  if (!isParticleSystem) {
    controller.AddColorChanger(colorChangeId, this);
  } else if (eng::ParticleSystem* system = gameObject()->GetComponent<eng::ParticleSystem>()) {
    controller.AddParticleSystemChanger(colorChangeId, system);
  }
}

void MaterialColorRecord::OnDestroy() {
  ColorController* controller = ColorController::Instance();
  // The controller may be gone before this object. Removal uses the current colorChangeId, so the
  // id has to stay the same after registration.
  if (colorChangeId.empty() || !controller || !registered_) return;
  if (!isParticleSystem) {
    controller->RemoveColorChanger(colorChangeId, this);
  } else if (eng::ParticleSystem* system = gameObject()->GetComponent<eng::ParticleSystem>()) {
    controller->RemoveParticleSystemChanger(colorChangeId, system);
  }
}

template <class F>
void MaterialColorRecord::ForEachMaterial(const std::string& colorName, F&& change) {
  // Visits slots, not distinct materials: with one material in two slots, an increment of 0.1 adds
  // 0.2.
  for (const Slots& slots : allRenderers)
    for (const auto& material : slots)
      if (material && material->HasProperty(colorName)) change(*material);
}

void MaterialColorRecord::ModifyAllRenderersColor(const eng::Color& color, const std::string& colorName) {
  // Each material keeps its own alpha; the alpha of the given colour is ignored.
  ForEachMaterial(colorName, [&](eng::Material& m) { m.SetColor(colorName, WithAlpha(color, m.GetColor(colorName).a)); });
}

void MaterialColorRecord::ModifyAllRenderersColorByIncrement(const eng::Color& color, const std::string& colorName) {
  ForEachMaterial(colorName, [&](eng::Material& m) {
    const eng::Color old = m.GetColor(colorName);
    // Sums are passed on unclamped, so 0.9 plus 0.3 is written as 1.2; negative increments darken.
    m.SetColor(colorName, {old.r + color.r, old.g + color.g, old.b + color.b, old.a});
  });
}

void MaterialColorRecord::ModifyAllRenderesAlpha(float alpah, const std::string& colorName) {
  // The reverse of the colour setter: red, green and blue stay and only alpha is replaced.
  ForEachMaterial(colorName, [&](eng::Material& m) { m.SetColor(colorName, WithAlpha(m.GetColor(colorName), alpah)); });
}

void MaterialColorRecord::ModifyAllRenderesAlphaByIncrement(float alpah, const std::string& colorName) {
  ForEachMaterial(colorName, [&](eng::Material& m) {
    const eng::Color old = m.GetColor(colorName);
    // Alpha is not clamped either: 0.5 with an increment of -0.7 is written as -0.2.
    m.SetColor(colorName, WithAlpha(old, old.a + alpah));
  });
}

template <class F>
void MaterialColorRecord::ForEachSlotMaterial(const std::string& colorName, F&& change) {
  // A negative index selects nothing; it is tested before the cast, which would turn it into a
  // huge unsigned number.
  if (materialIndex < 0) return;
  const auto slot = static_cast<size_t>(materialIndex);
  for (const Slots& slots : allRenderers)
    if (slot < slots.size() && slots[slot] && slots[slot]->HasProperty(colorName)) change(*slots[slot]);
}

void MaterialColorRecord::ModifyOneMaterialColor(const eng::Color& color, const std::string& colorName) {
  // Parts with too few slots are skipped. With materialIndex 1, a part holding a single material
  // stays unchanged.
  ForEachSlotMaterial(colorName, [&](eng::Material& m) { m.SetColor(colorName, WithAlpha(color, m.GetColor(colorName).a)); });
}

void MaterialColorRecord::ModifyOneMaterialColorByIncrement(const eng::Color& color, const std::string& colorName) {
  ForEachSlotMaterial(colorName, [&](eng::Material& m) {
    const eng::Color old = m.GetColor(colorName);
    m.SetColor(colorName, {old.r + color.r, old.g + color.g, old.b + color.b, old.a});
  });
}

void MaterialColorRecord::ShowByAlpha(float alpha, const std::string& colorName) {
  // A negative alpha neither shows nor hides the object, but it is still written to the materials.
  if (alpha > 0) gameObject()->SetActive(true);
  ModifyAllRenderesAlpha(alpha, colorName);
  // Hidden only after the write, so the materials hold alpha 0 while the object is off.
  if (alpha == 0 && gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void MaterialColorRecord::BlendNormalAllRenderersColor(const eng::Color& color, float percent) {
  const std::string main(eng::Material::kColor);
  // Starts from the material's current colour, so repeated calls build on each other's result
  // instead of on the original colour.
  ForEachMaterial(main, [&](eng::Material& m) { m.SetColor(ColorBlend::BlendNormal(m.color(), color, percent)); });
}

void MaterialColorRecord::BlendAllRenderersColor(ColorBlend::Mode mode, const eng::Color& color) {
  const std::string main(eng::Material::kColor);
  // The mode-named wrappers in the header all end here. This also blends over the current colour,
  // so applying a mode twice compounds it.
  ForEachMaterial(main, [&](eng::Material& m) { m.SetColor(ColorBlend::Blend(mode, m.color(), color)); });
}
