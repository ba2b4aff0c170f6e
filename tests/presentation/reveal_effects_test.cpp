/*
 * Checks effects that reveal or hide things: alpha blends over child images, rising water, a smoke
 * cover, a puff of smoke, fading sprites, a backdrop and a stamp. A test builds its object with
 * Build, calls the effect, moves the clock on with Run and then reads alpha, scale, position, the
 * log or a trace. The objects hang on one canvas made in SetUp, except for the sprites, which need
 * none. Several tests look once while an effect is under way and again when it is over, so the
 * lengths of their Run calls add up and depend on each other.
 */
#include "presentation/tweens/reveal_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/sprite_renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/probe.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;

using test_support::AlphaOf;
using test_support::kFrame64;

class RevealEffectsTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }
  template <class T>
  T* Add(int pictures = 0, const std::string& name = "Effect") {
    // The pictures are made before the component is added, so they are already its children when
    // it first looks for them.
    return Build([&] {
      RectTransform* rect = ui::Rect(name, canvas, {0, 0}, {100, 100});
      for (int i = 0; i < pictures; ++i) ui::Image("P" + std::to_string(i), rect, {0, 0}, {50, 50});
      return rect->gameObject()->AddComponent<T>();
    });
  }
  void Run(double seconds) { Advance(seconds, kFrame64); }
  static float ChildAlpha(const Component* parent, int child) {
    return AlphaOf(parent->transform()->GetChild(child));
  }

  Canvas* canvas = nullptr;
};

struct GradientCase {
  int pictures;
  // When false, pictures already passed are left as they are: in the 0.75 case picture 0 stays at
  // 1 and picture 1 at 0.
  bool hideOld;
  float value;
  std::vector<float> alphas;  // expected after 0.2 s (alphas above 1 shown as 1)
};

// With n pictures the value runs through n - 1 steps, and t is the progress within the current
// one. The next picture gets alpha t and the old one 1.25 - t, shown as at most 1. For 3 pictures
// and 0.3 a step is 0.5 long, so t = 0.6 and the alphas are 0.6 and 0.65. For 4 pictures and 0.05,
// t = 0.15 and the old one would be at 1.1.
TEST_F(RevealEffectsTest, GradientBlendsStagesByValue) {
  const std::vector<GradientCase> cases = {
      {3, true, 0, {1, 0, 0}},
      {3, true, 0.3f, {0.65f, 0.6f, 0}},
      {3, true, 0.5f, {0.25f, 1, 0}},  // the end of the first step, not the next at 0
      {3, true, 0.75f, {0, 0.75f, 0.5f}},
      {3, true, 1, {0, 0.25f, 1}},
      {3, true, 1.7f, {0, 0.25f, 1}},  // clamped
      {3, true, -2, {1, 0, 0}},
      {4, true, 0, {1, 0, 0, 0}},
      {4, true, 2.0f / 3, {0, 0.25f, 1, 0}},
      {4, true, 0.05f, {1, 0.15f, 0, 0}},  // the old stage stays fully visible below a quarter
      {4, true, 0.1f, {0.95f, 0.3f, 0, 0}},
      {3, false, 0.75f, {1, 0, 0.5f}},  // only the current picture moves
      {1, true, 0.4f, {0.4f}},          // one picture follows the value
  };
  for (const GradientCase& c : cases) {
    // A new object for each case, because alphas left by an earlier value would otherwise mix into
    // the next result.
    auto* g = Add<MultiPicGradientDisplay>(c.pictures);
    g->isHideOldImg = c.hideOld;
    StepFrames(1, kFrame64);
    g->Show(c.value);
    Run(0.25);
    for (int i = 0; i < c.pictures; ++i)
      EXPECT_NEAR(ChildAlpha(g, i), c.alphas[static_cast<std::size_t>(i)], 1e-4f)
          << c.pictures << " pictures, v " << c.value << ", picture " << i;
    Destroy(g->gameObject());
  }
}

