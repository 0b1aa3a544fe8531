#pragma once
// Text rules shared by the version lists: lines split at '\n' or '\r' with empty lines dropped,
// header lines that start with "Ver:", fields split at separators, and strict integers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::VerText {

// Shipped and server texts drop one leading U+FEFF; cache texts keep it (and so fail to parse).
std::string_view DropBom(std::string_view text);
// Non-empty lines; "\r\n" yields an empty line between, which is dropped too.
std::vector<std::string_view> Lines(std::string_view text);
bool IsHeader(std::string_view line);
// Every field, empty ones kept; a field ends at any of the separator characters.
std::vector<std::string_view> Split(std::string_view line, std::string_view separators);
// Surrounding white space and a sign are allowed; empty text, other characters and values outside
// int are not.
std::optional<int> ParseInt(std::string_view text);

// The version and count of a group list header "Ver:N|FileCount:M", split at the two separator
// strings with empty pieces dropped.
struct ListHeader {
  int ver = 0;
  int count = 0;
};
std::optional<ListHeader> ParseListHeader(std::string_view line);
// The version of an index header "Ver:N".
std::optional<int> ParseIndexHeader(std::string_view line);

}  // namespace Vantrel::VerText
