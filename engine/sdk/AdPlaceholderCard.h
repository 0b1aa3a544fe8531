#pragma once
// The desktop's stand-in for a full-screen ad: a card over everything, with the word
// "Advertisement", the placement, a countdown and a close button that appears once it may be used.
// Rewarded and app-open cards can be closed at any time, but only a card whose countdown ran out
// counts as watched. The countdown runs in real time: the game's clock is stopped under an ad.
//
// Keys: Escape closes when closing is allowed, Return closes a card whose
// countdown has ended.
#include <functional>
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {

enum class PlaceholderKind { Rewarded, Interstitial, AppOpen };

struct PlaceholderSetup {
  PlaceholderKind kind = PlaceholderKind::Interstitial;
  std::string placement;
  float seconds = 5;
  // The card goes away by itself when its countdown ends (app-open ads).
  bool closeAtEnd = false;
};

class AdPlaceholderCard : public Component {
  ENG_COMPONENT(AdPlaceholderCard)
 public:
  // Builds the card on a canvas of its own; onClosed(watched) runs once, when it closes.
  static AdPlaceholderCard* Open(const PlaceholderSetup& setup, std::function<void(bool watched)> onClosed);

  float remaining() const { return remaining_; }
  bool watched() const { return remaining_ <= 0; }
  bool canClose() const { return setup_.kind != PlaceholderKind::Interstitial || watched(); }
  // Answers false, and stays, while it may not close yet.
  bool Close();
  // Goes away at once without telling anyone (its owner is gone).
  void Discard();

  const Button* closeButton() const { return closeButton_.Get(); }
  const Text* countdownText() const { return countdown_.Get(); }

 protected:
  void Update() override;

 private:
  void Build();
  void BuildArt(GameObject* card);
  void Refresh();
  std::string CountdownLine() const;

  PlaceholderSetup setup_;
  std::function<void(bool)> onClosed_;
  float remaining_ = 0;
  bool closed_ = false;
  Ref<Button> closeButton_;
  Ref<Text> countdown_;
  Ref<Text> hint_;
  Ref<Image> progress_;
};

}  // namespace eng
