/*
 * Turns text with colour tags into spans of one colour each. The text is cut into tokens, a stack
 * pairs the tags, and a second stack tracks the colour in force while the spans are built.
 * Malformed or unpaired tags stay in the result as ordinary characters. Tokens only view the
 * caller's text, while spans own copies.
 */
#include "engine/ui/RichText.h"

#include <cctype>

namespace eng {
namespace {

struct Token {
  enum class Kind { Text, Open, Close };
  Kind kind;
  std::string_view text;  // the source characters, tags included
  Color color;
  bool matched = false;
};

// Only text is lowered, so prefix must already be in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// A tag at the start of text: its length, or 0 when it is not a colour tag.
size_t ReadTag(std::string_view text, Token& token) {
  constexpr std::string_view kOpen = "<color=";
  constexpr std::string_view kClose = "</color>";
  if (StartsWithNoCase(text, kClose)) {
    token = {Token::Kind::Close, text.substr(0, kClose.size()), {}};
    return kClose.size();
  }
  if (!StartsWithNoCase(text, kOpen)) return 0;
  const size_t end = text.find('>', kOpen.size());
  if (end == std::string_view::npos) return 0;
  const std::optional<Color> color = Color::FromHex(text.substr(kOpen.size(), end - kOpen.size()));
  if (!color) return 0;
  token = {Token::Kind::Open, text.substr(0, end + 1), *color};
  return end + 1;
}

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  size_t plainFrom = 0;
  for (size_t i = 0; i < text.size();) {
    Token tag{};
    const size_t length = text[i] == '<' ? ReadTag(text.substr(i), tag) : 0;
    // A rejected '<' moves on by one character and stays in the plain run that began at plainFrom.
    if (length == 0) {
      ++i;
      continue;
    }
    if (i > plainFrom) tokens.push_back({Token::Kind::Text, text.substr(plainFrom, i - plainFrom), {}});
    tokens.push_back(tag);
    i += length;
    plainFrom = i;
  }
  if (plainFrom < text.size()) tokens.push_back({Token::Kind::Text, text.substr(plainFrom), {}});
  return tokens;
}

// A close tag takes the nearest open one still waiting. With two opens and one close, the second
// open is matched and the first is later shown as text.
void MatchPairs(std::vector<Token>& tokens) {
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == Token::Kind::Open) {
      open.push_back(i);
    } else if (tokens[i].kind == Token::Kind::Close && !open.empty()) {
      tokens[i].matched = tokens[open.back()].matched = true;
      open.pop_back();
    }
  }
}

}  // namespace

std::vector<RichSpan> ParseRichText(std::string_view text) {
  std::vector<Token> tokens = Tokenize(text);
  MatchPairs(tokens);
  std::vector<RichSpan> spans;
  // Popping is safe from an empty stack because a matched close always follows its matched open.
  std::vector<Color> colors;
  auto append = [&](std::string_view piece) {
    const std::optional<Color> color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
    // Neighbouring pieces of equal colour share a span, so an unmatched tag does not split the
    // text around it.
    if (spans.empty() || spans.back().color != color) spans.push_back({std::string(), color});
    spans.back().text += piece;
  };
  for (const Token& t : tokens) {
    if (t.kind == Token::Kind::Text || !t.matched)
      append(t.text);
    else if (t.kind == Token::Kind::Open)
      colors.push_back(t.color);
    else
      colors.pop_back();
  }
  return spans;
}

std::string StripRichText(std::string_view text) {
  std::string plain;
  for (const RichSpan& span : ParseRichText(text)) plain += span.text;
  return plain;
}

}  // namespace eng
