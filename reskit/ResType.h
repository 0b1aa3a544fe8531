#pragma once
// Kinds of built-in resources and pooled objects, each with its folder in the built-in store.
#include <optional>
#include <string>
#include <string_view>

enum class ResType : int {
  uiWnd = 0,
  uiWndItem = 1,
  audioClipMuisc = 2,
  audioClipFx = 3,
  audioFever = 4,
  player = 5,
  path = 6,
  pathItem = 7,
  effect = 8,
  roleSkin = 9,
  weapon = 10,
  tex = 11,
  mat = 12,
};

// The member name ("effect"), as pool names use it; "" for a value outside the enum.
std::string_view ResTypeName(ResType type);
// The store folder with its backslash separators ("UIPrefabs\\"); nullopt outside the enum.
std::optional<std::string_view> ResTypeFolder(ResType type);
