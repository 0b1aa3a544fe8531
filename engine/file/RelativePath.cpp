/*
 * Judges a path by its text alone, without asking the file system, by putting each '/'-separated
 * segment to the same test.
 */
#include "engine/file/RelativePath.h"

namespace eng {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

// Takes an unsigned char so that UTF-8 bytes from 0x80 up do not compare as negative and fall
// below 0x20.
bool IsControl(unsigned char c) {
  return c < kFirstPrintable || c == kDelete;
}

bool IsSafeSegment(std::string_view segment, const RelativePathRules& rules) {
  // Empty segments come from a leading, doubled or trailing slash, so "/a", "a//b" and "a/" are
  // all refused here.
  if (segment.empty() || segment == "..") return false;
  if (segment == ".") return rules.allowDotSegments;
  for (unsigned char c : segment)
    if (IsControl(c) || c == '\\' || rules.forbidden.find(static_cast<char>(c)) != std::string_view::npos)
      return false;
  return true;
}

}  // namespace

bool IsSafeRelativePath(std::string_view path, const RelativePathRules& rules) {
  if (path.empty()) return rules.allowEmpty;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    const std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (!IsSafeSegment(segment, rules)) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

bool HasControlCharacter(std::string_view text) {
  for (unsigned char c : text)
    if (IsControl(c)) return true;
  return false;
}

}  // namespace eng
