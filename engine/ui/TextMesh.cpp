/*
 * Lays text out without wrapping and places the block around the object's origin, in pixels first
 * and then in local units. Bounds and pieces both start from Layout and PixelBlock, so they agree;
 * nothing is cached between calls.
 */
#include "engine/ui/TextMesh.h"

#include "engine/kernel/GameObject.h"
#include "engine/text/FontChain.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextFonts.h"

namespace eng {

TextLayout TextMesh::Layout() const {
  const std::string plain = richText_ ? StripRichText(text_) : text_;
  if (plain.empty()) return {};
  return TextFonts::ChainFor(font_).Layout(plain, SizeInUse(), 0, lineSpacing_);
}

Rect TextMesh::PixelBlock(const TextLayout& layout) const {
  const float w = layout.width;
  const float h = layout.height;
  // y is the bottom edge and grows upwards: a block 20 high gets y -20 for an upper anchor, -10
  // for a middle one and 0 for a lower one.
  return {-HorizontalFraction(anchor_) * w, FractionFromTop(anchor_) * h - h, w, h};
}

Rect TextMesh::localBounds() const {
  const Rect block = PixelBlock(Layout());
  const float k = unitsPerPixel();
  return {block.x * k, block.y * k, block.width * k, block.height * k};
}

Rect TextMesh::worldBounds() const {
  const RectTransform* rt = nullptr;
  // The search starts at the object itself and takes the nearest RectTransform; without one, local
  // space counts as world space.
  for (const GameObject* o = gameObject(); o && !rt; o = o->parent()) rt = o->GetComponent<RectTransform>();
  const Affine2D world = rt ? rt->localToWorldMatrix() : Affine2D();
  return world.Bounds(localBounds());
}

std::vector<TextPiece> TextMesh::Pieces() const {
  const TextLayout layout = Layout();
  const float alignX = alignment_ == TextAlignment::Left     ? 0.0f
                       : alignment_ == TextAlignment::Center ? 0.5f
                                                             : 1.0f;
  return PlaceText(layout, text_, richText_, TextBox{PixelBlock(layout), alignX, 0, false}, SizeInUse());
}

}  // namespace eng
