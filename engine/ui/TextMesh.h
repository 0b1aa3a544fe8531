#pragma once
// Text drawn as a renderer in the object's own space rather than in a box: its size is
// characterSize units per ten pixels of the font at fontSize, and the anchor says which point of
// the text block sits at the object's origin. It sorts with its own sorting layer and order.
#include <string>
#include <vector>

#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextPlacement.h"

namespace eng {

enum class TextAlignment { Left, Center, Right };
ENG_ENUM_MEMBERS(TextAlignment, {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center},
                 {"Right", TextAlignment::Right})

class TextMesh : public Renderer {
  ENG_COMPONENT(TextMesh)
 public:
  // Font size used when fontSize is 0.
  static constexpr int kDefaultFontSize = 13;
  static constexpr float kUnitsPerPixel = 0.1f;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& font() const { return font_; }
  void SetFont(std::string name) { font_ = std::move(name); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float size) { characterSize_ = size; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool richText() const { return richText_; }
  void SetRichText(bool on) { richText_ = on; }

  // Local units per pixel of the laid-out text.
  float unitsPerPixel() const { return characterSize_ * kUnitsPerPixel; }
  // The text block in local units (rendered bounds before the object's placement).
  Rect localBounds() const override;
  // The block's corners placed in the world, as a screen-aligned rect.
  Rect worldBounds() const;
  // The text placed in pixels around the anchor (scale by unitsPerPixel for local units).
  std::vector<TextPiece> Pieces() const;

  static void DeclareFields(Fields<TextMesh>& f) {
    f.Include<Renderer>();
    f.Add("text", &TextMesh::text_);
    f.Add("font", &TextMesh::font_);
    f.Add("fontSize", &TextMesh::fontSize_);
    f.Add("characterSize", &TextMesh::characterSize_);
    f.Add("lineSpacing", &TextMesh::lineSpacing_);
    f.Add("anchor", &TextMesh::anchor_);
    f.Add("alignment", &TextMesh::alignment_);
    f.Add("color", &TextMesh::color_);
    f.Add("richText", &TextMesh::richText_);
  }

 private:
  int SizeInUse() const { return fontSize_ > 0 ? fontSize_ : kDefaultFontSize; }
  TextLayout Layout() const;
  // The block in pixels, placed by the anchor.
  Rect PixelBlock(const TextLayout& layout) const;

  std::string text_;
  std::string font_ = "Arial.ttf";
  int fontSize_ = 0;
  float characterSize_ = 1;
  float lineSpacing_ = 1;
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  TextAlignment alignment_ = TextAlignment::Left;
  Color color_ = Color::White();
  bool richText_ = true;
};

}  // namespace eng
