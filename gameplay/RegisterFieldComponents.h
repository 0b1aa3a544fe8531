#pragma once
// Registers the component types of the playing field's templates (tiles, touch areas, markers,
// gold tiles, the field and its tap surface). Call before loading those templates.
void RegisterFieldComponents();
