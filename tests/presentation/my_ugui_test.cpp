/*
 * Checks the static MyUGUI helpers on elements under a screen canvas: fades, pointer distance,
 * rotation, layout, draw order and the longer chains of tweens. A test calls a helper, looks at
 * what changed at once, then advances frames and looks again. Alpha lives on the element's
 * CanvasGroup and its tweens run there, while moves, turns and scales run on the transform, so the
 * two are asked about and ended separately. Positions come in canvas units and in world units, 100
 * to 1, with the screen centre at the world's origin.
 */
#include "presentation/my_ugui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/guard.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/tweens.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
using test_support::ExpectNear;
using test_support::SameAngle;
namespace ui = test_support::ui;

class MyUGUITest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }
  RectTransform* Element(Vector2 pos = {0, 0}, Vector2 size = {200, 100}) {
    return Build([&] { return ui::Rect("Element", canvas, pos, size); });
  }
  // Null until something has given the element a group, so the tests call a MyUGUI fade or display
  // helper before they read through it.
  static CanvasGroup* Group(Transform* t) { return t->GetComponent<CanvasGroup>(); }
  // Runs frames of `dt` (binary-exact, so sums land on the times asked) for `seconds`.
  void Run(double seconds, double dt = 1.0 / 256) { Advance(seconds, dt); }

  Canvas* canvas = nullptr;
};

// ---------------------------------------------------------------------- thresholds

TEST_F(MyUGUITest, FadeWithRayBlocksFromHalfAlphaAndSetsAtOnceBelowAHundredthOfASecond) {
  struct Case {
    float value, duration;
    bool blocks, tween;  // pointer blocking after the call; a tween returned
    float alphaNow;      // right after the call
  };
  // The rows sit on both sides of two limits. An alpha of 0.5 blocks and 0.49 does not; a duration
  // of 0.009 or -0.009 sets the alpha at once and gives an empty tween, while 0.01 already fades.
  for (const Case& k : std::vector<Case>{{0.5f, 0.5f, true, true, 0},
                                         {0.49f, 0.5f, false, true, 0},
                                         {0.5f, 0.009f, true, false, 0.5f},
                                         {0.7f, -0.009f, true, false, 0.7f},
                                         {0.3f, 0.01f, false, true, 0},
                                         {1, 0, true, false, 1}}) {
    RectTransform* e = Element();
    MyUGUI::FadeImmediate(e, 0.0f);
    // Set to the opposite of what is expected, so the check passes only if the call writes the
    // flag itself.
    Group(e)->blocksRaycasts = !k.blocks;
    const Tween t = MyUGUI::FadeWithRay(e, k.value, k.duration);
    const std::string what = std::to_string(k.value) + " over " + std::to_string(k.duration);
    EXPECT_EQ(Group(e)->blocksRaycasts, k.blocks) << what;
    EXPECT_EQ(static_cast<bool>(t), k.tween) << what;
    EXPECT_FLOAT_EQ(Group(e)->alpha(), k.alphaNow) << what;
    // Longer than the longest duration in the table, 0.5 s, so a fade that was started has ended.
    Run(0.6);
    EXPECT_FLOAT_EQ(Group(e)->alpha(), k.value) << what;
  }
}

TEST_F(MyUGUITest, IsDisplayOnlyAboveHalfAlpha) {
  // The limit itself counts as hidden here, whereas FadeWithRay lets the same 0.5 block the
  // pointer.
  for (auto [alpha, shown] :
       std::vector<std::pair<float, bool>>{{0.5f, false}, {0.51f, true}, {0, false}, {1, true}}) {
    RectTransform* e = Element();
    MyUGUI::FadeImmediate(e, alpha);
    EXPECT_EQ(MyUGUI::IsDisplay(e), shown) << alpha;
  }
  // A new element gets a group at alpha 1.
  EXPECT_TRUE(MyUGUI::IsDisplay(Element()));
}

