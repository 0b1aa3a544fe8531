#pragma once
// Small registered components for template, field and clone tests, shaped like the game's own.
#include <string>
#include <vector>

#include "KernelFixture.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Template.h"

namespace eng::test {

// Stands in for the UI's rect box, which "rect" is shorthand for.
class RectTransform : public Component {
  ENG_COMPONENT(RectTransform)
 public:
  Vector2 anchorMin, anchorMax, pivot{0.5f, 0.5f}, size;
  static void DeclareFields(Fields<RectTransform>& f) {
    f.Add("anchorMin", &RectTransform::anchorMin);
    f.Add("anchorMax", &RectTransform::anchorMax);
    f.Add("pivot", &RectTransform::pivot);
    f.Add("size", &RectTransform::size);
  }
};

// A base with fields of its own, as UI graphics share a colour.
class Graphic : public Component {
 public:
  Color color = Color::White();
  static void DeclareFields(Fields<Graphic>& f) { f.Add("color", &Graphic::color); }
};

class Image : public Graphic {
  ENG_COMPONENT(Image)
 public:
  std::string sprite;
  static void DeclareFields(Fields<Image>& f) {
    f.Include<Graphic>();
    f.Add("sprite", &Image::sprite);
  }
};

class CanvasGroup : public Component {
  ENG_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  static void DeclareFields(Fields<CanvasGroup>& f) { f.Add("alpha", &CanvasGroup::alpha); }
};

// Notes what it can see of its references when its hooks run.
class PathItem : public Component {
  ENG_COMPONENT(PathItem)
 public:
  Ref<Image> itemImage;
  Ref<CanvasGroup> pressImageAlpha;
  Ref<GameObject> deathItemObj;
  Ref<Graphic> anyGraphic;
  float fadeSpeed = 0;
  Color deathColor;
  std::vector<Ref<GameObject>> sList;

  bool awoken = false;
  std::string seenInAwake;
  std::string seenInOnEnable;

  static void DeclareFields(Fields<PathItem>& f) {
    f.Add("itemImage", &PathItem::itemImage);
    f.Add("pressImageAlpha", &PathItem::pressImageAlpha);
    f.Add("deathItemObj", &PathItem::deathItemObj);
    f.Add("anyGraphic", &PathItem::anyGraphic);
    f.Add("fadeSpeed", &PathItem::fadeSpeed);
    f.Add("deathColor", &PathItem::deathColor);
    f.Add("sList", &PathItem::sList);
  }

 protected:
  std::string Seen() const {
    std::string seen = itemImage ? itemImage->sprite : "no image";
    seen += deathItemObj ? " " + deathItemObj->name() : " no object";
    seen += pressImageAlpha ? " " + std::to_string(pressImageAlpha->alpha) : " no group";
    return seen;
  }
  void Awake() override {
    awoken = true;
    seenInAwake = Seen();
  }
  void OnEnable() override { seenInOnEnable = Seen(); }
};

// Counts its hooks.
class Watcher : public Component {
  ENG_COMPONENT(Watcher)
 public:
  int awakes = 0;
  int enables = 0;

 protected:
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
};

inline void RegisterTestComponents() {
  FieldRegistry::Register<RectTransform>();
  FieldRegistry::Register<Image>();
  FieldRegistry::Register<CanvasGroup>();
  FieldRegistry::Register<PathItem>();
  FieldRegistry::Register<Watcher>();
}

class TemplateTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    RegisterTestComponents();
  }
  // Parses a template that must be valid; the test fails with the logged reasons otherwise.
  std::shared_ptr<const Template> Valid(const std::string& text, const std::string& name = "test") {
    LogCapture capture;
    auto parsed = Template::Parse(text, name);
    std::string why;
    for (const LogLine& line : capture.Lines()) why += line.text + "\n";
    EXPECT_TRUE(parsed) << why;
    return parsed;
  }
};

}  // namespace eng::test
