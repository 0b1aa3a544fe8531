/*
 * Measures a label's displayed text and turns it into pieces to draw, working again only when its
 * inputs differ. Size queries go through Measure, with one cache for unwrapped and one for wrapped
 * text; RebuildIfChanged compares a snapshot of the settings, then passes the wrapped layout to
 * PlaceText. preferredHeight and the rebuild share the wrapped cache, so at equal widths they
 * reuse one layout.
 */
#include "engine/ui/Text.h"

#include "engine/text/Font.h"
#include "engine/text/FontChain.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextFonts.h"

namespace eng {

std::string Text::displayedText() const {
  return supportRichText_ ? StripRichText(text_) : text_;
}

// The result refers into the cache passed in: a later call with that cache and other inputs
// overwrites it.
const TextLayout& Text::Measure(const std::string& plain, float wrapWidth, Measured& cache) const {
  if (cache.text == plain && cache.font == font_ && cache.size == fontSize_ &&
      cache.spacing == lineSpacing_ && cache.wrapWidth == wrapWidth)
    return cache.layout;
  cache.text = plain;
  cache.font = font_;
  cache.size = fontSize_;
  cache.spacing = lineSpacing_;
  cache.wrapWidth = wrapWidth;
  if (fontSize_ < Font::kMinSize || fontSize_ > Font::kMaxSize || plain.empty())
    cache.layout = TextLayout{};
  else
    cache.layout = TextFonts::ChainFor(font_).Layout(plain, fontSize_, wrapWidth, lineSpacing_);
  return cache.layout;
}

Rect Text::OwnRect() const {
  const RectTransform* rt = rectTransform();
  return rt ? rt->rect() : Rect();
}

float Text::WrapWidth(const Rect& rect) const {
  // A box without width wraps nowhere rather than after every character.
  return horizontalOverflow_ == HorizontalWrapMode::Wrap && rect.width > 0 ? rect.width : 0;
}

float Text::preferredWidth() const {
  return Measure(displayedText(), 0, unwrapped_).width;
}

float Text::preferredHeight() const {
  return Measure(displayedText(), WrapWidth(OwnRect()), wrapped_).height;
}

bool Text::Rebuild() {
  return RebuildIfChanged(OwnRect());
}

bool Text::RebuildIfChanged(const Rect& rect) {
  Settings now{text_,
               font_,
               fontSize_,
               lineSpacing_,
               alignment_,
               horizontalOverflow_,
               verticalOverflow_,
               supportRichText_,
               rect};
  // The snapshot holds the raw text, so a change of markup colour alone rebuilds the pieces,
  // although the stripped text and its cached layout stay the same.
  if (built_ && *built_ == now) return false;
  built_ = std::move(now);
  const TextBox box{rect, HorizontalFraction(alignment_), FractionFromTop(alignment_),
                    verticalOverflow_ == VerticalWrapMode::Truncate};
  pieces_ =
      PlaceText(Measure(displayedText(), WrapWidth(rect), wrapped_), text_, supportRichText_, box, fontSize_);
  // Comes last, so listeners find the new pieces, and a nested rebuild with equal settings returns
  // false.
  onGeometryRebuilt.Invoke();
  return true;
}

}  // namespace eng
