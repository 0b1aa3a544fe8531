// Particle systems on a fixed sorting layer and order, or right above the nearest canvas.
#include "ui/effects/ParticleSystemDepth.h"

#include <gmock/gmock.h>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UiFrameworkFixture.h"
#include "ui/effects/ParticleSystemDepthAuto.h"

namespace quor::test {
namespace {

using ParticleSystemDepthTest = UiFrameworkTest;

TEST_F(ParticleSystemDepthTest, TheFixedLayerAndOrderComeBackAtEveryShow) {
  eng::GameObject* fx = eng::GameObject::Create("Fx");
  // The object stays inactive until layer and order are filled in, so its first show already finds
  // them.
  fx->SetActive(false);
  eng::ParticleSystemRenderer* renderer = fx->AddComponent<eng::ParticleSystem>()->renderer();
  auto* depth = fx->AddComponent<ParticleSystemDepth>();
  depth->layer = ESortingLayer::Common;
  depth->sortingOrder = 5;
  fx->SetActive(true);
  renderer = fx->GetComponent<eng::ParticleSystemRenderer>();
  ASSERT_TRUE(renderer);
  EXPECT_EQ(renderer->sortingLayerName(), "Common");
  EXPECT_EQ(renderer->sortingOrder(), 5);

  // Something else changes the renderer while it is shown; hiding and showing it must bring back
  // the component's own values.
  renderer->SetSortingLayerName("Guide");
  renderer->SetSortingOrder(99);
  fx->SetActive(false);
  fx->SetActive(true);
  EXPECT_EQ(renderer->sortingLayerName(), "Common");
  EXPECT_EQ(renderer->sortingOrder(), 5);
}

TEST_F(ParticleSystemDepthTest, AutomaticDepthTakesTheNearestCanvasAndDrawsOneAbove) {
  eng::GameObject* canvasObject = eng::CreateUIObject("Popup");
  auto* canvas = canvasObject->AddComponent<eng::Canvas>();
  canvas->SetSortingLayerName("Popup");
  canvas->SetSortingOrder(3);
  eng::GameObject* fx = eng::CreateUIObject("Fx", canvasObject);
  // The particle systems are children of the object that gets ParticleSystemDepthAuto, which shows
  // that it also handles systems below itself.
  auto* shown = eng::GameObject::Create("Shown", fx)->AddComponent<eng::ParticleSystem>();
  eng::GameObject* hiddenObject = eng::GameObject::Create("Hidden", fx);
  auto* hidden = hiddenObject->AddComponent<eng::ParticleSystem>();
  // Its renderer keeps the layer "Default" because it is inactive when the depth is applied.
  hiddenObject->SetActive(false);
  fx->AddComponent<ParticleSystemDepthAuto>();
  Step();
  EXPECT_EQ(shown->renderer()->sortingLayerName(), "Popup");
  // The canvas has order 3, so the particles draw at 3 + 1 = 4, on the canvas's own layer.
  EXPECT_EQ(shown->renderer()->sortingOrder(), 4);
  EXPECT_EQ(hidden->renderer()->sortingLayerName(), "Default") << "only active systems";

  // This object has no parent at all, so the search for a canvas ends with nothing and the
  // renderer keeps order 0.
  eng::GameObject* loose = eng::GameObject::Create("Loose");
  auto* alone = loose->AddComponent<eng::ParticleSystem>();
  loose->AddComponent<ParticleSystemDepthAuto>();
  Step();
  EXPECT_EQ(alone->renderer()->sortingOrder(), 0) << "no canvas, nothing changes";
}

}  // namespace
}  // namespace quor::test
