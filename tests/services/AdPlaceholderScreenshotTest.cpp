// The desktop's placeholder ads as the game shows them, drawn offscreen and compared with the stored
// reference pictures: the rewarded card mid-countdown over a running game screen, and the banner
// strip. QUOR_UPDATE_REFERENCE=1 writes new references instead; QUOR_SCREENSHOT_DIR keeps copies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/RgbaImage.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Screen.h"
#include "engine/sdk/DesktopAdMediationSdk.h"
#include "engine/sdk/DesktopTrackingAuthorization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/AdSettings.h"
#include "tests/services/AdsFixture.h"

namespace quor::test {
namespace {

// Half of the 1080 by 1920 reference resolution the game canvas is scaled from, so two canvas
// units make one pixel. The stored pictures have this size; changing it means writing new
// references.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr eng::Color kBackground{0.055f, 0.063f, 0.188f, 1};
// Renderers place antialiased edges and glyphs slightly apart; a channel further off than this
// counts the pixel as different, and only a small share may.
constexpr int kChannelThreshold = 48;
// One percent of 540 x 960 = 518400 pixels lets 5184 of them differ before a picture is refused.
constexpr double kMaxDifferingShare = 0.01;

std::filesystem::path ReferencePath(const char* name) {
  return GameHarness::SourceDir() / "tests" / "services" / name;
}

class AdPlaceholderScreenshotTest : public AdsFixture {
 protected:
  // The base SetUp installs the scripted SDK first, and the desktop one then takes its place. The
  // raw pointer is taken before the move because Use receives the ownership. The inherited fake
  // pointer no longer names the SDK in use, so it is nulled, and StartAds, which reads it, cannot
  // be used here.
  void SetUp() override {
    AdsFixture::SetUp();
    eng::Screen::SetResolution(kWidth, kHeight);
    auto desktop = std::make_unique<eng::DesktopAdMediationSdk>();
    sdk_ = desktop.get();
    eng::AdMediationSdk::Use(std::move(desktop));
    fake = nullptr;
    BuildGameScreen();
  }

