#pragma once
// Reading a texture's colour at texture coordinates, as shaders do: (0, 0) is the bottom-left
// corner, (1, 1) the top-right, and coordinates outside wrap round (the picture repeats). The
// nearest pixel is taken. A texture without pixels here reads white, a neutral tint.
#include "engine/kernel/Color.h"
#include "engine/kernel/Vector.h"
#include "engine/render/Texture.h"

namespace eng {

Color SampleTexture(const Texture& texture, Vector2 uv);

}  // namespace eng
