/*
 * Copies text byte by byte, escaping control characters that are not in keep, and notes the full
 * size when the limit cuts it.
 */
#include "engine/kernel/Printable.h"

namespace eng {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr char kHex[] = "0123456789abcdef";

// Bytes of the form 10xxxxxx continue a UTF-8 sequence and never start one.
bool IsContinuationByte(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

void AppendEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
  }
}

}  // namespace

std::string Printable(std::string_view text, std::size_t limit, std::string_view keep) {
  std::size_t shown = text.size();
  if (shown > limit) {
    // Here text[shown] is the first byte left out. With limit 2, "aé" (3 bytes) would split the é,
    // so shown drops to 1 and the result is "a... (3 bytes)".
    shown = limit;
    // Never cut a UTF-8 sequence in two.
    while (shown > 0 && IsContinuationByte(static_cast<unsigned char>(text[shown]))) --shown;
  }
  std::string out;
  out.reserve(shown + 16);
  for (std::size_t i = 0; i < shown; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c < kFirstPrintable || c == kDelete) && keep.find(static_cast<char>(c)) == std::string_view::npos)
      AppendEscaped(out, c);
    else
      out += static_cast<char>(c);
  }
  if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace eng
