#pragma once
// Culture-independent case mapping of UTF-8 text, one code point at a time (simple mappings: "ß"
// stays, "i" upper-cases to "I" whatever the player's language).
#include <string>
#include <string_view>

namespace TextCase {

std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);
// The first letter of each word in title case, the rest unchanged. A word starts at a letter that
// follows neither a letter, a digit, a combining mark nor an apostrophe ("don't" -> "Don't").
std::string ToTitleCaseInvariant(std::string_view text);

}  // namespace TextCase
