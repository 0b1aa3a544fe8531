#pragma once
// Joins the parts of the game that meet only through hooks: the run's windows, ads and analytics,
// the shared operations' sounds, ads and events, the kit's analytics outlet. Once at start-up,
// before the first window opens.
namespace SeamWiring {

void Connect();
// The own-song import: its manager, the search window's components, the desktop's music folder,
// files dropped on the window, and the search window's close at a level start.
void ConnectOwnSongs();

}  // namespace SeamWiring
