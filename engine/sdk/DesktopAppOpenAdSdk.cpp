/*
 * Imitates app-open ads with a load timer and a placeholder card. Load queues a request, a
 * per-frame hook counts it down, and the answer, an ad object or a "No Fill" error, is posted
 * through the life token. The ad opens its own card on Show and turns the card's life into the
 * ad's signals, also posted rather than raised inside the call.
 */
#include "engine/sdk/DesktopAppOpenAdSdk.h"

#include "engine/kernel/Engine.h"
#include "engine/kernel/Time.h"
#include "engine/sdk/AdPlaceholderCard.h"

namespace eng {
namespace {

constexpr int kNoFillCode = 3;

class DesktopAppOpenAd : public AppOpenAd {
 public:
  DesktopAppOpenAd(std::string unit, float seconds) : unit_(std::move(unit)), seconds_(seconds) {}
  ~DesktopAppOpenAd() override {
    // The card's callback captures this ad, so a card still up is discarded without calling it.
    if (AdPlaceholderCard* card = card_.Get()) card->Discard();
  }

  void Show() override {
    // Refuses a second Show only while the card is up; once it closes, card_ is null and the same
    // ad can be shown again.
    if (card_) {
      life_.Post([this] { failedToPresent.Invoke(AdError{1, "the ad is already showing"}); });
      return;
    }
    PlaceholderSetup setup;
    setup.kind = PlaceholderKind::AppOpen;
    setup.placement = "Welcome back";
    setup.seconds = seconds_;
    setup.closeAtEnd = true;
    // The watched flag is ignored: closing early with Escape and running out the countdown both
    // raise closed.
    card_ = AdPlaceholderCard::Open(setup, [this](bool) {
      card_ = nullptr;
      life_.Post([this] { closed.Invoke(); });
    });
    life_.Post([this] {
      opened.Invoke();
      impression.Invoke();
      paid.Invoke(AdValue{"USD", 0});
    });
  }

 private:
  std::string unit_;
  float seconds_;
  LifeToken life_;
  Ref<AdPlaceholderCard> card_;
};

}  // namespace

DesktopAppOpenAdSdk::DesktopAppOpenAdSdk(DesktopAppOpenOptions options) : options_(options) {
  hook_ = Engine::AddPhaseHook(FramePhase::Tweens, [this] { Tick(Time::unscaledDeltaTime()); });
}

DesktopAppOpenAdSdk::~DesktopAppOpenAdSdk() {
  Engine::RemovePhaseHook(hook_);
}

// Each call gets its own entry and its own answer, even for a unit already loading. The
// orientation is not used.
void DesktopAppOpenAdSdk::Load(const std::string& unit, ScreenOrientation, LoadCallback done) {
  pending_.push_back({unit, std::move(done), options_.loadSeconds});
}

void DesktopAppOpenAdSdk::Tick(float seconds) {
  // Finished entries are taken out of the list before any answer is posted, so answers never run
  // during the walk over pending_.
  std::vector<PendingLoad> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    it->remaining -= seconds;
    if (it->remaining <= 0) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (PendingLoad& load : due)
    life_.Post([this, unit = load.unit, done = std::move(load.done)] {
      // The option is read when the posted answer runs. Either branch sets exactly one of ad and
      // error, as the interface demands.
      if (!options_.enabled) return done(nullptr, AdError{kNoFillCode, "No Fill"});
      done(std::make_shared<DesktopAppOpenAd>(unit, options_.showSeconds), std::nullopt);
    });
}

}  // namespace eng
