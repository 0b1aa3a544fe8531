#pragma once
// The run scenes "Game01", "Game02" and "Game03": a main camera and the level's object pool. The
// playing field is not part of them; the in-run window builds it when the run starts.
#include <functional>
#include <string>

void RegisterGameScenes();

namespace GameScenes {
// Runs last when a run scene is built (the boot adds the scene's colour theme here).
inline std::function<void()> decorateRunScene;
}  // namespace GameScenes