TEST_F(MyUGUITest, IsTouchWithinHalfAWorldUnitOfThePointer) {
  RectTransform* e = Element({100, 0});  // world (1, 0); the screen centre is world (0, 0)
  // No finger is down, so the distance is the largest float, the same value as kNoTouch, and no
  // radius can include it.
  EXPECT_FLOAT_EQ(MyUGUI::GetTouchDistance(e), 3.4028235e38f);
  EXPECT_FALSE(MyUGUI::IsTouch(e));
  struct Case {
    Vector2 screen;
    bool touch;
  };
  // 49.5 pixels are 0.495 world units, inside the limit of 0.5; 50.5 are outside. In the last row
  // each axis is off by just 36 pixels, but the length is about 50.9, so it misses: the area is a
  // circle, not a square.
  for (const Case& k : std::vector<Case>{{{960 + 100 + 49.5f, 540}, true},
                                         {{960 + 100 + 50.5f, 540}, false},
                                         {{960 + 100, 540 - 49.5f}, true},
                                         {{960 + 100 + 36, 540 + 36}, false}}) {
    test_support::Pointer finger;
    finger.Press(k.screen);
    const Vector2 d = k.screen - Vector2{1060, 540};
    EXPECT_NEAR(MyUGUI::GetTouchDistance(e), d.Magnitude() * 0.01f, 1e-4f);
    EXPECT_EQ(MyUGUI::IsTouch(e), k.touch) << k.screen.x << ", " << k.screen.y;
    // The second argument is in pixels: 10 means 0.1 world units, and even the nearest press is
    // 49.5 pixels away.
    EXPECT_FALSE(MyUGUI::IsTouch(e, 10)) << "a tenth of a world unit";
    finger.Release();
    EXPECT_FLOAT_EQ(MyUGUI::GetTouchDistance(e), MyUGUI::kNoTouch);
    EXPECT_FALSE(MyUGUI::IsTouch(e));
  }
}

// ---------------------------------------------------------------------- none elements

TEST_F(MyUGUITest, NoneElementsAreIgnoredSilently) {
  GameObject* gone = Make("Gone");
  Destroy(gone);
  // Two kinds of none, null and an object already destroyed, each passed as transform and as game
  // object because the helpers have forms for both.
  const std::vector<std::pair<Transform*, GameObject*>> nones = {{nullptr, nullptr},
                                                                 {gone->transform(), gone}};
  for (auto [t, go] : nones) {
    // Calls are wrapped to return a Tween so that one loop can check them all. Helpers without a
    // result return an empty Tween, which tests false just like the one expected from the others.
    const std::vector<std::pair<const char*, std::function<Tween()>>> calls = {
        {"FadeImmediate",
         [&] {
           MyUGUI::FadeImmediate(t, 1.0f);
           MyUGUI::FadeImmediate(go);
           return Tween();
         }},
        {"Fade", [&] { return MyUGUI::Fade(t, 1.0f); }},
        {"Fade go", [&] { return MyUGUI::Fade(go, 1.0f, 0.2f); }},
        {"Fade shown", [&] { return MyUGUI::Fade(t, true); }},
        {"Fade go shown", [&] { return MyUGUI::Fade(go, false); }},
        {"FadeWithRay", [&] { return MyUGUI::FadeWithRay(t, 1); }},
        {"Ray",
         [&] {
           MyUGUI::Ray(t, true);
           return Tween();
         }},
        {"ToTop",
         [&] {
           MyUGUI::ToTop(t);
           MyUGUI::ToTop2(t);
           MyUGUI::ToNormal(t, true);
           return Tween();
         }},
        {"RectScale",
         [&] {
           MyUGUI::RectScaleWithWidth(t, 10);
           MyUGUI::RectScaleWithHeight(t, 10);
           MyUGUI::RectScale(t, 10, 10);
           return Tween();
         }},
        {"MoveToCenter", [&] { return MyUGUI::MoveToCenter(t, 1); }},
        {"MoveToOutScreen", [&] { return MyUGUI::MoveToOutScreen(t, 1); }},
        {"AnchorMoveTo",
         [&] {
           return MyUGUI::AnchorMoveTo(t, {1, 1}, 1);
         }},
        {"AnchorMoveToWith",
         [&] {
           MyUGUI::AnchorMoveToWithFade(t, {1, 1}, 1);
           MyUGUI::AnchorMoveToWithDisplay(t, {1, 1}, 1, true);
           return Tween();
         }},
        {"ToFullScreen",
         [&] {
           MyUGUI::ToFullScreen(t);
           MyUGUI::ToFullScreen(go);
           MyUGUI::ToFullScreen2(t);
           MyUGUI::ToFullScreen2(go);
           return Tween();
         }},
        {"IsTouch",
         [&] {
           EXPECT_FALSE(MyUGUI::IsTouch(t));
           EXPECT_EQ(MyUGUI::GetTouchDistance(t), MyUGUI::kNoTouch);
           return Tween();
         }},
        {"ShowItem",
         [&] {
           MyUGUI::ShowItem(t);
           return Tween();
         }},
        {"PunchRotation", [&] { return MyUGUI::PunchRotation(t); }},
        {"Spring", [&] { return MyUGUI::Spring(t); }},
        {"YinZhang", [&] { return MyUGUI::YinZhang(t); }},
        {"Rotate",
         [&] {
           return MyUGUI::Rotate(t, {0, 0, 90}, 1);
         }},
        {"RotateAdd",
         [&] {
           return MyUGUI::RotateAdd(t, {0, 0, 90}, 1);
         }},
        {"ScaleAndFade", [&] { return MyUGUI::ScaleAndFade(t, true); }},
        {"ScaleAndFade hide", [&] { return MyUGUI::ScaleAndFade(t, false); }},
        {"ScaleFadeWithSpring",
         [&] {
           MyUGUI::ScaleFadeWithSpring(t, true);
           MyUGUI::ScaleFadeWithSpring(t, false);
           return Tween();
         }},
    };
    for (const auto& [name, call] : calls) EXPECT_FALSE(call()) << name;
  }
  // Gives anything wrongly started or scheduled time to run and complain before the log is read.
  Run(1.5);
  // The streamed text is evaluated only if the check fails, so front() is not called on an empty
  // log.
  EXPECT_TRUE(log.Records().empty()) << log.Records().front().text;
}

