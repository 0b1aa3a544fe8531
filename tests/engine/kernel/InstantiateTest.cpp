/*
 * Checks building live objects from a parsed template and copying live trees. The central rule is
 * that a reference inside the source must lead to the matching object inside the new copy, while a
 * reference to something outside a cloned tree stays as it was. The fixture parses one nested
 * template before each test, and ExpectReferencesInside walks its references in a given copy. The
 * other tests cover when Awake and OnEnable run, inactive nodes, and input that is refused.
 */
#include <gmock/gmock.h>

#include "TemplateFixture.h"

namespace eng::test {
namespace {

// References between nodes at several depths, to the root itself and from a child back up.
const char* kGameItem = R"({ "name": "GameItem", "active": true,
  "rect": { "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "size": [268, 200] },
  "components": [
    { "type": "Image", "sprite": "tile_tap", "color": "#FFFFFF" },
    { "type": "PathItem", "itemImage": "@Body:Image", "pressImageAlpha": "@Press:CanvasGroup",
      "deathItemObj": "@Revive", "fadeSpeed": 0.15, "deathColor": "#FF4040",
      "sList": ["@", "@Body/Glow", "@Revive"] } ],
  "children": [
    { "name": "Body", "components": [ { "type": "Image", "sprite": "body" } ],
      "children": [ { "name": "Glow", "components": [
        { "type": "PathItem", "itemImage": "@Body:Image", "deathItemObj": "@Body/Glow", "anyGraphic": "@:Image" } ] } ] },
    { "name": "Press", "components": [ { "type": "CanvasGroup", "alpha": 0.5 } ] },
    { "name": "Revive", "active": false, "components": [ { "type": "Watcher" } ],
      "children": [ { "name": "Deep", "components": [ { "type": "Watcher" } ] } ] } ] })";

class Instantiation : public TemplateTest {
 protected:
  void SetUp() override {
    TemplateTest::SetUp();
    gameItem = Valid(kGameItem, "UIPrefabs/GameItem");
    // A fatal failure in SetUp makes the test framework skip the test body, so tests can use
    // gameItem without checking it.
    ASSERT_TRUE(gameItem);
  }

  // Every reference of the copy points at the matching object of that same copy.
  static void ExpectReferencesInside(GameObject* copy) {
    auto* item = copy->GetComponent<PathItem>();
    // A fatal assertion ends just this helper. The calling test goes on with its next line.
    ASSERT_TRUE(item);
    EXPECT_EQ(item->itemImage.Get(), copy->Find("Body")->GetComponent<Image>());
    EXPECT_EQ(item->pressImageAlpha.Get(), copy->Find("Press")->GetComponent<CanvasGroup>());
    EXPECT_EQ(item->deathItemObj.Get(), copy->Find("Revive"));
    ASSERT_EQ(item->sList.size(), 3u);
    EXPECT_EQ(item->sList[0].Get(), copy);
    EXPECT_EQ(item->sList[1].Get(), copy->Find("Body/Glow"));
    EXPECT_EQ(item->sList[2].Get(), copy->Find("Revive"));
    auto* glow = copy->Find("Body/Glow")->GetComponent<PathItem>();
    ASSERT_TRUE(glow);
    // Reference paths start at the template's root even when written on a nested node:
    // "@Body:Image" on Glow is the root's child Body, not a child of Glow.
    EXPECT_EQ(glow->itemImage.Get(), item->itemImage.Get());
    EXPECT_EQ(glow->deathItemObj.Get(), copy->Find("Body/Glow"));
    // "@:Image" has an empty path, so it means the Image on the root itself.
    EXPECT_EQ(glow->anyGraphic.Get(), copy->GetComponent<Image>());
  }