// NaN is among the values because comparisons with it are false, so a clamp built on them can let
// it through. With no children there is nothing to blend, and no CanvasGroup may be left behind.
TEST_F(RevealEffectsTest, GradientWithoutPicturesDoesNothing) {
  auto* g = Add<MultiPicGradientDisplay>(0);
  StepFrames(1, kFrame64);
  for (float v : {0.0f, 0.5f, 1.0f, NAN}) g->Show(v);
  Run(0.3);
  EXPECT_EQ(g->GetComponent<CanvasGroup>(), nullptr);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// isHide2Display picks the direction: true ends at the value itself, 0.3, and false at 1 - 0.3 =
// 0.7.
TEST_F(RevealEffectsTest, SinglePictureClearsOrHidesWithTheValue) {
  for (const bool up : {true, false}) {
    auto* s = Add<SinglePicGradientDisplay>();
    s->isHide2Display = up;
    StepFrames(1, kFrame64);
    s->Show(0.3f);
    Run(0.1);
    EXPECT_GT(std::fabs(AlphaOf(s) - (up ? 0.3f : 0.7f)), 1e-3f);  // still on its way
    Run(0.15);
    EXPECT_NEAR(AlphaOf(s), up ? 0.3f : 0.7f, 1e-4f);
    Destroy(s->gameObject());
  }
}

// From 0.1 up, the height follows the value between startY and endY: 0.1 gives -100 + 0.1 * 200 =
// -80. Below 0.1 the water stays at startY and only its alpha changes, to a tenth of the value:
// 0.05 gives 0.005.
TEST_F(RevealEffectsTest, WaterIsFaintBelowATenthThenRises) {
  WaterDisplayAnim* water = Build([&] {
    auto* w = ui::Rect("Glass", canvas)->gameObject()->AddComponent<WaterDisplayAnim>();
    w->waterImg = ui::Image("Water", canvas, {40, 90}, {100, 200})->transform();
    w->startY = -100;
    w->endY = 100;
    return w;
  });
  auto* rect = RectOf(water->waterImg.get());
  // No frame has run since Build, yet the water is already transparent and at startY, with its x
  // moved from 40 to 0.
  EXPECT_EQ(AlphaOf(rect), 0);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, -100}));
  water->UpdateDisplay(0.05f);
  Run(0.15);
  EXPECT_NEAR(AlphaOf(rect), 0.005f, 1e-5f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -100);
  water->UpdateDisplay(0.1f);
  EXPECT_EQ(AlphaOf(rect), 1);  // at once
  Run(0.15);
  EXPECT_NEAR(rect->anchoredPosition().y, -80, 1e-3f);
  water->UpdateDisplay(0.75f, 0.5f);
  // If the first move were left running, it would pull the water towards 50, the height for 0.75.
  water->UpdateDisplay(0.5f, 0.5f);  // the latest value wins
  Run(0.6);
  EXPECT_NEAR(rect->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(RevealEffectsTest, SmokeCoverChangesAlphaAndScaleButNotTouchCatching) {
  auto* smoke = Add<SmokeOcclude>(0, "Smoke");
  StepFrames(1, kFrame64);
  auto* group = smoke->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_EQ(SmokeOcclude::Instance(), smoke);

  smoke->transform()->SetLocalScale(Vector3::one() * 3);
  // A negative size keeps the current scale, here 3, while the 2 passed further down replaces it.
  smoke->Show(-1);
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_FLOAT_EQ(smoke->transform()->localScale().x, 3);
  EXPECT_FALSE(group->blocksRaycasts);
  smoke->Show(2);
  EXPECT_FLOAT_EQ(smoke->transform()->localScale().y, 2);
  smoke->Hide();
  EXPECT_EQ(group->alpha(), 0);
  // Turned on by hand, so the last check proves that Show leaves the flag alone instead of forcing
  // it to false.
  group->blocksRaycasts = true;
  smoke->Show(Vector3{1, 2, 0});
  EXPECT_EQ(smoke->transform()->position(), (Vector3{1, 2, 0}));
  EXPECT_FLOAT_EQ(smoke->transform()->localScale().z, 1);
  EXPECT_TRUE(group->blocksRaycasts);
}

// Adds a puff with two probes. The one on the smoke object records each time it is switched off
// and on, the one on the receiver records the "Ping" sent through finMsg.
class SmokePuffTest : public RevealEffectsTest {
 protected:
  void SetUp() override {
    RevealEffectsTest::SetUp();
    test_support::Probe::defaultTrace = nullptr;
    puff = Build([&] {
      auto* d = ui::Rect("Puff", canvas)->gameObject()->AddComponent<DisplayWithSmoke>();
      d->targetTran = ui::Image("Car", canvas)->transform();
      GameObject* smoke = ui::Rect("Smoke", canvas)->gameObject();
      d->smokeParticle = smoke->AddComponent<ParticleSystem>();
      probe = smoke->AddComponent<test_support::Probe>();
      probe->trace = &trace;
      probe->logUpdates = false;
      auto* receiver =
          ui::Rect("Receiver", canvas)->gameObject()->AddComponent<test_support::Probe>();
      receiver->trace = &received;
      receiver->logUpdates = false;
      d->finMsg = MyMessage(receiver->gameObject(), "Ping", "", {});
      return d;
    });
    StepFrames(1, kFrame64);
    // Drops what the smoke probe recorded while the scene was built, so the tests count from zero.
    trace.clear();
  }
  int Count(const test_support::Trace& t, const std::string& what) {
    return static_cast<int>(std::count(t.begin(), t.end(), what));
  }

  DisplayWithSmoke* puff = nullptr;
  test_support::Probe* probe = nullptr;
  test_support::Trace trace, received;
};

// The second puff starts at 0.5 s and does not cancel the message of the first. One Ping has come
// by 2.05 s and the other by 2.55 s, which is 2.05 s after the second call.
TEST_F(SmokePuffTest, TwoPuffsWithinASecondRestartTheSmokeAndReportTwice) {
  puff->SmokeHide();
  Run(0.5);
  puff->SmokeHide();
  EXPECT_EQ(log.Count("play sound:光魔法"), 2);
  EXPECT_EQ(Count(trace, "Smoke.OnDisable"), 2);
  EXPECT_EQ(Count(trace, "Smoke.OnEnable"), 2);
  EXPECT_TRUE(puff->smokeParticle->isPlaying());
  Run(0.7);  // 1.2 s: the first fade over
  EXPECT_NEAR(AlphaOf(puff->targetTran.get()), 0, 1e-4f);
  EXPECT_EQ(Count(received, "Receiver.Ping"), 0);
  Run(0.85);  // 2.05 s
  EXPECT_EQ(Count(received, "Receiver.Ping"), 1);
  Run(0.5);
  EXPECT_EQ(Count(received, "Receiver.Ping"), 2);
  puff->SmokeShow();
  Run(1.25);
  EXPECT_NEAR(AlphaOf(puff->targetTran.get()), 1, 1e-4f);
}

TEST_F(SmokePuffTest, APuffWhoseComponentGoesDoesNothingMore) {
  Transform* car = puff->targetTran.get();  // the puff is gone after the destroy
  puff->SmokeHide();
  Run(0.5);
  Destroy(puff->gameObject());
  Run(2);
  EXPECT_EQ(Count(received, "Receiver.Ping"), 0);
  // The puff went at 0.5 s; by 2.5 s nothing has put a CanvasGroup on the car, which is a separate
  // object and outlives it.
  EXPECT_EQ(car->GetComponent<CanvasGroup>(), nullptr);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(RevealEffectsTest, SpritesFadeTogetherSkippingInactiveOnes) {
  std::vector<SpriteRenderer*> sprites;
  SpriteRendererShowHide* fade = Build([&] {
    GameObject* root = Make("Sprites");
    for (const char* name : {"A", "B", "Off"}) {
      GameObject* child = Make(name, root);
      auto* s = child->AddComponent<SpriteRenderer>();
      s->color = {1, 0.5f, 0.25f, 0.6f};
      sprites.push_back(s);
    }
    // Switched off before the fade component is added; this sprite must keep its alpha of 0.6
    // throughout.
    sprites.back()->gameObject()->SetActive(false);
    return root->AddComponent<SpriteRendererShowHide>();
  });
  fade->Hide();
  Run(0.25);
  EXPECT_GT(sprites[0]->color.a, 0);
  EXPECT_LT(sprites[0]->color.a, 0.6f);
  Run(0.3);
  EXPECT_EQ(sprites[0]->color.a, 0);
  EXPECT_EQ(sprites[1]->color.a, 0);
  EXPECT_EQ(sprites[2]->color.a, 0.6f);
  fade->ShowImmediately();
  // Showing goes to full alpha, not back to the 0.6 the sprite started with.
  EXPECT_EQ(sprites[1]->color.a, 1);
  EXPECT_EQ(sprites[1]->color.g, 0.5f);  // the colour kept
  fade->Hide();
  fade->HideImmediately();  // the running fade does not come back over it
  Run(0.6);
  EXPECT_EQ(sprites[0]->color.a, 0);
}

TEST_F(RevealEffectsTest, BackdropShowsItsDisplayAndGoesHalfASecondAfterHiding) {
  BlackBG* bg = Build([&] {
    RectTransform* rect = ui::Rect("Backdrop", canvas);
    GameObject* display = ui::Image("Dark", rect)->gameObject();
    display->SetActive(false);
    rect->gameObject()->AddComponent<ViewItemDisplay>();
    auto* b = rect->gameObject()->AddComponent<BlackBG>();
    b->display = display->transform();
    return b;
  });
  EXPECT_TRUE(bg->display->gameObject()->activeSelf());
  // A Ref turns false once its object is destroyed, which the raw pointer bg could not tell.
  Ref<GameObject> go(bg->gameObject());
  bg->Show();
  Run(1);
  EXPECT_TRUE(bg->GetComponent<ViewItemDisplay>()->isShowing());
  bg->HideWithDestory();
  Run(0.45);
  EXPECT_TRUE(go);
  Run(0.1);
  EXPECT_FALSE(go);
}

// Play ignores the scale of 4 set before it: it jumps to 0.01 at once and grows from there.
TEST_F(RevealEffectsTest, StampPopsFromTinyToOneAndAHalf) {
  auto* seal = Add<SealAnim>();
  seal->transform()->SetLocalScale(Vector3::one() * 4);
  seal->Play();
  EXPECT_FLOAT_EQ(seal->transform()->localScale().x, 0.01f);
  Run(0.25);
  EXPECT_GT(seal->transform()->localScale().x, 0.75f);  // eased out: past half way
  Run(0.3);
  EXPECT_FLOAT_EQ(seal->transform()->localScale().y, 1.5f);
}

}  // namespace
}  // namespace game
