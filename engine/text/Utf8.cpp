/*
 * Converts between UTF-8 and UTF-32, putting U+FFFD in place of bad input instead of failing.
 * Decoding takes the length from the lead byte, gathers continuation bytes and judges the finished
 * value; encoding goes through AppendUtf8 one code point at a time.
 */
#include "engine/text/Utf8.h"

namespace eng {
namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}
bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// Length of the sequence a lead byte announces and the payload bits it carries; 0 for a byte that
// cannot start a sequence.
int SequenceLength(unsigned char lead, char32_t& bits) {
  if (lead < 0x80) {
    bits = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    bits = lead & 0x1F;
    return 2;
  }
  if ((lead & 0xF0) == 0xE0) {
    bits = lead & 0x0F;
    return 3;
  }
  if ((lead & 0xF8) == 0xF0) {
    bits = lead & 0x07;
    return 4;
  }
  // Continuation bytes (0x80 to 0xBF) and 0xF8 to 0xFF end up here.
  return 0;
}

// The smallest value each length may encode; anything below is an overlong form.
constexpr char32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

std::u32string Utf8ToUtf32(std::string_view text) {
  std::u32string out;
  // Each code point takes at least one byte, so the byte count is an upper bound.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char32_t value = 0;
    const int length = SequenceLength(static_cast<unsigned char>(text[i]), value);
    if (length == 0) {
      out.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    int read = 1;
    // Stops before a byte that does not continue the sequence and leaves it to start its own: E2
    // 82 41 gives U+FFFD, then "A".
    while (read < length && i + read < text.size() &&
           IsContinuation(static_cast<unsigned char>(text[i + read]))) {
      // Six more bits per byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
      value = (value << 6) | (static_cast<unsigned char>(text[i + read]) & 0x3F);
      ++read;
    }
    const bool complete = read == length;
    // C0 80 is complete but decodes to 0, below the two-byte minimum of 0x80, so it is replaced.
    if (!complete || value < kMinForLength[length] || value > kMaxCodePoint || IsSurrogate(value))
      out.push_back(kReplacementCharacter);
    else
      out.push_back(value);
    i += read;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  // Replaced before the length is chosen, so a bad value is written as the three bytes of U+FFFD.
  if (c > kMaxCodePoint || IsSurrogate(c)) c = kReplacementCharacter;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Utf32ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

}  // namespace eng
