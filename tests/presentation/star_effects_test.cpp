// The star flight: which stars a count makes and where they pop, one star's timeline in both
// paces, the jingle, a template without a spin, and flights that overlap.
#include "presentation/effects/star_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/utilities/object_tools.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/tweens/tween_anims.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
using test_support::ExpectNear;
using test_support::GroupAlphaOf;
namespace ui = test_support::ui;

using test_support::kFrame100;
// Exercises the star flights by building an effect with three markers under a screen canvas,
// starting a flight and stepping the clock in small fixed frames up to chosen moments. The fixture
// registers the star template before an effect loads it, and finds live stars by walking the
// canvas for objects with the template's name. CheckTimeline runs one timeline against either
// effect class, taking its moments from that class's own timing constants. SoundTrace rebuilds the
// jingle from the log, so a second trace in the same test needs the log cleared first.
constexpr const char* kStarPath = "test/star";

class StarEffectsTest : public test_support::WorldTest {
 public:
  void SetUp() override {
    RegisterStar(kStarPath, true);
    canvas = Build([] { return ui::ScreenCanvas(); });
  }
  // A star: a canvas group with a picture, the spin on a child when `withSpin`.
  void RegisterStar(const std::string& path, bool withSpin) {
    // The builder captures withSpin by value, so it does not depend on this call's arguments still
    // being alive when a star is made.
    world().resources().RegisterTemplate(path, [withSpin] {
      CanvasGroup* star = ui::Group("Star", nullptr, {0, 0}, {60, 60});
      Image* picture = ui::Image("Picture", star, {0, 0}, {60, 60});
      // With AutoStart off the spin waits for the flight: CheckTimeline expects no tween on
      // Picture just after the pop and one just after flightAt.
      if (withSpin) picture->gameObject()->AddComponent<UIRotate>()->AutoStart = false;
      return star->gameObject();
    });
  }
  // An effect under the canvas with its markers; centre (0, 0), start marker at (-300, -200),
  // end marker at (500, 300).
  template <class T>
  T* Effect(const std::string& star = kStarPath) {
    return Build([&] {
      RectTransform* root = ui::Rect("Effect", canvas, {0, 0}, {10, 10});
      auto* effect = root->gameObject()->AddComponent<T>();
      effect->screenCenterPos = ui::Rect("Center", root, {0, 0}, {1, 1});
      effect->pos1 = ui::Rect("Pos1", root, {-300, -200}, {1, 1});
      effect->pos2 = ui::Rect("Pos2", root, {500, 300}, {1, 1});
      effect->prefab = world().resources().LoadTemplate(star);
      return effect;
    });
  }
  Transform* Slot(Vector2 at) {
    return Build([&] { return ui::Rect("Slot", canvas, at, {1, 1}); });
  }
  // Every star in the scene, in hierarchy order.
  std::vector<Transform*> Stars() { return Named("Star"); }
  // The hierarchy is searched afresh at each call and raw pointers are returned. They are good
  // until a star is removed; tests that look at a star across its removal hold a Ref instead.
  std::vector<Transform*> Named(const std::string& name) {
    std::vector<Transform*> found;
    MethodExtensionForObjects::walk(canvas->gameObject(), [&](GameObject* go) {
      if (go->name() == name) found.push_back(go->transform());
    });
    return found;
  }
  void Run(double seconds) { Advance(seconds, kFrame100); }
  // World offset of a canvas offset.
  static Vector3 World(Vector3 canvasOffset) { return canvasOffset * 0.01f; }

  // Set in SetUp before a test body runs, and public because CheckTimeline, a free function,
  // compares star parents with it.
  Canvas* canvas = nullptr;
};

TEST_F(StarEffectsTest, TheCountPicksTheStarsAndTheirPopPlaces) {
  struct Case {
    int starCount;
    std::vector<Vector3> offsets;  // canvas units, in the order made
  };
  const Vector3 left{-100, 50, 0}, right{100, 50, 0}, top{0, 100, 0};
  // Counts outside 1 to 3 are clamped: 0 gives the single top star and 7 gives three. The order
  // matters as well, since stars are compared by index; a pair is right then top, with no left
  // one.
  const std::vector<Case> cases = {
      {0, {top}}, {1, {top}}, {2, {right, top}}, {3, {left, right, top}}, {7, {left, right, top}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.starCount);
    auto* effect = Effect<MarkDisplayEffect>();
    const Vector3 from{-1, -1, 0}, to{2, 1, 0};
    effect->Create(from, to, c.starCount);
    Run(0.2);  // popped, not yet flying
    const std::vector<Transform*> stars = Stars();
    ASSERT_EQ(stars.size(), c.offsets.size());
    // Canvas offsets become world offsets at 0.01 per unit. From (-1, -1) the left star's (-100,
    // 50) is (-1, 0.5) in the world, so it pops at (-2, -0.5).
    for (std::size_t i = 0; i < stars.size(); ++i) {
      ExpectNear(stars[i]->position(), from + World(c.offsets[i]));
      EXPECT_EQ(stars[i]->parent(), canvas->transform());  // under the topmost ancestor
    }
    ExpectNear(effect->pos1->position(), from);
    ExpectNear(effect->pos2->position(), to);
    // With the 0.2 s already run this makes 2.7 s, beyond the 2.15 s lifetime. The canvas must be
    // free of stars here, or the next case would count leftovers.
    Run(2.5);
    EXPECT_TRUE(Stars().empty());
    Destroy(effect->gameObject());
  }
}

