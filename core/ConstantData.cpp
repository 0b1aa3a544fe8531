/*
 * Keeps one float in the settings store; reading answers 1.5 until a value has been set, and
 * nothing is cached.
 */
#include "core/ConstantData.h"

#include "core/RecordKey.h"
#include "engine/store/Prefs.h"

namespace {
constexpr float kDefaultRotateSensitive = 1.5f;
}

float ConstantData::RoateRate() {
  return eng::Prefs::Current().GetFloat(RecordKey::RotateSensitive, kDefaultRotateSensitive);
}
void ConstantData::SetRoateRate(float value) {
  eng::Prefs::Current().SetFloat(RecordKey::RotateSensitive, value);
}
