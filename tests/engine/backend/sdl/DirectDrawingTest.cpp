// The offscreen painter draws slow copies straight into its picture and skips the first texture of
// a finished cross-fade; both must leave the same picture, to the last bit, as drawing everything
// through the software renderer.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "WidgetScene.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/UiPainter.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Screen.h"
#include "engine/render/CrossFadeShader.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ui.h"

namespace eng::test {
namespace {

// Several scenes place their boxes by these numbers: PastEveryEdge spans -30 to 170 across and -20
// to 130 up, and ClearAndFullAlpha splits the width at 60. Another size changes what they cover.
constexpr int kWidth = 120;
constexpr int kHeight = 90;

// Texels of every kind (clear, opaque, see-through), rows from the bottom.
std::shared_ptr<Texture> Noise(int w, int h, uint32_t seed, bool opaque) {
  std::vector<uint8_t> px;
  uint32_t state = seed;
  for (int i = 0; i < w * h; ++i) {
    // Unsigned arithmetic wraps at 32 bits, so a seed gives the same texels on every run. The
    // cross-fade test relies on fixed content when it compares two separately built scenes.
    state = state * 1664525u + 1013904223u;
    const uint8_t kinds[] = {0, 255, static_cast<uint8_t>(state >> 24)};
    // Bits 8 and up pick the kind, so about a third of the texels are clear, a third opaque, and
    // the rest take the top byte as their alpha.
    const uint8_t alpha = opaque ? 255 : kinds[(state >> 8) % 3];
    px.insert(px.end(), {static_cast<uint8_t>(state), static_cast<uint8_t>(state >> 8),
                         static_cast<uint8_t>(state >> 16), alpha});
  }
  auto texture = std::make_shared<Texture>("noise" + std::to_string(seed), w, h);
  texture->SetPixels(std::move(px));
  return texture;
}

RectTransform* Box(GameObject* parent, float x, float y, float w, float h) { return CornerBox(parent, x, y, w, h); }

Image* Picture(RectTransform* rt, const std::shared_ptr<Texture>& texture, Color color) {
  Image* image = rt->gameObject()->AddComponent<Image>();
  image->SetSprite(std::make_shared<Sprite>("s", texture));
  image->SetColor(color);
  return image;
}

// Sets no sprite: the texture, its tiling and its offset all come from the material, which is what
// the mirrored and cross-fade cases need.
Image* WithMaterial(RectTransform* rt, std::shared_ptr<Material> material, Color color) {
  Image* image = rt->gameObject()->AddComponent<Image>();
  image->SetMaterial(std::move(material));
  image->SetColor(color);
  return image;
}

// Something varied to blend over.
void Ground(GameObject* canvas) { Picture(Box(canvas, 0, 0, kWidth, kHeight), Noise(kWidth, kHeight, 1, true), Color::White()); }

class DirectDrawingTest : public ::testing::Test {
 protected:
  // Also called by the tests themselves after an Engine::Reset, to get an empty canvas for a
  // second scene. It must therefore set up everything a scene needs and not count on running once.
  void SetUp() override {
    Engine::Reset();
    Screen::Reset();
    RegisterUiComponents();
    Screen::SetResolution(kWidth, kHeight);
    canvas_ = CreateUIObject("Canvas");
    canvas_->AddComponent<Canvas>();
  }
  void TearDown() override { Engine::Reset(); }

  // Two frames (a steady tint is drawn from a tinted copy from the second on) by the offscreen
  // painter, and by one over a software renderer whose copies all go through the renderer.
  static std::vector<RgbaImage> Direct() {
    // One target takes both captures, so whatever its painter keeps from the first frame can be
    // used in the second. A new target for each frame would never reach the steady tint path.
    OffscreenTarget target(kWidth, kHeight);
    EXPECT_TRUE(target.ok());
    return {target.Capture(Color::Black()), target.Capture(Color::Black())};
  }
  static std::vector<RgbaImage> ThroughTheRenderer() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<RgbaImage> frames;
    {
      // The painter lives in its own block so that it is gone before the renderer is destroyed.
      // The renderer in turn goes before the surface it draws into.
      UiPainter painter(renderer);
      for (int i = 0; i < 2; ++i) {
        painter.PaintScene(Color::Black());
        frames.push_back(ReadRenderer(renderer));
      }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return frames;
  }
  // The size checks come first because the loops index b by a's sizes. Differing pixels are
  // counted, so a bad frame gives one failure with a number instead of thousands of messages. A
  // failed ASSERT leaves only this helper, not the calling test.
  static void ExpectSame(const std::vector<RgbaImage>& a, const std::vector<RgbaImage>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t f = 0; f < a.size(); ++f) {
      ASSERT_EQ(a[f].pixels.size(), b[f].pixels.size());
      int differing = 0;
      for (size_t i = 0; i < a[f].pixels.size(); i += 4)
        if (!std::equal(&a[f].pixels[i], &a[f].pixels[i] + 4, &b[f].pixels[i])) ++differing;
      EXPECT_EQ(differing, 0) << "frame " << f;
    }
  }

