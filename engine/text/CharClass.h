#pragma once
// What line breaking and font choice need to know about a code point. Not the full line-breaking
// algorithm: spaces, marks that belong to the character before them, and the scripts written
// without spaces (Chinese, Japanese), with the punctuation that may not start or end a line there.
namespace eng {

// Drawn as nothing: direction marks and embeddings, zero-width space, word joiner, byte-order mark,
// soft hyphen, control characters. Never needs a glyph.
bool IsInvisibleFormat(char32_t c);

// A space a line may break after (not the no-break space).
bool IsBreakingSpace(char32_t c);

// Non-spacing and spacing marks and the zero-width joiners: they stay with the character before.
bool IsCombiningMark(char32_t c);

// Han, kana and their punctuation: a line may break between any two of them.
bool IsCjkBreakable(char32_t c);

// Closing punctuation, small kana and the like: never first on a line.
bool IsNoBreakBefore(char32_t c);

// Opening brackets, viramas and Thai leading vowels: never last on a line.
bool IsNoBreakAfter(char32_t c);

// A wrapped line may start at `c` when the previous code point is `previous`.
bool IsBreakOpportunity(char32_t previous, char32_t c);

// A word too long for a line may be cut before `c` (never inside a cluster of base and marks).
bool IsCharacterBoundary(char32_t previous, char32_t c);

}  // namespace eng
