/*
 * Takes the current colour id on enable and again on every change signal, and sends both through
 * SetColor, which picks one colour and pushes it to the targets. Disabling only ends the
 * subscription, so the last tint stays.
 */
#include "gameplay/ModifyColorrrrr.h"

#include <algorithm>

#include "gameplay/ColorController.h"

void ModifyColorrrrr::OnEnable() {
  ColorController* controller = ColorController::Instance();
  if (!controller) return;
  controller_ = eng::Ref<ColorController>(controller);
  SetColor(controller->currentColorId);
  listener_ = controller->OnColorChanged.AddListener([this](int index) { SetColor(index); });
}

void ModifyColorrrrr::OnDisable() {
  if (ColorController* controller = controller_.Get(); controller && listener_ != 0)
    controller->OnColorChanged.RemoveListener(listener_);
  controller_ = {};
  listener_ = 0;
}

void ModifyColorrrrr::SetColor(int index) {
  const auto& keys = gradient.colorKeys();
  const auto& alphas = gradient.alphaKeys();
  if (index < 0 || index >= static_cast<int>(keys.size())) return;
  const auto key = static_cast<size_t>(index);
  // Colour is read one key ahead, and the last key stands for itself: with 4 keys, id 0 takes key
  // 1, while ids 2 and 3 both take key 3.
  eng::Color color = (key + 1 < keys.size() ? keys[key + 1] : keys[key]).color;
  // Alpha falls back to the first key instead: with 2 alpha keys, id 1 takes key 0.
  if (ModifyAlpha && !alphas.empty()) color.a = (key + 1 < alphas.size() ? alphas[key + 1] : alphas[0]).alpha;

  for (size_t i = 0; i < std::min(materials.size(), rendererColoPropertyName.size()); ++i)
    if (materials[i]) materials[i]->SetColor(rendererColoPropertyName[i], color);
  // Textures go by the id itself, without the step ahead.
  if (!textures.empty() && key < textures.size())
    for (const auto& m : materials)
      if (m) m->SetMainTexture(textures[key]);
  for (size_t i = 0; i < std::min(notShareMaterials.size(), notShareMaterialsPropertyName.size()); ++i)
    if (eng::Renderer* r = notShareMaterials[i].Get()) r->material()->SetColor(notShareMaterialsPropertyName[i], color);
  for (const auto& p : particleSystems)
    if (p) p->SetStartColor(color);
  for (const auto& t : trailRenderers) {
    if (!t) continue;
    t->SetStartColor(color);
    t->SetEndColor({color.r, color.g, color.b, 0});
  }
}
