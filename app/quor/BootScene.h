#pragma once
// The scene the executable starts in.
namespace quor {

inline constexpr const char* kBootSceneName = "Boot";

void RegisterBootScene();

}  // namespace quor
