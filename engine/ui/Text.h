#pragma once
// A text label in its box. The text is drawn in the order given (the localisation layer hands over
// right-to-left text already in visual order); the font chain behind the label's font supplies
// every code point the label's font lacks.
//
// Sizes are UI units: fontSize is the line height of the label's font in units, so the backend
// scales the laid-out pixels by the canvas scale factor. preferredWidth is the widest line without
// wrapping; preferredHeight is the height wrapped at the box width when horizontalOverflow is Wrap.
// With richText on, <color=#RRGGBB> markup colours parts of the text and is not drawn or measured.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Signal.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextPlacement.h"

namespace eng {

enum class HorizontalWrapMode { Wrap, Overflow };
ENG_ENUM_MEMBERS(HorizontalWrapMode, {"Wrap", HorizontalWrapMode::Wrap},
                 {"Overflow", HorizontalWrapMode::Overflow})
enum class VerticalWrapMode { Truncate, Overflow };
ENG_ENUM_MEMBERS(VerticalWrapMode, {"Truncate", VerticalWrapMode::Truncate},
                 {"Overflow", VerticalWrapMode::Overflow})

class Text : public Graphic, public ILayoutElement {
  ENG_COMPONENT(Text)
 public:
  static constexpr std::string_view kDefaultFont = FontLibrary::kBuiltinFontName;
  static constexpr int kDefaultFontSize = 14;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& font() const { return font_; }
  void SetFont(std::string name) { font_ = std::move(name); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }
  bool supportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool on) { supportRichText_ = on; }

  // The text as drawn: without markup when rich text is on.
  std::string displayedText() const;

  float preferredWidth() const override;
  float preferredHeight() const override;

  // Raised after the drawn text was laid out anew (text, font, size, spacing, modes or box changed).
  Signal<> onGeometryRebuilt;
  // Lays the text out for the box rect (local units) if anything changed since the last time;
  // answers whether it did. The draw list calls it for every label it lists.
  bool RebuildIfChanged(const Rect& rect);
  // The same for the label's current box.
  bool Rebuild();
  // What the last rebuild laid out.
  const std::vector<TextPiece>& pieces() const { return pieces_; }

  static void DeclareFields(Fields<Text>& f) {
    f.Include<Graphic>();
    f.Add("text", &Text::text_);
    f.Add("font", &Text::font_);
    f.Add("fontSize", &Text::fontSize_);
    f.Add("lineSpacing", &Text::lineSpacing_);
    f.Add("alignment", &Text::alignment_);
    f.Add("horizontalOverflow", &Text::horizontalOverflow_);
    f.Add("verticalOverflow", &Text::verticalOverflow_);
    f.Add("supportRichText", &Text::supportRichText_);
  }

 private:
  struct Settings {
    std::string text;
    std::string font;
    int fontSize = 0;
    float lineSpacing = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical = VerticalWrapMode::Truncate;
    bool richText = false;
    Rect rect;
    bool operator==(const Settings&) const = default;
  };
  struct Measured {
    std::string text;
    std::string font;
    int size = -1;
    float spacing = 0;
    float wrapWidth = -1;
    TextLayout layout;
  };

  // The one place that measures text.
  const TextLayout& Measure(const std::string& plain, float wrapWidth, Measured& cache) const;
  float WrapWidth(const Rect& rect) const;
  Rect OwnRect() const;

  std::string text_;
  std::string font_ = std::string(kDefaultFont);
  int fontSize_ = kDefaultFontSize;
  float lineSpacing_ = 1;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool supportRichText_ = true;

  mutable Measured unwrapped_;
  mutable Measured wrapped_;
  std::optional<Settings> built_;
  std::vector<TextPiece> pieces_;
};

}  // namespace eng
