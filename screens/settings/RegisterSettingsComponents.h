#pragma once
// The settings page's and rate-us window's component types, for their templates.
void RegisterSettingsComponents();
