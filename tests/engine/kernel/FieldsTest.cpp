/*
 * Checks the registry that describes component fields, and the path of field values from template
 * JSON into live components and back. A component lists its fields in DeclareFields, registration
 * turns that list into a ComponentType, and parsing, instantiating, cloning and writing templates
 * are then tested against it. AllFields carries a single and a list form of each field type, and
 * the JSON text below gives a value for each of them. The registry outlives a single test, so the
 * checks allow for types registered elsewhere.
 */
#include <gmock/gmock.h>

#include "TemplateFixture.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;

enum class Mode { Off, Slow, Fast };
// These strings are the spelling used in JSON: "Fast" there becomes Mode::Fast, and their order
// here is the order enumNames reports.
ENG_ENUM_MEMBERS(Mode, {"Off", Mode::Off}, {"Slow", Mode::Slow}, {"Fast", Mode::Fast})

// One field of every supported type, alone and as a list.
class AllFields : public Component {
  ENG_COMPONENT(AllFields)
 public:
  bool flag = false;
  int count = 0;
  float ratio = 0;
  double precise = 0;
  std::string label;
  Color tint;
  Vector2 size2;
  Vector3 pos3;
  Mode mode = Mode::Off;
  Ref<GameObject> target;
  Ref<Image> image;
  TemplateRef cell;
  // std::vector<bool> packs its elements and hands out proxies instead of bool references, so list
  // code that relies on element references needs to treat it separately.
  std::vector<bool> flags;
  std::vector<int> counts;
  std::vector<float> ratios;
  std::vector<double> precises;
  std::vector<std::string> labels;
  std::vector<Color> tints;
  std::vector<Vector2> sizes2;
  std::vector<Vector3> poss3;
  std::vector<Mode> modes;
  std::vector<Ref<GameObject>> targets;
  std::vector<Ref<Image>> images;
  std::vector<TemplateRef> cells;

  // The order of these calls is the order in which the registry lists the fields. A new field
  // needs a line here, a value in kAllFields and a higher field count in the registry test.
  static void DeclareFields(Fields<AllFields>& f) {
    f.Add("flag", &AllFields::flag).Add("count", &AllFields::count).Add("ratio", &AllFields::ratio);
    f.Add("precise", &AllFields::precise).Add("label", &AllFields::label).Add("tint", &AllFields::tint);
    f.Add("size2", &AllFields::size2).Add("pos3", &AllFields::pos3).Add("mode", &AllFields::mode);
    f.Add("target", &AllFields::target).Add("image", &AllFields::image).Add("cell", &AllFields::cell);
    f.Add("flags", &AllFields::flags).Add("counts", &AllFields::counts).Add("ratios", &AllFields::ratios);
    f.Add("precises", &AllFields::precises).Add("labels", &AllFields::labels).Add("tints", &AllFields::tints);
    f.Add("sizes2", &AllFields::sizes2).Add("poss3", &AllFields::poss3).Add("modes", &AllFields::modes);
    f.Add("targets", &AllFields::targets).Add("images", &AllFields::images).Add("cells", &AllFields::cells);
  }
};

// Declares what a template could not tell apart from its own keys, and one name twice.
class BadlyDeclared : public Component {
  ENG_COMPONENT(BadlyDeclared)
 public:
  int a = 0, b = 0;
  static void DeclareFields(Fields<BadlyDeclared>& f) {
    // Of these three calls one field survives. "type" is the key that names a component's type in
    // a template, and the second "a" repeats a name already declared.
    f.Add("type", &BadlyDeclared::a).Add("a", &BadlyDeclared::a).Add("a", &BadlyDeclared::b);
  }
};

}  // namespace

namespace other {
// Another class under a name that is already taken.
class Image : public Component {
  // The type name carries no namespace, so this class collides with eng::test::Image's registered
  // name "Image".
  ENG_COMPONENT(Image)
};
}  // namespace other

namespace {

class FieldsTest : public TemplateTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, and AllFields is then added on top of it.
    TemplateTest::SetUp();
    // Runs again for each test of this fixture, which works because registering the same class
    // twice gives back the existing type.
    FieldRegistry::Register<AllFields>();
  }
};

// Canonical form: every declared field present, as ToTemplateJson writes it.
const char* kAllFields = R"({
  "name": "All", "active": true,
  "components": [ { "type": "AllFields",
    "flag": true, "count": -7, "ratio": 0.25, "precise": 0.1, "label": "h\u00e9llo \"q\"",
    "tint": "#FF408020", "size2": [1.5, -2], "pos3": [1, 2, 3], "mode": "Fast",
    "target": "@Child", "image": "@Child:Image", "cell": "#UIPrefabs/Cell",
    "flags": [true, false, true], "counts": [1, 2, 2147483647], "ratios": [0.5], "precises": [1e-9, 2],
    "labels": ["a", ""], "tints": ["#000000", "#FFFFFF80"], "sizes2": [[0, 0], [1, 1]],
    "poss3": [[1, 2, 3]], "modes": ["Off", "Slow"], "targets": ["@", "@Child", null],
    "images": ["@Child:Image", null], "cells": ["#A/B", null] } ],
  "children": [ { "name": "Child", "active": false,
                  "components": [ { "type": "Image", "color": "#FFFFFF", "sprite": "" } ] } ] })";

