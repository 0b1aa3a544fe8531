#pragma once
// The scene the game starts in: the kept boot object with its reminders, and the kept analytics
// services;
// also the home and run scenes it goes on to.
namespace BootScene {

inline constexpr const char* kName = "Boot";
// The kept object of the analytics components beside the boot object (the ads start on their own
// kept objects, StartAdServices).
inline constexpr const char* kServicesName = "Services";

// Registers every component type a template may name, then the boot scene.
void Register();
// Register, then loads the boot scene; start-up begins on the next frame.
void Boot();
// At process exit, after the engine's objects are gone (Engine::Reset): ends the services that
// hold library state (the kit's network and digest contexts, the store file) and forgets every
// process-wide record, table, text and window, so that a later Boot starts as a new process.
void ShutDown();

}  // namespace BootScene