  // A stand-in for the play screen below the ad: four lanes and a few tiles.
  static void BuildGameScreen() {
    eng::GameObject* root = eng::CreateUIObject("Game", nullptr);
    root->AddComponent<eng::Canvas>();
    auto* scaler = root->AddComponent<eng::CanvasScaler>();
    scaler->SetUiScaleMode(eng::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    for (int lane = 0; lane < 4; ++lane) {
      eng::RectTransform* tile = eng::RectOf(eng::CreateUIObject("Tile", root));
      tile->SetAnchorMin({0, 0});
      tile->SetAnchorMax({0, 0});
      tile->SetSizeDelta({240, 360});
      // Anchored to the bottom left corner, the tiles climb to the right: lane 0 sits at (150,
      // 400) and lane 3 at (930, 1390) in canvas units, which is (75, 200) and (465, 695) in
      // pixels.
      tile->SetAnchoredPosition({150.0f + lane * 260, 400.0f + lane * 330});
      tile->gameObject()->AddComponent<eng::Image>()->SetColor(*eng::Color::FromHex("#37E1FF"));
    }
  }

  void StartDesktopAds() {
    eng::GameObject* object = eng::GameObject::Create("AdsManager");
    adMax = object->AddComponent<AdMax>();
    ads = object->AddComponent<AdsManager>();
    ads->mainAdn = adMax;
    // Waits out the manager's start-up delay and then the simulated loading time; the extra 0.3
    // seconds keep the check below off the exact moment the load ends.
    StepSeconds(AdsManager::kStartPrepareDelay + sdk_->options().loadSeconds + 0.3);
    ASSERT_TRUE(sdk_->IsRewardedAdReady(AdSettings::Current().rewardedUnit));
  }

  // The picture is saved before anything is compared, so a failing run still leaves it in the
  // persistent folder. An ASSERT in here ends this helper and not the calling test, which goes on
  // with its later checks.
  void ExpectMatches(const eng::RgbaImage& picture, const char* name) {
    ASSERT_EQ(picture.width, kWidth);
    EXPECT_TRUE(eng::SavePng(picture, persistentPath() / name));
    if (const char* keep = std::getenv("QUOR_SCREENSHOT_DIR"); keep && *keep)
      eng::SavePng(picture, std::filesystem::path(keep) / name);
    // In this mode the picture becomes the new reference and the comparison is skipped, so the run
    // proves nothing about the drawing.
    if (std::getenv("QUOR_UPDATE_REFERENCE")) {
      ASSERT_TRUE(eng::SavePng(picture, ReferencePath(name)));
      return;
    }
    const eng::RgbaImage reference = eng::LoadPng(ReferencePath(name));
    ASSERT_FALSE(reference.empty()) << "no reference picture " << ReferencePath(name);
    const eng::ImageDifference d = eng::CompareImages(picture, reference, kChannelThreshold);
    // Comes before the share because a share of differing pixels means nothing between pictures of
    // different sizes; it also covers the height, which the first check leaves out.
    ASSERT_TRUE(d.sameSize);
    EXPECT_LE(d.differingShare, kMaxDifferingShare)
        << name << " mean " << d.meanError << " max " << d.maxError;
  }

  static eng::RgbaImage Capture() {
    eng::OffscreenTarget target(kWidth, kHeight);
    EXPECT_TRUE(target.ok());
    return target.Capture(kBackground);
  }

  eng::DesktopAdMediationSdk* sdk_ = nullptr;
};

TEST_F(AdPlaceholderScreenshotTest, RewardedCardCoversTheGameWithItsCountdown) {
  StartDesktopAds();
  RecordingReceiver receiver;
  ads->ShowRewardAds(AdType::Revive, &receiver, true);
  // The stored picture contains the countdown text, so this wait is part of the reference: a
  // different number of seconds would show another number on the card.
  StepSeconds(2);
  ASSERT_TRUE(sdk_->card());
  EXPECT_EQ(sdk_->card()->countdownText()->text(), "Reward in 4 s");
  const eng::RgbaImage picture = Capture();
  ExpectMatches(picture, "ad_rewarded.png");
  // The game's tiles do not show through: the backdrop is all but opaque.
  EXPECT_LT(picture.At(5, 5, 2), 60) << "no bright tile colour at the corner";

  // A whole video length on top of the two seconds already played takes the countdown safely past
  // its end.
  StepSeconds(sdk_->options().rewardedSeconds);
  EXPECT_EQ(sdk_->card()->countdownText()->text(), "Reward earned");
  // The receiver is told after the card closes, and the two frames let that answer travel from the
  // SDK to it.
  ASSERT_TRUE(sdk_->card()->Close());
  Step(2);
  EXPECT_EQ(receiver.answers, (std::vector<bool>{true}));
}

TEST_F(AdPlaceholderScreenshotTest, BannerIsAStripAtTheBottom) {
  StartDesktopAds();
  // Until this record is set the manager ignores ShowBanner, and there would be no strip to
  // capture.
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::IsPlayFirstGame, 1, 0);
  ads->ShowBanner();
  Step();
  ASSERT_TRUE(sdk_->bannerView());
  const eng::RgbaImage picture = Capture();
  ExpectMatches(picture, "ad_banner.png");
  // The strip: 150 units of 1920, 75 pixels; black except its content.
  const int stripTop = kHeight - 75;
  const int below = kHeight - 3;  // rows from the top
  EXPECT_LT(picture.At(5, below, 0) + picture.At(5, below, 1) + picture.At(5, below, 2), 30)
      << "the strip is black";
  // The blue of the background is 0.188 x 255, about 48, so 40 to 56 passes ten rows above the
  // strip.
  EXPECT_NEAR(picture.At(5, stripTop - 10, 2), kBackground.b * 255, 8) << "the game shows above it";
  ads->HideBanner();
  EXPECT_FALSE(sdk_->bannerView());
}

TEST_F(AdPlaceholderScreenshotTest, InterstitialCardOffersItsCloseOnlyAtTheEnd) {
  StartDesktopAds();
  ASSERT_TRUE(ads->ShowInterstitialVideo(AdType::ReusltAd));
  StepSeconds(sdk_->options().interstitialSeconds + 0.2);
  ASSERT_TRUE(sdk_->card());
  EXPECT_TRUE(sdk_->card()->closeButton()->gameObject()->activeSelf());
  ExpectMatches(Capture(), "ad_interstitial_done.png");
}

TEST_F(AdPlaceholderScreenshotTest, ConsentDialogAsksOverTheGame) {
  eng::DesktopTrackingAuthorization prompt;
  // No button is pressed, so the answer callback has nothing to do. The prompt object stays in
  // scope until the picture has been taken.
  prompt.Request([](std::string) {});
  Step();
  ExpectMatches(Capture(), "ad_consent.png");
}

}  // namespace
}  // namespace quor::test
