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

// Format 1, the version index: "Ver:N", then "group|digest of its list|file count" per group
// (later fields ignored). A later line for a group replaces the earlier one.
struct IndexEntry {
  std::string group;
  std::string hash;
  int count = 0;
};
struct Index {
  std::optional<int> ver;
  std::vector<IndexEntry> entries;
};
// Nullopt, with "(ver) parse error" and the source on the log, when a line is malformed. An entry
// whose group is not a safe folder name is skipped with an error line.
std::optional<Index> ParseIndex(std::string_view text, std::string_view source);

// Format 2, a shipped or server group list: "Ver:N|FileCount:M", then "path|digest|size" per file,
// split at every '|' and '@' (later fields ignored).
struct ListFile {
  std::string name;
  std::string hash;
  int size = 0;
};
struct GroupList {
  std::optional<ListHeader> header;
  std::vector<ListFile> files;
};
// As ParseIndex: nullopt when malformed, unsafe paths skipped with an error line.
std::optional<GroupList> ParseGroupList(std::string_view text, std::string_view source);

}  // namespace Vantrel::VerText
