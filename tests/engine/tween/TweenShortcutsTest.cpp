#include "engine/tween/TweenShortcuts.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "TweenFixture.h"
#include "engine/kernel/Log.h"

namespace eng::test {
namespace {

// Stand-ins with the property names of the UI classes: the shortcuts only need the names.
class FakeBox : public Component {
  ENG_COMPONENT(FakeBox)
 public:
  Vector2 anchoredPosition() const { return anchored_; }
  void SetAnchoredPosition(Vector2 v) { anchored_ = v; }
  Vector3 localPosition() const { return local_; }
  void SetLocalPosition(Vector3 v) { local_ = v; }
  // World space is the local space shifted by (100, 0, 0).
  Vector3 position() const { return local_ + Vector3(100, 0, 0); }
  // Undoes the shift of position(), so both spaces share local_: a world x of 104 is stored as 4.
  void SetPosition(Vector3 v) { local_ = v - Vector3(100, 0, 0); }
  Vector3 localScale() const { return scale_; }
  void SetLocalScale(Vector3 v) { scale_ = v; }
  float localEulerZ() const { return eulerZ_; }
  void SetLocalEulerZ(float degrees) { eulerZ_ = degrees; }

 private:
  // The axes start at different values away from zero, so a one-axis shortcut that disturbed the
  // other axis would show: AnchorPosX must leave y at 20.
  Vector2 anchored_{10, 20};
  Vector3 local_;
  Vector3 scale_ = Vector3::one();
  float eulerZ_ = 0;
};

class FakeImage : public Component {
  ENG_COMPONENT(FakeImage)
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Alpha is a channel of the same colour, so a fade can be checked through color(), which also
  // shows that red, green and blue stay put.
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  float fillAmount() const { return fill_; }
  void SetFillAmount(float f) { fill_ = f; }

