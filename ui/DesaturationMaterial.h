#pragma once
// The material that draws an image grey where its colour's red channel is 0, shared by every
// greyed item. It belongs to the sprite registry; until that serves it, this stands in.
#include <memory>

namespace eng {
class Material;
}

std::shared_ptr<eng::Material> DesaturationMaterial();
