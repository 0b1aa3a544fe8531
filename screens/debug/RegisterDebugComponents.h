#pragma once
// The debug panel's component types, for its template.
void RegisterDebugComponents();