TEST_F(MyUGUITest, OperationsNeedingAnElementEndInTheGuardOnNone) {
  RectTransform* e = Element();
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"DisplayTran", [] { MyUGUI::DisplayTran(nullptr); }},
      {"IsDisplay", [] { MyUGUI::IsDisplay(nullptr); }},
      {"LookAt",
       [] {
         MyUGUI::LookAt(nullptr, Vector3{1, 0, 0});
       }},
      {"LookAt", [e] { MyUGUI::LookAt(e, static_cast<Transform*>(nullptr)); }},
  };
  for (const auto& [name, call] : calls) {
    // Both LookAt entries look for the same name; without clearing, the first one's error would
    // satisfy the second.
    log.Clear();
    EXPECT_FALSE(Guarded("test call", nullptr, call)) << name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, name)) << name;
  }
}

// ---------------------------------------------------------------------- fades

TEST_F(MyUGUITest, FadeOverAHalfDoneFadeJumpsItToItsEndThenFadesFromThere) {
  RectTransform* e = Element();
  MyUGUI::FadeImmediate(e, 0.0f);
  int done = 0;
  MyUGUI::Fade(e, 1.0f, 1.0f).OnComplete([&] { ++done; });
  Run(0.5);
  // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(Group(e)->alpha(), 0.75f, 0.01f);  // OutQuad at half time
  // The new fade first completes the old one: its callback runs and the alpha jumps from 0.75 to
  // 1, all before the next frame. It then falls from 1, and OutQuad leaves 1 - 0.75 = 0.25 at its
  // half time.
  const Tween second = MyUGUI::Fade(e, false, 1.0f);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 1);
  Run(0.5);
  EXPECT_NEAR(Group(e)->alpha(), 0.25f, 0.01f);
  Run(0.6);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 0);
  // The handle turns false once its tween has ended, so a kept one can be tested safely for being
  // alive.
  EXPECT_FALSE(second);
  // Numbers are alphas, whatever their type; only a bool picks the shown/hidden form.
  MyUGUI::Fade(e, 1, 0.25);
  Run(0.3);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 1);
  MyUGUI::Fade(e->gameObject(), 0.5, 0.25);
  Run(0.3);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 0.5f);
  MyUGUI::Fade(e->gameObject(), true, 0.25f);
  Run(0.3);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 1);
}

