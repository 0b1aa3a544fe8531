/*
 * Applies a scene's colour theme to its fog, light, camera background, particle systems and
 * registered records. ReadRows fills the rows and a name index, and objects register under a row's
 * name in one of two maps, where dead references are dropped when a list is next walked. Applying
 * a set goes from ApplyAll through ModifyAllColor, which picks the targets by row type and leaves
 * scene-wide ones to ApplyGlobal. StartChangeColor also works out a per-step difference for each
 * row, which Update adds through StepRow while isChange is set, closing with a full ApplyAll.
 */
#include "gameplay/ColorController.h"

#include <algorithm>
#include <cmath>

#include "Debuger/GameLog.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MinMaxGradient.h"
#include "engine/render/RenderSettings.h"
#include "gameplay/LevelManager.h"
#include "gameplay/MaterialColorRecord.h"

namespace {

constexpr int kColourSets = ColorRow::kSets;

// Wraps any id into 0 to 2, negatives included: 4 gives 1, and -1 gives (-1 + 3) % 3 = 2. The
// inner addition is needed because % keeps the sign of its left operand.
int SetOf(int colorId) { return ((colorId % kColourSets) + kColourSets) % kColourSets; }

// Sums without clamping, since step deltas may be negative and a channel is free to pass through
// intermediate values.
eng::Color Plus(const eng::Color& a, const eng::Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// Purges dead references from the stored list itself, then answers a separate vector of pointers.
// Callers loop over that copy, so a change to the registration list during the loop does not
// invalidate their iteration.
template <class T>
std::vector<T*> Live(std::vector<eng::Ref<T>>& list) {
  std::erase_if(list, [](const eng::Ref<T>& r) { return !r; });
  std::vector<T*> live;
  for (const auto& r : list) live.push_back(r.Get());
  return live;
}

// Reports through added whether the item was new, so that a repeated registration is not coloured
// a second time.
template <class T>
void AddOnce(std::vector<eng::Ref<T>>& list, T* item, bool& added) {
  const eng::Ref<T> ref(item);
  added = std::find(list.begin(), list.end(), ref) == list.end();
  if (added) list.push_back(ref);
}

// Particle start colour as a random pick between two colours, one end replaced.
void SetStartEnd(eng::ParticleSystem& system, const eng::Color& c, bool minimum) {
  const eng::MinMaxGradient& old = system.startColor();
  system.SetStartColor(minimum ? eng::MinMaxGradient(c, old.colorMax()) : eng::MinMaxGradient(old.colorMin(), c));
}

void StepStartEnd(eng::ParticleSystem& system, const eng::Color& delta, bool minimum) {
  // Reads the end's present value and writes back the sum, so successive calls accumulate while
  // the other end stays put.
  const eng::MinMaxGradient& old = system.startColor();
  SetStartEnd(system, Plus(minimum ? old.colorMin() : old.colorMax(), delta), minimum);
}

// The first or second colour key of the colour over lifetime; the other key and the alpha keys
// stay. A gradient of fewer than two colour keys has no such pair and is left alone.
void SetLifetimeKey(eng::ParticleSystem& system, const eng::Color& c, bool first) {
  const eng::Gradient& old = system.colorOverLifetime();
  std::vector<eng::GradientColorKey> keys = old.colorKeys();
  if (keys.size() < 2) {
    GameLog::Error("ColorController: " + system.gameObject()->name() + " has fewer than two colour keys");
    return;
  }
  // Keys beyond the second are dropped here; the copy is cut before the chosen key is replaced.
  // Alpha is written as 1 because the gradient keeps its transparency in the separate alpha keys.
  keys.resize(2);
  keys[first ? 0 : 1].color = {c.r, c.g, c.b, 1};
  system.SetColorOverLifetime(eng::Gradient(std::move(keys), old.alphaKeys(), old.mode()));
}

}  // namespace

// Without a level or a level name no rows are read, and registrations are stored uncoloured until
// ReadConfig and a later application of a set.
void ColorController::Awake() {
  mInstance = this;
  const LevelManager* level = LevelManager::Instance();
  if (level && !level->currentLevelName.empty()) ReadConfig(level->currentLevelName);
}

void ColorController::OnDestroy() {
  ClearData();
  // Cleared only when it still points here, so a controller created later keeps its place as the
  // instance.
  if (mInstance == this) mInstance = nullptr;
}

void ColorController::ReadConfig(std::string_view sceneName) {
  const std::string path = std::string(kConfigFolder) + std::string(sceneName);
  // A scene without a theme file colours nothing.
  ReadRows(eng::Resources::Exists(path) ? eng::Resources::LoadText(path) : std::string());
}

// Replaces the rows and everything derived from them, because the index holds positions in the old
// vector and the deltas belong to old colours. Registrations survive, but nothing is recoloured
// until a set is applied again.
void ColorController::ReadRows(std::string_view text) {
  rows_ = ColorReader::Read(text);
  rowIndex_.clear();
  stepDelta_.clear();
  reportedShortRows_.clear();
  for (size_t i = 0; i < rows_.size(); ++i) rowIndex_.emplace(rows_[i].name, i);
}

// The pointer leads into rows_, so it must not be kept across ReadRows or ClearData.
const ColorRow* ColorController::Row(std::string_view name) const {
  const auto found = rowIndex_.find(name);
  return found == rowIndex_.end() ? nullptr : &rows_[found->second];
}

void ColorController::ClearData() {
  rows_.clear();
  rowIndex_.clear();
  stepDelta_.clear();
  colorChangers.clear();
  particleSystemColorChangers.clear();
}

const eng::Color* ColorController::SetColorOf(const ColorRow& row, int set) {
  if (row.HasSet(set)) return &row.colorList[static_cast<size_t>(set)];
  // The insert succeeds only for a name not yet reported, which limits the log to one line per row
  // until ReadRows empties the set.
  if (reportedShortRows_.insert(row.name).second)
    GameLog::Error("ColorController: row " + row.name + " has no colour for set " + std::to_string(set) +
                   "; it is skipped");
  return nullptr;
}

std::vector<MaterialColorRecord*> ColorController::LiveRecords(const std::string& id) {
  // Uses find rather than the index operator, so that asking for an id nobody registered does not
  // create an empty entry.
  const auto found = colorChangers.find(id);
  return found == colorChangers.end() ? std::vector<MaterialColorRecord*>{} : Live(found->second);
}

std::vector<eng::ParticleSystem*> ColorController::LiveSystems(const std::string& id) {
  const auto found = particleSystemColorChangers.find(id);
  return found == particleSystemColorChangers.end() ? std::vector<eng::ParticleSystem*>{} : Live(found->second);
}

// ---- registrations ----

void ColorController::AddColorChanger(const std::string& id, MaterialColorRecord* record) {
  if (!record) return;
  bool added = false;
  AddOnce(colorChangers[id], record, added);
  if (!added) return;
  // A newcomer takes the current set at once, as it missed the last ApplyAll. Without a row of
  // that name it just stays registered.
  if (const ColorRow* row = Row(id))
    if (const eng::Color* c = SetColorOf(*row, SetOf(currentColorId))) ModifyColorForOne(*record, *row, *c);
}

void ColorController::RemoveColorChanger(const std::string& id, MaterialColorRecord* record) {
  const auto found = colorChangers.find(id);
  if (found != colorChangers.end()) std::erase(found->second, eng::Ref<MaterialColorRecord>(record));
}

void ColorController::AddParticleSystemChanger(const std::string& id, eng::ParticleSystem* system) {
  if (!system) return;
  bool added = false;
  AddOnce(particleSystemColorChangers[id], system, added);
  if (!added) return;
  // Goes by the row, so every system registered under the id gets the colour again, not just the
  // new one.
  if (const ColorRow* row = Row(id))
    if (const eng::Color* c = SetColorOf(*row, SetOf(currentColorId))) ModifyAllColor(*row, *c);
}

void ColorController::RemoveParticleSystemChanger(const std::string& id, eng::ParticleSystem* system) {
  const auto found = particleSystemColorChangers.find(id);
  if (found != particleSystemColorChangers.end())
    std::erase(found->second, eng::Ref<eng::ParticleSystem>(system));
}

// ---- applying ----

void ColorController::ApplyGlobal(const ColorRow& row, const eng::Color& c) {
  switch (row.type) {
    case kFog: eng::RenderSettings::SetFogColor(c); break;
    case kLight:
      if (mLight) mLight->SetColor(c);
      break;
    case kParticleMin:
    case kParticleMax: {
      // One row drives two lists: the start colour of the systems in partycleList and the lifetime
      // key of those in testList. The minimum type maps to the first key, the maximum type to the
      // second.
      const bool minimum = row.type == kParticleMin;
      for (eng::ParticleSystem* p : Live(partycleList)) SetStartEnd(*p, c, minimum);
      for (eng::ParticleSystem* p : Live(testList)) SetLifetimeKey(*p, c, minimum);
      break;
    }
    case kCameraBackground:
      if (eng::Camera* camera = eng::Camera::main()) camera->SetBackgroundColor(c);
      break;
    default: break;
  }
}

void ColorController::ModifyColorForOne(MaterialColorRecord& record, const ColorRow& row, const eng::Color& c) {
  // The registered particle types and the camera background fall to the default and do nothing, as
  // they have no record to colour. The alpha types use only the colour's alpha.
  switch (row.type) {
    case kFog:
    case kLight:
    case kParticleMin:
    case kParticleMax: ApplyGlobal(row, c); break;
    case kRecordColor: record.ModifyAllRenderersColor(c, row.property); break;
    case kRecordOneMaterial: record.ModifyOneMaterialColor(c, row.property); break;
    case kRecordAlpha:
    case kRecordAlphaNoStep: record.ShowByAlpha(c.a, row.property); break;
    default: break;
  }
}

void ColorController::ModifyAllColor(const ColorRow& row, const eng::Color& c) {
  // Types that need registered objects are handled here by row name; the rest go to ApplyGlobal,
  // which ignores a type it does not know, such as 12.
  switch (row.type) {
    case kRecordColor:
    case kRecordOneMaterial:
    case kRecordAlpha:
    case kRecordAlphaNoStep:
      for (MaterialColorRecord* record : LiveRecords(row.name)) ModifyColorForOne(*record, row, c);
      break;
    case kRegisteredParticleMin:
    case kRegisteredParticleMax:
      for (eng::ParticleSystem* p : LiveSystems(row.name)) SetStartEnd(*p, c, row.type == kRegisteredParticleMin);
      break;
    default: ApplyGlobal(row, c); break;
  }
}

void ColorController::ApplyAll(int set) {
  // Rows run in file order, so when two rows drive the same target, such as two fog rows, the
  // later one wins.
  for (const ColorRow& row : rows_)
    if (const eng::Color* c = SetColorOf(row, set)) ModifyAllColor(row, *c);
}

void ColorController::SetOriginalColor(int index) {
  // Set before the colours go out, so an object registering from now on picks the same set.
  // Listeners are called last and find the colours applied.
  currentColorId = index;
  ApplyAll(index);
  OnColorChanged.Invoke(index);
}

void ColorController::StartChangeColor(int originId, int targetId) {
  // 0.3 / 0.033333335 gives 9 steps. Rounding keeps a quotient slightly under 9 from being cut to
  // 8.
  times_ = static_cast<int>(std::lround(duration / interval));
  for (const ColorRow& row : rows_) {
    const eng::Color* from = SetColorOf(row, SetOf(originId));
    const eng::Color* to = from ? SetColorOf(row, SetOf(targetId)) : nullptr;
    if (!to) continue;
    const float n = static_cast<float>(times_);
    // An even share of the distance per step: a red going from 0.2 to 0.65 moves by 0.45 / 9 =
    // 0.05 each time.
    stepDelta_[row.name] = {(to->r - from->r) / n, (to->g - from->g) / n, (to->b - from->b) / n, (to->a - from->a) / n};
  }
  currentColorId = targetId;
  deltaTimeSum_ = interval;
  ApplyAll(SetOf(targetId));
  OnColorChanged.Invoke(targetId);
}

// ---- the gradual change ----

void ColorController::StepRow(const ColorRow& row, const eng::Color& delta) {
  // Each case reads the target's present colour and adds the delta, so the result depends on what
  // the target shows when the step runs.
  switch (row.type) {
    case kFog: eng::RenderSettings::SetFogColor(Plus(eng::RenderSettings::fogColor(), delta)); break;
    case kLight:
      if (mLight) mLight->SetColor(Plus(mLight->color(), delta));
      break;
    case kRecordColor:
      for (MaterialColorRecord* r : LiveRecords(row.name)) r->ModifyAllRenderersColorByIncrement(delta, row.property);
      break;
    case kParticleMin:
    case kParticleMax:
      // The lifetime keys of testList are not stepped; they change only when a whole set is
      // applied.
      for (eng::ParticleSystem* p : Live(partycleList)) StepStartEnd(*p, delta, row.type == kParticleMin);
      break;
    case kRecordOneMaterial:
      for (MaterialColorRecord* r : LiveRecords(row.name)) r->ModifyOneMaterialColorByIncrement(delta, row.property);
      break;
    case kRecordAlpha:
      for (MaterialColorRecord* r : LiveRecords(row.name)) {
        // A record whose alpha is about to change is made active first; a zero step leaves its
        // active state as it was.
        if (delta.a != 0) r->gameObject()->SetActive(true);
        r->ModifyAllRenderesAlphaByIncrement(delta.a, row.property);
      }
      break;
    case kRegisteredParticleMin:
    case kRegisteredParticleMax:
      for (eng::ParticleSystem* p : LiveSystems(row.name)) StepStartEnd(*p, delta, row.type == kRegisteredParticleMin);
      break;
    default: break;  // 10 and 11 take no steps
  }
}

void ColorController::Update() {
  if (!isChange) return;
  deltaTimeSum_ -= eng::Time::deltaTime();
  if (deltaTimeSum_ < 0) {
    // Restarts from a full interval and drops the overshoot, so a frame takes at most one step.
    // With frames of 0.05 s, nine steps last 0.45 s instead of 0.3 s.
    deltaTimeSum_ = interval;
    for (const ColorRow& row : rows_) {
      const auto delta = stepDelta_.find(row.name);
      if (delta != stepDelta_.end()) StepRow(row, delta->second);
    }
    --times_;
  }
  if (times_ > 0) return;
  isChange = false;
  // Writing the full set at the end removes the rounding error of the summed steps and brings in
  // the types that take none.
  ApplyAll(SetOf(currentColorId));
  GameLog::Debug(" change over");
}
