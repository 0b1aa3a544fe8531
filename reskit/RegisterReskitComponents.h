#pragma once

// Registers the kit's components that templates and scenes create (SpriteManager, ObjectPooler).
// Called once at start-up and by tests; calling it again is harmless.
void RegisterReskitComponents();