TEST_F(MyUGUITest, AtOnceFormsEndARunningFadeSoItCannotOverwriteThem) {
  const std::vector<std::pair<const char*, std::function<void(Transform*)>>> calls = {
      {"FadeImmediate", [](Transform* t) { MyUGUI::FadeImmediate(t, 0.0f); }},
      {"FadeWithRay", [](Transform* t) { MyUGUI::FadeWithRay(t, 0.0f, 0); }},
      {"DisplayTran", [](Transform* t) { MyUGUI::DisplayTran(t, false); }},
  };
  for (const auto& [name, call] : calls) {
    RectTransform* e = Element();
    int done = 0;
    MyUGUI::Fade(e, true, 1.0f).OnComplete([&] { ++done; });
    // Leaves the fade a quarter done, with 0.75 s to go. The callback must then run inside `call`,
    // and the Run(1) below goes past the old end, where a surviving fade would have put the alpha
    // back to 1.
    Run(0.25);
    call(e);
    EXPECT_EQ(done, 1) << name;
    Run(1);
    EXPECT_FLOAT_EQ(Group(e)->alpha(), 0) << name;
  }
}

TEST_F(MyUGUITest, FadesAndTransformTweensLeaveEachOtherAlone) {
  RectTransform* e = Element();
  // One tween on the transform, then one on the group. No frame runs in this test, so whatever is
  // no longer tweening was ended by a call and not by time.
  Tweens::Scale(e, 2.0f, 1.0f);
  MyUGUI::Fade(e, 0.0f);
  EXPECT_TRUE(Tweens::IsTweening(e)) << "a fade ends the group's tweens only";
  MyUGUI::YinZhang(e);
  EXPECT_TRUE(Tweens::IsTweening(Group(e))) << "a stamp ends the transform's tweens only";
}

TEST_F(MyUGUITest, EmphasisCompletesOrKillsTheTransformsEarlierTweens) {
  struct Case {
    const char* name;
    std::function<Tween(Transform*)> call;
    bool completes;
  };
  const std::vector<Case> cases = {
      {"PunchRotation", [](Transform* t) { return MyUGUI::PunchRotation(t); }, true},
      {"Spring", [](Transform* t) { return MyUGUI::Spring(t); }, true},
      {"YinZhang", [](Transform* t) { return MyUGUI::YinZhang(t); }, false},
      {"Rotate",
       [](Transform* t) {
         return MyUGUI::Rotate(t, {0, 0, 90}, 1);
       },
       false},
      {"RotateAdd",
       [](Transform* t) {
         return MyUGUI::RotateAdd(t, {0, 0, 90}, 1);
       },
       false},
      {"ScaleAndFade", [](Transform* t) { return MyUGUI::ScaleAndFade(t, true); }, false},
  };
  for (const Case& k : cases) {
    RectTransform* e = Element();
    int done = 0, killed = 0;
    // Halfway through this move the helper is called. Completing it runs OnComplete and puts x at
    // 5; killing it runs OnKill and leaves x part way. The counts are read with no frame in
    // between.
    Tweens::LocalMoveX(e, 5, 1).OnComplete([&] { ++done; }).OnKill([&] { ++killed; });
    Run(0.5);
    EXPECT_TRUE(k.call(e)) << k.name;
    EXPECT_EQ(done, k.completes ? 1 : 0) << k.name;
    EXPECT_EQ(killed, k.completes ? 0 : 1) << k.name;
    EXPECT_EQ(std::fabs(e->localPosition().x - 5) < 1e-4f, k.completes) << k.name;
  }
}

// ---------------------------------------------------------------------- stepped rotation

TEST_F(MyUGUITest, RotateTurnsInEqualStepsOfAtMost170Degrees) {
  struct Case {
    float from, to;  // z angles
    int steps;
    float step;
  };
  for (bool add : {false, true}) {
    // The step count is the change over 170, rounded up: 180 gives 2 steps of 90, 340 gives 2 of
    // 170, 341 gives 3. The sign is kept, so 350 to 0 goes back through the full 350 degrees, not
    // the short 10 forward.
    for (const Case& k : std::vector<Case>{{10, 190, 2, 90},
                                           {0, 170, 1, 170},
                                           {0, 350, 3, 350.0f / 3},
                                           {350, 0, 3, -350.0f / 3},
                                           {0, 340, 2, 170},
                                           {0, 341, 3, 341.0f / 3}}) {
      RectTransform* e = Element();
      e->SetLocalEulerAngles({0, 0, k.from});
      const float change = k.to - k.from;
      // Each step is one loop of the tween and lasts exactly one 0.25 s frame, so every
      // intermediate angle can be read between frames.
      const float time = 0.25f * k.steps;  // a step a frame
      // The two forms should meet: RotateAdd takes the change, Rotate the final angle.
      const Tween t =
          add ? MyUGUI::RotateAdd(e, {0, 0, change}, time) : MyUGUI::Rotate(e, {0, 0, k.to}, time);
      const std::string what = std::string(add ? "RotateAdd " : "Rotate ") +
                               std::to_string(k.from) + " to " + std::to_string(k.to);
      ASSERT_TRUE(t) << what;
      EXPECT_EQ(t.loops(), k.steps) << what;
      EXPECT_FLOAT_EQ(t.duration(), 0.25f) << what;
      for (int i = 1; i <= k.steps; ++i) {
        StepFrames(1, 0.25);
        // Compared as angles, since the transform may report the same direction a full turn away
        // from the computed number.
        EXPECT_TRUE(SameAngle(e->localEulerAngles().z, k.from + i * k.step, 1e-3f))
            << what << " after step " << i;
      }
      EXPECT_FALSE(Tweens::IsTweening(e)) << what;
    }
  }
}

