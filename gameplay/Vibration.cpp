/*
 * Decides whether a vibration may happen and passes it to the host activity. The form the game
 * uses asks the player's setting, then the throttle; the other forms neither read nor move
 * lastTime_. Each form calls Init first when nothing else has.
 */
#include "gameplay/Vibration.h"

#include <chrono>
#include "core/ConfigId.h"
#include "core/RecordDataMgr.h"
#include "core/tables/GlobalDataManager.h"
#include "engine/device/HostActivity.h"

namespace {
// The host's own length for the argument-less form.
constexpr long kDefaultVibrationMs = 400;

std::function<double()>& TestClock() {
  static std::function<double()> clock;
  return clock;
}
}  // namespace

double Vibration::Now() {
  if (TestClock()) return TestClock()();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Vibration::SetClockForTest(std::function<double()> clock) { TestClock() = std::move(clock); }

void Vibration::ResetForTest() {
  inited_ = false;
  lastTime_.reset();
}

void Vibration::Init() { inited_ = true; }

void Vibration::Vibrate(long milliseconds) {
  if (!RecordDataMgr::Instance()->Vibrate()) return;
  if (!inited_) Init();
  const double now = Now();
  const float interval = GlobalDataManager::Instance()->GetConfigValue(ConfigId::VibrationInterval);
  // An interval of 0.5 drops a call exactly 0.5 s after the last one. A dropped call leaves
  // lastTime_ alone, so a steady stream of hits still vibrates now and then.
  if (lastTime_ && now - *lastTime_ <= interval) return;
  lastTime_ = now;
  eng::HostActivity::Current().Vibrate(milliseconds);
}

void Vibration::Vibrate() {
  if (!inited_) Init();
  eng::HostActivity::Current().Vibrate(kDefaultVibrationMs);
}

void Vibration::Vibrate(const std::vector<long>& pattern, int repeat) {
  // A predicate that was not set counts as off.
  if (!enabled || !enabled()) return;
  if (!inited_) Init();
  // The host plays one length at a time: the pattern's vibrating parts (odd places) in turn.
  (void)repeat;
  // The pattern 0, 30, 50, 40 sends 30 and then 40; one with fewer than two entries sends nothing.
  for (size_t i = 1; i < pattern.size(); i += 2) eng::HostActivity::Current().Vibrate(pattern[i]);
}

void Vibration::Cancel() {
  if (!enabled || !enabled()) return;
  if (!inited_) Init();
  eng::HostActivity::Current().CancelVibrate();
}
