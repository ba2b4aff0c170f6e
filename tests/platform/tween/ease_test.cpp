// Eases against reference values computed independently (tests/platform/tween/ease_reference.py,
// the textbook formulas in double precision), names, and keyframed curves.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

namespace {
using namespace platform;

// One row of the table. The test indexes expected by the position in kPoints without a bounds
// check, so a row needs as many values as there are points, in the same order.
struct EaseCase {
  Ease ease;
  std::vector<double> expected;  // at kPoints
};

// Adding or moving a point means new values in every row. Both ends are included, and so is 0.5,
// where the InOut rows pass from their first half to their second and all read 0.5.
const std::vector<float> kPoints = {0, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.95f, 1};

// python3 tests/platform/tween/ease_reference.py
const std::vector<EaseCase> kTable = {
    {Ease::Linear, {0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.95, 1}},
    {Ease::InSine,
     {0, 0.0123116594, 0.0761204675, 0.190983006, 0.292893219, 0.412214748, 0.617316568,
      0.921540904, 1}},
    {Ease::OutSine,
     {0, 0.156434465, 0.382683432, 0.587785252, 0.707106781, 0.809016994, 0.923879533, 0.996917334,
      1}},
    {Ease::InOutSine,
     {0, 0.0244717419, 0.146446609, 0.345491503, 0.5, 0.654508497, 0.853553391, 0.99384417, 1}},
    {Ease::InQuad, {0, 0.01, 0.0625, 0.16, 0.25, 0.36, 0.5625, 0.9025, 1}},
    {Ease::OutQuad, {0, 0.19, 0.4375, 0.64, 0.75, 0.84, 0.9375, 0.9975, 1}},
    {Ease::InOutQuad, {0, 0.02, 0.125, 0.32, 0.5, 0.68, 0.875, 0.995, 1}},
    {Ease::InCubic, {0, 0.001, 0.015625, 0.064, 0.125, 0.216, 0.421875, 0.857375, 1}},
    {Ease::OutCubic, {0, 0.271, 0.578125, 0.784, 0.875, 0.936, 0.984375, 0.999875, 1}},
    {Ease::InOutCubic, {0, 0.004, 0.0625, 0.256, 0.5, 0.744, 0.9375, 0.9995, 1}},
    {Ease::InQuart, {0, 0.0001, 0.00390625, 0.0256, 0.0625, 0.1296, 0.31640625, 0.81450625, 1}},
    {Ease::OutQuart, {0, 0.3439, 0.68359375, 0.8704, 0.9375, 0.9744, 0.99609375, 0.99999375, 1}},
    {Ease::InOutQuart, {0, 0.0008, 0.03125, 0.2048, 0.5, 0.7952, 0.96875, 0.99995, 1}},
    {Ease::InQuint,
     {0, 1e-05, 0.0009765625, 0.01024, 0.03125, 0.07776, 0.237304688, 0.773780937, 1}},
    {Ease::OutQuint,
     {0, 0.40951, 0.762695312, 0.92224, 0.96875, 0.98976, 0.999023438, 0.999999688, 1}},
    {Ease::InOutQuint, {0, 0.00016, 0.015625, 0.16384, 0.5, 0.83616, 0.984375, 0.999995, 1}},
    {Ease::InExpo,
     {0, 0.001953125, 0.00552427173, 0.015625, 0.03125, 0.0625, 0.176776695, 0.707106781, 1}},
    {Ease::OutExpo, {0, 0.5, 0.823223305, 0.9375, 0.96875, 0.984375, 0.994475728, 0.998618932, 1}},
    {Ease::InOutExpo, {0, 0.001953125, 0.015625, 0.125, 0.5, 0.875, 0.984375, 0.999023438, 1}},
    {Ease::InCirc,
     {0, 0.00501256289, 0.0317541634, 0.083484861, 0.133974596, 0.2, 0.338562172, 0.6877501, 1}},
    {Ease::OutCirc,
     {0, 0.435889894, 0.661437828, 0.8, 0.866025404, 0.916515139, 0.968245837, 0.998749218, 1}},
    {Ease::InOutCirc, {0, 0.0101020514, 0.0669872981, 0.2, 0.5, 0.8, 0.933012702, 0.997493719, 1}},
    {Ease::InBack,
     {0, -0.01431422, -0.0641365625, -0.09935168, -0.0876975, -0.02902752, 0.182590312, 0.780591202,
      1}},
    {Ease::OutBack,
     {0, 0.40882798, 0.817409688, 1.02902752, 1.0876975, 1.09935168, 1.06413656, 1.00391625, 1}},
    {Ease::InOutBack,
     {0, -0.037518552, -0.0996818437, 0.089925792, 0.5, 0.910074208, 1.09968184, 1.01117709, 1}},
    {Ease::InElastic,
     {0, 0.001953125, -0.00552427173, 0.015625, -0.015625, -0.03125, 0.0883883476, 0.353553391, 1}},
    {Ease::OutElastic,
     {0, 1.25, 0.911611652, 1.03125, 1.015625, 0.984375, 1.00552427, 0.999309466, 1}},
    {Ease::InOutElastic,
     {0, 0.000339156597, 0.0119694444, -0.117461578, 0.5, 1.11746158, 0.988030556, 0.999023438, 1}},
    {Ease::InBounce, {0, 0.011875, 0.02734375, 0.2275, 0.234375, 0.09, 0.52734375, 0.98109375, 1}},
    {Ease::OutBounce, {0, 0.075625, 0.47265625, 0.91, 0.765625, 0.7725, 0.97265625, 0.98453125, 1}},
    {Ease::InOutBounce, {0, 0.03, 0.1171875, 0.34875, 0.5, 0.65125, 0.8828125, 0.9940625, 1}},
    {Ease::Flash, {0, 0.3, 0.75, 0.8, 0.5, 0.2, 0.25, 0.85, 1}},
};

TEST(Ease, EveryEaseMatchesTheReferenceTable) {
  // Curve's numeric value serves as the count, so the eases must be numbered from 0 with Curve
  // right after them. An ease added before it without a row here stops the test at once, before
  // any value is compared.
  ASSERT_EQ(kTable.size(), static_cast<std::size_t>(Ease::Curve));  // every ease but Curve
  // The tolerance of 2e-6 covers float rounding against the double reference; a float step near 1
  // is about 1.2e-7. As a sample, InOutQuad at 0.4 is 2 * 0.4 * 0.4 = 0.32, and at 0.6 it is 1 - 2
  // * 0.4 * 0.4 = 0.68.
  for (const EaseCase& c : kTable)
    for (std::size_t i = 0; i < kPoints.size(); ++i)
      EXPECT_NEAR(EaseValue(c.ease, kPoints[i]), c.expected[i], 2e-6)
          << EaseName(c.ease) << " at " << kPoints[i];
}

// The comparisons are exact: outside 0 to 1 an ease must return precisely its end value, even one
// that overshoots on the way. OutBack passes 1.099 at 0.6, but 1.5 still gives 1.
TEST(Ease, InputIsClampedAndNaNReadsAsTheStart) {
  for (const EaseCase& c : kTable) {
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f) << EaseName(c.ease);
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f) << EaseName(c.ease);
    // NaN compares false with everything, so a clamp made of plain comparisons can let it through;
    // it has to come out as 0.
    EXPECT_EQ(EaseValue(c.ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
  }
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

TEST(Ease, NamesRoundTripIgnoringCase) {
  for (const EaseCase& c : kTable) {
    // The parsed result can also be tested as a bool, false meaning that no ease has that name, as
    // the last checks of this test do.
    EXPECT_EQ(ParseEase(EaseName(c.ease)), c.ease);
    std::string lower(EaseName(c.ease));
    for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
    EXPECT_EQ(ParseEase(lower), c.ease);
  }
  EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
  EXPECT_EQ(ParseEase("InOutSine"), Ease::InOutSine);
  EXPECT_FALSE(ParseEase("Curve"));  // needs a curve object, not a name
  // One letter too many: the whole name has to match, not just its beginning.
  EXPECT_FALSE(ParseEase("OutQuadd"));
  EXPECT_FALSE(ParseEase(""));
}

// ------------------------------------------------------------------------------ curves

TEST(AnimationCurve, HermiteSegmentsMatchTheReference) {
  // Given out of order: the curve sorts its keys.
  AnimationCurve c{{2, 0.25f, 3, 0}, {0, 0, 0, 2}, {0.5f, 1, -1, -1}};
  // A key is time, value, in tangent, out tangent. Tangents are slopes per unit of time, so they
  // are scaled by the segment length. At 0.1 in the segment 0 to 0.5, s = 0.2: the value 1 gives
  // 0.104, the out tangent 2 gives 0.128 and the in tangent -1 gives 0.016, together 0.248.
  const std::vector<float> times = {-1, 0, 0.1f, 0.25f, 0.5f, 0.8f, 1.25f, 1.9f, 2, 3};
  // Outside the keys the nearest end value holds: 0 at time -1 and 0.25 at time 3. Between them
  // the curve may leave the range of its keys: at 1.25, halfway from 0.5 to 2, the sum is 0.5 -
  // 0.1875 + 0.125 - 0.5625 = -0.125.
  const std::vector<double> expected = {0, 0, 0.248, 0.6875, 1, 0.586, -0.125, -0.008, 0.25, 0.25};
  for (std::size_t i = 0; i < times.size(); ++i)
    EXPECT_NEAR(c.Evaluate(times[i]), expected[i], 1e-5) << "t = " << times[i];
}

TEST(AnimationCurve, EmptySingleAndStepCurves) {
  // A curve without keys reads 0 everywhere, and one with a single key reads that key's value at
  // any time.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  AnimationCurve one{{1, 7, 0, 0}};
  EXPECT_EQ(one.Evaluate(0), 7.0f);
  EXPECT_EQ(one.Evaluate(5), 7.0f);
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite out tangent makes the segment a step: the left value holds right up to the next
  // key's time. It needs its own path, because infinity put into the Hermite sum would give
  // infinity or NaN.
  AnimationCurve step{{0, 1, 0, inf}, {1, 3, 0, 0}};
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1), 3.0f);
  // NaN reads as the first key's value, in line with the eases, which read it as their start.
  EXPECT_EQ(step.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST(AnimationCurve, HelpersAndKeyEditing) {
  // The arguments are start time, start value, end time, end value: a rise of 4 over 2 units is a
  // slope of 2, so 0.5 reads 1 and 1.5 reads 3.
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-6);
  EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-6);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // At s = 0.25 that is 0.1875 - 0.03125.
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6);  // 3s^2 - 2s^3
  EXPECT_EQ(AnimationCurve::Constant(0, 1, 2).Evaluate(0.3f), 2.0f);

  AnimationCurve c;
  // AddKey returns the index at which the key was placed, or -1 when it is refused. Indices shift
  // with later insertions: the key at time 1 gets 0 here and moves to 1 once the key at time 0
  // goes in front.
  EXPECT_EQ(c.AddKey(1, 1), 0);
  EXPECT_EQ(c.AddKey(0, 0), 0);   // sorted in front
  EXPECT_EQ(c.AddKey(0, 5), -1);  // that time is taken
  EXPECT_EQ(c.AddKey(std::numeric_limits<float>::quiet_NaN(), 5), -1);
  // Neither refusal may leave a key behind. A NaN time could not be sorted among the others.
  EXPECT_EQ(c.length(), 2);
  LogCapture log;
  c.RemoveKey(7);  // logged, ignored
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no key 7 of 2"));
  c.RemoveKey(0);
  // Removing key 0 moves the later key, at time 1, to the front.
  EXPECT_EQ(c.keys().front().time, 1.0f);
}

}  // namespace
