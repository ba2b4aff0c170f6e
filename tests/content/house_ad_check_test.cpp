// The house interstitial as the content places it: in "Start" of the AmberyHaiWai edition beside
// the overseas canvas and kept with it across scene loads, hidden until an advert shows; in the
// other overseas edition no card at all.
#include "content/checks/host/adverts/house_ad_check.h"

#include <gtest/gtest.h>

#include "content/kits/host/ad_manager_start.h"
#include "content/scenes.h"
#include "host/adverts/bw_inter_ad.h"
#include "host/editions/start_canvases.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using game::AdSeam;
using game::BWInterAD;

class HouseCardContentTest : public test_support::WorldTest {
 protected:
  void TearDown() override {
    SetEdition(AdSeam::ADType::Quillon);
    WorldTest::TearDown();
  }
  void Start(AdSeam::ADType edition) {
    SetEdition(edition);
    RegisterScenes(world());
    world().scenes().LoadScene("Start");
    StepFrames(2);
  }
  test_support::MediaFakes fakes;
};

TEST_F(HouseCardContentTest, StartOfTheOverseasStoreEditionKeepsAHiddenCardBesideTheCanvas) {
  Start(AdSeam::ADType::AmberyHaiWai);
  ASSERT_NE(game::Canvas_Start_Ambery_overseas::Instance(), nullptr);
  auto* card = platform::FindObjectOfType<BWInterAD>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(BWInterAD::Instance(), card);
  for (auto* part : {card->moveItem.get(), card->centerPos.get(), card->outScreenPos.get()})
    EXPECT_NE(part, nullptr);
  EXPECT_TRUE(card->clickBtn && card->closeBtn && card->image);
  const auto* group = card->GetComponent<platform::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha(), 0.f);
  EXPECT_FALSE(group->blocksRaycasts);

  world().scenes().LoadScene("Map");
  StepFrames(2);
  EXPECT_EQ(BWInterAD::Instance(), card) << "kept with the canvas";
}

TEST_F(HouseCardContentTest, TheOtherOverseasEditionHasNoCard) {
  Start(AdSeam::ADType::Quillon);
  EXPECT_NE(game::Canvas_Start_Ambery_overseas::Instance(), nullptr);
  EXPECT_EQ(platform::FindObjectOfType<BWInterAD>(true), nullptr);
}

}  // namespace
}  // namespace content
