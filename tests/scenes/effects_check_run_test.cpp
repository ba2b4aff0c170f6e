// The effects check scene (content/checks/platform/effects_check.h) played by the runner on a
// 1920 x 1080 screen: particles mid-flight, the skeleton mid-stride, the image types, materials
// and smooth edges. Two moments, a second apart, look like their references
// (tests/data/reference/effects_check_early.png and effects_check_late.png; UPDATE_REFERENCE=1
// rewrites them): the particle simulation and the skeleton's tracks are deterministic, so a
// change in either shows here.
#include <gtest/gtest.h>

#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

class EffectsCheckRun : public test_support::RunnerTest {
 protected:
  EffectsCheckRun() : RunnerTest("effects_check") { shotsOnly = true; }
};

TEST_F(EffectsCheckRun, LooksLikeItsReferencesAtTwoMoments) {
  Play("EffectsCheck", "empty.input", 130, {60, 120});
  test_support::ExpectLooksLikeReference(Shot(60), "effects_check_early.png");
  test_support::ExpectLooksLikeReference(Shot(120), "effects_check_late.png");
}

}  // namespace
