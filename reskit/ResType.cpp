/*
 * Answers a kind's pool name and store folder from one table. Both lookups go through KindOf,
 * which turns a value outside the table into null, and they pass that on as "" or nullopt. Table
 * rows must keep the enum's order.
 */
#include "reskit/ResType.h"

namespace {

struct Kind {
  std::string_view name;
  std::string_view folder;
};

// Indexed by the enum's value.
constexpr Kind kKinds[] = {
    {"uiWnd", "UIPrefabs\\"},
    {"uiWndItem", "UIPrefabs\\PrebfabsItem\\"},
    {"audioClipMuisc", "Music\\Songs\\"},
    {"audioClipFx", "Music\\Fx\\"},
    {"audioFever", "Music\\"},
    {"player", "GamePlayer\\"},
    {"path", "GamePath\\"},
    {"pathItem", "PathItem\\"},
    {"effect", "Effect\\"},
    {"roleSkin", "RoleSkin\\"},
    {"weapon", "Weapon\\"},
    {"tex", "Game_BG\\"},
    {"mat", "Mat\\"},
};

const Kind* KindOf(ResType type) {
  const int index = static_cast<int>(type);
  // With 13 rows the valid indexes are 0 to 12; a cast value of -1 or 13 gives null.
  if (index < 0 || index >= static_cast<int>(std::size(kKinds))) return nullptr;
  return &kKinds[index];
}

}  // namespace

std::string_view ResTypeName(ResType type) {
  const Kind* kind = KindOf(type);
  return kind ? kind->name : std::string_view();
}

std::optional<std::string_view> ResTypeFolder(ResType type) {
  const Kind* kind = KindOf(type);
  if (!kind) return std::nullopt;
  return kind->folder;
}
