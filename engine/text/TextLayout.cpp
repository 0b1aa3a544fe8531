/*
 * Turns UTF-8 text into positioned rows of single-font runs. LayoutText reads the line metrics
 * from the chain's first font, SplitLines cuts the text at newlines and looks up a font for each
 * code point, and one LineBreaker per source line wraps it into index ranges. Runs then turns each
 * range into measured runs; wrapping measures through that same method, so fitting and drawing
 * agree on how text is split between fonts.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/kernel/Log.h"
#include "engine/text/CharClass.h"
#include "engine/text/FontChain.h"
#include "engine/text/Utf8.h"

namespace eng {
namespace {

// One line of the source text (up to a "\n") with the font chosen for each code point.
struct SourceLine {
  std::u32string text;
  // Parallel to text: entry i is an index into the chain's Fonts(), or kNotDrawn for a code point
  // to leave out.
  std::vector<int> fonts;
};

// Half-open: end is one past the last code point, and begin == end is an empty range.
struct Range {
  size_t begin;
  size_t end;
};

class LineBreaker {
 public:
  LineBreaker(const FontChain& chain, const SourceLine& line, int size, float wrapWidth)
      : chain_(chain), line_(line), size_(size), wrapWidth_(wrapWidth) {}

  std::vector<TextRun> Runs(Range range) const;
  float Width(Range range) const;
  std::vector<Range> Wrap() const;

 private:
  size_t TrimTrailingSpaces(Range range) const;
  bool HasVisible(Range range) const { return TrimTrailingSpaces(range) > range.begin; }
  // Spaces at the end do not count, so a word fits even when only the space after it would pass
  // the width.
  bool Fits(Range range) const { return Width({range.begin, TrimTrailingSpaces(range)}) <= wrapWidth_; }
  std::vector<size_t> TokenStarts() const;
  size_t LongestFittingPrefix(Range range) const;

  // Both are references: the chain and the source line must outlive the breaker.
  const FontChain& chain_;
  const SourceLine& line_;
  int size_;
  float wrapWidth_;
};

std::vector<TextRun> LineBreaker::Runs(Range range) const {
  std::vector<TextRun> runs;
  // Starting from kNotDrawn makes the first drawn code point open a run, so runs.back() below
  // exists. Skipped code points leave current alone and do not split a run.
  int current = FontChain::kNotDrawn;
  for (size_t i = range.begin; i < range.end; ++i) {
    const int font = line_.fonts[i];
    if (font == FontChain::kNotDrawn) continue;
    if (font != current) {
      runs.push_back({chain_.Fonts()[font], {}, 0, 0});
      current = font;
    }
    runs.back().text.push_back(line_.text[i]);
  }
  float x = 0;
  for (auto& run : runs) {
    run.x = x;
    // A run is measured whole, once its text is complete, and the next one starts where it ends.
    run.width = static_cast<float>(run.font->TextWidth(Utf32ToUtf8(run.text), size_));
    x += run.width;
  }
  return runs;
}

float LineBreaker::Width(Range range) const {
  float width = 0;
  for (const auto& run : Runs(range)) width += run.width;
  return width;
}

// Gives range.begin when nothing visible is in the range, which is what HasVisible tests for.
size_t LineBreaker::TrimTrailingSpaces(Range range) const {
  size_t end = range.end;
  while (end > range.begin &&
         (IsBreakingSpace(line_.text[end - 1]) || IsInvisibleFormat(line_.text[end - 1])))
    --end;
  return end;
}

// Where each breakable piece begins; a piece carries the spaces after it.
std::vector<size_t> LineBreaker::TokenStarts() const {
  std::vector<size_t> starts = {0};
  for (size_t i = 1; i < line_.text.size(); ++i)
    if (IsBreakOpportunity(line_.text[i - 1], line_.text[i])) starts.push_back(i);
  return starts;
}

// The end of the longest start of `range` that fits, cut between characters; at least one visible
// character even when that alone is too wide.
size_t LineBreaker::LongestFittingPrefix(Range range) const {
  size_t best = range.end;
  bool haveBest = false;
  for (size_t cut = range.begin + 1; cut <= range.end; ++cut) {
    // The end of the range is accepted without asking, so there is at least one cut to try.
    if (cut < range.end && !IsCharacterBoundary(line_.text[cut - 1], line_.text[cut])) continue;
    if (!HasVisible({range.begin, cut})) continue;
    // When the first visible cut is already too wide it is returned anyway; otherwise Wrap could
    // not move forward.
    if (!Fits({range.begin, cut})) return haveBest ? best : cut;
    best = cut;
    haveBest = true;
  }
  return best;
}

// Greedy: takes pieces while they fit. With room for seven equal-width characters, "one two three"
// has pieces at 0, 4 and 8; the first two fit once trimmed, the third does not, so the lines are
// {0, 7} and {8, 13}.
std::vector<Range> LineBreaker::Wrap() const {
  const size_t length = line_.text.size();
  // An empty source line still gives one empty range, so blank lines keep their height.
  if (wrapWidth_ <= 0 || length == 0) return {{0, length}};
  std::vector<Range> lines;
  const std::vector<size_t> starts = TokenStarts();
  Range current = {0, 0};  // the line being filled: accepted pieces so far
  for (size_t t = 0; t < starts.size(); ++t) {
    const size_t tokenEnd = t + 1 < starts.size() ? starts[t + 1] : length;
    // A piece that does not fit behind others closes their line and is tried again on a fresh one,
    // hence the loop.
    while (current.end < tokenEnd) {
      const Range withToken = {current.begin, tokenEnd};
      if (Fits(withToken)) {
        current.end = tokenEnd;
      } else if (HasVisible(current)) {
        lines.push_back({current.begin, TrimTrailingSpaces(current)});
        // Starts after the untrimmed end, so the spaces dropped at the wrap do not open the next
        // line.
        current = {current.end, current.end};
      } else {
        // Too long for a line of its own: cut it, and carry on with the rest of it.
        const size_t cut = LongestFittingPrefix(withToken);
        // Nothing visible was accepted so far and the cut takes in something visible, so it lies
        // past current.end and the loop advances.
        lines.push_back({current.begin, cut});
        current = {cut, cut};
        if (cut == tokenEnd) break;
      }
    }
  }
  // The last line keeps its trailing spaces, unlike one closed by a wrap.
  if (current.end > current.begin || lines.empty()) lines.push_back(current);
  return lines;
}

std::vector<SourceLine> SplitLines(const FontChain& chain, std::string_view utf8) {
  std::u32string text = Utf8ToUtf32(utf8);
  // Fonts have no glyph for a tab.
  std::replace(text.begin(), text.end(), U'\t', U' ');
  std::vector<SourceLine> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(U'\n', start);
    SourceLine line;
    line.text = text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
    line.fonts = chain.FontIndices(line.text);
    lines.push_back(std::move(line));
    // Checked after the push, so a text ending in a newline gets a final empty line: "a\n" gives
    // "a" and "".
    if (end == std::u32string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

TextLayout LayoutText(const FontChain& chain, std::string_view utf8, int size, float wrapWidth,
                      float lineSpacing) {
  TextLayout layout;
  if (chain.Empty()) {
    Log::Error("[TextLayout] no fonts to lay out text with");
    return layout;
  }
  const Font& primary = *chain.Fonts().front();
  layout.ascent = primary.Ascent(size);
  layout.lineHeight = primary.LineHeight(size);
  layout.lineAdvance = static_cast<float>(layout.lineHeight) * lineSpacing;
  // The metrics are already set, so an empty text still reports its ascent and line height.
  if (utf8.empty() || layout.lineHeight == 0) return layout;

  for (const SourceLine& source : SplitLines(chain, utf8)) {
    const LineBreaker breaker(chain, source, size, wrapWidth);
    for (const Range& range : breaker.Wrap()) {
      TextLine line;
      line.runs = breaker.Runs(range);
      for (const auto& run : line.runs) line.width += run.width;
      layout.width = std::max(layout.width, line.width);
      layout.lines.push_back(std::move(line));
    }
  }
  // Wrap gives at least one range per source line, so size() - 1 cannot underflow. Three lines of
  // height 20 at spacing 1.5 make 20 + 2 * 30 = 80.
  const float height = static_cast<float>(layout.lineHeight) +
                       static_cast<float>(layout.lines.size() - 1) * layout.lineAdvance;
  // A negative line spacing could take the sum below zero.
  layout.height = std::max(0.0f, height);
  return layout;
}

}  // namespace eng