// One star from pos1 into a slot: the times of the pop, spin, landing, fade and removal.
template <class T>
void CheckTimeline(StarEffectsTest& test, T* effect, Transform* slot, const StarTiming& timing) {
  // Moments are measured from here, so the clock must be read before Create. The helper below can
  // only move forward, which is why the checks come in rising order of time; its 1e-9 margin stops
  // rounding in the clock from costing an extra frame.
  const double t0 = test.world().clock().time();
  auto at = [&](double t) {  // runs to `t` seconds after the flight began
    while (test.world().clock().time() - t0 < t - 1e-9) test.StepFrames(1, kFrame100);
  };
  effect->Create(slot, 1);
  std::vector<Transform*> stars = test.Stars();
  ASSERT_EQ(stars.size(), 1u);
  // A Ref turns false once its object is destroyed, which is what the last two checks read. The
  // raw spin pointer is used only up to the start of the flight, while the star still exists.
  Ref<Transform> star = stars[0];
  Transform* spin = star->Find("Picture");
  const Vector3 start = effect->pos1->position();
  EXPECT_NEAR(star->localScale().x, 0.1f, 1e-4f);
  ExpectNear(star->position(), start);

  // Out-quint at half time has covered 1 - 0.5^5 = 0.969 of the way, so a scale going from 0.1 to
  // 1 stands near 0.97: above 0.5 and still below 1.
  at(timing.pop * 0.5);
  EXPECT_GT(star->localScale().x, 0.5f);  // out-quint: most of the way at half time
  EXPECT_LT(star->localScale().x, 1);
  at(timing.pop + 0.02);
  EXPECT_NEAR(star->localScale().x, 1, 1e-4f);
  ExpectNear(star->position(), start + Vector3{0, 1, 0});
  EXPECT_NE(star->localEulerAngles().z, 0);  // the wobble has begun
  EXPECT_FALSE(Tweens::IsTweening(spin));

  // The star hangs under the canvas while it pops and wobbles, and moves under the slot when the
  // flight begins. From then on its local position is its remaining distance to the slot, and zero
  // means it has landed.
  at(timing.flightAt - 0.02);
  EXPECT_EQ(star->parent(), test.canvas->transform());
  at(timing.flightAt + 0.01);
  EXPECT_EQ(star->parent(), slot);
  EXPECT_TRUE(Tweens::IsTweening(spin));

  const double landing = timing.flightAt + timing.flight;
  at(landing - 0.05);
  EXPECT_GT(star->localPosition().Magnitude(), 0.001f);
  at(landing + 0.02);
  ExpectNear(star->localPosition(), {0, 0, 0});
  EXPECT_GT(GroupAlphaOf(star.get()), 0.8f);

  // Fading out and being removed are separate steps: the star is already transparent here but must
  // still exist until its lifetime is over.
  at(landing + StarTiming::kFade + 0.02);
  EXPECT_NEAR(GroupAlphaOf(star.get()), 0, 1e-4f);
  at(timing.lifetime() - 0.02);
  EXPECT_TRUE(star);
  at(timing.lifetime() + 0.02);
  EXPECT_FALSE(star);
}

TEST_F(StarEffectsTest, OneStarPopsWobblesSpinsLandsFadesAndGoes) {
  CheckTimeline(*this, Effect<MarkDisplayEffect>(), Slot({600, -300}), MarkDisplayEffect::kTiming);
  EXPECT_NEAR(MarkDisplayEffect::kTiming.lifetime(), 2.15f, 1e-6f);
}

TEST_F(StarEffectsTest, TheSlowTwinTakesLonger) {
  CheckTimeline(*this, Effect<MarkDisplayEffect2>(), Slot({600, -300}),
                MarkDisplayEffect2::kTiming);
  EXPECT_NEAR(MarkDisplayEffect2::kTiming.lifetime(), 3.3f, 1e-6f);
}

// The sounds asked for, with the time of each.
std::vector<std::pair<std::string, int>> SoundTrace(StarEffectsTest& test, double seconds) {
  // The int is a frame index. The log is read before each step, so a sound requested before this
  // function was called is put at frame 0. The cut at 11 drops the prefix "play sound:", which is
  // 11 characters long.
  std::vector<std::pair<std::string, int>> trace;
  const int frames = static_cast<int>(seconds / kFrame100);
  std::size_t seen = 0;
  for (int f = 0; f <= frames; ++f) {
    const auto records = test.log.Records();
    for (; seen < records.size(); ++seen)
      if (records[seen].text.rfind("play sound:", 0) == 0)
        trace.emplace_back(records[seen].text.substr(11), f);
    test.StepFrames(1, kFrame100);
  }
  return trace;
}

