/*
 * Template::Parse turns JSON text into a node tree, or returns null and logs its faults on the
 * Error channel, and these tests pin both outcomes. Accepted text goes on through Instantiate,
 * which builds live objects whose components are then compared with what the JSON said. Rejected
 * text is parsed under a LogCapture, so the wording of a fault, including the template name and
 * node path in front of it, is part of the contract. The reference syntax covered here is "@Path"
 * for an object, "@Path:Type" for a component and "#Folder/Name" for another template.
 */
#include <gmock/gmock.h>

#include "TemplateFixture.h"

namespace eng::test {
namespace {

// Holds another template's name, as list views hold their cell.
class Holder : public Component {
  ENG_COMPONENT(Holder)
 public:
  TemplateRef cell;
  // The string is the key looked for in the component's JSON. A key that is not declared like this
  // is reported as "has no field", so a new member needs a line here before a template can set it.
  static void DeclareFields(Fields<Holder>& f) { f.Add("cell", &Holder::cell); }
};

class Templates : public TemplateTest {
 protected:
  // Holder has to be registered before a test parses text that uses it, because a type the
  // registry does not know is a fault ("unknown component type") and the template would come back
  // null.
  void SetUp() override {
    TemplateTest::SetUp();
    FieldRegistry::Register<Holder>();
  }
};

TEST_F(Templates, ReadsTheNodeTreeWithRectFirstAndFlags) {
  auto t = Valid(R"({ "name": "GameItem",
    "rect": { "anchorMin": [0.5, 0], "pivot": [0.5, 0], "size": [268, 200] },
    "components": [ { "type": "Image", "sprite": "PlayingSprite/tile_tap" },
                    { "type": "Watcher", "enabled": false } ],
    "children": [ { "name": "Revive", "active": false } ] })");
  ASSERT_TRUE(t);
  const TemplateNode& root = t->root();
  EXPECT_EQ(root.name, "GameItem");
  // The root writes no "active" key, so this checks the default, while the child below checks a
  // written false.
  EXPECT_TRUE(root.active);
  // Two entries under "components" give three components. The "rect" key becomes a RectTransform
  // at index 0 and pushes Image to 1 and Watcher to 2, wherever the key stands in the node.
  ASSERT_EQ(root.components.size(), 3u);
  EXPECT_EQ(root.components[0].type->name(), "RectTransform");
  EXPECT_EQ(root.components[2].type->name(), "Watcher");
  EXPECT_FALSE(root.components[2].enabled);
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_FALSE(root.children[0].active);

  GameObject* copy = Instantiate(*t);
  // Index 0 relies on the live object keeping the template's order. The cast gives null if another
  // type sits there, and the assertion stops the test before it is dereferenced.
  auto* rect = dynamic_cast<RectTransform*>(copy->components().at(0).get());
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->anchorMin, (Vector2{0.5f, 0}));
  EXPECT_EQ(rect->pivot, (Vector2{0.5f, 0}));
  EXPECT_EQ(rect->size, (Vector2{268, 200}));
  EXPECT_EQ(rect->anchorMax, Vector2{}) << "fields not written keep their defaults";
  auto* watcher = copy->GetComponent<Watcher>();
  EXPECT_FALSE(watcher->enabled());
  // A component written with "enabled": false on an active object still has its awakes counter at
  // 1, while enables stays at 0.
  EXPECT_EQ(watcher->awakes, 1);
  EXPECT_EQ(watcher->enables, 0);
}

TEST_F(Templates, AComponentReferenceMayNameASubtypeOfTheFieldsType) {
  auto t = Valid(R"({ "name": "R", "components": [ { "type": "Image" },
                                                    { "type": "PathItem", "anyGraphic": "@:Image" } ] })");
  ASSERT_TRUE(t);
  GameObject* copy = Instantiate(*t);
  // Reference paths start below the root and leave out its name, so the empty path in "@:Image" is
  // the root itself. The field accepts the Image although its declared type is a more general one.
  EXPECT_EQ(copy->GetComponent<PathItem>()->anyGraphic.Get(), copy->GetComponent<Image>());
}

