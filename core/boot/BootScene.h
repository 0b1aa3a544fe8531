#pragma once
// The scene the game starts in: one kept object carrying the boot object.
namespace BootScene {

inline constexpr const char* kName = "Boot";

// Registers every component type a template may name, then the boot scene.
void Register();
// Register, then loads the boot scene; start-up begins on the next frame.
void Boot();
// At process exit, after the engine's objects are gone: ends the services that hold library
// state (the kit's network and digest contexts).
void ShutDown();

}  // namespace BootScene
