#pragma once
// The skin shop's preview skin, which the gift and coin windows move to a skin they equip. The
// skin shop sets it when it starts; unset, equipping a skin changes only the saved records.
#include <functional>

struct SkinSeam {
  static inline std::function<void(int skinId)> setPreviewSkinId;
};