// Every fault names the template and the node, and the template does not load.
TEST_F(Templates, FaultsAreLoggedWithTemplateAndNodeAndLoadNothing) {
  // One rejected text with the fault it must log. For "no name" the full expected line is:
  // template 'bad', node 'R/Press/[0]': the node has no "name".
  struct Case {
    const char* what;
    const char* json;
    const char* message;  // the whole fault, after "template 'bad'"
  };
  // A valid frame around each case's fault: the root "R" has children "Body" (Image) and "Press".
  const std::string frame = R"({ "name": "R", "children": [
      { "name": "Body", "components": [ { "type": "Image" } ] },
      { "name": "Press", "components": [ { "type": "CanvasGroup" } ], "children": [ %s ] } ] })";
  // The faulty node becomes the first child of Press, which fixes the path in its message:
  // 'R/Press/N' when it has a name and 'R/Press/[0]', by index, when it has none. The replacement
  // works on a copy, so the frame keeps its %s for the next case. Body and Press also serve as
  // reference targets: Body has an Image to find, and Press has a CanvasGroup but no Image.
  auto inFrame = [&](const std::string& node) {
    std::string text = frame;
    return text.replace(text.find("%s"), 2, node);
  };
  // Keep the two whole-text cases in front, because the loop tells them apart by position. The
  // messages quote the offending value as compact JSON, so [1, 1, 1] in the input appears as
  // [1,1,1]. A fault inside a list adds the index of the element, as in "PathItem.sList: [1]:" for
  // the second entry.
  const Case cases[] = {
      {"not json", "{\"name\": ", ": not valid JSON: "},
      {"node not an object", "[]", ", node '[root]': a node is a JSON object, got []"},
      {"no name", R"({"active": true})", ", node 'R/Press/[0]': the node has no \"name\""},
      {"name not a string", R"({"name": 5})", ", node 'R/Press/[0]': \"name\" must be a string, got 5"},
      {"unknown node key", R"({"name": "N", "colour": "#FFFFFF"})",
       ", node 'R/Press/N': unknown key 'colour'"},
      {"active not bool", R"({"name": "N", "active": "yes"})",
       ", node 'R/Press/N': \"active\" must be true or false, got \"yes\""},
      {"children not an array", R"({"name": "N", "children": {}})",
       ", node 'R/Press/N': \"children\" must be an array, got {}"},
      {"component without type", R"({"name": "N", "components": [ {"sprite": "x"} ]})",
       ", node 'R/Press/N': a component has no \"type\" string"},
      {"unknown type", R"({"name": "N", "components": [ {"type": "Imgae"} ]})",
       ", node 'R/Press/N': unknown component type 'Imgae'"},
      {"rect among components", R"({"name": "N", "components": [ {"type": "RectTransform"} ]})",
       ", node 'R/Press/N': RectTransform is written as the node's \"rect\""},
      {"unknown field", R"({"name": "N", "components": [ {"type": "Image", "colour": "#FFFFFF"} ]})",
       ", node 'R/Press/N': Image has no field 'colour'"},
      {"unknown rect field", R"({"name": "N", "rect": {"sizeDelta": [1, 1]}})",
       ", node 'R/Press/N': RectTransform has no field 'sizeDelta'"},
      {"wrong value type", R"({"name": "N", "components": [ {"type": "PathItem", "fadeSpeed": "fast"} ]})",
       ", node 'R/Press/N': PathItem.fadeSpeed: expected a number, got \"fast\""},
      {"wrong rect value", R"({"name": "N", "rect": {"size": [268]}})",
       ", node 'R/Press/N': RectTransform.size: expected [x, y], got [268]"},
      {"enabled not bool", R"({"name": "N", "components": [ {"type": "Watcher", "enabled": 0} ]})",
       ", node 'R/Press/N': Watcher: \"enabled\" must be true or false, got 0"},
      {"malformed colour", R"({"name": "N", "components": [ {"type": "Image", "color": "#FF40"} ]})",
       ", node 'R/Press/N': Image.color: malformed colour \"#FF40\": expected \"#RRGGBB\" or \"#RRGGBBAA\""},
      {"colour not a string", R"({"name": "N", "components": [ {"type": "Image", "color": [1, 1, 1]} ]})",
       ", node 'R/Press/N': Image.color: malformed colour [1,1,1]"},
      {"object path missing",
       R"({"name": "N", "components": [ {"type": "PathItem", "deathItemObj": "@Revive"} ]})",
       ", node 'R/Press/N': PathItem.deathItemObj: reference \"@Revive\" does not resolve: no object at "
       "'Revive'"},
      {"nested path missing",
       R"({"name": "N", "components": [ {"type": "PathItem", "deathItemObj": "@Press/Nope"} ]})",
       ", node 'R/Press/N': PathItem.deathItemObj: reference \"@Press/Nope\" does not resolve: no object at "
       "'Press/Nope'"},
      {"path without @", R"({"name": "N", "components": [ {"type": "PathItem", "deathItemObj": "Body"} ]})",
       ", node 'R/Press/N': PathItem.deathItemObj: expected an object reference \"@Path\" or null, got "
       "\"Body\""},
      {"object where a component is wanted",
       R"({"name": "N", "components": [ {"type": "PathItem", "itemImage": "@Body"} ]})",
       ", node 'R/Press/N': PathItem.itemImage: expected a component reference \"@Path:Type\" or null, got "
       "\"@Body\""},
      {"component where an object is wanted",
       R"({"name": "N", "components": [ {"type": "PathItem", "deathItemObj": "@Body:Image"} ]})",
       ", node 'R/Press/N': PathItem.deathItemObj: expected an object reference \"@Path\" or null, got "
       "\"@Body:Image\""},
      {"component missing on the object",
       R"({"name": "N", "components": [ {"type": "PathItem", "itemImage": "@Press:Image"} ]})",
       ", node 'R/Press/N': PathItem.itemImage: reference \"@Press:Image\" does not resolve: 'Press' has no "
       "Image"},
      {"unknown type in a reference",
       R"({"name": "N", "components": [ {"type": "PathItem", "itemImage": "@Body:Imgae"} ]})",
       ", node 'R/Press/N': PathItem.itemImage: reference \"@Body:Imgae\" does not resolve: unknown "
       "component type 'Imgae'"},
      {"component of the wrong type",
       R"({"name": "N", "components": [ {"type": "PathItem", "itemImage": "@Press:CanvasGroup"} ]})",
       ", node 'R/Press/N': PathItem.itemImage: reference \"@Press:CanvasGroup\" does not resolve: "
       "CanvasGroup cannot be held by a reference to Image"},
      {"bad element of a list",
       R"({"name": "N", "components": [ {"type": "PathItem", "sList": ["@Body", "@Gone"]} ]})",
       ", node 'R/Press/N': PathItem.sList: [1]: reference \"@Gone\" does not resolve: no object at 'Gone'"},
  };
  // The case must be taken by reference: its address is compared with cases + 2 to decide whether
  // the text is framed, and a copy would have an address outside the array.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case keeps a message logged by an earlier one from satisfying this
    // check.
    LogCapture capture;
    // The first two faults are in the whole text; the others in a node under R/Press.
    const bool whole = &c < cases + 2;
    const std::string text = whole ? std::string(c.json) : inFrame(c.json);
    EXPECT_EQ(Template::Parse(text, "bad"), nullptr);
    const std::string expected = std::string("template 'bad'") + c.message;
    // The "not json" message ends at its colon, which leaves the parser's own explanation
    // unchecked. On failure the first captured line is printed, guarded for the case that nothing
    // was logged.
    EXPECT_TRUE(capture.Contains(LogChannel::Error, expected))
        << "expected: " << expected << "\ngot: " << (capture.Lines().empty() ? "" : capture.Lines()[0].text);
  }
}