  // Const, since one template serves many copies and a change in a copy must not reach it.
  std::shared_ptr<const Template> gameItem;
};

TEST_F(Instantiation, TwoCopiesAreIndependentAndEachRefersToItself) {
  GameObject* parent = GameObject::Create("Field");
  GameObject* a = Instantiate(*gameItem);
  GameObject* b = Instantiate(*gameItem, parent);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), parent);
  ExpectReferencesInside(a);
  ExpectReferencesInside(b);

  auto* itemA = a->GetComponent<PathItem>();
  // Changes the first copy both through its references and directly. If the copies shared an
  // object, the second would show "pressed" or alpha 0.
  itemA->itemImage->sprite = "pressed";
  itemA->pressImageAlpha->alpha = 0;
  itemA->fadeSpeed = 9;
  auto* itemB = b->GetComponent<PathItem>();
  EXPECT_EQ(itemB->itemImage->sprite, "body");
  EXPECT_EQ(itemB->pressImageAlpha->alpha, 0.5f);
  EXPECT_EQ(itemB->fadeSpeed, 0.15f);
  // #FF4040 has no alpha digits and comes out fully opaque; hex 40 is 64.
  EXPECT_EQ(itemB->deathColor, (Color{1, 64 / 255.0f, 64 / 255.0f, 1}));

  // A reference from b into a would turn null here, so this catches links between copies that
  // equal values would hide.
  DestroyImmediate(a);
  EXPECT_TRUE(itemB->itemImage && itemB->pressImageAlpha && itemB->deathItemObj) << "b holds nothing of a";
  ExpectReferencesInside(b);
  GameObject* c = Instantiate(*gameItem);
  EXPECT_EQ(c->GetComponent<PathItem>()->itemImage->sprite, "body") << "copies never write to the template";
}

TEST_F(Instantiation, AwakeAndOnEnableSeeEveryReferenceAndFieldInPlace) {
  GameObject* copy = Instantiate(*gameItem);
  auto* item = copy->GetComponent<PathItem>();
  // The text matches Body's sprite, the name of the deathItemObj target and the 0.5 alpha of
  // Press. Body and Press come after the root in the template, so the whole tree has to be built
  // and linked before the first Awake runs.
  EXPECT_EQ(item->seenInAwake, "body Revive 0.500000") << "a later node's fields are in place too";
  EXPECT_EQ(item->seenInOnEnable, "body Revive 0.500000");
  // Glow sets no pressImageAlpha, hence "no group".
  EXPECT_EQ(copy->Find("Body/Glow")->GetComponent<PathItem>()->seenInAwake, "body Glow no group");
}

TEST_F(Instantiation, InactiveNodesStayUnawokenUntilActivated) {
  GameObject* copy = Instantiate(*gameItem);
  auto* revive = copy->Find("Revive")->GetComponent<Watcher>();
  auto* deep = copy->Find("Revive/Deep")->GetComponent<Watcher>();
  EXPECT_FALSE(copy->Find("Revive")->activeSelf());
  // Deep is not marked inactive itself, but its parent Revive is, so neither may have woken yet.
  EXPECT_EQ(revive->awakes + deep->awakes, 0);
  copy->Find("Revive")->SetActive(true);
  EXPECT_EQ(revive->awakes, 1);
  EXPECT_EQ(deep->enables, 1);

  GameObject* closed = GameObject::Create("Closed");
  closed->SetActive(false);
  GameObject* hidden = Instantiate(*gameItem, closed);
  auto* item = hidden->GetComponent<PathItem>();
  // The copy keeps its own active flag. It is the inactive parent that holds Awake back until the
  // parent is switched on.
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_FALSE(item->awoken) << "under an inactive parent";
  closed->SetActive(true);
  EXPECT_EQ(item->seenInAwake, "body Revive 0.500000");

  auto off = Valid(R"({ "name": "Off", "active": false, "components": [ { "type": "Watcher" } ] })");
  GameObject* offCopy = Instantiate(*off);
  EXPECT_FALSE(offCopy->activeSelf());
  EXPECT_EQ(offCopy->GetComponent<Watcher>()->awakes, 0);
}

TEST_F(Instantiation, MissingTemplateAnswersNull) {
  LogCapture capture;
  // A typed empty pointer picks the template form of Instantiate, as there is also one that takes
  // a GameObject pointer.
  EXPECT_EQ(Instantiate(std::shared_ptr<const Template>()), nullptr);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "no template"));
}

// ---- copies of live trees ----

