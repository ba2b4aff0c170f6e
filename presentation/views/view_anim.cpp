/*
 * Builds the shared presets behind `DefaultUIAnim`. Small builders make a record of one kind with
 * its parts off, switch on what the travel needs and return it by value; the macro list at the end
 * wraps each result in a getter that keeps it for the run. Durations are read from `durationTime`
 * at that first call, so a later change reaches only presets not yet requested.
 */
#include "presentation/views/view_anim.h"

namespace game {

using platform::Ease;
using Dir = ViewAnimMoveDirection;

// Each part carries its own kind, so all four are set along with the record's; otherwise an Out
// record would hold parts still at their default, In.
ViewAnim::ViewAnim(ViewAnimType type) : animationType(type) {
  move.animationType = rotate.animationType = scale.animationType = fade.animationType = type;
}

namespace {

constexpr ViewAnimType kIn = ViewAnimType::In;
constexpr ViewAnimType kOut = ViewAnimType::Out;

void SwitchOn(ViewAnimPart& part, Ease ease, float duration) {
  part.enabled = true;
  part.ease = ease;
  part.duration = duration;
}

ViewAnim Scaling(ViewAnimType type, Ease ease) {
  ViewAnim anim(type);
  SwitchOn(anim.scale, ease, DefaultUIAnim::durationTime);
  // Zero is the far end of the travel: In grows from it to the resting scale, Out shrinks to it.
  anim.scale.scale = {0, 0, 0};
  return anim;
}

ViewAnim Moving(ViewAnimType type, Dir direction, Ease ease) {
  ViewAnim anim(type);
  SwitchOn(anim.move, ease, DefaultUIAnim::durationTime);
  anim.move.moveDirection = direction;
  return anim;
}

// A move from or to the left that also turns half a turn about x, over twice the move's time.
ViewAnim MovingAndTurning(ViewAnimType type, Ease moveEase, Ease turnEase) {
  ViewAnim anim = Moving(type, Dir::Left, moveEase);
  // With `durationTime` at 0.7 the move takes 0.7 s and the turn 1.4 s, so the turn ends last and
  // sets the length of the whole animation.
  SwitchOn(anim.rotate, turnEase, 2 * DefaultUIAnim::durationTime);
  anim.rotate.rotation = {180, 0, 0};
  anim.rotate.rotateMode = platform::RotateMode::Full;
  return anim;
}

ViewAnim Fading(ViewAnimType type, float duration) {
  ViewAnim anim(type);
  SwitchOn(anim.fade, Ease::Linear, duration);
  return anim;
}

}  // namespace

// Function-local statics: built on the first request, one object for the run.
#define GAME_PRESET(Name, ...)                  \
  const ViewAnim& DefaultUIAnim::Name() {       \
    static const ViewAnim preset = __VA_ARGS__; \
    return preset;                              \
  }

GAME_PRESET(ScaleInAnim, Scaling(kIn, Ease::OutBack))
GAME_PRESET(ScaleOutAnim, Scaling(kOut, Ease::InBack))
GAME_PRESET(MoveInAnim, MovingAndTurning(kIn, Ease::OutSine, Ease::OutBack))
GAME_PRESET(MoveOutAnim, MovingAndTurning(kOut, Ease::InQuart, Ease::Linear))
GAME_PRESET(MoveInAnim2, Moving(kIn, Dir::Left, Ease::OutBack))
GAME_PRESET(MoveOutAnim2, Moving(kOut, Dir::Left, Ease::OutExpo))
GAME_PRESET(ListMoveInRightAnim, Moving(kIn, Dir::Right, Ease::OutCubic))
GAME_PRESET(ListMoveOutRightAnim, Moving(kOut, Dir::Right, Ease::InQuart))
GAME_PRESET(MoveUpInAnim, Moving(kIn, Dir::Top, Ease::OutCubic))
GAME_PRESET(MoveUpOutAnim, Moving(kOut, Dir::Top, Ease::InQuart))
GAME_PRESET(MoveDownInAnim, Moving(kIn, Dir::Bottom, Ease::OutCubic))
GAME_PRESET(MoveDownOutAnim, Moving(kOut, Dir::Bottom, Ease::InQuart))
GAME_PRESET(FadeInAnim, Fading(kIn, DefaultUIAnim::durationTime))
GAME_PRESET(FadeOutAnim, Fading(kOut, DefaultUIAnim::durationTime))
GAME_PRESET(FadeFastInAnim, Fading(kIn, 0))
GAME_PRESET(FadeFastOutAnim, Fading(kOut, 0))

#undef GAME_PRESET

}  // namespace game