TEST_F(MyUGUITest, RotateWithoutChangeStartsNothing) {
  RectTransform* e = Element();
  e->SetLocalEulerAngles({0, 0, 40});
  // Something to be ended: even a turn of zero degrees clears the transform's earlier tweens
  // before it finds there is nothing to do.
  Tweens::LocalMoveX(e, 5, 1);
  EXPECT_FALSE(MyUGUI::Rotate(e, {0, 0, 40}, 1));
  EXPECT_FALSE(MyUGUI::RotateAdd(e, {0, 0, 0}, 1));
  EXPECT_FALSE(Tweens::IsTweening(e)) << "the earlier tween is killed all the same";
  // A change that is not a number gets a warning and no tween, and the angle checked below must
  // still be 40, not NaN.
  EXPECT_FALSE(MyUGUI::RotateAdd(e, {0, 0, NAN}, 1));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "MyUGUI.Rotate"));
  StepFrames(2);
  EXPECT_FLOAT_EQ(e->localEulerAngles().z, 40);
}

// ---------------------------------------------------------------------- geometry

TEST_F(MyUGUITest, ToFullScreenStretchesAndKeepsTheChildrenOnScreen) {
  for (float scale : {1.0f, 1.5f}) {
    RectTransform* e = Element({100, 50}, {300, 200});
    auto [a, b, plain] = Build([&] {
      auto* plainChild = Make("Plain", e->gameObject());
      plainChild->transform()->SetLocalPosition({5, 6, 0});
      return std::tuple{ui::Rect("A", e, {10, 20}), ui::Rect("B", e, {-30, 0}),
                        plainChild->transform()};
    });
    // Taken before the stretch, as the reference for the children staying where they were on
    // screen.
    const Vector3 aWorld = a->position(), bWorld = b->position();
    if (scale == 1)
      MyUGUI::ToFullScreen(e);
    else
      MyUGUI::ToFullScreen2(e->gameObject());
    EXPECT_EQ(e->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(e->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(e->sizeDelta(), Vector2(0, 0));
    EXPECT_EQ(e->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(e->localScale(), Vector3::one() * scale);
    // The element gave up its offset of (100, 50) to sit at the centre, so each child takes it
    // over: (10, 20) becomes (110, 70), (-30, 0) becomes (70, 50), and the plain child's (5, 6)
    // becomes (105, 56).
    ExpectNear(a->anchoredPosition(), {110, 70});
    ExpectNear(b->anchoredPosition(), {70, 50});
    ExpectNear(plain->localPosition(), {105, 56, 0});
    // At scale 1.5 the children grow away from the centre with their parent, so their world places
    // hold only at scale 1.
    if (scale == 1) {
      ExpectNear(a->position(), aWorld, 1e-5f);
      ExpectNear(b->position(), bWorld, 1e-5f);
    }
  }
  // An object without a rect transform gets one.
  GameObject* go = Build([&] { return Make("NoRect", canvas->gameObject()); });
  MyUGUI::ToFullScreen(go);
  ASSERT_NE(RectOf(go), nullptr);
  EXPECT_EQ(RectOf(go)->anchorMax(), Vector2(1, 1));
}

TEST_F(MyUGUITest, MovesToTheCentreAndOutOfTheScreenByTheReferenceWidth) {
  struct Case {
    const char* name;
    std::function<Tween(Transform*, float)> call;
    float x;  // world x at the end
  };
  // The ends lie a whole reference width from the centre: 1920 units are 19.2 in world units,
  // negative for the left, which is the default side.
  const std::vector<Case> cases = {
      {"left", [](Transform* t, float d) { return MyUGUI::MoveToOutScreen(t, d); }, -19.2f},
      {"right", [](Transform* t, float d) { return MyUGUI::MoveToOutScreen(t, d, false); }, 19.2f},
      {"centre", [](Transform* t, float d) { return MyUGUI::MoveToCenter(t, d); }, 0},
  };
  for (const Case& k : cases) {
    for (float duration : {0.0f, 1.0f}) {
      RectTransform* e = Element({300, 100});  // world (3, 1)
      const Tween t = k.call(e, duration);
      EXPECT_EQ(static_cast<bool>(t), duration > 0) << k.name;
      if (duration > 0) {
        Run(0.5);
        // Halfway in time is halfway in distance: to the left, (3 - 19.2) / 2 = -8.1. The height
        // of 1 must stay as it was.
        EXPECT_NEAR(e->position().x, (3 + k.x) / 2, 1e-2f) << k.name << ": linear";
        Run(0.6);
      }
      ExpectNear(e->position(), {k.x, 1, 0});
    }
  }
  // No canvas scaler on the root: nothing moves.
  Transform* bare = Make("Bare")->transform();
  EXPECT_FALSE(MyUGUI::MoveToOutScreen(bare));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no canvas scaler"));
}

TEST_F(MyUGUITest, AnchorMovesAreLinearOrAtOnce) {
  RectTransform* e = Element({10, 10});
  // The vector is an offset from the present place, not a target: (10, 10) plus (100, -10) gives
  // (110, 0). With no duration it is applied at once and the tween is empty.
  EXPECT_FALSE(MyUGUI::AnchorMoveTo(e, {100, -10}));
  ExpectNear(e->anchoredPosition(), {110, 0});
  EXPECT_EQ(MyUGUI::AnchorMoveTo(e, {100, 0}, 1).ease(), Ease::Linear);
  Run(1.05);
  ExpectNear(e->anchoredPosition(), {210, 0});
  // A transform that is not a RectTransform has no anchored position, so there is nothing to move
  // and no tween comes back.
  EXPECT_FALSE(MyUGUI::AnchorMoveTo(Make("Plain")->transform(), {1, 1}, 1));
}

TEST_F(MyUGUITest, RectScaleFitsThePicturesAspect) {
  // A 3 x 7 picture: heights and widths follow in floating point.
  auto sprite = Sprite::Create(Texture2D::Create(3, 7));
  struct Case {
    Vector2 size;
    int maxWidth, maxHeight;
    Vector2 want;
  };
  // The element's own shape against the box decides which side is fitted, and the picture's aspect
  // gives the other. For 400 x 100 in a square box, 4 is wider than 1, so the width becomes 300
  // and the height 300 * 7 / 3 = 700; the fitted side alone is held to its maximum.
  for (const Case& k :
       std::vector<Case>{{{400, 100}, 300, 300, {300, 700}},  // wider than the box: by width
                         {{100, 100}, 300, 300, {300.0f * 3 / 7, 300}},  // equal aspects: by height
                         {{100, 400}, 300, 300, {300.0f * 3 / 7, 300}},  // narrower: by height
                         {{300, 100}, 200, 100, {200, 200.0f * 7 / 3}}}) {
    RectTransform* e = Element({0, 0}, k.size);
    e->gameObject()->AddComponent<Image>()->SetSprite(sprite);
    MyUGUI::RectScale(e, k.maxWidth, k.maxHeight);
    ExpectNear(e->sizeDelta(), k.want);
  }
  RectTransform* e = Element();
  e->gameObject()->AddComponent<Image>()->SetSprite(sprite);
  MyUGUI::RectScaleWithWidth(e, 100);
  ExpectNear(e->sizeDelta(), {100, 700.0f / 3});
  MyUGUI::RectScaleWithHeight(e, 100);
  ExpectNear(e->sizeDelta(), {300.0f / 7, 100});
  // No sprite: a warning, no change.
  RectTransform* bare = Element({0, 0}, {50, 60});
  bare->gameObject()->AddComponent<Image>();
  MyUGUI::RectScaleWithWidth(bare, 100);
  EXPECT_EQ(bare->sizeDelta(), Vector2(50, 60));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "RectScaleWithWidth"));
}

TEST_F(MyUGUITest, LookAtTurnsTheChosenAxisOntoTheTargetInThePlane) {
  struct Case {
    Direction direction;
    Vector3 axis;
  };
  const Vector3 up{0, 1, 0};
  // Null and a value outside the enum both fall back to turning the up axis.
  for (const Case& k : std::vector<Case>{{Direction::Left, {-1, 0, 0}},
                                         {Direction::Right, {1, 0, 0}},
                                         {Direction::Up, up},
                                         {Direction::Down, {0, -1, 0}},
                                         {Direction::Null, up},
                                         {static_cast<Direction>(9), up}}) {
    // The first target differs in z, which must be ignored: from (1, 1) the way to (4, 5) is (3,
    // 4), or (0.6, 0.8) at length 1. The last lies straight below, half a turn from up, where a
    // rotation about some other axis would fit the direction but flip the element over.
    for (Vector3 target :
         {Vector3{4, 5, 5}, Vector3{0, -2, 0}, Vector3{-3, 0, -1}, Vector3{1, -3, 0}}) {
      RectTransform* e = Element({100, 100});  // world (1, 1)
      Transform* goal = Make("Goal")->transform();
      goal->SetPosition(target);
      MyUGUI::LookAt(e, goal, k.direction);
      Vector3 want = target - e->position();
      want.z = 0;
      ExpectNear(e->rotation() * k.axis, want.Normalized());
      ExpectNear(e->rotation() * Vector3::forward(), Vector3::forward());  // only about z
    }
  }
}

TEST_F(MyUGUITest, DrawOrderGivesTheElementItsOwnCanvas) {
  RectTransform* e = Element();
  MyUGUI::ToTop(e);
  auto* own = e->GetComponent<Canvas>();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->overrideSorting());
  EXPECT_EQ(own->sortingOrder(), 88);
  // Works on the canvas that ToTop added, so the same pointer shows the higher order.
  MyUGUI::ToTop2(e);
  EXPECT_EQ(own->sortingOrder(), 102);
  // Disabled on purpose, to show that ToNormal switches the canvas back on besides clearing its
  // sorting.
  own->SetEnabled(false);
  MyUGUI::ToNormal(e);
  EXPECT_TRUE(own->enabled());
  EXPECT_FALSE(own->overrideSorting());
  EXPECT_EQ(own->sortingOrder(), 0);
  // Without the flag no raycaster is added. Asking for one twice, as below, must still leave a
  // single one.
  EXPECT_EQ(e->GetComponent<GraphicRaycaster>(), nullptr);
  MyUGUI::ToNormal(e, true);
  MyUGUI::ToNormal(e, true);
  EXPECT_EQ(e->gameObject()->GetComponents<GraphicRaycaster>().size(), 1u);
}

