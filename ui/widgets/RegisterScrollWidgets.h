#pragma once
// Registers the scrolling, layout and event-forwarding widgets with the field registry, so that templates can
// create them. Calling it again is harmless.
void RegisterScrollWidgets();
