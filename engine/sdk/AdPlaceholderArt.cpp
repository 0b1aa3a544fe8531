/*
 * Makes the parts of placeholder ads: two white sprites computed pixel by pixel, and helpers that
 * create UI boxes and put images or labels on them. WhiteShape turns a signed distance function
 * into alpha, and RoundedPanel and Disc each keep one sprite made that way for the rest of the
 * program. Centred and Stretched give a box; Panel and Round pass it through Fill and then set a
 * sprite on the image that Fill added.
 */
#include "engine/sdk/AdPlaceholderArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

namespace eng::placeholder {
namespace {

// Two corners and a strip of 8 pixels between them for slicing to stretch: 2 * 36 + 8 = 80.
constexpr int kPanelSize = 2 * kPanelRadius + 8;
constexpr int kDiscSize = 128;
constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;
// Above every layer of the UI root (its top canvas sits at order 50).
constexpr const char* kOverlayLayer = "Guide";

// Coverage of a pixel by a shape whose signed distance (negative inside) is d, over one pixel.
float Coverage(float d) {
  // An edge through the pixel's centre (d = 0) gives 0.5; d = -0.5 or less gives 1, and d = 0.5 or
  // more gives 0.
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

std::shared_ptr<Texture> WhiteShape(const char* name, int size, float (*distance)(float, float, int)) {
  // Every byte starts at 255 and the loop rewrites only alpha, so transparent pixels are white too
  // and a smoothed edge gets no dark fringe. Distances are taken at pixel centres, hence the 0.5
  // added to x and y.
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      px[(static_cast<size_t>(y) * size + x) * 4 + 3] =
          static_cast<uint8_t>(std::lround(255 * Coverage(distance(x + 0.5f, y + 0.5f, size))));
  auto texture = std::make_shared<Texture>(name, size, size);
  texture->SetPixels(std::move(px));
  return texture;
}

float RoundedBoxDistance(float x, float y, int size) {
  const float half = size / 2.0f;
  // Offsets from an inner box, the square shrunk by the radius on each side: half is 40, so the
  // inner box reaches 4 from the centre. Taking the radius off the distance to it grows it back
  // with round corners.
  const float qx = std::abs(x - half) - (half - kPanelRadius);
  const float qy = std::abs(y - half) - (half - kPanelRadius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  // The min term counts only inside the inner box, where outside is 0: at the centre both offsets
  // are -4, giving -4 - 36 = -40.
  return outside + std::min(std::max(qx, qy), 0.0f) - kPanelRadius;
}

float DiscDistance(float x, float y, int size) {
  const float half = size / 2.0f;
  // The + 1 shrinks the circle to a radius of 63 in a picture 128 wide, which leaves room for the
  // soft rim before the picture's edge.
  return std::hypot(x - half, y - half) - half + 1;
}

}  // namespace

std::shared_ptr<Sprite> RoundedPanel() {
  // Borders as wide as the corner radius keep the curves out of the parts that slicing stretches.
  static const auto sprite = std::make_shared<Sprite>(
      "placeholder_panel", WhiteShape("placeholder_panel", kPanelSize, RoundedBoxDistance), Rect(),
      Vector2(0.5f, 0.5f), SpriteBorder{kPanelRadius, kPanelRadius, kPanelRadius, kPanelRadius});
  return sprite;
}

std::shared_ptr<Sprite> Disc() {
  static const auto sprite =
      std::make_shared<Sprite>("placeholder_disc", WhiteShape("placeholder_disc", kDiscSize, DiscDistance));
  return sprite;
}

Color Hex(const char* hex) {
  // A string that FromHex cannot read gives white.
  return Color::FromHex(hex).value_or(Color::White());
}

RectTransform* Centred(const char* name, GameObject* parent, float x, float y, float w, float h) {
  RectTransform* box = RectOf(CreateUIObject(name, parent));
  // With both anchors on one point the size delta is the box's whole size, independent of the
  // parent's.
  box->SetAnchorMin({0.5f, 0.5f});
  box->SetAnchorMax({0.5f, 0.5f});
  box->SetPivot({0.5f, 0.5f});
  box->SetAnchoredPosition({x, y});
  box->SetSizeDelta({w, h});
  return box;
}

RectTransform* Stretched(const char* name, GameObject* parent, float inset) {
  RectTransform* box = RectOf(CreateUIObject(name, parent));
  box->SetAnchorMin({0, 0});
  box->SetAnchorMax({1, 1});
  box->SetOffsetMin({inset, inset});
  // Negative because the top-right corner moves inwards: an inset of 10 in a parent 200 wide
  // leaves 180.
  box->SetOffsetMax({-inset, -inset});
  return box;
}

Image* Fill(RectTransform* box, Color color) {
  Image* image = box->gameObject()->AddComponent<Image>();
  image->SetColor(color);
  // Images made here let taps through, so a caller that wants one to be pressed has to turn this
  // back on.
  image->SetRaycastTarget(false);
  return image;
}

Image* Panel(RectTransform* box, Color color) {
  Image* image = Fill(box, color);
  image->SetSprite(RoundedPanel());
  image->SetType(ImageType::Sliced);
  return image;
}

Image* Round(RectTransform* box, Color color) {
  Image* image = Fill(box, color);
  image->SetSprite(Disc());
  return image;
}

Text* Label(RectTransform* box, const std::string& text, int size, Color color) {
  Text* label = box->gameObject()->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  return label;
}

GameObject* OverlayCanvas(const char* name, int sortingOrder) {
  GameObject* root = CreateUIObject(name, nullptr);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortingLayerName(kOverlayLayer);
  canvas->SetSortingOrder(sortingOrder);
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
  scaler->SetScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
  // 0 follows the width alone: a screen 540 wide is scaled by 540 / 1080 = 0.5 whatever its
  // height.
  scaler->SetMatchWidthOrHeight(0);
  root->AddComponent<GraphicRaycaster>();
  DontDestroyOnLoad(root);
  return root;
}

}  // namespace eng::placeholder
