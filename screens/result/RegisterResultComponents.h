#pragma once
// Registers the result screens' components for templates.
void RegisterResultComponents();
