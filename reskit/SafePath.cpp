#include "reskit/SafePath.h"

#include "engine/file/RelativePath.h"

namespace Vantrel {
namespace {

// Field separators of the lists, and the drive mark of a foreign path.
constexpr eng::RelativePathRules kListPathRules{.allowEmpty = false, .allowDotSegments = false, .forbidden = "|@:"};

}  // namespace

bool IsSafeRelativePath(std::string_view path) {
  return eng::IsSafeRelativePath(path, kListPathRules);
}

bool IsSafeGroupName(std::string_view group) {
  return group.find('/') == std::string_view::npos && IsSafeRelativePath(group);
}

}  // namespace Vantrel
