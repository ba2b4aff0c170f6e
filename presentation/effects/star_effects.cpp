/*
 * Runs star flights as timed steps around a small set of scene markers. A flight from point to
 * point first goes through `PrepareFlight`, which places the markers and makes a target of its
 * own; `PlayStars` then picks the stars and sounds, and `CreateStar` pops each star out and
 * schedules its wobble and `FlyIn`. The start is read from `pos1` at creation, so the markers have
 * to be placed before the stars are made. Delayed steps are bound to the object they act on.
 */
#include "presentation/effects/star_effects.h"

#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/tween_anims.h"

namespace game {

REGISTER_COMPONENT(MarkDisplayEffect)
REGISTER_COMPONENT(MarkDisplayEffect2)

namespace detail {

using platform::Component;
using platform::Ease;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;
namespace Tweens = platform::Tweens;

namespace {

// The stars of a flight, as offsets in canvas units from the start point.
constexpr Vector3 kLeftStar{-100, 50, 0};
constexpr Vector3 kRightStar{100, 50, 0};
constexpr Vector3 kTopStar{0, 100, 0};

// Spin, re-parent under the end (world position kept) and fly there; fade on landing.
void FlyIn(GameObject* star, Transform* end, const StarTiming& timing) {
  Transform* t = star->transform();
  // Started before the flight tween: a spin ends the tweens of its own transform, so on the star
  // itself a later start would cancel the flight.
  if (auto* spin = star->GetComponentInChildren<UIRotate>(true)) spin->PlayAnim();
  if (!end) {  // the target went away meanwhile: fade out where it stands
    MyUGUI::Fade(t, 0.0f, StarTiming::kFade);
    platform::Destroy(star, StarTiming::kFadeLife);
    return;
  }
  // As a child of the end, the star only has to reach local zero, so it still lands on a target
  // that moves during the flight. If the target is destroyed, the star goes with it.
  t->SetParent(end, true);
  Tweens::LocalMove(t, {0, 0, 0}, timing.flight)
      .OnComplete(
          [t] {
            MyUGUI::Fade(t, 0.0f, StarTiming::kFade);
            platform::Destroy(t->gameObject(), StarTiming::kFadeLife);
          },
          star);
}

}  // namespace

Transform* PrepareFlight(const Component& effect, const StarFlightSettings& settings,
                         Vector3 startPos, Vector3 endPos, const StarTiming& timing) {
  if (settings.pos1) settings.pos1->SetPosition(startPos);
  if (settings.pos2) settings.pos2->SetPosition(endPos);
  // A point of this flight's own: a later flight moves `pos2`, never where these stars go.
  GameObject* marker = GameObject::Create("StarTarget", effect.transform()->root());
  marker->transform()->SetPosition(endPos);
  // For the quick effect this is 0.4 + 0.75 + 1 = 2.15 s, as long as a star needs to fly and fade.
  // The stars are children of the marker by then, so a shorter life would cut their fade.
  platform::Destroy(marker, timing.lifetime());
  return marker->transform();
}

void PlayStars(const Component& effect, const StarFlightSettings& settings, Transform* endTran,
               int starCount, const StarTiming& timing, bool sound) {
  if (!Live(endTran)) endTran = settings.pos2.get();
  MyPlaySound::Play("daojuchuxian");
  const float toWorld = CoordinateConversion::UIDistance2World;
  // At 0.01 world units per canvas unit the left offset (-100, 50) becomes (-1, 0.5). A count of 0
  // or less still gives the top star, and one above 3 gives three.
  if (starCount >= 3) CreateStar(effect, settings, kLeftStar * toWorld, endTran, timing);
  if (starCount >= 2) CreateStar(effect, settings, kRightStar * toWorld, endTran, timing);
  CreateStar(effect, settings, kTopStar * toWorld, endTran, timing);
  if (!sound) return;
  // These delays are fixed and do not scale with `timing`: 0.8 s falls in the middle of the quick
  // effect's flight, but at the take-off of the slower one.
  MySuperInvoke::Run(0.8f, Action(&effect, [] { MyPlaySound::Play("变身音效"); }));
  MySuperInvoke::Run(2, Action(&effect, [] { MyPlaySound::SmallSuccess(); }));
}

GameObject* CreateStar(const Component& effect, const StarFlightSettings& settings,
                       Vector3 offsetPos, Transform* endTran, const StarTiming& timing) {
  // Checked again here because `CreateItem` calls this directly, without `PlayStars`.
  if (!Live(endTran)) endTran = settings.pos2.get();
  if (!endTran) {
    platform::Log::Warning(effect.type().name + " on '" + effect.objectName() +
                           "': no target to fly the star to");
    return nullptr;
  }
  GameObject* star =
      GameObjectTools::CreateEntity(settings.prefab.get(), effect.transform()->root());
  if (!star) return nullptr;
  Transform* t = star->transform();
  const Vector3 start = settings.pos1 ? settings.pos1->position() : effect.transform()->position();
  t->SetPosition(start);
  t->SetLocalScale({0.1f, 0.1f, 0.1f});
  // Scale and move share one length, so both are done at `pop`, when the wobble starts in both
  // timings.
  Tweens::Scale(t, 1, timing.pop).SetEase(Ease::OutQuint);
  Tweens::Move(t, start + offsetPos, timing.pop).SetEase(Ease::OutQuint);
  MySuperInvoke::Run(timing.punchAt, Action(star, [t] { MyUGUI::PunchRotation(t); }));
  // The target may be destroyed before `flightAt`. Held as a reference, it then reads as null and
  // `FlyIn` fades the star out on the spot. The star can be captured raw because its action is
  // bound to it.
  platform::Ref<Transform> end = endTran;
  MySuperInvoke::Run(timing.flightAt,
                     Action(star, [star, end, timing] { FlyIn(star, end.get(), timing); }));
  return star;
}

}  // namespace detail

void MarkDisplayEffect::CreateNoSound(Vector3 startPos, Vector3 endPos, int starCount) {
  // The effect is passed twice, once as the component that gives the hierarchy and once as its own
  // settings.
  Transform* end = detail::PrepareFlight(*this, *this, startPos, endPos, kTiming);
  if (end) PlayNoSound(end, starCount);
}

void MarkDisplayEffect::Show(Transform* targetTran) {
  if (!Live(targetTran)) return;
  // The position is taken now, so the stars fly to where the target stands at this moment and
  // don't follow it. They land at 0.4 + 0.75 = 1.15 s, within the target's fade-in from 1 s to
  // 1.25 s.
  Create(targetTran->position(), 3);
  MySuperInvoke::Run(markFlyTime,
                     Action(targetTran, [targetTran] { MyUGUI::Fade(targetTran, 1.0f, 0.25f); }));
}

void MarkDisplayEffect::Show(Transform* startPos, Transform* endPos) {
  if (!Live(startPos) || !Live(endPos)) return;
  Create(startPos->position(), endPos->position(), 3);
}

void MarkDisplayEffect::PlayNoSound(Transform* endTran, int starCount) {
  detail::PlayStars(*this, *this, endTran, starCount, kTiming, false);
}

}  // namespace game
