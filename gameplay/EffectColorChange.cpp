/*
 * Tints up to three particle children of an effect with the colours of one effect table row. Check
 * runs when the component is enabled, at each background change while it stays enabled, and on
 * OnEffectStart. It does nothing when the theme names no effect carried here.
 */
#include "gameplay/EffectColorChange.h"

#include <algorithm>
#include <array>

#include "core/tables/ChangeData.h"
#include "core/tables/EffectData.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"

void EffectColorChange::OnEnable() {
  logic_ = eng::Ref<GameLogic>(GameLogic::Instance());
  listener_ = logic_->OnBgChaned.AddListener([this] { OnBgChanged(); });
  Check();
}

void EffectColorChange::OnDisable() {
  // The logic may already be gone when this runs, so it is reached through the reference; listener
  // id 0 means nothing is registered.
  if (GameLogic* logic = logic_.Get(); logic && listener_ != 0) logic->OnBgChaned.RemoveListener(listener_);
  logic_ = {};
  listener_ = 0;
}

void EffectColorChange::Check() {
  const std::shared_ptr<const ChangeData>& theme = GameDataMgr::Instance()->GetChangeData();
  if (!theme) return;
  // The theme's order decides: with theme ids 7, 3 and own ids 3, 7, row 7 is used.
  const auto carried = std::find_if(theme->EffectColorId.begin(), theme->EffectColorId.end(), [this](int id) {
    return std::find(effectId.begin(), effectId.end(), id) != effectId.end();
  });
  if (carried == theme->EffectColorId.end()) return;
  const EffectData* row = EffectDataManager::Instance()->GetItem(*carried);
  if (!row) {
    eng::Log::Error(kUnknownEffect + std::to_string(*carried));
    return;
  }
  const std::array<std::pair<const std::string*, const std::string*>, 3> children = {
      {{&row->Effect1, &row->Color1}, {&row->Effect2, &row->Color2}, {&row->Effect3, &row->Color3}}};
  for (const auto& [path, colour] : children) {
    if (path->empty()) continue;
    eng::GameObject* child = gameObject()->Find(*path);
    eng::ParticleSystem* system = child ? child->GetComponent<eng::ParticleSystem>() : nullptr;
    const std::optional<eng::Color> parsed = eng::Color::FromHex(*colour);
    if (!system || !parsed) continue;
    // Only the tint comes from the table; the system keeps its own transparency.
    const float alpha = system->startColor().color().a;
    system->SetStartColor(eng::Color{parsed->r, parsed->g, parsed->b, alpha});
  }
}
