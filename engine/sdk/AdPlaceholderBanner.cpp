/*
 * Assembles a banner strip from UI objects on an overlay canvas of its own and returns the
 * component attached to that canvas's root. Nothing else is kept, so a caller takes the whole
 * banner down by destroying the component's game object.
 */
#include "engine/sdk/AdPlaceholderBanner.h"

#include "engine/kernel/GameObject.h"
#include "engine/sdk/AdPlaceholderArt.h"

namespace eng {
namespace {

using namespace placeholder;

// Below the full-screen cards, above the game's own layers.
constexpr int kBannerOrder = 900;

}  // namespace

AdPlaceholderBanner* AdPlaceholderBanner::Open(Color background) {
  GameObject* root = OverlayCanvas("AdBanner", kBannerOrder);
  auto* banner = root->AddComponent<AdPlaceholderBanner>();
  RectTransform* strip = RectOf(CreateUIObject("Strip", root));
  strip->SetAnchorMin({0, 0});
  strip->SetAnchorMax({1, 0});
  strip->SetPivot({0.5f, 0});
  strip->SetAnchoredPosition({0, 0});
  // Both x anchors span the parent, so a width delta of 0 means full width; both y anchors are 0,
  // so kHeight is the real height.
  strip->SetSizeDelta({0, kHeight});
  // A background with zero alpha becomes black, since the strip would otherwise be invisible.
  Fill(strip, background.a > 0 ? background : Color::Black())->SetRaycastTarget(true);
  GameObject* s = strip->gameObject();

  RectTransform* line = RectOf(CreateUIObject("TopLine", s));
  line->SetAnchorMin({0, 1});
  line->SetAnchorMax({1, 1});
  line->SetPivot({0.5f, 1});
  line->SetSizeDelta({0, 4});
  Fill(line, Hex("#37E1FF99"));

  Panel(Centred("Tag", s, -400, 0, 110, 64), Hex("#FFD34D"));
  Label(Centred("TagText", s, -400, 0, 110, 64), "Ad", 34, Hex("#1A1C3A"));
  Label(Centred("Title", s, 40, 24, 700, 72), "Advertisement", 42, Hex("#FFFFFF"));
  Label(Centred("Line", s, 40, -36, 700, 52), "Your banner could be here", 30, Hex("#B8BCE0"));
  // The dots sit 44 units apart around x = 420, at 376, 420 and 464.
  for (int i = 0; i < 3; ++i)
    Round(Centred("Dot", s, 420 + (i - 1) * 44, 0, 26, 26), Hex(i == 0   ? "#FF6B7A"
                                                                : i == 1 ? "#B6FF5C"
                                                                         : "#A98BFF"));
  return banner;
}

}  // namespace eng
