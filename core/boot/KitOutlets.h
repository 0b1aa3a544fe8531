#pragma once
// The resource kit's outlets in the game: its toasts ("disk_full", storage warnings) reach the UI
// root's toast strip, its texts come from the translation table.
namespace KitOutlets {

void Install();

}  // namespace KitOutlets
