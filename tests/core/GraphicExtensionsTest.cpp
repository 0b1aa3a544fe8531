/*
 * Checks that the material lookup returns an empty list for a null renderer or one without a
 * material, and otherwise the very pointer that was set, with the engine reset around it so that
 * no object reaches another test.
 */
#include "core/GraphicExtensions.h"

#include <gtest/gtest.h>

#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"

namespace {

class PlainRenderer : public eng::Renderer {
  ENG_COMPONENT(PlainRenderer)
};

TEST(GraphicExtensionsTest, MaterialsAreTheSharedOnesOrNone) {
  eng::Engine::Reset();
  auto* renderer = eng::GameObject::Create("Road")->AddComponent<PlainRenderer>();
  EXPECT_TRUE(GraphicExtensions::GetMaterials(nullptr).empty());
  EXPECT_TRUE(GraphicExtensions::GetMaterials(renderer).empty());
  auto shared = std::make_shared<eng::Material>();
  renderer->SetSharedMaterial(shared);
  const auto materials = GraphicExtensions::GetMaterials(renderer);
  ASSERT_EQ(materials.size(), 1u);
  EXPECT_EQ(materials[0], shared) << "the shared material itself, not a copy";
  eng::Engine::Reset();
}

}  // namespace