TEST_F(StarEffectsTest, TheJingleAndItsSilentForm) {
  auto* effect = Effect<MarkDisplayEffect>();
  effect->Create({0, 0, 0}, {1, 1, 0});
  const auto trace = SoundTrace(*this, 2.5);
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[0].first, "daojuchuxian");
  EXPECT_EQ(trace[0].second, 0);
  EXPECT_EQ(trace[1].first, "变身音效");
  EXPECT_NEAR(trace[1].second, 80, 1);
  EXPECT_EQ(trace[2].first, "小成功");
  EXPECT_NEAR(trace[2].second, 200, 1);

  // SoundTrace reads the log from its first record, so without this the first flight's three
  // sounds would turn up again at frame 0.
  log.Clear();
  effect->CreateNoSound({0, 0, 0}, {1, 1, 0}, 2);
  EXPECT_EQ(Stars().size(), 2u);
  const auto silent = SoundTrace(*this, 2.5);
  ASSERT_EQ(silent.size(), 1u);
  EXPECT_EQ(silent[0].first, "daojuchuxian");
}

TEST_F(StarEffectsTest, TheJingleDiesWithTheEffectWhileTheStarsFlyOn) {
  auto* effect = Effect<MarkDisplayEffect>();
  Transform* slot = Slot({600, 0});
  effect->Create(slot, 3);
  // Destroying the effect right after Create separates what it owns from what it launched: the
  // pending sounds must go with it, while the stars finish on their own.
  Destroy(effect->gameObject());
  Run(1.2);
  ASSERT_EQ(Stars().size(), 3u);
  for (Transform* star : Stars()) EXPECT_EQ(star->parent(), slot);
  Run(1);
  EXPECT_FALSE(log.Contains("play sound:变身音效"));
  EXPECT_FALSE(log.Contains("play sound:小成功"));
  EXPECT_TRUE(Stars().empty());
}

TEST_F(StarEffectsTest, AStarWithoutASpinStillFlies) {
  RegisterStar("test/plain", false);
  auto* effect = Effect<MarkDisplayEffect>("test/plain");
  Transform* slot = Slot({600, 0});
  effect->Create(slot, 1);
  Run(1.2);
  ASSERT_EQ(Stars().size(), 1u);
  ExpectNear(Stars()[0]->position(), slot->position());
  Run(1);
  EXPECT_TRUE(Stars().empty());
}

TEST_F(StarEffectsTest, OverlappingFlightsEachLandOnTheirOwnPoint) {
  auto* effect = Effect<MarkDisplayEffect>();
  const Vector3 a{-2, -2, 0}, b1{3, 2, 0}, b2{-3, 3, 0};
  effect->Create(a, b1, 1);
  Ref<Transform> first = Stars()[0];
  Run(0.1);
  effect->Create(a, b2, 1);
  // Both stars are still popping under the canvas, so hierarchy order is the order of creation and
  // index 1 is the newer one.
  Ref<Transform> second = Stars()[1];
  ExpectNear(effect->pos2->position(), b2);  // the marker still moves as before
  // The first flight is now 1.26 s old and the second 1.16 s, so both have landed and neither has
  // reached 2.15 s. Each has its own StarTarget, which is why moving the shared end marker to b2
  // did not pull the first star away from b1.
  Run(1.16);
  ExpectNear(first->position(), b1);
  ExpectNear(second->position(), b2);
  EXPECT_EQ(Named("StarTarget").size(), 2u);
  Run(1.05);  // past 2.15 s of the second flight
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_TRUE(Named("StarTarget").empty());
}

TEST_F(StarEffectsTest, ShowFliesToTheTargetAndFadesItIn) {
  auto* effect = Effect<MarkDisplayEffect>();
  CanvasGroup* target = Build([&] { return ui::Group("Target", canvas, {400, 200}, {50, 50}); });
  // Starting from transparent makes the fade visible: the alpha must still be 0 at 0.99 s, as the
  // stars arrive, and 1 by 1.29 s.
  target->SetAlpha(0);
  effect->Show(target->transform());
  EXPECT_EQ(Stars().size(), 3u);
  ExpectNear(effect->pos1->position(), effect->screenCenterPos->position());
  ExpectNear(effect->pos2->position(), target->transform()->position());
  Run(0.99);
  EXPECT_NEAR(target->alpha(), 0, 1e-4f);
  Run(0.3);
  EXPECT_NEAR(target->alpha(), 1, 1e-4f);
}

TEST_F(StarEffectsTest, TheDefaultTargetIsTheEndMarkerAndNoneIsAWarning) {
  auto* effect = Effect<MarkDisplayEffect>();
  effect->Create(nullptr, 1);
  Run(1.2);
  ASSERT_EQ(Stars().size(), 1u);
  EXPECT_EQ(Stars()[0]->parent(), effect->pos2.get());
  // The earlier check needed the marker alive as the star's parent. Once it is gone, a null target
  // has nothing to fall back on and Play must warn.
  Destroy(effect->pos2->gameObject());
  StepFrames(1);
  effect->Play(nullptr, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no target to fly the star to"));
}

}  // namespace
}  // namespace game
