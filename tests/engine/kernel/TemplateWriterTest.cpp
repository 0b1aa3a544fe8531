/*
 * ToTemplateJson writes a live object tree as template JSON, and these tests hold it to one
 * promise: what it writes can be read back, and what could not be read back is refused with a null
 * result and an Error line. The first test closes the loop through Template::FromJson and
 * Instantiate, and the second builds small trees that have no faithful written form.
 */
#include <gmock/gmock.h>

#include "TemplateFixture.h"

namespace eng::test {
namespace {

class TemplateWriter : public TemplateTest {};

TEST_F(TemplateWriter, WritesALiveTreeThatParsesBackToTheSameTree) {
  GameObject* root = GameObject::Create("Cell");
  auto* item = root->AddComponent<PathItem>();
  root->AddComponent<RectTransform>()->size = {10, 20};  // added late, still written as "rect"
  GameObject* icon = GameObject::Create("Icon", root);
  icon->AddComponent<Image>()->sprite = "star";
  icon->SetActive(false);
  item->itemImage = icon->GetComponent<Image>();
  item->deathItemObj = root;
  item->SetEnabled(false);

  const Json json = ToTemplateJson(*root);
  ASSERT_FALSE(json.is_null());
  EXPECT_EQ(json["rect"]["size"], Json::parse("[10, 20]"));
  EXPECT_FALSE(json["rect"].contains("type"));
  // PathItem is entry 0 because the RectTransform goes out under "rect" and takes no place in
  // "components".
  EXPECT_EQ(json["components"][0]["type"], "PathItem");
  EXPECT_EQ(json["components"][0]["enabled"], false);
  // Paths leave out the root's own name, so Icon is "@Icon" and the root is a bare "@".
  EXPECT_EQ(json["components"][0]["itemImage"], "@Icon:Image");
  EXPECT_EQ(json["components"][0]["deathItemObj"], "@");
  EXPECT_EQ(json["children"][0]["active"], false);

  auto t = Template::FromJson(json, "written");
  ASSERT_TRUE(t);
  // Writing the rebuilt tree again and comparing the whole JSON also covers values with no check
  // of their own, such as the sprite.
  EXPECT_EQ(ToTemplateJson(*Instantiate(*t)), json);
}

TEST_F(TemplateWriter, RefusesWhatCannotBeReadBack) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture and a case gets what it needs
    // through the two arguments.
    void (*build)(GameObject* root, PathItem* item);
    const char* message;
  };
  const Case cases[] = {
      {"reference leaving the tree",
       [](GameObject*, PathItem* item) { item->deathItemObj = GameObject::Create("Elsewhere"); },
       "ToTemplateJson: 'Root': PathItem.deathItemObj: 'Elsewhere' lies outside the tree"},
      {"target hidden behind a sibling of the same name",
       [](GameObject* root, PathItem* item) {
         // The first Twin is there to be in the way: a path is resolved by name, so 'Root/Twin'
         // would lead to it and not to the second one, which the list refers to.
         GameObject::Create("Twin", root);
         item->sList.emplace_back(GameObject::Create("Twin", root));
       },
       "PathItem.sList: [0]: 'Root/Twin' cannot be addressed: an earlier sibling has the same name"},
      {"second component of a type",
       [](GameObject* root, PathItem* item) {
         // A component reference carries a type but no index, so just the first Image on an object
         // can be named.
         root->AddComponent<Image>();
         item->itemImage = root->AddComponent<Image>();
       },
       "PathItem.itemImage: the Image on 'Root' is not the first of its type"},
      {"unregistered component", [](GameObject* root, PathItem*) { root->AddComponent<Recorder>(); },
       "ToTemplateJson: 'Root': component type Recorder is not registered"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Reset();
    GameObject* root = GameObject::Create("Root");
    c.build(root, root->AddComponent<PathItem>());
    // The capture starts after the tree is built, so it holds what the writer logs and nothing
    // from the building.
    LogCapture capture;
    EXPECT_TRUE(ToTemplateJson(*root).is_null());
    EXPECT_TRUE(capture.Contains(LogChannel::Error, c.message))
        << (capture.Lines().empty() ? "" : capture.Lines()[0].text);
  }
}

}  // namespace
}  // namespace eng::test
