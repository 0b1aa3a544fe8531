#include "reskit/SafePath.h"

namespace Vantrel {
namespace {

bool IsForbiddenChar(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '\\' || c == '|' || c == '@' || c == ':';
}

bool IsSafeSegment(std::string_view segment) {
  if (segment.empty() || segment == "." || segment == "..") return false;
  for (unsigned char c : segment)
    if (IsForbiddenChar(c)) return false;
  return true;
}

}  // namespace

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty()) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    if (!IsSafeSegment(path.substr(start, slash == std::string_view::npos ? path.npos : slash - start)))
      return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

bool IsSafeGroupName(std::string_view group) {
  return group.find('/') == std::string_view::npos && IsSafeSegment(group);
}

}  // namespace Vantrel
