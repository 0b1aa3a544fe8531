/*
 * Checks what ReviveMgr does at each revive offer: count a pass, or ask for an interstitial. Its
 * state is the WillRevive value and two counters, one for revives taken and one for offers let
 * pass, and a change of WillRevive zeroes both counters. It acts only while the player's channel
 * is the test group and showAdiRevive is not -1. Asking for an ad sets showAdiRevive to -1, so a
 * test that wants a second ask must reset it first.
 */
#include "services/ReviveMgr.h"

#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "tests/services/AdsFixture.h"

namespace quor::test {
namespace {

class ReviveMgrTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    StartAds();
    records = RecordDataMgr::Instance();
    // Together with the 0 below this puts the manager into the state where offers count; either
    // one set otherwise makes CheckRevive do nothing.
    records->gameChannel = ReviveMgr::kTestGroup;
    records->showAdiRevive = 0;
    revive = ReviveMgr::Instance();
    revive->SetWillRevive(1);
  }
  struct State {
    int will, click, noClick;
    bool operator==(const State&) const = default;
  };
  State Now() const {
    return {revive->WillRevive(), revive->ClickReviveCount(), revive->NotClickReviveCount()};
  }
  int InterstitialShows() const { return fake->showCount(interstitialUnit()); }
  void CloseAnyAd() {
    Step();
    fake->CloseAd();
    Step();
  }

  RecordDataMgr* records = nullptr;
  ReviveMgr* revive = nullptr;
};

TEST_F(ReviveMgrTest, OffersLetPassDropWillReviveWithoutAnInterstitialInThatCall) {
  // An offer passed with false counts 2 and the limit is 4: the first call gives 2, the second
  // reaches 4, which drops WillRevive to 0 and clears the counters.
  revive->CheckRevive(false);
  EXPECT_EQ(Now(), (State{1, 0, 2}));
  revive->CheckRevive(false);
  EXPECT_EQ(Now(), (State{0, 0, 0}));
  EXPECT_EQ(InterstitialShows(), 0) << "the call that drops to 0 asks for nothing";
  EXPECT_EQ(records->showAdiRevive, 0);

  // Normal offers count 1 each.
  revive->SetWillRevive(1);
  // Three offers at 1 each stay one below the limit of 4; the fourth call below reaches it.
  for (int i = 0; i < 3; ++i) revive->CheckRevive(true);
  EXPECT_EQ(Now(), (State{1, 0, 3}));
  revive->CheckRevive(true);
  EXPECT_EQ(Now(), (State{0, 0, 0}));
}

TEST_F(ReviveMgrTest, ARevivedPlayerGetsAnInterstitialAtTheNextOffer) {
  revive->SetWillRevive(0);
  // Going from 0 to 1 zeroes the counters, and the revive is still counted afterwards, which
  // leaves 1 and not 0.
  revive->GetRevive();
  EXPECT_EQ(Now(), (State{1, 1, 0}));
  revive->CheckRevive(true);
  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(ads->interstitialType, AdType::Revive);
  // The interstitial uses up the recorded revive, and this offer is not counted as a pass.
  EXPECT_EQ(Now(), (State{1, 0, 0}));
  EXPECT_EQ(records->showAdiRevive, -1);
}

TEST_F(ReviveMgrTest, WithoutAReadyInterstitialARevivedPlayerCountsAPass) {
  revive->GetRevive();
  fake->SetReady(interstitialUnit(), false);
  revive->CheckRevive(true);
  EXPECT_EQ(InterstitialShows(), 0);
  // Nothing was shown, so the revive stays recorded and the offer counts as a normal pass of 1. No
  // ad was asked for either, so showAdiRevive stays 0.
  EXPECT_EQ(Now(), (State{1, 1, 1}));
  EXPECT_EQ(records->showAdiRevive, 0);
}

TEST_F(ReviveMgrTest, AtWillReviveZeroEveryOfferAsksForAnInterstitial) {
  revive->SetWillRevive(0);
  fake->SetReady(interstitialUnit(), false);
  const int loads = fake->loadCount(interstitialUnit());
  revive->CheckRevive(true);
  Step();
  EXPECT_EQ(records->showAdiRevive, -1) << "set even though nothing could be shown";
  EXPECT_EQ(fake->loadCount(interstitialUnit()), loads + 1) << "the front loads the missing interstitial";

  // Undoes the pacing that the first ask set; otherwise the next offer would be ignored.
  records->showAdiRevive = 0;
  fake->SetReady(interstitialUnit(), true);
  revive->CheckRevive(false);
  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(Now(), (State{0, 0, 0}));
  CloseAnyAd();
}

TEST_F(ReviveMgrTest, OutsideTheGroupOrWhilePacedNothingChanges) {
  struct Case {
    const char* group;
    int showAdiRevive;
    int will;
  };
  // Each row is blocked by one condition, the channel or the -1, and each condition is tried with
  // WillRevive at both 1 and 0.
  const Case cases[] = {
      {"default", 0, 1}, {"default", 0, 0}, {ReviveMgr::kTestGroup, -1, 1}, {ReviveMgr::kTestGroup, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << " " << c.showAdiRevive << " will " << c.will);
    records->gameChannel = c.group;
    records->showAdiRevive = c.showAdiRevive;
    revive->SetWillRevive(c.will);
    // The counters must be set after WillRevive, because a change of that value would zero them
    // again.
    revive->SetClickReviveCount(1);
    revive->SetNotClickReviveCount(1);
    revive->CheckRevive(false);
    revive->CheckRevive(true);
    EXPECT_EQ(Now(), (State{c.will, 1, 1}));
    EXPECT_EQ(InterstitialShows(), 0);
    EXPECT_EQ(records->showAdiRevive, c.showAdiRevive);
  }
}

TEST_F(ReviveMgrTest, SettingWillReviveZeroesTheCountersOnlyOnAChange) {
  revive->SetClickReviveCount(2);
  revive->SetNotClickReviveCount(2);
  revive->SetWillRevive(1);
  revive->SetWillRevive(-3);
  EXPECT_EQ(Now(), (State{1, 2, 2})) << "the same or a negative value changes nothing";
  // True at 1 because a revive is recorded. At 0 it is true even with empty counters, and back at
  // 1 with none recorded it is false.
  EXPECT_TRUE(revive->CanShowReviveADI());
  revive->SetWillRevive(0);
  EXPECT_EQ(Now(), (State{0, 0, 0}));
  EXPECT_TRUE(revive->CanShowReviveADI());
  revive->SetWillRevive(1);
  EXPECT_FALSE(revive->CanShowReviveADI());
  EXPECT_EQ(RecordDataMgr::Instance()->GetRecordDataInt("ReviveWill", 0, 0), 1) << "kept in the records";
}

}  // namespace
}  // namespace quor::test
