#include "engine/backend/sdl/UiPainter.h"

#include <gtest/gtest.h>

#include "WidgetScene.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CrossFadeShader.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/ui.h"

namespace eng::test {
namespace {

constexpr int kSize = 100;

struct Rgb {
  int r, g, b;
};

// A 100 x 100 pixel screen whose canvas has no scaler: a unit is a pixel.
class UiPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Screen::Reset();
    RegisterUiComponents();
    RenderSettings::Reset();
    Screen::SetResolution(kSize, kSize);
    canvas_ = CreateUIObject("Canvas");
    canvas_->AddComponent<Canvas>();
  }
  void TearDown() override {
    Engine::Reset();
    RenderSettings::Reset();
  }

  // A box by its bottom-left corner in pixels from the screen's bottom-left.
  static RectTransform* Box(GameObject* parent, float x, float y, float w, float h) {
    return CornerBox(parent, x, y, w, h);
  }
  static Image* Fill(RectTransform* rt, Color c) {
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->SetColor(c);
    return image;
  }

  // The picture, and its pixel at x from the left and y from the BOTTOM (the engine's frame).
  void Draw() { picture_ = target_.Capture(Color::Black()); }
  Rgb At(int x, int y) const {
    const int row = kSize - 1 - y;
    return {picture_.At(x, row, 0), picture_.At(x, row, 1), picture_.At(x, row, 2)};
  }

  GameObject* canvas_ = nullptr;
  OffscreenTarget target_{kSize, kSize};
  RgbaImage picture_;
};

#define EXPECT_RGB(actual, R, G, B, tolerance)  \
  do {                                          \
    const Rgb a_ = (actual);                    \
    EXPECT_NEAR(a_.r, R, tolerance) << "red";   \
    EXPECT_NEAR(a_.g, G, tolerance) << "green"; \
    EXPECT_NEAR(a_.b, B, tolerance) << "blue";  \
  } while (0)

TEST_F(UiPainterTest, DrawsBoxesWhereTheyAreWithYUp) {
  Fill(Box(canvas_, 0, 50, 50, 50), Color{1, 0, 0, 1});  // top-left quarter
  Fill(Box(canvas_, 50, 0, 50, 50), Color{0, 0, 1, 1});  // bottom-right quarter
  Draw();
  EXPECT_RGB(At(10, 90), 255, 0, 0, 0);
  EXPECT_RGB(At(90, 10), 0, 0, 255, 0);
  EXPECT_RGB(At(10, 10), 0, 0, 0, 0);
  // Edges: a box covers exactly its pixels.
  EXPECT_RGB(At(49, 50), 255, 0, 0, 0);
  EXPECT_RGB(At(50, 50), 0, 0, 0, 0);
  EXPECT_RGB(At(49, 49), 0, 0, 0, 0);
}

TEST_F(UiPainterTest, TintAlphaAndCanvasGroupsMultiply) {
  Fill(Box(canvas_, 0, 0, 100, 100), Color{1, 1, 1, 1});
  RectTransform* group = Box(canvas_, 0, 0, 100, 100);
  group->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Fill(Box(group->gameObject(), 0, 0, 50, 100), Color{0, 0, 0, 1});
  Fill(Box(group->gameObject(), 50, 0, 50, 100), Color{1, 0, 0, 0.5f});
  Draw();
  EXPECT_RGB(At(25, 50), 128, 128, 128, 2);  // black at half over white
  EXPECT_RGB(At(75, 50), 255, 191, 191, 2);  // red at a quarter over white
}

TEST_F(UiPainterTest, MasksClipTheirChildren) {
  RectTransform* mask = Box(canvas_, 30, 30, 40, 40);
  Fill(mask, Color{0, 1, 0, 1});
  mask->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
  Fill(Box(mask->gameObject(), -30, -30, 100, 100), Color{1, 0, 0, 1});
  RectTransform* rectMask = Box(canvas_, 0, 0, 10, 10);
  rectMask->gameObject()->AddComponent<RectMask2D>();
  Fill(Box(rectMask->gameObject(), 0, 0, 100, 20), Color{0, 0, 1, 1});
  Draw();
  EXPECT_RGB(At(50, 50), 255, 0, 0, 0);  // the child inside, the hidden mask graphic not drawn
  EXPECT_RGB(At(20, 50), 0, 0, 0, 0);    // the child outside the mask
  EXPECT_RGB(At(75, 50), 0, 0, 0, 0);
  EXPECT_RGB(At(5, 5), 0, 0, 255, 0);
  EXPECT_RGB(At(15, 5), 0, 0, 0, 0);
}

