/*
 * Draws a full-screen card and runs its countdown from opening to closing. Open copies the setup,
 * builds the UI objects once and refreshes them; after that Update lowers the remaining time each
 * frame and refreshes the texts, bar and close button from it. Whether the card was watched, may
 * close or shows a button all follows from that one remaining time and the setup. Close reports
 * the result through the callback, Discard drops the callback, and both set a flag that stops
 * further updates.
 */
#include "engine/sdk/AdPlaceholderCard.h"

#include <cmath>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Time.h"
#include "engine/sdk/AdPlaceholderArt.h"

namespace eng {
namespace {

using namespace placeholder;

// Higher than the banner's 900, so a card covers the banner too.
constexpr int kCardOrder = 1000;
constexpr float kCardWidth = 920;
constexpr float kCardHeight = 1480;
constexpr float kArtSize = 640;
constexpr float kLaneWidth = 120;
constexpr float kTileHeight = 210;
constexpr float kProgressWidth = 620;

const char* KindLine(PlaceholderKind kind) {
  switch (kind) {
    case PlaceholderKind::Rewarded:
      return "Rewarded video";
    case PlaceholderKind::Interstitial:
      return "Interstitial";
    case PlaceholderKind::AppOpen:
      return "App-open ad";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

}  // namespace

AdPlaceholderCard* AdPlaceholderCard::Open(const PlaceholderSetup& setup,
                                           std::function<void(bool)> onClosed) {
  GameObject* root = OverlayCanvas("AdPlaceholder", kCardOrder);
  auto* card = root->AddComponent<AdPlaceholderCard>();
  card->setup_ = setup;
  card->onClosed_ = std::move(onClosed);
  card->remaining_ = setup.seconds;
  // Build reads the placement and kind from setup_, so the setup must be stored first. It leaves
  // the countdown and hint texts empty, and Refresh fills them before the card is handed out.
  card->Build();
  card->Refresh();
  return card;
}

void AdPlaceholderCard::Build() {
  GameObject* root = gameObject();
  // The backdrop takes every press, so nothing of the game below can be touched.
  Fill(Stretched("Backdrop", root), Hex("#080A1EF5"))->SetRaycastTarget(true);

  // The rim is a panel 8 units larger each way placed behind the card, which leaves a 4-unit
  // border showing on every side.
  Panel(Centred("Rim", root, 0, 0, kCardWidth + 8, kCardHeight + 8), Hex("#37E1FF55"));
  RectTransform* cardBox = Centred("Card", root, 0, 0, kCardWidth, kCardHeight);
  Panel(cardBox, Hex("#1B1F4A"));
  GameObject* card = cardBox->gameObject();

  Panel(Centred("Tag", card, -kCardWidth / 2 + 200, kCardHeight / 2 - 80, 320, 72), Hex("#FFD34D"));
  Label(Centred("TagText", card, -kCardWidth / 2 + 200, kCardHeight / 2 - 80, 320, 72), "Advertisement", 34,
        Hex("#1A1C3A"));

  BuildArt(card);

  Label(Centred("Placement", card, 0, -300, 820, 110),
        setup_.placement.empty() ? "Sponsored" : setup_.placement, 76, Hex("#FFFFFF"));
  Label(Centred("Kind", card, 0, -380, 820, 60), KindLine(setup_.kind), 40, Hex("#B8BCE0"));

  Panel(Centred("CountdownBack", card, 0, -520, 560, 110), Hex("#FFFFFF14"));
  countdown_ = Label(Centred("Countdown", card, 0, -520, 560, 110), "", 48, Hex("#FFFFFF"));
  Fill(Centred("ProgressBack", card, 0, -610, kProgressWidth, 14), Hex("#FFFFFF1F"));
  RectTransform* bar = Centred("Progress", card, 0, -610, kProgressWidth, 14);
  progress_ = Fill(bar, Hex("#37E1FF"));
  // A filled image is cut off by its fill amount, so Refresh moves the bar without resizing it.
  progress_->SetType(ImageType::Filled);
  progress_->SetFillMethod(FillMethod::Horizontal);
  hint_ = Label(Centred("Hint", card, 0, -675, 820, 60), "", 34, Hex("#B8BCE0"));

  RectTransform* close = Centred("Close", card, kCardWidth / 2 - 90, kCardHeight / 2 - 90, 116, 116);
  Round(close, Hex("#FFFFFF26"))->SetRaycastTarget(true);
  Label(Stretched("Cross", close->gameObject()), "\u00D7", 84, Hex("#FFFFFF"));
  closeButton_ = close->gameObject()->AddComponent<Button>();
  // The button goes through the same Close as the keys, so the canClose check holds for it as
  // well.
  closeButton_->onClick.AddListener([this] { Close(); });
}

// Four lanes with falling tiles under a soft glow: the game's own look, no picture files needed.
void AdPlaceholderCard::BuildArt(GameObject* card) {
  RectTransform* artBox = Centred("Art", card, 0, 200, kArtSize, kArtSize);
  GameObject* art = artBox->gameObject();
  Round(Centred("Glow", art, 0, 0, kArtSize, kArtSize), Hex("#A98BFF2E"));
  Round(Centred("Core", art, 0, 0, kArtSize * 0.62f, kArtSize * 0.62f), Hex("#37E1FF24"));
  const char* accents[] = {"#37E1FF", "#FF6B7A", "#B6FF5C", "#FFD34D"};
  const float offsets[] = {120, -60, 190, 20};
  for (int lane = 0; lane < 4; ++lane) {
    // Lane centres are 144 units apart and symmetric about the middle: lanes 0 to 3 give x = -216,
    // -72, 72 and 216.
    const float x = (lane - 1.5f) * (kLaneWidth + 24);
    Panel(Centred("Lane", art, x, 0, kLaneWidth, kArtSize - 40), Hex("#FFFFFF0D"));
    Panel(Centred("Tile", art, x, offsets[lane], kLaneWidth - 16, kTileHeight), Hex(accents[lane]));
  }
  Panel(Centred("TouchLine", art, 0, -kArtSize / 2 + 70, kArtSize - 20, 10), Hex("#FFFFFFCC"));
}

std::string AdPlaceholderCard::CountdownLine() const {
  // Rounding up keeps the number from reaching 0 early: 4.2 seconds left reads 5, and 0.1 still
  // reads 1 until the card counts as watched.
  const int seconds = static_cast<int>(std::ceil(remaining_));
  if (setup_.kind == PlaceholderKind::Rewarded)
    return watched() ? "Reward earned" : "Reward in " + std::to_string(seconds) + " s";
  return watched() ? "Thanks for watching" : "Close in " + std::to_string(seconds) + " s";
}

void AdPlaceholderCard::Refresh() {
  if (countdown_) {
    countdown_->SetText(CountdownLine());
    countdown_->SetColor(watched() ? Hex("#4CE09A") : Hex("#FFFFFF"));
  }
  // The bar shows the elapsed share: 2 of 5 seconds left gives 0.6. A setup of zero seconds shows
  // a full bar instead of dividing by zero.
  if (progress_) progress_->SetFillAmount(setup_.seconds > 0 ? 1 - remaining_ / setup_.seconds : 1);
  if (hint_) {
    // Only a rewarded card loses something by closing early, so only it carries the warning.
    const bool early = setup_.kind == PlaceholderKind::Rewarded && !watched();
    hint_->SetText(early ? "Closing now gives no reward" : watched() ? "Press \u00D7 to go back" : "");
  }
  // A card that closes by itself never shows the button, even where canClose allows it; Escape
  // still works on such a card.
  if (closeButton_) closeButton_->gameObject()->SetActive(canClose() && !setup_.closeAtEnd);
}

bool AdPlaceholderCard::Close() {
  if (closed_) return false;
  if (!canClose()) return false;
  // Set before the callback runs, so a second Close from inside it returns false and the result is
  // reported once.
  closed_ = true;
  // The callback and the result are moved to locals before Destroy, so nothing after it reads this
  // object's members.
  auto onClosed = std::move(onClosed_);
  const bool done = watched();
  Destroy(gameObject());
  if (onClosed) onClosed(done);
  return true;
}

// Dropping the callback matters as much as removing the card: the owners' callbacks capture the
// owner, which may be in its destructor when it calls this.
void AdPlaceholderCard::Discard() {
  closed_ = true;
  onClosed_ = nullptr;
  Destroy(gameObject());
}

void AdPlaceholderCard::Update() {
  if (closed_) return;
  // Clamping at 0 keeps the bar from passing full; watched() is true from exactly 0 on.
  if (remaining_ > 0) remaining_ = std::max(0.0f, remaining_ - Time::unscaledDeltaTime());
  Refresh();
  if (setup_.closeAtEnd && watched()) {
    Close();
    return;
  }
  // Escape relies on Close to refuse an interstitial that is still counting. Return is tested for
  // watched() here, because a rewarded card may close early and Return must not forfeit the
  // reward.
  if (Input::GetKeyDown(KeyCode::Escape) || (watched() && Input::GetKeyDown(KeyCode::Return))) Close();
}

}  // namespace eng