 private:
  Color color_ = Color::White();
  float fill_ = 1;
};

struct FakeMaterial {
  // The transparent comparator lets find() take a string_view without building a std::string
  // first.
  std::map<std::string, Color, std::less<>> colors;
  Color GetColor(std::string_view property) const {
    auto it = colors.find(property);
    return it == colors.end() ? Color::Black() : it->second;
  }
  void SetColor(std::string_view property, Color c) { colors[std::string(property)] = c; }
};

class Shortcuts : public TweenTest {};

TEST_F(Shortcuts, EachMovesItsPropertyHalfWayInHalfTheTime) {
  struct Case {
    const char* name;
    std::function<Tween(FakeBox*, FakeImage*)> make;
    std::function<std::string(FakeBox*, FakeImage*)> read;
    // Expected property at half time, as text, so that vectors, colours and floats fit into one
    // table.
    std::string half;
    // Tells which component the tween must be registered under: the image if true, else the box.
    bool onImage = false;
  };
  auto v2 = [](Vector2 v) { return std::to_string(v.x) + "," + std::to_string(v.y); };
  auto v3 = [](Vector3 v) {
    return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
  };
  auto c4 = [](Color c) { return c.ToHex(); };
  const Case cases[] = {
      {"AnchorPos",
       [](FakeBox* b, FakeImage*) {
         return Tweens::AnchorPos(b, {30, 60}, 1);
       },
       [&](FakeBox* b, FakeImage*) { return v2(b->anchoredPosition()); }, v2({20, 40})},
      {"AnchorPosX", [](FakeBox* b, FakeImage*) { return Tweens::AnchorPosX(b, 30, 1); },
       [&](FakeBox* b, FakeImage*) { return v2(b->anchoredPosition()); }, v2({20, 20})},
      {"AnchorPosY", [](FakeBox* b, FakeImage*) { return Tweens::AnchorPosY(b, 60, 1); },
       [&](FakeBox* b, FakeImage*) { return v2(b->anchoredPosition()); }, v2({10, 40})},
      {"LocalMove",
       [](FakeBox* b, FakeImage*) {
         return Tweens::LocalMove(b, {4, 8, 2}, 1);
       },
       [&](FakeBox* b, FakeImage*) { return v3(b->localPosition()); }, v3({2, 4, 1})},
      {"Move",
       [](FakeBox* b, FakeImage*) {
         // The box starts at world x 100, so half way to 104 is 102, which reads as 2 in local
         // space.
         return Tweens::Move(b, {104, 0, 0}, 1);
       },
       [&](FakeBox* b, FakeImage*) { return v3(b->localPosition()); }, v3({2, 0, 0})},
      {"Scale", [](FakeBox* b, FakeImage*) { return Tweens::Scale(b, 3.0f, 1); },
       [&](FakeBox* b, FakeImage*) { return v3(b->localScale()); }, v3({2, 2, 2})},
      {"RotateZ", [](FakeBox* b, FakeImage*) { return Tweens::RotateZ(b, 360, 1); },
       [](FakeBox* b, FakeImage*) { return std::to_string(b->localEulerZ()); }, std::to_string(180.0f)},
      {"ColorTo",
       [](FakeBox*, FakeImage* i) {
         // From white, red stays at 1 while the other three channels fall from 1 to 0, so they
         // stand at 0.5 half way.
         return Tweens::ColorTo(i, Color{1, 0, 0, 0}, 1);
       },
       [&](FakeBox*, FakeImage* i) { return c4(i->color()); }, c4({1, 0.5f, 0.5f, 0.5f}), true},
      {"Fade", [](FakeBox*, FakeImage* i) { return Tweens::Fade(i, 0, 1); },
       [&](FakeBox*, FakeImage* i) { return c4(i->color()); }, c4({1, 1, 1, 0.5f}), true},
      {"Fill", [](FakeBox*, FakeImage* i) { return Tweens::Fill(i, 0, 1); },
       [](FakeBox*, FakeImage* i) { return std::to_string(i->fillAmount()); }, std::to_string(0.5f), true},
  };
  for (const Case& k : cases) {
    // gtest runs SetUp once per test, not per table row; without this call, objects and tweens of
    // the previous row would still be there.
    SetUp();
    GameObject* object = GameObject::Create("widget");
    FakeBox* box = object->AddComponent<FakeBox>();
    FakeImage* image = object->AddComponent<FakeImage>();
    Tween t = k.make(box, image).SetEase(Ease::Linear);
    // 32 frames of 1/64 s are half of the 1 s duration, and the linear ease turns that into half
    // the distance.
    Frames(32);
    EXPECT_EQ(k.read(box, image), k.half) << k.name;
    const Object* target = k.onImage ? static_cast<Object*>(image) : box;
    EXPECT_EQ(Tweens::Kill(target), 1) << k.name << " is found by its component";
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(Shortcuts, MaterialFadeKeepsTheColourAndStopsWithTheMaterial) {
  auto material = std::make_shared<FakeMaterial>();
  material->colors["_Color"] = {0.5f, 0.5f, 0.5f, 0.5f};
  material->colors["_TintColor"] = {1, 1, 1, 1};
  Tween t = Tweens::FadeMaterial(material, "_Color", 0, 0.5f).SetEase(Ease::Linear);
  Frames(16);
  // Frame 16 of 32. The new red must survive the later steps, so each step has to start from the
  // colour as it is now and replace only the alpha. After 24 frames a quarter of the fade is left:
  // 0.5 * 0.25 = 0.125.
  material->colors["_Color"].r = 1;  // someone else writes the colour meanwhile
  Frames(8);
  EXPECT_EQ(material->GetColor("_Color"), (Color{1, 0.5f, 0.5f, 0.125f}));
  EXPECT_EQ(material->GetColor("_TintColor"), Color::White());
  EXPECT_TRUE(Tweens::IsTweening(material));
  material.reset();  // the last owner: any further write would be a use after free
  Frames(16);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Shortcuts, ANullTargetIsLoggedAndGivesTheEmptyTween) {
  LogCapture capture;
  // The cast gives the template a type to deduce, which a bare nullptr lacks. SetEase is chained
  // on the result, so setters have to accept an empty handle.
  Tween t = Tweens::AnchorPos(static_cast<FakeBox*>(nullptr), {1, 1}, 1).SetEase(Ease::Linear);
  Tween m = Tweens::FadeMaterial(std::shared_ptr<FakeMaterial>(), "_Color", 0, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(m.IsActive());
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "AnchorPos: no target"));
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "FadeMaterial: no target"));
}

}  // namespace
}  // namespace eng::test
