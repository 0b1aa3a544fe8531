// Colour themes on the field: marked notes switch the theme and cross-fade the background, the
// background effects follow the theme, and a custom background picture stays whole.
#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/backend/sdl/RgbaImage.h"
#include "engine/render/Material.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/AutoMove.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/PlayingCom.h"
#include "tests/gameplay/FieldWorld.h"

namespace quor::test {
namespace {

constexpr int kSong = 11001;
constexpr int kTap = 1101;
// At 60 s it lies far beyond the 5.1 s that the longest test plays, so the chart still has a note
// to come.
constexpr std::array<int, 4> kLateNote{4, 60000, 60000, kTap};
// Skin 1 runs with themes 101, 102, 103 (pictures bg_01_a, _b, _c; effects "1001,1002", "1001", "1002").
const std::vector<std::array<int, 4>> kChart{{1, 1000, 1000, kTap}, {2, 3000, 3000, kTap}, {3, 3500, 3500, kTap},
                                             {4, 5000, 5000, kTap}, kLateNote};
// One mark per note of kChart, by index; the late note has none and SetChart writes 0 for it. The
// two 2s in a row are one run, so the theme changes at 3 s to 102, not again at 3.5 s, and at 5 s
// to 103.
const std::vector<int> kMarks{0, 2, 2, 3};

class FieldThemeTest : public FieldWorld {
 protected:
  // The listeners go on after the base SetUp, because that drops the old GameDataMgr; added
  // earlier they would sit on the instance that is thrown away.
  void SetUp() override {
    FieldWorld::SetUp();
    AutoMove::useAutoMove = true;  // the tiles of the chart must not end the run
    themeListener_ = GameDataMgr::Instance()->OnChangeDataChanged.AddListener([this](int id) { themes.push_back(id); });
    bgListener_ = GameLogic::Instance()->OnBgChaned.AddListener([this] { ++bgChanges; });
  }
  // Runs in reverse order: the base TearDown destroys GameDataMgr, so the listeners, which capture
  // this fixture, must come off first.
  void TearDown() override {
    GameDataMgr::Instance()->OnChangeDataChanged.RemoveListener(themeListener_);
    GameLogic::Instance()->OnBgChaned.RemoveListener(bgListener_);
    FieldWorld::TearDown();
  }
  // Follows the music's own clock rather than counting frames; false means that 2000 frames did
  // not reach the time.
  bool PlayTo(double seconds) {
    return RunUntil([seconds] { return AudioMgr::Instance()->GetMusicPlayedTime() >= seconds; }, 2000);
  }
  eng::Material& material() const { return *field()->matChange->material(); }
  std::vector<int> themes;
  int bgChanges = 0;
  int themeListener_ = 0;
  int bgListener_ = 0;
};

TEST_F(FieldThemeTest, EachRunOfMarksChangesTheThemeOnceAndTheBackgroundCrossFades) {
  ASSERT_TRUE(StartChart(kSong, kChart, kMarks));
  // Forgets what the start itself reported, so that the list holds only the changes the notes
  // bring.
  themes.clear();
  EXPECT_EQ(field()->dyBgEffectRS, "1001,1002");
  EXPECT_FLOAT_EQ(material().GetFloat(PlayingCom::rat), 1);
  ASSERT_TRUE(PlayTo(3.0));
  Step();
  EXPECT_EQ(themes, (std::vector<int>{102}));
  EXPECT_EQ(field()->lastTex, "bg_01_b");
  // The fade has only just begun: control climbs from near 0 and has reached 1 after the 1.1 s
  // stepped below. The material's rat carries the same value.
  EXPECT_LT(field()->control, 0.1f);
  EXPECT_FLOAT_EQ(material().GetFloat(PlayingCom::rat), field()->control);
  // Scale 0.5 with offset 0.25 shows the picture from 0.25 to 0.75 of its width, its middle half,
  // at full height.
  EXPECT_EQ(material().GetTextureScale(PlayingCom::tex2), (eng::Vector2{0.5f, 1}));
  EXPECT_EQ(material().GetTextureOffset(PlayingCom::tex1), (eng::Vector2{0.25f, 0}));
  EXPECT_EQ(field()->dyBgEffectRS, "1001");
  StepSeconds(1.1);
  EXPECT_GE(field()->control, 1);
  ASSERT_TRUE(PlayTo(5.1));
  EXPECT_EQ(themes, (std::vector<int>{102, 103}));
  EXPECT_EQ(bgChanges, 2);
  EXPECT_EQ(field()->dyBgEffectRS, "1002");
}

TEST_F(FieldThemeTest, TheLowTierShowsNoBackgroundEffects) {
  // Set before the chart starts, so that the first theme is already applied under this tier. Only
  // the effects stay off; the theme itself still moves to 102.
  GameDataMgr::Instance()->pLevel = PerformanceLevel::Low;
  ASSERT_TRUE(StartChart(kSong, kChart, kMarks));
  ASSERT_TRUE(PlayTo(3.1));
  EXPECT_EQ(field()->dyBgEffectRS, "");
  EXPECT_EQ(themes.back(), 102);
}

TEST_F(FieldThemeTest, ACustomPictureIsShownWholeAndThemeChangesKeepIt) {
  eng::RgbaImage picture;
  picture.width = picture.height = 4;
  // Four bytes for each of the 4 by 4 pixels, 64 in all.
  picture.pixels.assign(4 * 4 * 4, 200);
  const auto path = persistentPath() / "own.png";
  ASSERT_TRUE(eng::SavePng(picture, path));
  // Both records must be stored before StartChart, since the picture is already expected right
  // after the start.
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::UseDiyTex, 1, 0);
  RecordDataMgr::Instance()->SetRecordDataStr(RecordKey::UseDiyTexPath, path.string(), 0);
  ASSERT_TRUE(StartChart(kSong, kChart, kMarks));
  EXPECT_TRUE(field()->diyTexMask->activeSelf());
  const auto shown = material().GetTexture(PlayingCom::tex1);
  ASSERT_TRUE(shown);
  EXPECT_EQ(material().GetTextureScale(PlayingCom::tex1), (eng::Vector2{1, 1}));
  ASSERT_TRUE(PlayTo(3.1));
  EXPECT_EQ(themes.back(), 102);
  EXPECT_EQ(bgChanges, 1);
  // The theme change is still announced, but both texture slots hold the same picture, so a fade
  // between them shows no difference.
  EXPECT_EQ(material().GetTexture(PlayingCom::tex1), shown);
  EXPECT_EQ(material().GetTexture(PlayingCom::tex2), shown);
}

TEST_F(FieldThemeTest, ACustomPictureThatCannotBeReadIsClearedForTheThemePicture) {
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::UseDiyTex, 1, 0);
  RecordDataMgr::Instance()->SetRecordDataStr(RecordKey::UseDiyTexPath, (persistentPath() / "gone.png").string(), 0);
  ASSERT_TRUE(StartChart(kSong, kChart, kMarks));
  // The test stored 1, so reading 0 shows that the failed load also reset the player's setting.
  EXPECT_EQ(RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::UseDiyTex, 0, 0), 0);
  EXPECT_FALSE(field()->diyTexMask->activeSelf());
  EXPECT_EQ(field()->lastTex, "bg_01_a");
  EXPECT_EQ(material().GetTextureScale(PlayingCom::tex1), (eng::Vector2{0.5f, 1}));
}

}  // namespace
}  // namespace quor::test
