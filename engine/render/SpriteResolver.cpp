/*
 * Keeps one process-wide lookup function in a function-local static, which Install replaces and
 * Resolve calls once it has checked that one is set.
 */
#include "engine/render/SpriteResolver.h"

namespace eng {
namespace {

SpriteResolver::Function& Current() {
  static SpriteResolver::Function resolve;
  return resolve;
}

}  // namespace

void SpriteResolver::Install(Function resolve) {
  Current() = std::move(resolve);
}

bool SpriteResolver::installed() {
  return static_cast<bool>(Current());
}

std::shared_ptr<Sprite> SpriteResolver::Resolve(std::string_view name) {
  if (name.empty() || !Current()) return nullptr;
  return Current()(name);
}

}  // namespace eng
