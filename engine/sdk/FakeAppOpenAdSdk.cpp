/*
 * Answers app-open loads and shows from a script, posting each callback through a LifeToken so
 * that none runs after its ad or SDK object is gone.
 */
#include "engine/sdk/FakeAppOpenAdSdk.h"

namespace eng {
namespace {

constexpr int kNoFillCode = 3;
constexpr int64_t kFakeValueMicros = 1200;

}  // namespace

void FakeAppOpenAd::Show() {
  ++shows_;
  if (!failNext_.empty()) {
    const AdError error{1, std::move(failNext_)};
    // A moved-from string has no guaranteed content, and a message left here would fail the next
    // show too.
    failNext_.clear();
    life_.Post([this, error] { failedToPresent.Invoke(error); });
    return;
  }
  showing_ = true;
  life_.Post([this] {
    opened.Invoke();
    impression.Invoke();
    paid.Invoke(AdValue{"USD", kFakeValueMicros});
  });
}

void FakeAppOpenAd::Dismiss() {
  if (!showing_) return;
  showing_ = false;
  life_.Post([this] { closed.Invoke(); });
}

void FakeAppOpenAdSdk::Load(const std::string& unit, ScreenOrientation orientation, LoadCallback done) {
  units_.push_back(unit);
  orientation_ = orientation;
  FakeLoad result = FakeLoad::Success();
  if (!script_.empty()) {
    result = script_.front();
    script_.pop_front();
  }
  ++pending_;
  life_.Post([this, result, done = std::move(done)] {
    // Counted down before done runs, so the callback sees its own load as finished.
    --pending_;
    if (!result.ok) return done(nullptr, AdError{kNoFillCode, result.message});
    last_ = std::make_shared<FakeAppOpenAd>();
    done(last_, std::nullopt);
  });
}

}  // namespace eng