// ---------------------------------------------------------------------- chains

TEST_F(MyUGUITest, ScaleFadeWithSpringShowingOvershootsTo1Point3ThenSettles) {
  RectTransform* e = Element();
  MyUGUI::FadeImmediate(e, 0.0f);
  MyUGUI::ScaleFadeWithSpring(e, true);
  // The scale starts at 0.1 and the alpha is already 1: showing has no fade, the growth alone
  // brings the element in.
  EXPECT_FLOAT_EQ(e->localScale().x, 0.1f);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 1);
  // The chain runs 0.1 to 1 by 0.5 s, 1.3 by 0.8 s and back to 1 by 1 s. The checks at the joints
  // leave a small tolerance, as 0.3 s is not a whole number of 1/256 s frames.
  Run(0.5);
  EXPECT_NEAR(e->localScale().x, 1, 0.005f);
  Run(0.3);
  EXPECT_NEAR(e->localScale().x, 1.3f, 0.005f);
  Run(0.2);
  EXPECT_NEAR(e->localScale().x, 1, 0.005f);
  Run(0.5);
  EXPECT_FLOAT_EQ(e->localScale().x, 1);
}

TEST_F(MyUGUITest, ScaleFadeWithSpringHidingShrinksThenClearsTheAlpha) {
  RectTransform* e = Element();
  MyUGUI::FadeImmediate(e, 1.0f);
  MyUGUI::ScaleFadeWithSpring(e, false);
  // Hiding first swells to 1.3 by 0.5 s, then shrinks to 0.1 by 1 s. The stops at 0.95 and 1.05 s
  // lie on both sides of that end, where the alpha drops from 1 to 0 in one go.
  Run(0.5);
  EXPECT_NEAR(e->localScale().x, 1.3f, 0.01f);
  Run(0.45);
  EXPECT_LT(e->localScale().x, 0.3f);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 1) << "alpha stays until the shrink completes";
  Run(0.1);
  EXPECT_FLOAT_EQ(e->localScale().x, 0.1f);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 0);
}

