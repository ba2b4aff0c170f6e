// The outfit check scene (content/checks/dressup/outfit_check.h) played by the runner headless with
// its input script (tests/data/scripts/outfit.input): h2, s1 and d1 chosen and saved, so the stored
// outfit is {Hair|h2}&{Shoe|s1}&{Dress|d1}& (the top, faded out by the dress, is not worn), and the
// picture looks like its reference (tests/data/reference/outfit_check.png; UPDATE_REFERENCE=1
// rewrites it).
#include <gtest/gtest.h>

#include "platform/io/store.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

class OutfitCheckRun : public test_support::RunnerTest {
 protected:
  OutfitCheckRun() : RunnerTest("outfit-check") {}
};

TEST_F(OutfitCheckRun, TheChosenOutfitIsStoredAndDrawn) {
  Play("OutfitCheck", "outfit.input", 130, {120});
  EXPECT_EQ(platform::Prefs::GetString("DressUpData"), "{Hair|h2}&{Shoe|s1}&{Dress|d1}&");
  EXPECT_EQ(log.Count("Display :"), 3);
  test_support::ExpectLooksLikeReference(Shot(120), "outfit_check.png");
}

}  // namespace