TEST_F(UiPainterTest, LayersDrawAboveTheDefaultLayerWhateverTheirCreationOrder) {
  GameObject* popup = CreateUIObject("Popup");
  popup->AddComponent<Canvas>()->SetSortingLayerName("Popup");
  Fill(Box(popup, 0, 0, 100, 100), Color{0, 0, 1, 1});
  Fill(Box(canvas_, 0, 0, 100, 100), Color{1, 0, 0, 1});
  Draw();
  EXPECT_RGB(At(50, 50), 0, 0, 255, 0);
}

TEST_F(UiPainterTest, CrossFadeShowsTheSecondTextureByItsRatio) {
  Image* image = Fill(Box(canvas_, 0, 0, 100, 100), Color::White());
  auto material = std::make_shared<Material>(std::string(CrossFadeShader::kName));
  material->SetTexture("_MainTex", Solid(4, 4, Color{1, 0, 0, 1}));
  material->SetTexture("_SecondTex", Solid(4, 4, Color{0, 0, 1, 1}));
  material->SetFloat("_Ratio", 0.25f);
  image->SetMaterial(material);
  Draw();
  EXPECT_RGB(At(50, 50), 191, 0, 64, 2);
  material->SetFloat("_Ratio", 1.5f);  // past the end shows the second texture alone
  Draw();
  EXPECT_RGB(At(50, 50), 0, 0, 255, 0);
}

// Opaque textures are copied unblended, and under a steady tint from a tinted copy: the picture
// must be what blending and modulating every draw would give, also while one fades or its tint
// changes from frame to frame.
TEST_F(UiPainterTest, OpaqueTexturesLookTheSameUnderTintsAndWhileTheyFade) {
  Fill(Box(canvas_, 0, 0, 100, 100), Color{0, 0, 1, 1});
  Image* image = Fill(Box(canvas_, 0, 0, 100, 100), Color{0.5f, 1, 0.25f, 1});
  image->SetSprite(std::make_shared<Sprite>("white", Solid(4, 4, Color::White())));
  struct Frame {
    Color tint;
    Rgb expected;
  };
  const Frame frames[] = {
      {{0.5f, 1, 0.25f, 1}, {128, 255, 64}},      // first ask: modulated
      {{0.5f, 1, 0.25f, 1}, {128, 255, 64}},      // the same again: the tinted copy
      {{0.5f, 1, 0.25f, 0.5f}, {64, 128, 159}},   // fading: blended over the blue
      {{1, 0, 0, 1}, {255, 0, 0}},                // a new tint
      {{0, 1, 0, 1}, {0, 255, 0}},                // and another: no stale copy shows
      {{0, 1, 0, 1}, {0, 255, 0}},
      {{1, 1, 1, 1}, {255, 255, 255}},            // untinted
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    image->SetColor(frames[i].tint);
    Draw();
    EXPECT_RGB(At(50, 50), frames[i].expected.r, frames[i].expected.g, frames[i].expected.b, 2);
  }
}

TEST_F(UiPainterTest, SpritesShowTheirPartOfTheTextureRightSideUp) {
  // Bottom half red, top half blue (rows go up from the bottom).
  constexpr int kRows = 32;
  std::vector<uint8_t> pixels;
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < 2; ++x) {
      const bool top = y >= kRows / 2;
      pixels.insert(pixels.end(), {uint8_t(top ? 0 : 255), 0, uint8_t(top ? 255 : 0), 255});
    }
  auto texture = std::make_shared<Texture>("halves", 2, kRows);
  texture->SetPixels(pixels);
  Image* image = Fill(Box(canvas_, 0, 0, 100, 100), Color::White());
  image->SetSprite(std::make_shared<Sprite>("halves", texture));
  Draw();
  EXPECT_RGB(At(50, 10), 255, 0, 0, 0);
  EXPECT_RGB(At(50, 90), 0, 0, 255, 0);
  // The sprite of the top half alone fills the box with blue.
  image->SetSprite(std::make_shared<Sprite>("top", texture, Rect(0, kRows / 2, 2, kRows / 2)));
  Draw();
  EXPECT_RGB(At(50, 5), 0, 0, 255, 0);
  EXPECT_RGB(At(50, 95), 0, 0, 255, 0);
}