  // Replaced by each SetUp, so a test that rebuilds its scene has to read it again afterwards.
  GameObject* canvas_ = nullptr;
};

struct Scene {
  std::string name;
  // A plain function pointer: the lambdas given for it can't capture anything.
  void (*build)(GameObject* canvas);
};
// Found by GoogleTest through the argument's type, so that a failure shows the scene's name
// instead of its raw bytes.
void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

class DirectDrawingScenes : public DirectDrawingTest, public ::testing::WithParamInterface<Scene> {};

TEST_P(DirectDrawingScenes, LookTheSameAsThroughTheRenderer) {
  Ground(canvas_);
  GetParam().build(canvas_);
  // Both paths paint the same live scene, with nothing rebuilt between them, so a difference can
  // only come from the painting.
  const std::vector<RgbaImage> direct = Direct();
  const std::vector<RgbaImage> plain = ThroughTheRenderer();
  ExpectSame(direct, plain);
  // The scene shows something over its ground: a picture of the ground alone differs.
  Engine::Reset();
  // Points canvas_ at a new canvas, so the ground below is drawn without the scene's pictures.
  SetUp();
  Ground(canvas_);
  EXPECT_NE(Direct()[0].pixels, plain[0].pixels);
}

// The last argument makes the scene's name part of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Copies, DirectDrawingScenes,
    ::testing::Values(
        Scene{"ScaledUpAndFaint",
              [](GameObject* c) { Picture(Box(c, 10, 10, 90, 70), Noise(7, 5, 2, false), Color{1, 1, 1, 0.08f}); }},
        Scene{"ScaledDownAndTinted",
              [](GameObject* c) { Picture(Box(c, 30, 20, 20, 15), Noise(64, 48, 3, false), Color{1, 0.85f, 0.29f, 0.2f}); }},
        Scene{"OpaqueUnderASteadyTint",
              [](GameObject* c) { Picture(Box(c, 0, 0, kWidth, kHeight), Noise(30, 60, 4, true), Color{0.1f, 0.12f, 0.29f, 1}); }},
        Scene{"OpaqueFading",
              [](GameObject* c) { Picture(Box(c, 5, 5, 61, 43), Noise(30, 60, 4, true), Color{1, 1, 1, 0.5f}); }},
        Scene{"PastEveryEdge",
              [](GameObject* c) { Picture(Box(c, -30, -20, 200, 150), Noise(9, 8, 5, false), Color{1, 0.5f, 1, 0.19f}); }},
        Scene{"UnscaledPastAnEdge",
              [](GameObject* c) { Picture(Box(c, 100, 70, 32, 32), Noise(32, 32, 6, false), Color{0.5f, 1, 1, 0.7f}); }},
        Scene{"ClearAndFullAlpha",
              [](GameObject* c) {
                // With alpha 0 this half adds nothing to the picture; the tinted half beside it is
                // what makes the scene differ from its ground.
                Picture(Box(c, 0, 0, 60, 90), Noise(16, 16, 7, false), Color{1, 1, 1, 0});
                Picture(Box(c, 60, 0, 60, 90), Noise(16, 16, 7, false), Color{0.3f, 1, 0.6f, 1});
              }},
        Scene{"InsideMasks",
              [](GameObject* c) {
                RectTransform* mask = Box(c, 20, 20, 50, 40);
                mask->gameObject()->AddComponent<RectMask2D>();
                // Runs from -10 to 60 across a mask 50 wide, so it is cut on both sides. The next
                // picture ends at 41 in a mask 40 high and loses a single row, and the last lies
                // wholly inside.
                Picture(Box(mask->gameObject(), -10, -5, 70, 30), Noise(11, 7, 8, false), Color{1, 1, 1, 0.4f});
                Picture(Box(mask->gameObject(), 30, 25, 16, 16), Noise(16, 16, 9, false), Color{1, 0.2f, 0.2f, 0.9f});
                Picture(Box(mask->gameObject(), 5, 5, 20, 20), Noise(13, 13, 10, false), Color{0.2f, 0.2f, 1, 0.9f});
              }},
        Scene{"Mirrored",
              [](GameObject* c) {
                auto material = std::make_shared<Material>();
                material->SetMainTexture(Noise(12, 10, 11, false));
                // Scale -1 with offset 1 turns u into 1 - u: the left edge reads 1 and the right
                // edge 0, so the texture is flipped without leaving its 0 to 1 range.
                material->SetTextureScale(Material::kMainTex, {-1, 1});
                material->SetTextureOffset(Material::kMainTex, {1, 0});
                WithMaterial(Box(c, 10, 10, 48, 40), material, Color{1, 1, 1, 0.6f});
              }}),
    [](const ::testing::TestParamInfo<Scene>& info) { return info.param.name; });