TEST_F(MyUGUITest, ScaleAndFadeHidingIgnoresTheEaseAndClearsTheAlphaAtTheEnd) {
  RectTransform* e = Element();
  MyUGUI::FadeImmediate(e, 1.0f);
  const Tween t = MyUGUI::ScaleAndFade(e, false, 1.0f, Ease::InQuad);
  // The ease passed in is used for showing, as the last line checks, but hiding keeps the default
  // one.
  EXPECT_EQ(t.ease(), kDefaultEase);
  Run(0.5);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 1);
  Run(0.55);
  EXPECT_FLOAT_EQ(e->localScale().x, 0.1f);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 0);
  EXPECT_EQ(MyUGUI::ScaleAndFade(e, true, 1.0f, Ease::InQuad).ease(), Ease::InQuad);
}

TEST_F(MyUGUITest, AnchorMoveToWithFadeBeginsItsFadeAtThreeQuarters) {
  RectTransform* e = Element();
  MyUGUI::FadeImmediate(e, 1.0f);
  MyUGUI::AnchorMoveToWithFade(e, {200, 0}, 1.0f);
  // The stops at 0.74 and 0.76 s enclose the start of the fade at 0.75 of the 1 s move. By 1.01 s
  // both have ended, so the fade fits into the last quarter.
  Run(0.74);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 1);
  EXPECT_FALSE(Tweens::IsTweening(Group(e)));
  Run(0.02);
  EXPECT_TRUE(Tweens::IsTweening(Group(e)));
  Run(0.25);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 0);
  ExpectNear(e->anchoredPosition(), {200, 0});
}

