#pragma once
// Makes the home window's components known to templates.
void RegisterHomeComponents();
