/*
 * Keeps an image's sprite and sprite name in step, looking the sprite up by name when only the
 * name is known.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/SpriteResolver.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  spriteName_ = sprite ? sprite->name() : std::string();
  sprite_ = std::move(sprite);
}

void Image::SetSpriteName(std::string name) {
  // ResolveSprite returns early while a sprite is held, so the old one must go first.
  if (sprite_ && sprite_->name() != name) sprite_.reset();
  spriteName_ = std::move(name);
  ResolveSprite();
}

void Image::Awake() {
  ResolveSprite();
}

void Image::ResolveSprite() {
  if (sprite_ || spriteName_.empty()) return;
  sprite_ = SpriteResolver::Resolve(spriteName_);
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt || !sprite_) return;
  // Joining the anchors lets sizeDelta stand for the whole size, not a difference from a stretched
  // box.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(sprite_->size());
}

}  // namespace eng
