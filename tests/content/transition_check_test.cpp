// The transitions check scene (content/checks/presentation/screens/transition_check.h) through its
// buttons: "Black" swaps the steps at the darkest point and back again, "Picture" changes the
// status line behind the picture, and the authoring note is hidden.
#include "content/checks/presentation/screens/transition_check.h"

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/text.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using test_support::TapOn;

class TransitionCheckTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("TransitionCheck");
    StepFrames(2);
    check = FindObjectOfType<TransitionCheck>();
    ASSERT_NE(check, nullptr);
  }
  // Whether a step is up: active and opaque.
  static bool Up(const char* step) {
    GameObject* go = GameObject::Find(step);
    if (!go) return false;
    const auto* group = go->GetComponent<CanvasGroup>();
    return !group || group->alpha() == 1;
  }

  TransitionCheck* check = nullptr;
  test_support::Pointer finger;
};

TEST_F(TransitionCheckTest, BlackGoesBackAndForthAndThePictureChangesTheStatus) {
  const auto* note = GameObject::Find("Note")->GetComponent<CanvasGroup>();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->alpha(), 0) << "the authoring note is hidden";

  TapOn("ButtonBlack", finger);
  Advance(0.4);
  EXPECT_TRUE(Up("Step1"));
  EXPECT_FALSE(Up("Step2"));
  Advance(0.2);
  EXPECT_FALSE(Up("Step1"));
  EXPECT_TRUE(Up("Step2"));
  EXPECT_EQ(check->swaps, 1);
  Advance(0.6);

  TapOn("ButtonPicture", finger);
  Advance(0.6);
  EXPECT_EQ(check->status->text(), "swaps 1, pictures 1");
  Advance(1.2);

  TapOn("ButtonBlack", finger);
  Advance(1.1);
  EXPECT_TRUE(Up("Step1"));
  EXPECT_FALSE(Up("Step2"));
  EXPECT_EQ(check->swaps, 2);
}

}  // namespace
}  // namespace content
