// The UI root drawn offscreen with a toast in a left-to-right, a right-to-left and a CJK language.
// Set QUOR_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "core/tables/ConfigState.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/RgbaImage.h"
#include "engine/kernel/Screen.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFrameworkFixture.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/UIRoot.h"

namespace quor::test {
namespace {

constexpr int kWidth = 540;  // half the reference resolution: a UI unit is half a pixel
constexpr int kHeight = 960;
constexpr eng::Color kBackground{0.1f, 0.2f, 0.35f, 1};

class ToastScreenshotTest : public UiFrameworkTest {
 protected:
  void SetUp() override {
    UiFrameworkTest::SetUp();
    eng::Screen::SetResolution(kWidth, kHeight);
    ConfigState::isConfigFinish = true;
    LanguageManager::ResetForTest();
  }

  // Pixels of the picture inside the toast's background box.
  struct BoxStats {
    int text = 0;         // bright: the white label
    int shaded = 0;       // the translucent black over the background
    int outsideText = 0;  // bright pixels outside the box
  };
  static BoxStats Measure(const eng::RgbaImage& image, const eng::Rect& box) {
    BoxStats stats;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const bool inside = box.Contains({static_cast<float>(x), static_cast<float>(image.height - 1 - y)});
        const bool bright = image.At(x, y, 0) > 200 && image.At(x, y, 1) > 200 && image.At(x, y, 2) > 200;
        if (inside && bright) ++stats.text;
        if (inside && !bright && image.At(x, y, 2) < 60) ++stats.shaded;
        if (!inside && bright) ++stats.outsideText;
      }
    return stats;
  }
};

TEST_F(ToastScreenshotTest, AToastDrawsInEnglishArabicAndJapanese) {
  UIRoot* root = MakeRoot();
  ASSERT_TRUE(root);
  Step();
  const char* keep = std::getenv("QUOR_SCREENSHOT_DIR");
  std::map<std::string, eng::RgbaImage> pictures;
  for (const char* language : {"English", "Arabic", "Japanese"}) {
    SCOPED_TRACE(language);
    LanguageManager::UseLanguage(language);
    ASSERT_EQ(LanguageManager::usedLanguage(), language);
    root->ShowToast(LanguageManager::GetValidatedString("download_failed"), 2.0f, 0, ToastType::black);
    Step();

    eng::OffscreenTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.ok());
    const eng::RgbaImage picture = target.Capture(kBackground);
    ASSERT_EQ(picture.width, kWidth);
    const std::string file = std::string("toast_") + language + ".png";
    EXPECT_TRUE(eng::SavePng(picture, persistentPath() / file));
    if (keep && *keep) eng::SavePng(picture, std::filesystem::path(keep) / file);

    // The background box (940 x 168 units) sits mid-screen: 470 x 84 pixels around the centre.
    const auto corners = root->uiToast->rectImage->rectTransform()->GetWorldCorners();
    const eng::Rect box(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
    EXPECT_NEAR(box.center().x, kWidth / 2.0f, 0.5f);
    EXPECT_NEAR(box.center().y, kHeight / 2.0f, 0.5f);
    const BoxStats stats = Measure(picture, box);
    EXPECT_GT(stats.text, 300) << "the label is drawn";
    EXPECT_GT(stats.shaded, static_cast<int>(box.width * box.height) / 2) << "on the shaded background";
    EXPECT_EQ(stats.outsideText, 0) << "and nothing bright outside it";
    const eng::Text* label = root->uiToast->toastText.Get();
    EXPECT_LE(label->preferredHeight(), label->rectTransform()->rect().height)
        << "the whole text fits the strip";
    pictures[language] = picture;
  }
  EXPECT_GT(eng::CompareImages(pictures["English"], pictures["Arabic"], 40).differingShare, 0.001);
  EXPECT_GT(eng::CompareImages(pictures["English"], pictures["Japanese"], 40).differingShare, 0.001);
  EXPECT_GT(eng::CompareImages(pictures["Arabic"], pictures["Japanese"], 40).differingShare, 0.001);
}

}  // namespace
}  // namespace quor::test
