#include "interaction/guide.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/services/execution.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/input/input.h"
#include "platform/ui/screen/screen_space.h"
#include "platform/ui/tweens.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/item_display_anim.h"
#include "presentation/tweens/tween_anims.h"

namespace game {

using platform::CanvasGroup;
using platform::Ref;
using platform::Transform;
namespace Tweens = platform::Tweens;
using platform::Vector3;

REGISTER_COMPONENT(Guide, METHOD(End), METHOD(HandeClick), METHOD(HandeClick2), METHOD(Cancel))

namespace {
// Item animations in the presentation layer point at themselves through this hook: the scene's
// guide draws its arrow there, and a scene without a guide skips the call.
void ArrowAtItem(platform::Transform* item) {
  if (Guide* guide = Guide::Instance()) guide->CreateArrowAt(item);
}
[[maybe_unused]] const bool arrowHookSet = (GuideArrowHook::Set(ArrowAtItem), true);
}  // namespace
REGISTER_COMPONENT(GuideWithTimeScale, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(Guide2, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(GuideClickPos)

namespace {

// The hint parts are scene content; a part the scene left out is skipped.
void ShowAt(const Ref<Transform>& part, Vector3 pos) {
  if (Transform* t = part.get()) {
    t->SetPosition(pos);
    GameObjectTools::SetActive(t, true);
  }
}

void Hide(const Ref<Transform>& part) { GameObjectTools::SetActive(part.get(), false); }

// Ends the part's transform tweens; never reaches the untargeted tweens of a null target.
void EndTweens(const Ref<Transform>& part, bool complete) {
  if (Transform* t = part.get()) Tweens::Kill(t, complete);
}

// The part's canvas group, added when missing; a part that is gone ends the call in the guard.
CanvasGroup* GroupOf(const Ref<Transform>& part) {
  return part->gameObject()->GetOrAddComponent<CanvasGroup>();
}

// Reads a transform argument; a transform that is gone ends the call in the engine's guard.
Vector3 PositionOf(const Ref<Transform>& t) { return t->position(); }

// The world position of a transform handed to `call`; none, with a warning, when it is none.
std::optional<Vector3> PositionArg(const Transform* t, std::string_view call) {
  if (Live(t)) return t->position();
  platform::Log::Warning("Guide." + std::string(call) + ": no transform to point at");
  return std::nullopt;
}

}  // namespace

// --- instance and speed

void Guide::Awake() {
  instance_ = this;
  Hide(hand);
  Hide(circle);
  Hide(arrow);
}

Guide* Guide::Instance() { return instance_.get(); }

float Guide::tweenTimeScale() {
  const float scale = platform::Time::timeScale();
  return scale > 0 ? 1 / scale : 1;
}

bool Guide::PointerHeld() { return platform::Input::GetMouseButton(0); }

void Guide::PlaceClickArea(Vector3 pos) {
  if (platform::RectTransform* area = ClickPosition.get()) area->SetPosition(pos);
}

// --- point and line guides

void Guide::CreateAt(Vector3 startPos) {
  isPointGuide = true;
  ShowAt(hand, startPos);
  ShowAt(circle, startPos);
  PlaceClickArea(startPos);
}

void Guide::CreateAt(Transform* start) {
  if (auto pos = PositionArg(start, "CreateAt")) CreateAt(*pos);
}

void Guide::CreateAt(Vector3 startPos, Vector3 endPos) { CreateAt2Pos(startPos, endPos); }

void Guide::CreateAt(Transform* start, Transform* end) {
  auto from = PositionArg(start, "CreateAt");
  auto to = from ? PositionArg(end, "CreateAt") : std::nullopt;
  if (to) CreateAt2Pos(*from, *to);
}

void Guide::CreateAt2Pos(Vector3 startPos, Vector3 endPos) {
  isLineGuide = true;
  ShowAt(hand, startPos);
  if (Transform* h = hand.get()) {
    Tweens::Kill(h);
    Tweens::Move(h, endPos, kLineMoveTime)
        .SetEase(platform::Ease::Linear)
        .SetSpeed(tweenTimeScale())
        .OnComplete([this] { End(); }, this);
  }
  PlaceClickArea(endPos);
}

void Guide::CreateAt2TranLoop(const Ref<Transform>& start, const Ref<Transform>& end) {
  CreateAt2Pos(PositionOf(start), PositionOf(end));
}

// --- repeated guides: owned by the guide, so they go with it

void Guide::CreateAtLoop(Vector3 startPos, Vector3 endPos, std::string key) {
  const float interval = 2 * platform::Time::timeScale();
  LoopExec::Instance()->Add({this,
                             [this, startPos, endPos] {
                               if (!PointerHeld()) CreateAt2Pos(startPos, endPos);
                             }},
                            interval, std::move(key));
}

void Guide::CreateAtLoop(Transform* start, Transform* end, std::string key) {
  const float interval = 2 * platform::Time::timeScale();
  LoopExec::Instance()->Add({this,
                             [this, s = Ref<Transform>(start), e = Ref<Transform>(end)] {
                               if (!PointerHeld()) CreateAt2TranLoop(s, e);
                             }},
                            interval, std::move(key));
}

void Guide::CreateAtLoop(Vector3 startPos, std::string key) {
  LoopExec::Instance()->Add({this,
                             [this, startPos] {
                               if (!PointerHeld()) CreateAt(startPos);
                             }},
                            kPointLoopInterval, std::move(key));
}

void Guide::CreateAtLoop(Transform* start, std::string key) {
  LoopExec::Instance()->Add({this,
                             [this, s = Ref<Transform>(start)] {
                               if (!PointerHeld()) CreateAt(PositionOf(s));
                             }},
                            kPointLoopInterval, std::move(key));
}

void Guide::Cancel(std::string_view key) { LoopExec::Instance()->Remove(key); }

// --- arrows and the particle ring

void Guide::CreateArrowAt(Vector3 startPos) {
  isPointGuide = true;
  ShowAt(arrow, startPos);
  MySuperInvoke::Kill(kArrowFadeTag);
  if (arrow) Tweens::Fade(GroupOf(arrow), 1, kArrowFadeTime);
  // An error while starting the fade-out (the arrow gone) is logged at error level by
  // MySuperInvoke and dropped.
  MySuperInvoke::Run(kArrowStay, kArrowFadeTag, {this, &Guide::ArrowFadeOut});
  PlaceClickArea(startPos);
}

void Guide::CreateArrowAt(Transform* start) {
  if (auto pos = PositionArg(start, "CreateArrowAt")) CreateArrowAt(*pos);
}

// The hide goes under the same tag, so a new arrow during the fade-out keeps its own time.
void Guide::ArrowFadeOut() {
  Tweens::Fade(GroupOf(arrow), 0, kArrowFadeTime);
  MySuperInvoke::Run(kArrowFadeTime, kArrowFadeTag, {this, [this] { Hide(arrow); }});
}

void Guide::CreateLeftArrowAt(Vector3 startPos) {
  isPointGuide = true;
  ShowAt(arrowLeft, startPos);
  EndTweens(arrowLeft, false);
  if (arrowLeft) {
    CanvasGroup* group = GroupOf(arrowLeft);
    Tweens::Fade(group, 1, kArrowFadeTime)
        .OnComplete(
            [this, g = Ref<CanvasGroup>(group)] {
              if (CanvasGroup* live = g.get())
                Tweens::Fade(live, 0, kArrowFadeTime).SetDelay(kLeftArrowStay);
            },
            this);
  }
  PlaceClickArea(startPos);
}

void Guide::CreateParticleAt(Vector3 startPos) {
  isPointGuide = true;
  ShowAt(particleCircle, startPos);
  PlaceClickArea(startPos);
  MySuperInvoke::Run(kParticleTime, {this, [this] { Hide(particleCircle); }});
}

// --- completion

void Guide::Update() {
  if ((isPointGuide || isLineGuide) && PointerHeld()) FinishCheck();
}

bool Guide::FinishCheck() {
  // The pointer's world point (CoordinateConversion::Screen2World, the main camera's view) taken
  // along the depth axis onto the click area's plane: the platform's screen-to-rect test does
  // exactly that.
  const platform::Vector3 pointer = platform::Input::mousePosition();
  if (!platform::RectContainsScreenPoint(*ClickPosition, pointer.xy())) return false;
  platform::Log::Info("点上了");
  End();
  return true;
}

void Guide::End() {
  if (ending_) return;  // the hand's completed move calls back in
  ending_ = true;
  isPointGuide = false;
  isLineGuide = false;
  EndTweens(hand, true);
  Hide(hand);
  EndTweens(finger, true);
  for (const Ref<Transform>* part : {&arrow, &arrowLeft, &circle}) {
    EndTweens(*part, false);
    Hide(*part);
  }
  ending_ = false;
}

// --- the finger's tap loop

void Guide::HandeClick() {
  EndTweens(finger, false);
  if (Transform* f = finger.get()) {
    Tweens::LocalRotate(f, startRotate, 3 * clickTime)
        .SetSpeed(tweenTimeScale())
        .OnComplete([this] { HandeClick2(); }, this);
  }
}

void Guide::HandeClick2() {
  if (Transform* f = finger.get()) {
    Tweens::LocalRotate(f, endRotate, clickTime)
        .SetSpeed(tweenTimeScale())
        .OnComplete([this] { HandeClick(); }, this);
  }
}

// --- hint records and companions

void GuideInfo::Play() const {
  switch (guideType) {
    case GuideType::Null:
      return;
    case GuideType::Shake:
      MyUGUI::PunchRotation(shakeTran.get());
      return;
    case GuideType::Click:
      if (Guide* guide = Guide::Instance()) guide->CreateAt(clickTran.get());
      return;
    case GuideType::Arrow:
      if (Guide* guide = Guide::Instance()) guide->CreateArrowAt(arrowTran.get());
      return;
    case GuideType::Drag:
      if (Guide* guide = Guide::Instance())
        guide->CreateAt(dragItemTran.get(), dragTargetTran.get());
      return;
  }
  platform::Log::Warning("GuideInfo: unknown guide type " +
                         std::to_string(static_cast<int>(guideType)));
}

void GuideWithTimeScale::Play() {
  const float duration = animTime * platform::Time::timeScale();
  if (UIJumpAnim* jump = uIJumpAnim.get()) {
    jump->durationMin = jump->durationMax = duration;
    jump->Play();
  }
  if (UILoopRotateAnim* swing = loopRotateAnim.get()) {
    swing->durationMin = swing->durationMax = duration;
    swing->Play();
  }
}

void GuideWithTimeScale::Finish() { finEvent.Invoke(); }

void Guide2::Finish() { finEvent.Invoke(); }

void GuideClickPos::OnPointerEnter(platform::PointerEventData&) {
  platform::Log::Info("Pointer enter");
}

}  // namespace game