TEST_F(FieldsTest, RegistryListsTypesWithTheirFieldsInDeclarationOrder) {
  std::vector<std::string> names;
  for (const ComponentType* t : FieldRegistry::Types()) names.push_back(t->name());
  // A superset and not an exact list, because other tests in the same program may have registered
  // types of their own.
  EXPECT_THAT(names,
              ::testing::IsSupersetOf({"AllFields", "CanvasGroup", "Image", "PathItem", "RectTransform"}));
  // Types come sorted by name, unlike the fields inside a type, which keep their declaration
  // order.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

  const ComponentType* image = FieldRegistry::Find("Image");
  ASSERT_TRUE(image);
  std::vector<std::string> imageFields;
  for (const auto& f : image->fields()) imageFields.push_back(f->name());
  EXPECT_THAT(imageFields, ElementsAre("color", "sprite")) << "base fields come through Include";

  const ComponentType* all = FieldRegistry::Find("AllFields");
  ASSERT_TRUE(all);
  // Twelve single fields plus the same twelve as lists.
  ASSERT_EQ(all->fields().size(), 24u);
  const FieldInfo* mode = all->FindField("mode");
  EXPECT_EQ(mode->kind(), FieldKind::Enum);
  EXPECT_THAT(mode->shape().enumNames, ElementsAre("Off", "Slow", "Fast"));
  EXPECT_EQ(all->FindField("image")->shape().referencedType, "Image");
  // The kind describes the element, so "image" and "images" share ComponentRef and differ in
  // isList alone.
  EXPECT_EQ(all->FindField("images")->kind(), FieldKind::ComponentRef);
  EXPECT_TRUE(all->FindField("images")->isList());
  EXPECT_FALSE(all->FindField("image")->isList());
  EXPECT_EQ(all->FindField("target")->kind(), FieldKind::ObjectRef);
  EXPECT_EQ(all->FindField("cells")->kind(), FieldKind::TemplateRef);
  EXPECT_EQ(all->FindField("tint")->kind(), FieldKind::Color);
  EXPECT_FALSE(all->FindField("nope"));
  EXPECT_FALSE(FieldRegistry::Find("Nope"));
}

TEST_F(FieldsTest, RegisteringAgainIsHarmlessButANameBelongsToOneType) {
  const ComponentType* image = FieldRegistry::Find("Image");
  EXPECT_EQ(FieldRegistry::Register<Image>(), image);
  LogCapture capture;
  // The first class to take a name keeps it. The second gets null and an error, and the lookup by
  // name still answers the first.
  EXPECT_EQ(FieldRegistry::Register<other::Image>(), nullptr);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "two component types are registered as 'Image'"));
  EXPECT_EQ(FieldRegistry::Find("Image"), image);

  GameObject* go = GameObject::Create("go");
  EXPECT_EQ(FieldRegistry::TypeOf(*go->AddComponent<Image>()), image);
  // The lookup must compare the class and not just the name, or this component would be handled
  // with the fields of a different class.
  EXPECT_EQ(FieldRegistry::TypeOf(*go->AddComponent<other::Image>()), nullptr) << "same name, other class";
}

TEST_F(FieldsTest, ReservedAndRepeatedFieldNamesAreRefused) {
  LogCapture capture;
  const ComponentType* type = FieldRegistry::Register<BadlyDeclared>();
  // Bad fields are dropped one by one with an error each, while the type itself is still
  // registered with what remains.
  ASSERT_TRUE(type);
  ASSERT_EQ(type->fields().size(), 1u);
  EXPECT_EQ(type->fields()[0]->name(), "a");
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "'type', a reserved template key"));
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "'a' twice"));
}

