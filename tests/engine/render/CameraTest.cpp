/*
 * Checks how cameras are found and ordered across a scene, how a template fills one in, and how a
 * render texture joins a camera to a material. The static queries are asked again after each
 * change, so their answers must follow the enabled, active and main flags as they are at that
 * moment.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Template.h"
#include "engine/render/Material.h"

namespace eng::test {
namespace {

class CameraTest : public RenderTest {};

TEST_F(CameraTest, MainIsTheFirstEnabledMarkedCameraOnAnActiveObject) {
  EXPECT_EQ(Camera::main(), nullptr) << "a scene may have none";
  Camera* ui = GameObject::Create("UICamera")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr) << "an unmarked camera is not the main one";

  GameObject* holder = GameObject::Create("Scene");
  Camera* first = GameObject::Create("Main Camera", holder)->AddComponent<Camera>();
  Camera* second = GameObject::Create("Backup", holder)->AddComponent<Camera>();
  first->SetIsMain(true);
  second->SetIsMain(true);
  EXPECT_EQ(Camera::main(), first);

  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second) << "a disabled camera is skipped";
  // Only the parent is switched off; the second camera is still enabled and marked, yet it no
  // longer counts.
  holder->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr) << "so are cameras on hidden objects";
  // This camera's object lies outside the hidden holder, so marking it is enough.
  ui->SetIsMain(true);
  EXPECT_EQ(Camera::main(), ui);
}

TEST_F(CameraTest, AllCamerasDrawByDepth) {
  Camera* scene = GameObject::Create("Scene")->AddComponent<Camera>();
  Camera* ui = GameObject::Create("UI")->AddComponent<Camera>();
  Camera* off = GameObject::Create("Off")->AddComponent<Camera>();
  scene->SetDepth(-1);
  ui->SetDepth(1);
  off->SetEnabled(false);
  // Lower depths come first, -1 before 1, and the disabled camera is left out.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{scene, ui}));
}

TEST_F(CameraTest, TemplatesSetTheViewAndTheMaskComesBackAsSaved) {
  LogCapture log;
  auto parsed =
      Template::Parse(R"({"name": "UICamera", "components": [{"type": "Camera", "clearFlags": "Depth",
      "backgroundColor": "#102030", "cullingMask": 32, "orthographicSize": 960, "depth": 2}]})",
                      "UICamera");
  ASSERT_TRUE(parsed);
  Camera* camera = Instantiate(*parsed)->GetComponent<Camera>();
  EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Depth);
  EXPECT_EQ(camera->backgroundColor(), *Color::FromHex("#102030"));
  EXPECT_EQ(camera->orthographicSize(), 960);

  // Code may blank a camera by setting the mask to 0 and later put the old value back, so the
  // getter must return exactly what the setter takes.
  const int saved = camera->cullingMask();
  camera->SetCullingMask(0);
  camera->SetCullingMask(saved);
  EXPECT_EQ(camera->cullingMask(), 32);
  EXPECT_EQ(GameObject::Create("Default")->AddComponent<Camera>()->cullingMask(), Camera::kEverything);
}

TEST_F(CameraTest, RendersIntoATemporaryTextureThatAMaterialShows) {
  auto rt = RenderTexture::GetTemporary(540, 1170, 24);
  ASSERT_NE(rt, nullptr);
  EXPECT_TRUE(rt->IsCreated());
  EXPECT_EQ(rt->size(), Vector2(540, 1170));
  EXPECT_EQ(rt->depth(), 24);
  EXPECT_EQ(rt->format(), RenderTextureFormat::ARGB32);

  Camera* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  camera->SetTargetTexture(rt);
  Material quad;
  quad.SetMainTexture(rt);
  // Both hold the same texture object, so what the camera draws is what the material shows.
  EXPECT_EQ(quad.mainTexture(), camera->targetTexture());

  // Releasing gives up the texture's storage while the handle held here stays valid to ask.
  RenderTexture::ReleaseTemporary(rt);
  EXPECT_FALSE(rt->IsCreated());

  LogCapture log;
  // A size without area yields null and an error that names it, not a crash.
  EXPECT_EQ(RenderTexture::GetTemporary(0, 100), nullptr);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "0 x 100"));
}

}  // namespace
}  // namespace eng::test