TEST_F(Instantiation, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
  // Created apart from the tree to be cloned, so references to it have no counterpart in the
  // clone.
  GameObject* outer = GameObject::Create("Outer");
  auto* outerImage = outer->AddComponent<Image>();
  GameObject* original = Instantiate(*gameItem);
  auto* item = original->GetComponent<PathItem>();
  // Becomes the fourth entry, after the three from the template. The clone must remap the first
  // three and keep this one.
  item->sList.emplace_back(outer);
  item->fadeSpeed = 0.75f;  // state set at run time travels with the copy
  // Glow's reference pointed at the root's Image, inside the tree. From here on it leads outside
  // and has to survive the clone unchanged.
  original->Find("Body/Glow")->GetComponent<PathItem>()->anyGraphic = outerImage;
  // The enabled state is no declared field of the template, yet the clone has to carry it over as
  // well.
  original->Find("Press")->GetComponent<CanvasGroup>()->SetEnabled(false);

  GameObject* host = GameObject::Create("Host");
  GameObject* clone = Instantiate(original, host);
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->parent(), host);
  EXPECT_EQ(clone->name(), "GameItem");
  auto* cloned = clone->GetComponent<PathItem>();
  EXPECT_EQ(cloned->itemImage.Get(), clone->Find("Body")->GetComponent<Image>());
  EXPECT_EQ(cloned->pressImageAlpha.Get(), clone->Find("Press")->GetComponent<CanvasGroup>());
  EXPECT_EQ(cloned->deathItemObj.Get(), clone->Find("Revive"));
  ASSERT_EQ(cloned->sList.size(), 4u);
  EXPECT_EQ(cloned->sList[0].Get(), clone);
  EXPECT_EQ(cloned->sList[1].Get(), clone->Find("Body/Glow"));
  EXPECT_EQ(cloned->sList[3].Get(), outer) << "outside the copied tree: kept";
  EXPECT_EQ(clone->Find("Body/Glow")->GetComponent<PathItem>()->anyGraphic.Get(), outerImage);
  EXPECT_EQ(cloned->fadeSpeed, 0.75f);
  EXPECT_FALSE(clone->Find("Press")->GetComponent<CanvasGroup>()->enabled());
  EXPECT_FALSE(clone->Find("Revive")->activeSelf());
  // Copying the inactive Revive must not wake it, just as when it is built from a template.
  EXPECT_EQ(clone->Find("Revive")->GetComponent<Watcher>()->awakes, 0);
  EXPECT_EQ(cloned->seenInAwake, "body Revive 0.500000");

  clone->Find("Body")->GetComponent<Image>()->sprite = "changed";
  EXPECT_EQ(item->itemImage->sprite, "body");
}

TEST_F(Instantiation, CloneIntoItsOwnTreeCopiesTheTreeOnce) {
  GameObject* original = Instantiate(*gameItem);
  GameObject* body = original->Find("Body");
  // The clone's parent lies inside the tree being copied. If the copy were attached before the
  // source had been walked to its end, the walk would run into the copy itself.
  GameObject* clone = Instantiate(original, body);
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->parent(), body);
  // Glow plus the clone.
  EXPECT_EQ(body->childCount(), 2u);
  // Glow alone: the clone's Body does not contain another clone.
  EXPECT_EQ(clone->Find("Body")->childCount(), 1u);
  ExpectReferencesInside(clone);
}

TEST_F(Instantiation, CloneRefusesComponentsTheRegistryDoesNotKnow) {
  GameObject* original = Instantiate(*gameItem);
  // Recorder is not in the registry, so its fields are unknown. One such component anywhere in the
  // tree refuses the whole copy, and the error gives the path of the object that holds it.
  original->Find("Press")->AddComponent<Recorder>();
  // The copy is asked for without a parent, so a half-built one left behind would add to the root
  // count.
  const size_t roots = Engine::Roots().size();
  LogCapture capture;
  EXPECT_EQ(Instantiate(original, nullptr), nullptr);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "cannot copy 'GameItem/Press': component type Recorder"));
  EXPECT_EQ(Engine::Roots().size(), roots) << "nothing half-built is left behind";
}

}  // namespace
}  // namespace eng::test
