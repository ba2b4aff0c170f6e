/*
 * Animates the two title reveals with tweens whose handles are kept, so that a new Play can kill
 * what the last one left running. Both use the same glint sweep and the same warning for a missing
 * reference. In the second reveal the title is a child of the moving mask, so LateUpdate has to
 * undo the movement it inherits. Its sparkles wait on a separate delayed call, tracked by a token.
 */
#include "foundation/scene_components/title_reveal.h"

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "platform/base/log.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/tweens.h"

namespace game {

REGISTER_COMPONENT(TitleDisplay, METHOD(Play))
REGISTER_COMPONENT(TitleDisplay2, METHOD(Play))

namespace {
void Missing(const platform::Component& c, const char* what) {
  platform::Log::Warning(c.type().name + " on '" + c.objectName() + "': no " + what);
}

// The glint's sweep to the x of `to`, or none (with a warning) when either is missing.
platform::Tween SweepX(const platform::Component& owner,
                       const platform::Ref<platform::GameObject>& effect,
                       const platform::Ref<platform::Transform>& to, const char* toName,
                       float duration) {
  if (!effect) {
    Missing(owner, "effect");
    return {};
  }
  if (!to) {
    Missing(owner, toName);
    return {};
  }
  // The target's x is read once, here, so the sweep does not follow a target that moves
  // afterwards.
  return platform::Tweens::MoveX(effect->transform(), to->position().x, duration);
}
}  // namespace

// ---------------------------------------------------------------------------------- TitleDisplay

TitleDisplay::TitleDisplay(const TitleDisplay& other)
    : Behaviour(other),
      title(other.title),
      effect(other.effect),
      movePos(other.movePos),
      soundName(other.soundName) {}

void TitleDisplay::Awake() {
  if (title) title->SetFillAmount(0);
}

void TitleDisplay::Play() {
  // Killed before the reset below: a fill still running from an earlier Play would write over the
  // 0 and compete with the new tween.
  fill_.Kill();
  glint_.Kill();
  if (title) {
    // Emptied at once because the new tween waits 0.3 s; a title filled by an earlier Play would
    // otherwise stay visible until then.
    title->SetFillAmount(0);
    fill_ = platform::Tweens::FillAmount(title.get(), 1, kDuration).SetDelay(kDelay);
  } else {
    Missing(*this, "title");
  }
  glint_ = SweepX(*this, effect, movePos, "movePos", kDuration);
  MyPlaySound::Play(soundName);
}

// ---------------------------------------------------------------------------------- TitleDisplay2

TitleDisplay2::TitleDisplay2(const TitleDisplay2& other)
    : Behaviour(other),
      mask(other.mask),
      title(other.title),
      movePos(other.movePos),
      effect(other.effect),
      effectMovePos(other.effectMovePos),
      soundName(other.soundName),
      titlePos(other.titlePos),
      liZi(other.liZi) {}

void TitleDisplay2::Awake() {
  if (!title) return;
  titlePos = title->position();
  if (mask) title->SetParent(mask.get(), true);
}

void TitleDisplay2::LateUpdate() {
  // Setting the world position makes the transform work out a new local one, which cancels the
  // shift the title got from its parent, the mask.
  if (title) title->SetPosition(titlePos);
}

void TitleDisplay2::Play() {
  mask_.Kill();
  glint_.Kill();
  // Cancelled so that a replay does not get the earlier sparkles: with Play at 0 s and again at 1
  // s, they start at 3 s and not at 2 s.
  MySuperInvoke::Cancel(sparkles_);
  sparkles_ = 0;
  if (!mask) {
    Missing(*this, "mask");
  } else if (!movePos) {
    Missing(*this, "movePos");
  } else {
    mask_ = platform::Tweens::MoveX(mask.get(), movePos->position().x, kDuration)
                .SetEase(platform::Ease::Linear)
                .SetDelay(kDelay);
  }
  glint_ = SweepX(*this, effect, effectMovePos, "effectMovePos", kDuration);
  MyPlaySound::Play(soundName);
  if (liZi) sparkles_ = MySuperInvoke::Run(kSparkleDelay, {this, &TitleDisplay2::StartSparkles});
}

void TitleDisplay2::StartSparkles() {
  // The call has fired, so its token is dropped and the next Play does not try to cancel it.
  sparkles_ = 0;
  // Checked again because the particle system may have been destroyed in the 2 s since Play.
  if (!liZi) return;
  liZi->gameObject()->SetActive(true);  // starts it when it plays on activation
  if (!liZi->isPlaying()) liZi->Play();
}

}  // namespace game