TEST_F(MyUGUITest, AnchorMoveToWithDisplayFadesInFromTheAlphaAsItIs) {
  RectTransform* e = Element({50, 0});
  MyUGUI::FadeImmediate(e, 0.5f);
  MyUGUI::AnchorMoveToWithDisplay(e, {100, 0}, 1.0f, true);
  // The element is first set back by the whole offset, 50 - 100 = -50, and then travels to the
  // place it had before the call.
  ExpectNear(e->anchoredPosition(), {-50, 0});
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 0.5f);
  Run(0.125);
  // Half of the 0.25 s fade from 0.5 to 1; starting from 0 instead would give 0.5 here.
  EXPECT_NEAR(Group(e)->alpha(), 0.75f, 0.01f);  // linear over 0.25 s
  Run(1);
  ExpectNear(e->anchoredPosition(), {50, 0});
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 1);
}

TEST_F(MyUGUITest, ShowItemFadesOverHalfASecondWhateverItsTime) {
  RectTransform* e = Element();
  MyUGUI::ShowItem(e, 2, 2);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 0);
  EXPECT_FLOAT_EQ(e->localScale().x, 2);
  // The 2 s given apply to the shrink from scale 2 to 1. The alpha is done after 0.5 s, while the
  // scale is still well above 1.
  Run(0.55);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 1);
  EXPECT_GT(e->localScale().x, 1.2f);
  Run(1.5);
  EXPECT_FLOAT_EQ(e->localScale().x, 1);
}

TEST_F(MyUGUITest, PunchAndSpringSwingAndReturn) {
  RectTransform* e = Element();
  const Tween punch = MyUGUI::PunchRotation(e);
  EXPECT_FLOAT_EQ(punch.duration(), 1.5f);
  EXPECT_EQ(punch.ease(), Ease::Linear);
  Run(0.1);
  EXPECT_GT(e->localEulerAngles().z, 1);
  Run(1.5);
  // Compared as an angle, because a swing that ends a hair below 0 may be reported as almost 360.
  EXPECT_TRUE(SameAngle(e->localEulerAngles().z, 0));
  // The 0.4 is not a time: the tween still lasts 0.5 s.
  const Tween spring = MyUGUI::Spring(e, 0.4f);
  EXPECT_FLOAT_EQ(spring.duration(), 0.5f);
  Run(0.05);
  EXPECT_GT(e->localScale().x, 1.05f);
  Run(0.5);
  EXPECT_FLOAT_EQ(e->localScale().x, 1);
}

}  // namespace
}  // namespace game
