/*
 * Shows, sorts, sizes, moves and animates interface elements through free functions that keep no
 * state of their own: what lasts between calls sits in the element's transform, canvas group,
 * canvas and running tweens. Overloads pass on to one shared implementation, and small helpers at
 * the top handle dead elements and missing components. Where an operation ends older tweens, it
 * does so before setting new values, or those tweens could write over them. Later stages run from
 * completions or delayed calls and hold a `Ref`, because the element may be gone by then.
 */
#include "presentation/my_ugui.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/services/execution.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "platform/base/log.h"
#include "platform/image/sprite.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/input/input.h"
#include "platform/ui/tweens.h"

namespace game::MyUGUI {

using platform::Canvas;
using platform::CanvasGroup;
using platform::Ease;
using platform::RectTransform;
using platform::Ref;
namespace Tweens = platform::Tweens;

namespace {

Transform* TransformOf(GameObject* go) { return Live(go) ? go->transform() : nullptr; }

// The element's canvas group, added when missing; none for a none element.
CanvasGroup* GroupOf(Transform* tran) {
  // Adds the group on first use, so even `IsDisplay`, which just reads, can leave a new component
  // on the element.
  return Live(tran) ? MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(tran) : nullptr;
}

// Ends the group's running fades as `Fade` does (with completion), then sets the alpha, so no
// older fade overwrites it in a later frame.
void SetAlphaNow(CanvasGroup* group, float value) {
  Tweens::Complete(group);
  group->SetAlpha(value);
}

// The element, or the engine's error for a none one (the caller's guard logs it).
Transform* Required(Transform* tran, const char* what) {
  if (!Live(tran))
    throw platform::DestroyedObjectError(std::string("MyUGUI.") + what + " needs a live element");
  return tran;
}

Canvas* OwnCanvas(Transform* tran) {
  return Live(tran) ? MethodExtensionForObjects::GetOrAddComponent<Canvas>(tran) : nullptr;
}

void SortOwnCanvas(Transform* tran, bool override, int order) {
  if (Canvas* canvas = OwnCanvas(tran)) {
    canvas->SetOverrideSorting(override);
    canvas->SetSortingOrder(order);
  }
}

// The rect of an element whose image has a sprite with a live texture, with the texture's size;
// a warning and none otherwise.
RectTransform* PictureRect(Transform* tran, Vector2& textureSize, const char* what) {
  // A dead element returns silently, while a live one without a picture is logged. `textureSize`
  // is written only on success, so callers must test the result first.
  if (!Live(tran)) return nullptr;
  RectTransform* rect = platform::RectOf(tran);
  auto* image = tran->GetComponent<platform::Image>();
  platform::Texture2D* texture = image && image->sprite() ? image->sprite()->texture() : nullptr;
  if (!rect || !texture) {
    platform::Log::Warning(std::string("MyUGUI.") + what + ": '" + tran->objectName() +
                           "' has no rect with an image showing a sprite; size unchanged");
    return nullptr;
  }
  textureSize = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return rect;
}

Tween MoveWorld(Transform* tran, Vector3 to, float duration) {
  if (duration > 0) return Tweens::Move(tran, to, duration).SetEase(Ease::Linear);
  tran->SetPosition(to);
  return {};
}

Vector3 AxisOf(Direction direction) {
  switch (direction) {
    case Direction::Left:
      return Vector3::left();
    case Direction::Right:
      return Vector3::right();
    case Direction::Down:
      return Vector3::down();
    default:
      return Vector3::up();
  }
}

void StretchOverParent(GameObject* go, float scale) {
  if (!Live(go)) return;
  RectTransform* rect = platform::EnsureRect(go);
  // Saved first, because the lines below overwrite it and the children still need it.
  const Vector2 p = rect->anchoredPosition();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetLocalScale(Vector3::one() * scale);
  rect->SetAnchoredPosition({0, 0});
  // An element that stood at (100, 50) is now at 0, so each child has (100, 50) added to make up
  // for it.
  for (Transform* child : MethodExtensionForTransform::GetAllChild(static_cast<Transform*>(rect))) {
    if (RectTransform* r = platform::RectOf(child))
      r->SetAnchoredPosition(r->anchoredPosition() + p);
    else
      child->SetLocalPosition(child->localPosition() + Vector3{p.x, p.y, 0});
  }
}

// Turns by `change` in n = ceil(largest axis change / 170) equal shortest-way steps, played as
// one tween looping n times incrementally. The transform's tweens are killed first.
Tween SteppedRotation(Transform* target, Vector3 change, float time) {
  // A shortest-way turn goes round the near side past 180 degrees, so 350 in one step would come
  // out as -10. Steps of at most 170 keep the direction: 350 / 170 is 2.06, rounded up to 3 steps
  // of 116.67, and a time of 1.2 s gives each 0.4 s.
  const float largest = std::max({std::fabs(change.x), std::fabs(change.y), std::fabs(change.z)});
  // A NaN or infinite turn has no step count, so it is refused here, before any running tween is
  // killed.
  if (!change.IsFinite() || largest / kRotationStep > INT_MAX) {
    platform::Log::Warning("MyUGUI.Rotate: the turn of '" + target->objectName() +
                           "' is not a usable angle; nothing turned");
    return {};
  }
  const int steps = static_cast<int>(std::ceil(largest / kRotationStep));
  // Comes before the zero test, so a call with no change still stops a running turn. The return
  // after it also prevents a division by 0.
  Tweens::Kill(target);
  if (steps == 0) return {};
  const Vector3 step = change / static_cast<float>(steps);
  // The goal is one step ahead of the present angles; each incremental loop adds the same step
  // again.
  return Tweens::LocalRotate(target, target->localEulerAngles() + step, time / steps,
                             platform::RotateMode::Shortest)
      .SetEase(Ease::Linear)
      .SetLoops(steps, platform::LoopType::Incremental);
}

}  // namespace

// ---------------------------------------------------------------------- visibility

void FadeImmediate(Transform* tran, float value) {
  if (CanvasGroup* group = GroupOf(tran)) SetAlphaNow(group, value);
}
void FadeImmediate(GameObject* go, float value) { FadeImmediate(TransformOf(go), value); }

Tween Fade(GameObject* go, float value, float duration) {
  return Fade(TransformOf(go), value, duration);
}
Tween Fade(Transform* tran, float value, float duration) {
  CanvasGroup* group = GroupOf(tran);
  if (!group) return {};
  // Must come before the new tween exists, or it would finish that one too. An element halfway
  // through a fade to 0 jumps to 0 and starts from there.
  Tweens::Complete(group);
  return Tweens::Fade(group, value, duration);
}

Tween FadeWithRay(Component* tran, float value, float duration) {
  Transform* t = Live(tran) ? tran->transform() : nullptr;
  CanvasGroup* group = GroupOf(t);
  if (!group) return {};
  // Blocking switches at once and doesn't wait for the alpha: a panel fading in blocks pointers
  // from the start, one fading out lets them through while still visible.
  group->blocksRaycasts = value >= kRayAlpha;
  if (std::fabs(duration) < kInstantDuration) {
    SetAlphaNow(group, value);
    return {};
  }
  return Fade(t, value, duration);
}

void Ray(Transform* tran, bool isDisplay, float /*duration*/) {
  if (CanvasGroup* group = GroupOf(tran)) group->blocksRaycasts = isDisplay;
}

void DisplayTran(Transform* tran, bool isDisplay) {
  // `Required` has ruled out a dead element, so the group is used below without a test.
  CanvasGroup* group = GroupOf(Required(tran, "DisplayTran"));
  SetAlphaNow(group, isDisplay ? 1.0f : 0.0f);
  group->blocksRaycasts = isDisplay;
}

bool IsDisplay(Transform* tran) {
  return GroupOf(Required(tran, "IsDisplay"))->alpha() > kDisplayAlpha;
}

// ---------------------------------------------------------------------- draw order

void ToTop(Transform* tran) { SortOwnCanvas(tran, true, kTopOrder); }
// 102 is above the 88 of `ToTop`, so an element raised here is drawn over one raised there.
void ToTop2(Transform* tran) { SortOwnCanvas(tran, true, kTop2Order); }
void ToNormal(Transform* tran, bool withRay) {
  SortOwnCanvas(tran, false, kNormalOrder);
  if (withRay && Live(tran))
    MethodExtensionForObjects::GetOrAddComponent<platform::GraphicRaycaster>(tran);
}

// ---------------------------------------------------------------------- sizing

void RectScaleWithWidth(Transform* tran, int width) {
  Vector2 tex;
  if (RectTransform* rect = PictureRect(tran, tex, "RectScaleWithWidth")) {
    // A 512 x 256 texture at width 200 gives 200 x 100.
    const double w = width;
    rect->SetSizeDelta({static_cast<float>(w), static_cast<float>(w * tex.y / tex.x)});
  }
}

void RectScaleWithHeight(Transform* tran, int height) {
  Vector2 tex;
  if (RectTransform* rect = PictureRect(tran, tex, "RectScaleWithHeight")) {
    const double h = height;
    rect->SetSizeDelta({static_cast<float>(h * tex.x / tex.y), static_cast<float>(h)});
  }
}

void RectScale(Transform* tran, int maxWidth, int maxHeight) {
  RectTransform* rect = Live(tran) ? platform::RectOf(tran) : nullptr;
  if (!rect) return;
  const Vector2 size = rect->sizeDelta();
  // This is the aspect of the rect as it stands, while the function chosen below uses the
  // texture's. A rect of 300 x 100 (3) against a box of 200 x 100 (2) goes by width and becomes
  // 200 wide.
  const double aspect = static_cast<double>(size.x) / size.y;
  // The cast keeps the fraction: 150 / 100 in whole numbers would be 1, not 1.5.
  const double box = static_cast<double>(maxWidth) / maxHeight;
  if (aspect > box)
    RectScaleWithWidth(tran, maxWidth);
  else
    RectScaleWithHeight(tran, maxHeight);
}

// ---------------------------------------------------------------------- moves

Tween MoveToCenter(Transform* tran, float duration) {
  if (!Live(tran)) return {};
  Vector3 to = tran->position();
  to.x = MethodExtensionForTransform::GetRoot(tran)->position().x;
  return MoveWorld(tran, to, duration);
}

Tween MoveToOutScreen(Transform* tran, float duration, bool isMoveLeft) {
  if (!Live(tran)) return {};
  Transform* root = MethodExtensionForTransform::GetRoot(tran);
  auto* scaler = root->GetComponent<platform::CanvasScaler>();
  if (!scaler) {
    platform::Log::Warning("MyUGUI.MoveToOutScreen: the root '" + root->objectName() + "' of '" +
                           tran->objectName() + "' has no canvas scaler; not moved");
    return {};
  }
  const float side = isMoveLeft ? -1.0f : 1.0f;
  Vector3 to = tran->position();
  // A reference width of 1000 is 10 world units, so with the root at x 0 the element goes to -10
  // or 10, wherever it stood.
  to.x = root->position().x +
         side * scaler->referenceResolution.x * CoordinateConversion::UIDistance2World;
  return MoveWorld(tran, to, duration);
}

Tween AnchorMoveTo(Transform* tran, Vector2 direction, float duration) {
  RectTransform* rect = Live(tran) ? platform::RectOf(tran) : nullptr;
  if (!rect) return {};
  // Counted from the present place, so a call during an earlier slide aims from wherever that
  // slide has got to.
  const Vector2 to = rect->anchoredPosition() + direction;
  if (duration > 0) return Tweens::AnchorPos(rect, to, duration).SetEase(Ease::Linear);
  rect->SetAnchoredPosition(to);
  return {};
}

void AnchorMoveToWithFade(Transform* tran, Vector2 direction, float duration) {
  if (!Live(tran)) return;
  AnchorMoveTo(tran, direction, duration);
  // For a duration of 2 s the fade starts at 1.5 s and takes 0.5 s, ending with the move. `Fade`
  // checks the element again when it runs.
  MySuperInvoke::Run(0.75f * duration, Action(tran, [t = Ref<Transform>(tran), duration] {
                       Fade(t.get(), 0.0f, 0.25f * duration);
                     }));
}

Tween AnchorMoveToWithDisplay(Transform* tran, Vector2 direction, float duration,
                              bool returnOriginalPos) {
  if (!Live(tran)) return {};
  // The duration of 0 makes the jump immediate, so the next line measures from the new place. With
  // direction (0, 100) from y 0 the element jumps to -100 and slides back to 0; without the jump
  // it would end at 100.
  if (returnOriginalPos) AnchorMoveTo(tran, direction * -1.0f, 0);
  Tween move = AnchorMoveTo(tran, direction, duration);
  Fade(tran, 1.0f, 0.25f * duration).SetEase(Ease::Linear);
  return move;
}

// ---------------------------------------------------------------------- orientation and layout

void LookAt(Transform* tran, Vector3 targetPos, Direction direction) {
  Required(tran, "LookAt");
  Vector3 to = targetPos - tran->position();
  // Depth is dropped, so a target nearer or farther away doesn't tilt the element out of the x-y
  // plane.
  to.z = 0;
  tran->SetRotation(platform::Quaternion::FromToRotation(AxisOf(direction), to));
}
void LookAt(Transform* tran, Transform* target, Direction direction) {
  LookAt(tran, Required(target, "LookAt")->position(), direction);
}

void ToFullScreen(GameObject* target) { StretchOverParent(target, 1); }
void ToFullScreen(Transform* target) {
  StretchOverParent(Live(target) ? target->gameObject() : nullptr, 1);
}
void ToFullScreen2(GameObject* target) { StretchOverParent(target, 1.5f); }
void ToFullScreen2(Transform* target) {
  StretchOverParent(Live(target) ? target->gameObject() : nullptr, 1.5f);
}

// ---------------------------------------------------------------------- pointer

float GetTouchDistance(Transform* tran) {
  // `kNoTouch` is so large that a caller's plain less-than test against an ordinary distance fails
  // while the pointer is up.
  if (!Live(tran) || !platform::Input::GetMouseButton(0)) return kNoTouch;
  const Vector3 finger = CoordinateConversion::Screen2World(platform::Input::mousePosition());
  const Vector3 d = tran->position() - finger;
  return Vector2{d.x, d.y}.Magnitude();
}

bool IsTouch(Transform* tran, float distance) {
  if (!Live(tran) || !platform::Input::GetMouseButton(0)) return false;
  // The default 50 becomes 0.5 world units; an element exactly that far away doesn't count as
  // touched.
  return GetTouchDistance(tran) < CoordinateConversion::UIDistance2World * distance;
}

// ---------------------------------------------------------------------- emphasis

void ShowItem(Transform* tran, float scaleValue, float time) {
  if (!Live(tran)) return;
  FadeImmediate(tran, 0.0f);
  Fade(tran, 1.0f, 0.5f);
  tran->SetLocalScale(Vector3::one() * scaleValue);
  Tweens::Scale(tran, 1.0f, time);
}

Tween PunchRotation(Transform* target) {
  if (!Live(target)) return {};
  // Brings an interrupted punch to its end pose first; otherwise the new one would swing around a
  // tilted pose and leave the tilt behind.
  Tweens::Complete(target);
  return Tweens::PunchRotation(target, {0, 0, 50}, 1.5f, 4, 5).SetEase(Ease::Linear);
}

Tween Spring(Transform* target, float scaleValue) {
  if (!Live(target)) return {};
  // Without this, a second call in mid-spring would take the swollen scale as the one to return
  // to.
  Tweens::Complete(target);
  return Tweens::PunchScale(target, Vector3::one() * scaleValue, 0.5f, 4, 5).SetEase(Ease::Linear);
}

Tween YinZhang(Transform* target, float scaleStart, float scaleEnd, float duration) {
  if (!Live(target)) return {};
  Tweens::Kill(target);
  target->SetLocalScale(Vector3::one() * scaleStart);
  return Tweens::Scale(target, scaleEnd, duration);
}

Tween Rotate(Transform* target, Vector3 angle, float time) {
  if (!Live(target)) return {};
  // The difference is taken from the angles at the call, so a turn cut off halfway goes on from
  // there to `angle`.
  return SteppedRotation(target, angle - target->localEulerAngles(), time);
}

Tween RotateAdd(Transform* target, Vector3 angle, float time) {
  if (!Live(target)) return {};
  // Added to the angles as they stand: a 90 degree turn cut off at 30 and followed by another 90
  // ends at 120, not 180.
  return SteppedRotation(target, angle, time);
}

Tween ScaleAndFade(Transform* target, bool isShow, float duration, Ease ease) {
  if (!Live(target)) return {};
  Tweens::Kill(target);
  if (isShow) {
    target->SetLocalScale(Vector3::one() * 0.1f);
    FadeImmediate(target, 1.0f);
    return Tweens::Scale(target, 1.0f, duration).SetEase(ease);
  }
  // The alpha drops only when the shrinking is done, since hiding the element earlier would hide
  // the movement too.
  return Tweens::Scale(target, 0.1f, duration)
      .OnComplete([t = Ref<Transform>(target)] { FadeImmediate(t.get(), 0.0f); }, target);
}

void ScaleFadeWithSpring(Transform* target, bool isShow) {
  if (!Live(target)) return;
  const Ref<Transform> t = target;
  if (isShow) {
    // The stages take 0.5, 0.3 and 0.2 s, so the element rests after 1 s. Each starts in the
    // completion of the one before, so killing the running tween also drops the stages after it.
    ScaleAndFade(target, true, 0.5f, Ease::Linear)
        .OnComplete(
            [t] {
              Tweens::Scale(t.get(), 1.3f, 0.3f)
                  .OnComplete([t] { Tweens::Scale(t.get(), 1, 0.2f); }, t);
            },
            t);
    return;
  }
  // Needed here because `ScaleAndFade`, which kills older tweens itself, runs only after the 0.5 s
  // swell.
  Tweens::Kill(target);
  Tweens::Scale(target, 1.3f, 0.5f)
      .SetEase(Ease::InOutBack)
      .OnComplete([t] { ScaleAndFade(t.get(), false, 0.5f, Ease::Linear); }, t);
}

}  // namespace game::MyUGUI
