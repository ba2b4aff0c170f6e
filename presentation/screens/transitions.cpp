/*
 * Runs timed fades on two mechanisms: tweens that change alpha, and delayed calls that fire a set
 * number of seconds later. The black transition hangs its swap on the end of the cover's tween and
 * falls back to a delayed call when no canvas can hold a cover; its closing message is a separate
 * delayed call in both cases. Canvases and messages are plain fields read when a step fires, so
 * they have to stay set until the last step has run. The picture transition chains its steps by
 * delays counted from one call.
 */
#include "presentation/screens/transitions.h"

#include <utility>

#include "foundation/scene_components/timed_destroy.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/my_ugui.h"

namespace game {

using platform::CanvasGroup;
using platform::GameObject;
using platform::Transform;

REGISTER_COMPONENT(BlackViewTransition, METHOD_NOARG(Play), METHOD(Clear), METHOD(AfterMsg))
REGISTER_COMPONENT(ImageViewTransition, METHOD_NOARG(Play))
REGISTER_COMPONENT(DisplayInEditor, METHOD(Play))

namespace {

// The caller's action, run only while `owner` (the transition) lives.
Action OwnedBy(const platform::Object* owner, Action action) {
  // The wrapper's owner is the transition, so a pending action is dropped with it even when the
  // object the action calls is still alive.
  return Action(owner, [action = std::move(action)] { action(); });
}

void SetShown(Transform* canvas, bool shown) {
  GameObjectTools::SetActive(canvas, shown);
  auto* group = MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(canvas);
  if (!group) return;
  platform::Tweens::Kill(group);  // a fade still running must not undo the swap later
  group->SetAlpha(shown ? 1.0f : 0.0f);
  group->blocksRaycasts = shown;
}

}  // namespace

// ---------------------------------------------------------------------------------- black

BlackViewTransition* BlackViewTransition::Instance() {
  // The reference reads as null once its component is destroyed, and the search below then runs
  // again.
  if (BlackViewTransition* cached = instance_.get()) return cached;
  BlackViewTransition* found = platform::FindObjectOfType<BlackViewTransition>();
  if (!found) found = GameObject::Create("BlackView")->AddComponent<BlackViewTransition>();
  instance_ = found;
  return found;
}

void BlackViewTransition::Play() {
  Transform* parent = canvasOld ? canvasOld.get() : transform();
  platform::Ref<GameObject> cover = MakeCover(parent);
  if (cover) {
    // A fade cut short (its cover killed or destroyed with its canvas) still swaps, so the
    // level goes on.
    MyUGUI::Fade(cover.get(), 1.0f, kHalf)
        .OnComplete(
            [this, cover] {
              // Half a second has passed since the cover was made, so the reference is tested
              // again before the fade out.
              if (cover) MyUGUI::Fade(cover.get(), 0.0f, kHalf);
              Swap();
            },
            this)
        .OnKill([this] { Swap(); }, this);
  } else {
    MySuperInvoke::Run(kHalf, {this, &BlackViewTransition::Swap});
  }
  Invoke("AfterMsg", kWhole);
}

void BlackViewTransition::Play(Action centerAction, Action finAction) {
  Play();
  MySuperInvoke::Run(kHalf, OwnedBy(this, std::move(centerAction)));
  MySuperInvoke::Run(kWhole, OwnedBy(this, std::move(finAction)));
}

GameObject* BlackViewTransition::MakeCover(Transform* parent) {
  platform::Canvas* canvas = platform::Canvas::NearestOf(parent->gameObject());
  if (!canvas) {
    platform::Log::Error("BlackViewTransition on '" + objectName() + "': no canvas above '" +
                         parent->gameObject()->name() + "'; the transition runs without a cover");
    return nullptr;
  }
  // The cover hangs directly under the canvas, not under `parent`, so switching off a plain
  // `canvasOld` inside that canvas leaves the cover to finish its fade.
  auto* rect = GameObject::Create<platform::RectTransform>("blackGO", canvas->transform());
  rect->SetLocalScale(platform::Vector3::one());
  rect->SetLocalPosition(platform::Vector3::zero());
  MyUGUI::ToFullScreen(rect);
  GameObject* cover = rect->gameObject();
  cover->AddComponent<platform::Image>()->SetColor(platform::Color::black());
  cover->AddComponent<CanvasGroup>()->SetAlpha(0);
  // The lifetime equals both fades together, 0.5 s in and 0.5 s out.
  cover->AddComponent<DestroyByTime>()->time = kWhole;
  return cover;
}

// The message goes out before the fields are read, so its receiver can still change which canvases
// are swapped. Closing comes before opening: if both fields name the same canvas, it ends up
// shown.
void BlackViewTransition::Swap() {
  beforeOpenMsg.SendMessage();
  if (canvasOld) SetShown(canvasOld.get(), false);
  if (canvasNew) SetShown(canvasNew.get(), true);
}

void BlackViewTransition::AfterMsg() { afterOpenMsg.SendMessage(); }

// Timers are not cancelled here. After a call between Play() and the swap, the pending steps still
// fire but find no canvases and empty messages.
void BlackViewTransition::Clear() {
  canvasOld = {};
  canvasNew = {};
  beforeOpenMsg = MyMessage();
  afterOpenMsg = MyMessage();
}

// ---------------------------------------------------------------------------------- picture

void ImageViewTransition::Start() { MyUGUI::FadeWithRay(this, 0, 0); }

void ImageViewTransition::Play() { MyUGUI::FadeWithRay(this, 1, kFade); }

void ImageViewTransition::Play(Action centerAction, Action finAction) {
  Play();
  MySuperInvoke::Run(kFade, OwnedBy(this, std::move(centerAction)));
  // The fade out starts at 1 s, so the picture stays fully shown for 0.5 s after the centre
  // action.
  MySuperInvoke::Run(2 * kFade, Action(this, [this] { MyUGUI::FadeWithRay(this, 0, kFade); }));
  MySuperInvoke::Run(3 * kFade, OwnedBy(this, std::move(finAction)));
}

// ---------------------------------------------------------------------------------- marker

void DisplayInEditor::Awake() { MyUGUI::FadeImmediate(gameObject(), 0); }

}  // namespace game