TEST_F(UiPainterTest, TextDrawsInsideItsBoxInItsColourAndIsRenderedOnce) {
  RectTransform* box = Box(canvas_, 10, 25, 80, 50);
  Text* text = box->gameObject()->AddComponent<Text>();
  text->SetText("HHHH");
  text->SetFontSize(30);
  text->SetColor(Color{0, 1, 0, 1});
  text->SetAlignment(TextAnchor::MiddleCenter);
  Draw();
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Rgb p = At(x, y);
      EXPECT_EQ(p.r, 0);
      EXPECT_EQ(p.b, 0);
      if (p.g > 128) ++(x >= 10 && x < 90 && y >= 25 && y < 75 ? inside : outside);
    }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
  const size_t pieces = target_.painter().glyphs().size();
  Draw();
  EXPECT_EQ(target_.painter().glyphs().size(), pieces);
  EXPECT_EQ(pieces, 1u);
}

TEST_F(UiPainterTest, BehindTheCanvasesIsTheMainCamerasColourOrTheFog) {
  Draw();
  EXPECT_RGB(At(50, 50), 0, 0, 0, 0);  // no camera: the fallback
  Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->SetIsMain(true);
  camera->SetBackgroundColor(Color{0, 0.5f, 0, 1});
  Draw();
  EXPECT_RGB(At(50, 50), 0, 128, 0, 1);
  camera->SetClearFlags(CameraClearFlags::Depth);  // keeps what is there: nothing but the fallback
  Draw();
  EXPECT_RGB(At(50, 50), 0, 0, 0, 0);
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(Color{0.5f, 0.5f, 1, 1});
  Draw();
  EXPECT_RGB(At(50, 50), 128, 128, 255, 1);
}

TEST_F(UiPainterTest, ParticlesDrawWhereTheyAreAndClipToTheirMaterialsRect) {
  GameObject* emitter = Box(canvas_, 50, 50, 0, 0)->gameObject();
  ParticleSystem* ps = emitter->AddComponent<ParticleSystem>();
  ParticleSystemRenderer* renderer = ps->renderer();  // made with the system
  auto material = std::make_shared<Material>();
  material->SetMainTexture(Solid(2, 2, Color{1, 0, 0, 1}));
  renderer->SetSharedMaterial(material);
  ps->SetPlayOnAwake(false);
  ps->SetStartSpeed(0);
  ps->SetStartSize(40);
  ps->SetStartLifetime(5);
  ps->SetShapeEnabled(false);
  ps->SetRateOverTime(0);
  ps->SetBursts({ParticleBurst{}});
  ps->Simulate(0.1f);
  ASSERT_GT(ps->particleCount(), 0);
  Draw();
  EXPECT_RGB(At(50, 50), 255, 0, 0, 0);  // a 40-unit square around the emitter
  EXPECT_RGB(At(35, 65), 255, 0, 0, 0);
  EXPECT_RGB(At(25, 50), 0, 0, 0, 0);
  material->EnableKeyword(UiPainter::kClipKeyword);
  material->SetVector(UiPainter::kClipRect, Vector4(50, 0, 100, 100));  // the right half of the screen
  Draw();
  EXPECT_RGB(At(60, 50), 255, 0, 0, 0);
  EXPECT_RGB(At(40, 50), 0, 0, 0, 0);
}

TEST(OffscreenTargetTest, RefusesAnEmptySize) {
  LogCapture log;
  OffscreenTarget target(0, 10);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "size 0 x 10 has no pixels"));
  EXPECT_FALSE(target.ok());
  EXPECT_TRUE(target.Capture(Color::Black()).empty());
}

}  // namespace
}  // namespace eng::test
