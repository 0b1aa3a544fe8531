#pragma once
// A sprite (or a plain colour without one) drawn in its box: whole, nine-sliced, or filled in part.
//
// Templates name the sprite by atlas and name ("PlayingSprite/tile_tap"); the installed
// SpriteResolver turns the name into the sprite when the image wakes and whenever the name is set.
// Without a resolver, or for a name it does not know, the image keeps the name and draws its colour.
#include <memory>
#include <string>

#include "engine/kernel/FieldValue.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace eng {

enum class ImageType { Simple, Sliced, Tiled, Filled };
ENG_ENUM_MEMBERS(ImageType, {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced},
                 {"Tiled", ImageType::Tiled}, {"Filled", ImageType::Filled})

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
ENG_ENUM_MEMBERS(FillMethod, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                 {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180},
                 {"Radial360", FillMethod::Radial360})

class Image : public Graphic, public ILayoutElement {
  ENG_COMPONENT(Image)
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  // Also takes the sprite's name (empty for none).
  void SetSprite(std::shared_ptr<Sprite> sprite);
  const std::string& spriteName() const { return spriteName_; }
  // Names a sprite by atlas and name; drops a loaded sprite of another name and resolves the new one.
  void SetSpriteName(std::string name);

  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  // 0..1: how much of a filled image shows.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  // Where the fill starts: 0 left/bottom, 1 right/top for linear fills; for radial fills the corner
  // or edge, counted 0 bottom(-left), 1 left/top-left, 2 top/top-right, 3 right/bottom-right.
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  // The box takes the sprite's pixel size.
  void SetNativeSize();

  // The sprite's size is what the image asks layout for.
  float preferredWidth() const override { return sprite_ ? sprite_->size().x : 0; }
  float preferredHeight() const override { return sprite_ ? sprite_->size().y : 0; }

  static void DeclareFields(Fields<Image>& f) {
    f.Include<Graphic>();
    f.Add("sprite", &Image::spriteName_);
    f.Add("imageType", &Image::type_);
    f.Add("fillAmount", &Image::fillAmount_);
    f.Add("fillMethod", &Image::fillMethod_);
    f.Add("fillOrigin", &Image::fillOrigin_);
    f.Add("fillClockwise", &Image::fillClockwise_);
    f.Add("preserveAspect", &Image::preserveAspect_);
  }

 protected:
  void Awake() override;

 private:
  void ResolveSprite();

  std::shared_ptr<Sprite> sprite_;
  std::string spriteName_;
  ImageType type_ = ImageType::Simple;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace eng