TEST_F(FieldsTest, EveryFieldTypeReadsFromJsonAndWritesBackTheSame) {
  auto t = Valid(kAllFields);
  ASSERT_TRUE(t);
  GameObject* copy = Instantiate(*t);
  auto* all = copy->GetComponent<AllFields>();
  GameObject* child = copy->Find("Child");
  ASSERT_TRUE(all && child);

  EXPECT_TRUE(all->flag);
  EXPECT_EQ(all->count, -7);
  // 0.25 is exact in a float, so widening it to double on the way back to JSON does not change it.
  // 0.1 is not exact in a float, which is why it belongs to the double field.
  EXPECT_EQ(all->ratio, 0.25f);
  EXPECT_EQ(all->precise, 0.1);
  EXPECT_EQ(all->label, "h\xc3\xa9llo \"q\"");
  // Colors are written as red, green, blue, alpha in hex: #FF408020 gives 255, 64, 128 and 32,
  // each divided by 255.
  EXPECT_EQ(all->tint, (Color{1, 64 / 255.0f, 128 / 255.0f, 32 / 255.0f}));
  EXPECT_EQ(all->size2, (Vector2{1.5f, -2}));
  EXPECT_EQ(all->pos3, (Vector3{1, 2, 3}));
  EXPECT_EQ(all->mode, Mode::Fast);
  EXPECT_EQ(all->target.Get(), child);
  EXPECT_EQ(all->image.Get(), child->GetComponent<Image>());
  EXPECT_EQ(all->cell.name, "UIPrefabs/Cell");
  EXPECT_THAT(all->flags, ElementsAre(true, false, true));
  EXPECT_THAT(all->counts, ElementsAre(1, 2, 2147483647));
  EXPECT_THAT(all->modes, ElementsAre(Mode::Off, Mode::Slow));
  ASSERT_EQ(all->targets.size(), 3u);
  // A lone "@" means the root of the template, here the copy itself, and "@Child" is a path from
  // that root.
  EXPECT_EQ(all->targets[0].Get(), copy);
  EXPECT_EQ(all->targets[1].Get(), child);
  // A null entry keeps its place in the list as an empty reference, so the positions of the others
  // do not shift.
  EXPECT_FALSE(all->targets[2]);
  EXPECT_EQ(all->tints.at(1), (Color{1, 1, 1, 128 / 255.0f}));
  EXPECT_EQ(all->cells.at(0).name, "A/B");
  EXPECT_TRUE(all->cells.at(1).empty());

  const Json expected = Json::parse(kAllFields);
  // Parsed values are compared, not text, so spacing in kAllFields is irrelevant. A field left out
  // of kAllFields would still be written and break the equality.
  EXPECT_EQ(ToTemplateJson(*copy), expected);

  // A clone copies every type through the registry, references into the clone.
  GameObject* clone = Instantiate(copy, nullptr);
  ASSERT_TRUE(clone);
  EXPECT_EQ(ToTemplateJson(*clone), expected);
  // Compares pointers, because the JSON of the clone and of its source reads the same and cannot
  // tell whose child is meant.
  EXPECT_EQ(clone->GetComponent<AllFields>()->images.at(0).Get(),
            clone->Find("Child")->GetComponent<Image>());
}

TEST_F(FieldsTest, NumbersKeepTheirTypeAndRange) {
  struct Case {
    const char* field;
    const char* value;
    const char* fault;  // null: accepted
  };
  // The limits are those of a 32-bit int: -2147483648 is accepted and one below it refused, just
  // as 2147483648 is one too high. An integer is fine for a float field, but 3.0 is refused for an
  // int even though its value is whole. List faults carry a zero-based index, so 2.5 in [1, 2.5]
  // is reported at [1].
  const Case cases[] = {
      {"count", "3", nullptr},
      {"count", "-2147483648", nullptr},
      {"count", "2147483648", "integer 2147483648 is out of range"},
      {"count", "-2147483649", "integer -2147483649 is out of range"},
      {"count", "3.0", "expected an integer, got 3.0"},
      {"ratio", "3", nullptr},
      {"precise", "-1e300", nullptr},
      {"ratio", "\"3\"", "expected a number, got \"3\""},
      {"flag", "1", "expected true or false, got 1"},
      {"label", "null", "expected a string, got null"},
      {"size2", "[1, 2, 3]", "expected [x, y], got [1,2,3]"},
      {"pos3", "[1, \"2\", 3]", "expected [x, y, z]"},
      {"counts", "[1, 2.5]", "[1]: expected an integer"},
      {"modes", "\"Off\"", "expected an array, got \"Off\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value);
    LogCapture capture;
    // The raw string ends with the quote that opens the field name. For "count" and "3" the
    // component reads {"type": "AllFields", "count": 3}.
    const std::string text = std::string(R"({"name": "R", "components": [{"type": "AllFields", ")") +
                             c.field + "\": " + c.value + "}]}";
    auto t = Template::Parse(text, "numbers");
    // A single bad value refuses the whole template, so the result is null exactly when the row
    // names a fault.
    EXPECT_EQ(t == nullptr, c.fault != nullptr);
    if (c.fault) {
      // Looks for the fault as part of a logged error, so a row may give just the start of a long
      // message.
      EXPECT_TRUE(capture.Contains(LogChannel::Error, std::string("AllFields.") + c.field + ": " + c.fault))
          << (capture.Lines().empty() ? "" : capture.Lines()[0].text);
    }
  }
}

}  // namespace
}  // namespace eng::test
