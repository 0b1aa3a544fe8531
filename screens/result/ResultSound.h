#pragma once
// Effect sounds of the result screens. Unset, they go to the audio manager; a test records them.
#include <functional>
#include <string>

struct ResultSound {
  // ignoreFx: the first idle effect player, else the one that has played longest.
  static inline std::function<void(const std::string& name, bool ignoreFx)> play;
  static void Play(const std::string& name, bool ignoreFx = false);
};
