/*
 * Checks how a 2D turn is read and set on a rect transform and how its z is set, using objects
 * built by Box. Set angles come back folded into one half-open turn, in the object's own space or
 * the world's. The engine is reset before and after each test, so a parent made in one test can't
 * turn a child in the next.
 */
#include "core/TransformExtensions.h"

#include <gtest/gtest.h>

#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"

namespace {

class TransformExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Engine::Reset(); }
  void TearDown() override { eng::Engine::Reset(); }
  static eng::RectTransform* Box(const char* name, eng::GameObject* parent = nullptr) {
    return eng::GameObject::Create(name, parent)->AddComponent<eng::RectTransform>();
  }
};

TEST_F(TransformExtensionsTest, Rotation2DIsFromMinus180UpTo180) {
  struct Case {
    float set;
    float read;
  };
  // The range keeps -180 and leaves out 180: 270 - 360 and 630 - 720 both read -90, and 180 itself
  // reads -180.
  const Case cases[] = {{270, -90}, {90, 90}, {180, -180}, {179.5f, 179.5f}, {-90, -90}, {630, -90}, {0, 0}};
  eng::RectTransform* tf = Box("Tile");
  for (const Case& c : cases) {
    tf->SetLocalEulerZ(c.set);
    EXPECT_NEAR(TransformExtensions::GetRotation2D(tf, Space::Self), c.read, 1e-3f) << c.set;
    EXPECT_NEAR(TransformExtensions::GetRotation2D(tf, Space::World), c.read, 1e-3f) << c.set;
  }
  EXPECT_EQ(TransformExtensions::GetRotation2D(nullptr), 0);
}

TEST_F(TransformExtensionsTest, WorldRotationAddsTheParentsTurn) {
  eng::RectTransform* parent = Box("Road");
  eng::RectTransform* child = Box("Tile", parent->gameObject());
  parent->SetLocalEulerZ(90);
  child->SetLocalEulerZ(180);
  // The world turn is folded after adding: 90 + 180 = 270, read as -90.
  EXPECT_NEAR(TransformExtensions::GetRotation2D(child, Space::World), -90, 1e-3f);
  EXPECT_NEAR(TransformExtensions::GetRotation2D(child, Space::Self), -180, 1e-3f);
  TransformExtensions::SetRotation2D(child, 45, Space::World);
  EXPECT_NEAR(TransformExtensions::GetRotation2D(child, Space::World), 45, 1e-3f);
  // Setting a world turn stores what remains after the parent's: 45 - 90 = -45.
  EXPECT_NEAR(child->localEulerZ(), -45, 1e-3f);
}

TEST_F(TransformExtensionsTest, SetLocalZKeepsXAndY) {
  eng::RectTransform* tf = Box("Tile");
  tf->SetLocalPosition(eng::Vector3(12, -7, 1));
  TransformExtensions::SetLocalZ(tf, 5);
  EXPECT_EQ(tf->localPosition().x, 12);
  EXPECT_EQ(tf->localPosition().y, -7);
  EXPECT_EQ(tf->localPosition().z, 5);
  TransformExtensions::SetLocalZ(nullptr, 5);  // nothing to move
}

}  // namespace
