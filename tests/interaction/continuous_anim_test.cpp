// Continuous reactions called directly, as the continuous detector calls them: the pace of the
// fill, the events, and the shared progress bar framing it (recorded by a bar that writes down
// its calls).
#include "interaction/drag/continuous_anim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "presentation/effects/progress_bars.h"
#include "tests/support/platform/test_world.h"

namespace game {

// A shared bar that records the calls the reactions make.
class RecordingBar : public ProgressBar {
  COMPONENT(RecordingBar, ProgressBar)
 public:
  std::vector<std::string> calls;
  void ShowWithZero() override { calls.push_back("ShowWithZero"); }
  void UpdateValue(float value, float duration) override {
    calls.push_back("UpdateValue " + std::to_string(value) + " " + std::to_string(duration));
  }
  void Hide(bool check) override { calls.push_back(check ? "Hide true" : "Hide false"); }
};
REGISTER_COMPONENT(RecordingBar)

namespace {

using namespace platform;

constexpr double kCallGap = 0.11;  // seconds between calls: every call is an increment

class ContinuousAnimTest : public test_support::WorldTest {
 protected:
  template <class T = DragItemContinuousAnim>
  T* Reaction(bool withBar) {
    T* r = Build([&] {
      if (withBar) {
        bar = Make("Bar")->AddComponent<RecordingBar>();
        bar->IsInstance = true;
      }
      return Make("Target")->AddComponent<T>();
    });
    StepFrames(1);  // the set-up takes the shared bar
    return r;
  }
  // Calls until full (at most `limit` calls), `kCallGap` apart; the number of calls.
  int CallsToFill(DragItemContinuousAnimBase* r, int limit = 100) {
    for (int n = 1; n <= limit; ++n) {
      StepFrames(1, kCallGap);
      if (r->Action1Time(nullptr)) return n;
    }
    return -1;
  }

  RecordingBar* bar = nullptr;
};

TEST_F(ContinuousAnimTest, TheValueFillsInTenthsOfTheDurationSummedInSinglePrecision) {
  for (const auto& [duration, calls] :
       std::vector<std::pair<float, int>>{{1, 10}, {3, 30}, {4, 41}, {5, 51}}) {
    auto* r = Reaction<DragItemContinuousAnimBase>(false);
    r->durationTime = duration;
    EXPECT_EQ(CallsToFill(r), calls) << duration;
    EXPECT_GE(r->value, 1);
  }
}

TEST_F(ContinuousAnimTest, CallsWithinATenthOfASecondAddOneIncrementButRaiseEveryEvent) {
  auto* r = Reaction(true);
  std::vector<float> values;
  r->valueChangeEvent.AddListener([&](float v) { values.push_back(v); });
  StepFrames(1, kCallGap);
  EXPECT_FALSE(r->Action1Time(nullptr));
  StepFrames(1, 0.05);
  EXPECT_FALSE(r->Action1Time(nullptr));
  const float step = (1 / 3.0f) * 0.1f;
  EXPECT_EQ(values, (std::vector<float>{step, step}));
  // The first call shows the bar from zero and already counts; every call moves the bar.
  EXPECT_EQ(bar->calls, (std::vector<std::string>{"ShowWithZero", "UpdateValue 0.033333 0.200000",
                                                  "UpdateValue 0.033333 0.200000"}));
}

TEST_F(ContinuousAnimTest, TheBarHidesAFifthOfASecondAfterTheFullCall) {
  auto* r = Reaction(true);
  r->durationTime = 0.2f;  // two increments
  EXPECT_EQ(CallsToFill(r), 2);
  EXPECT_EQ(bar->calls.back(), "UpdateValue 1.000000 0.200000");
  StepFrames(1, 0.1);
  EXPECT_EQ(bar->calls.back(), "UpdateValue 1.000000 0.200000");
  StepFrames(1, 0.15);
  EXPECT_EQ(bar->calls.back(), "Hide false");
}

TEST_F(ContinuousAnimTest, WithoutABarOrWithItDestroyedMidRubTheValueStillGrows) {
  auto* alone = Reaction(false);
  EXPECT_FALSE(alone->progressBar);
  EXPECT_EQ(CallsToFill(alone), 30);

  auto* r = Reaction(true);
  EXPECT_EQ(r->progressBar.get(), bar);
  StepFrames(1, kCallGap);
  r->Action1Time(nullptr);
  Destroy(bar->gameObject());
  EXPECT_EQ(ProgressBar::Instance(), nullptr);
  EXPECT_EQ(CallsToFill(r), 29);
  StepFrames(1, 0.3);  // no pending hide of a bar that is gone
}

TEST_F(ContinuousAnimTest, AFullValueIsNeverReset) {
  auto* r = Reaction(false);
  r->value = 1;
  StepFrames(1, kCallGap);
  EXPECT_TRUE(r->Action1Time(nullptr));
  EXPECT_GT(r->value, 1);
}

}  // namespace

}  // namespace game
