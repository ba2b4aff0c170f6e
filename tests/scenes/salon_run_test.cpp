// The salon scene (content/game/salon.h) played twice by the runner headless on one settings store:
// first with its input script (tests/data/scripts/salon.input), which dresses the model in h2, s1
// and d1 and finishes, storing the outfit; then without input, when the scene starts dressed.
// Both pictures look like their references (tests/data/reference/salon_ready.png and
// salon_again.png; UPDATE_REFERENCE=1 rewrites them).
#include <gtest/gtest.h>

#include "platform/io/store.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

class SalonRun : public test_support::RunnerTest {
 protected:
  SalonRun() : RunnerTest("salon") {}
};

TEST_F(SalonRun, TheFinishedOutfitIsStoredAndTheNextVisitStartsDressed) {
  Play("Salon", "salon.input", 330, {290});
  EXPECT_EQ(platform::Prefs::GetString("DressUpData"), "{Hair|h2}&{Shoe|s1}&{Dress|d1}&");
  EXPECT_EQ(log.Count("play sound:变身音效"), 1);
  test_support::ExpectLooksLikeReference(Shot(290), "salon_ready.png");

  log.Clear();
  Play("Salon", "empty.input", 40, {30});
  EXPECT_FALSE(log.Contains("没有服装存档"));
  test_support::ExpectLooksLikeReference(Shot(30), "salon_again.png");
}

}  // namespace
