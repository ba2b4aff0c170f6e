/*
 * Checks ViewAnim records by value: the defaults of a fresh record, the shared presets of
 * DefaultUIAnim against a table, and what a copy has in common with its source. No animation is
 * played. A preset function hands out a const reference to the same object on each call, so a
 * change meant for one view has to go into a Copy.
 */
#include "presentation/views/view_anim.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/tween/tween_shortcuts.h"

namespace game {
namespace {

using platform::Ease;
using platform::RotateMode;
using Dir = ViewAnimMoveDirection;

TEST(ViewAnimTest, ARecordMakesItsPartsOfItsKindAllOff) {
  const ViewAnim anim(ViewAnimType::State);
  EXPECT_EQ(anim.animationType, ViewAnimType::State);
  for (const ViewAnimPart* part :
       std::vector<const ViewAnimPart*>{&anim.move, &anim.rotate, &anim.scale, &anim.fade}) {
    EXPECT_FALSE(part->enabled);
    EXPECT_EQ(part->animationType, ViewAnimType::State);
    EXPECT_EQ(part->easeType, ViewAnimEaseType::Ease);
    EXPECT_EQ(part->ease, Ease::Linear);
    ASSERT_NE(part->animationCurve, nullptr);
    // The curve is an empty object, not a null pointer, so a part can be asked for its curve's
    // length before any curve has been set.
    EXPECT_EQ(part->animationCurve->length(), 0);
    EXPECT_EQ(part->startDelay, 0);
    EXPECT_EQ(part->duration, 0.5f);
  }
  EXPECT_EQ(anim.move.moveDirection, Dir::Left);
  EXPECT_EQ(anim.rotate.rotateMode, RotateMode::Full);
  EXPECT_EQ(anim.fade.alpha, 1);
  EXPECT_EQ(anim.scale.scale, platform::Vector3());
}

// What the table of presets says of one: its kind, each enabled part with its ease and
// duration, the move's direction.
struct Preset {
  const char* name;
  const ViewAnim& (*get)();
  ViewAnimType kind;
  // An empty optional means that the part is off in this preset; a value means that it is on, with
  // that ease.
  std::optional<Ease> move, rotate, scale, fade;
  Dir direction = Dir::Left;
  // Left out of a table row unless it differs: only the two fast fades give 0 here.
  float fadeDuration = 0.7f;
};

TEST(ViewAnimTest, PresetsAreThoseOfTheTable) {
  using namespace DefaultUIAnim;
  constexpr auto In = ViewAnimType::In, Out = ViewAnimType::Out;
  const auto no = std::nullopt;
  const std::vector<Preset> table = {
      {"ScaleInAnim", ScaleInAnim, In, no, no, Ease::OutBack, no},
      {"ScaleOutAnim", ScaleOutAnim, Out, no, no, Ease::InBack, no},
      {"MoveInAnim", MoveInAnim, In, Ease::OutSine, Ease::OutBack, no, no},
      {"MoveOutAnim", MoveOutAnim, Out, Ease::InQuart, Ease::Linear, no, no},
      {"MoveInAnim2", MoveInAnim2, In, Ease::OutBack, no, no, no},
      {"MoveOutAnim2", MoveOutAnim2, Out, Ease::OutExpo, no, no, no},
      {"ListMoveInRightAnim", ListMoveInRightAnim, In, Ease::OutCubic, no, no, no, Dir::Right},
      {"ListMoveOutRightAnim", ListMoveOutRightAnim, Out, Ease::InQuart, no, no, no, Dir::Right},
      {"MoveUpInAnim", MoveUpInAnim, In, Ease::OutCubic, no, no, no, Dir::Top},
      {"MoveUpOutAnim", MoveUpOutAnim, Out, Ease::InQuart, no, no, no, Dir::Top},
      {"MoveDownInAnim", MoveDownInAnim, In, Ease::OutCubic, no, no, no, Dir::Bottom},
      {"MoveDownOutAnim", MoveDownOutAnim, Out, Ease::InQuart, no, no, no, Dir::Bottom},
      {"FadeInAnim", FadeInAnim, In, no, no, no, Ease::Linear},
      {"FadeOutAnim", FadeOutAnim, Out, no, no, no, Ease::Linear},
      {"FadeFastInAnim", FadeFastInAnim, In, no, no, no, Ease::Linear, Dir::Left, 0},
      {"FadeFastOutAnim", FadeFastOutAnim, Out, no, no, no, Ease::Linear, Dir::Left, 0},
  };
  auto check = [](const ViewAnimPart& part, std::optional<Ease> ease, float duration,
                  ViewAnimType kind, const std::string& what) {
    EXPECT_EQ(part.enabled, ease.has_value()) << what;
    EXPECT_EQ(part.animationType, kind) << what;
    EXPECT_EQ(part.easeType, ViewAnimEaseType::Ease) << what;
    EXPECT_EQ(part.startDelay, 0) << what;
    // A part that is off still has its kind, ease type and zero delay checked above. The table
    // lists no ease or duration for it, so the check stops here.
    if (!ease) return;
    EXPECT_EQ(part.ease, *ease) << what;
    EXPECT_FLOAT_EQ(part.duration, duration) << what;
  };
  for (const Preset& p : table) {
    const ViewAnim& anim = p.get();
    const std::string name = p.name;
    // Both calls must return the same address. Users share one object, so anything written to it
    // would show up in every later use of the preset.
    EXPECT_EQ(&anim, &p.get()) << name << ": the same object every time";
    EXPECT_EQ(anim.animationType, p.kind) << name;
    check(anim.move, p.move, 0.7f, p.kind, name + " move");
    // A turn runs 1.4 s, twice the 0.7 s of a move, so in MoveInAnim and MoveOutAnim the rotation
    // decides when the whole ends.
    check(anim.rotate, p.rotate, 1.4f, p.kind, name + " rotate");
    check(anim.scale, p.scale, 0.7f, p.kind, name + " scale");
    check(anim.fade, p.fade, p.fadeDuration, p.kind, name + " fade");
    EXPECT_EQ(anim.move.moveDirection, p.direction) << name;
    EXPECT_EQ(anim.rotate.rotateMode, RotateMode::Full) << name;
    // Half a turn about x where the rotation is on, zero in the presets without one.
    EXPECT_EQ(anim.rotate.rotation, platform::Vector3(p.rotate ? 180 : 0, 0, 0)) << name;
    EXPECT_EQ(anim.scale.scale, platform::Vector3(0, 0, 0)) << name;
  }
  EXPECT_FLOAT_EQ(DefaultUIAnim::durationTime, 0.7f);
}

TEST(ViewAnimTest, ACopyIsIndependentButSharesItsCurves) {
  const ViewAnim& preset = DefaultUIAnim::MoveInAnim();
  ViewAnim copy = preset.Copy();
  // Each value set here differs from the preset's, so a write that leaked through to the shared
  // object would show in the checks below.
  copy.move.moveDirection = Dir::Right;
  copy.move.duration = 2;
  copy.rotate.enabled = false;
  copy.fade.enabled = true;
  copy.animationType = ViewAnimType::Out;
  EXPECT_EQ(preset.move.moveDirection, Dir::Left);
  EXPECT_FLOAT_EQ(preset.move.duration, 0.7f);
  EXPECT_TRUE(preset.rotate.enabled);
  EXPECT_FALSE(preset.fade.enabled);
  EXPECT_EQ(preset.animationType, ViewAnimType::In);
  // Pointer equality: Copy takes over the curve pointer, so a change made to the curve itself
  // would reach the preset as well.
  EXPECT_EQ(copy.move.animationCurve, preset.move.animationCurve);
}

}  // namespace
}  // namespace game