TEST_F(Templates, EveryFaultIsReportedNotOnlyTheFirst) {
  LogCapture capture;
  // The three faults are the unknown type Nope, the unknown field x on Image and the unknown key
  // spare on child C. Finding all of them means that checking goes on after a bad component, to
  // its neighbours and down into the children.
  EXPECT_EQ(
      Template::Parse(R"({ "name": "R", "components": [ { "type": "Nope" }, { "type": "Image", "x": 1 } ],
                                 "children": [ { "name": "C", "spare": 1 } ] })",
                      "many"),
      nullptr);
  // The exact count also catches a fault that is logged twice.
  EXPECT_EQ(capture.Count(LogChannel::Error, "template 'many'"), 3);
}

TEST_F(Templates, TemplateReferencesAreCheckedPathsToOtherTemplates) {
  struct Case {
    // Raw JSON that is pasted into the text, so string values carry their own quotes and null
    // stands bare.
    const char* value;
    const char* fault;  // null: accepted
    const char* name;
  };
  // In the second case JSON decoding reduces the doubled backslash to one, and the parser then
  // turns it into a slash, so both spellings give the same name. Null is a legal value and leaves
  // the name empty. A bare "#" is refused, as it is a reference without a name.
  const Case cases[] = {
      {R"("#UIPrefabs/Cell")", nullptr, "UIPrefabs/Cell"},
      {R"("#UIPrefabs\\Cell")", nullptr, "UIPrefabs/Cell"},
      {"null", nullptr, ""},
      {R"("UIPrefabs/Cell")",
       "expected a template reference \"#Folder/Name\" or null, got \"UIPrefabs/Cell\"", nullptr},
      {R"("#../Cell")", "template reference \"#../Cell\": '..' is not allowed", nullptr},
      {R"("#/etc/Cell")", "template reference \"#/etc/Cell\": absolute paths are not allowed", nullptr},
      {R"("#")", "template reference \"#\": it names no resource", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    LogCapture capture;
    // The value closes the component, the list and the root node, so for null the text ends in
    // "cell": null}]}.
    auto t = Template::Parse(
        std::string(R"({"name": "R", "components": [{"type": "Holder", "cell": )") + c.value + "}]}", "refs");
    // Accepted values are followed into a live Holder, which shows that the cleaned name reaches
    // the component and not just the parsed template.
    if (!c.fault) {
      ASSERT_TRUE(t);
      GameObject* copy = Instantiate(*t);
      EXPECT_EQ(copy->GetComponent<Holder>()->cell.name, c.name);
    } else {
      EXPECT_FALSE(t);
      // The comparison begins at the field name, so the template and node prefix is left to the
      // fault table above.
      EXPECT_TRUE(capture.Contains(LogChannel::Error, std::string("Holder.cell: ") + c.fault));
    }
  }
}

}  // namespace
}  // namespace eng::test
