#include "gameplay/FieldSprites.h"

namespace FieldSprites {

void Set(eng::Image& image, std::string_view spriteName) {
  image.SetSpriteName(std::string(kAtlas) + "/" + std::string(spriteName));
}

}  // namespace FieldSprites