// A cross-fade must look like its first texture with the second drawn over it by the ratio, the
// two as plain pictures; the first is left out only where the second hides it.
struct Fade {
  std::string name;
  // May go past 1; the expected picture treats anything above as 1.
  float ratio;
  bool opaqueSecond;
  float alpha;
  // Applies to the second texture alone; the first is always stretched once over the box.
  Vector2 secondTiling;
};
void PrintTo(const Fade& f, std::ostream* os) { *os << f.name; }

class CrossFadeDrawing : public DirectDrawingTest, public ::testing::WithParamInterface<Fade> {};

TEST_P(CrossFadeDrawing, LooksLikeTheSecondPictureOverTheFirst) {
  const Fade& f = GetParam();
  const auto first = Noise(27, 48, 12, true);
  const auto second = Noise(27, 48, 13, f.opaqueSecond);
  const Color tint{0.1f, 0.12f, 0.29f, f.alpha};
  Ground(canvas_);
  auto fade = std::make_shared<Material>(std::string(CrossFadeShader::kName));
  fade->SetTexture(Material::kMainTex, first);
  fade->SetTexture(CrossFadeShader::kSecondTex, second);
  fade->SetTextureScale(CrossFadeShader::kSecondTex, f.secondTiling);
  fade->SetFloat(CrossFadeShader::kRatio, f.ratio);
  WithMaterial(Box(canvas_, 0, 0, kWidth, kHeight), fade, tint);
  // Captured before the reset, since the reference picture needs the same canvas area for its two
  // plain images.
  const std::vector<RgbaImage> faded = Direct();

  Engine::Reset();
  SetUp();
  Ground(canvas_);
  // Created before the second picture, so it is drawn beneath it. It carries the full tint, alpha
  // included.
  auto under = std::make_shared<Material>();
  under->SetMainTexture(first);
  WithMaterial(Box(canvas_, 0, 0, kWidth, kHeight), under, tint);
  auto over = std::make_shared<Material>();
  over->SetMainTexture(second);
  over->SetTextureScale(Material::kMainTex, f.secondTiling);
  Color overTint = tint;
  // The ratio becomes extra transparency of the upper picture: HalfWay gives 1 * 0.5 = 0.5,
  // PastTheEnd gives 1 * min(1.5, 1) = 1, and WholeImageFading gives 0.5 * 1 = 0.5, which lets the
  // first texture show through even at the end of the fade.
  overTint.a *= std::min(f.ratio, 1.0f);
  WithMaterial(Box(canvas_, 0, 0, kWidth, kHeight), over, overTint);
  ExpectSame(faded, ThroughTheRenderer());
}

// HalfWay, SeeThroughSecond and WholeImageFading each leave some of the first texture visible, so
// leaving it out there would change the picture. In the other four the second is opaque at full
// strength and hides it, tiled or not.
INSTANTIATE_TEST_SUITE_P(Fades, CrossFadeDrawing,
                         ::testing::Values(Fade{"OverWhenDone", 1, true, 1, {1, 1}},
                                           Fade{"PastTheEnd", 1.5f, true, 1, {1, 1}},
                                           Fade{"HalfWay", 0.5f, true, 1, {1, 1}},
                                           Fade{"SeeThroughSecond", 1, false, 1, {1, 1}},
                                           Fade{"WholeImageFading", 1, true, 0.5f, {1, 1}},
                                           Fade{"SecondTiled", 1, true, 1, {2, 1}},
                                           Fade{"SecondInPartTexels", 1, true, 1, {0.37f, 1}}),
                         [](const ::testing::TestParamInfo<Fade>& info) { return info.param.name; });

}  // namespace
}  // namespace eng::test
