#pragma once
// The run screens' part of start-up: their template components, and the run hooks that open and
// close the play screen and the revive window.
void RegisterRunScreenComponents();
void ConnectRunScreenHooks();
