// The salon visit scene (content/checks/dressup/make_up_then_dress_up.h) played by the runner
// headless with its input script (tests/data/scripts/visit.input): red strokes on the face, the
// make-up finish (the face saved), the black transition, then h2 on the dress-up model wearing the
// made-up head and its finish. The black and the dressed pictures look like their references
// (tests/data/reference/visit_black.png and visit_dressed.png; UPDATE_REFERENCE=1 rewrites them).
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/checks/dressup/make_up_then_dress_up.h"
#include "platform/image/image_codec.h"
#include "platform/io/store.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

constexpr int kBlack = 200, kDressed = 420;

class MakeUpVisitRun : public test_support::RunnerTest {
 protected:
  MakeUpVisitRun() : RunnerTest("make-up-visit") {}
  static bool Red(Color32 c) {
    const Color32 r = content::kVisitRed;
    return std::abs(c.r - r.r) < 20 && std::abs(c.g - r.g) < 20 && std::abs(c.b - r.b) < 20;
  }
};

TEST_F(MakeUpVisitRun, TheMadeUpHeadIsWornThroughTheDressUpPhase) {
  Play("MakeUpThenDressUp", "visit.input", 440, {kBlack, kDressed});
  EXPECT_EQ(log.Count(content::kVisitDone), 1);
  EXPECT_EQ(log.Count("play sound:变身音效"), 2);  // each model's finish
  // Both models write "DressUpData": the dress-up outfit is what stays.
  EXPECT_EQ(Prefs::GetString("DressUpData"), "{Hair|h2}&{Top|t1}&");

  Texture2D face;
  ASSERT_TRUE(ImageCodec::ReadFile(root / "data" / "yanying.png", face));
  EXPECT_EQ(face.width(), content::kVisitFace);
  int red = 0;
  for (const Color32 c : face.pixels()) red += c == content::kVisitRed;
  EXPECT_GT(red, 5000);  // the strokes, committed at the finish

  const Texture2D black = Picture(kBlack);
  EXPECT_EQ(Count(black, 0, 0, 1920, 1080, [](Color32 c) { return c.r + c.g + c.b > 30; }), 0);
  const Texture2D dressed = Picture(kDressed);
  EXPECT_GT(Count(dressed, 660, 650, 860, 850, Red), 5000);  // the head on the dress-up model
  test_support::ExpectLooksLikeReference(Shot(kBlack), "visit_black.png");
  test_support::ExpectLooksLikeReference(Shot(kDressed), "visit_dressed.png");
}

}  // namespace
