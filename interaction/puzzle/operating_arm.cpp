/*
 * Runs one piece at a time through pick-up, dragging, adjusting and release. Start wires the
 * presses, buttons, slider and knob to their handlers; Update moves `hand` by the pointer's steps,
 * and the copy follows because it hangs below it. `isActive` says a copy is held and gates the
 * controls, `isDraging` gates the movement. The arm does not place the piece itself: it calls the
 * controller's OperateEnd, which reads the copy and then comes back through PickDown.
 */
#include "interaction/puzzle/operating_arm.h"

#include <string>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/controls/turning_controls.h"
#include "interaction/primary_pointer.h"
#include "interaction/puzzle/puzzle.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/input/input.h"
#include "platform/ui/tweens.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

namespace Log = platform::Log;
using platform::CanvasGroup;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;

REGISTER_COMPONENT(OperatingArmCtrl, METHOD(ViewHide), METHOD(ClickHand), METHOD(ClickBG),
                   METHOD(MoveToCenter), METHOD(RotateRight), METHOD(RotateLeft),
                   METHOD(ScaleValueAdd), METHOD(ScaleValueReduce), METHOD(DragStart),
                   METHOD(DragEnd), METHOD(DragInit))

namespace {

constexpr float kControlFade = 0.2f;
constexpr float kHintFade = 0.25f;
constexpr float kHintHold = 0.5f;
constexpr float kCenterMove = 0.5f;
constexpr float kSpring = 0.2f;
// Links the delayed fade-out queued in ShowBtn with the Kill in PickUp; both must use the same
// tag.
constexpr const char* kHintTag = "FadeHand";
constexpr const char* kStepSound = "doudou";

template <class T>
T* GetOrAdd(GameObject* go) {
  return MethodExtensionForObjects::GetOrAddComponent<T>(go);
}
CanvasGroup* GroupOf(const platform::Component* c) {
  return c ? GetOrAdd<CanvasGroup>(c->gameObject()) : nullptr;
}

PuzzleCtrl* Ctrl(const char* what) {
  PuzzleCtrl* ctrl = PuzzleCtrl::Instance();
  if (!ctrl) Log::Warning(std::string("OperatingArmCtrl.") + what + ": no puzzle controller");
  return ctrl;
}

}  // namespace

void OperatingArmCtrl::Start() {
  if (hand)
    GetOrAdd<PointerDown>(hand->gameObject())
        ->trigger.AddListener(this, &OperatingArmCtrl::ClickHand);
  if (bg)
    GetOrAdd<PointerDown>(bg->gameObject())->trigger.AddListener(this, &OperatingArmCtrl::ClickBG);
  if (scaleSlider)
    scaleSlider->onValueChanged.AddListener(this, &OperatingArmCtrl::ScaleValueChange);
  if (scaleAddBtn) scaleAddBtn->onClick.AddListener(this, &OperatingArmCtrl::ScaleValueAdd);
  if (scaleReduceBtn)
    scaleReduceBtn->onClick.AddListener(this, &OperatingArmCtrl::ScaleValueReduce);
  if (rotateRightBtn) rotateRightBtn->onClick.AddListener(this, &OperatingArmCtrl::RotateRight);
  if (rotateLeftBtn) rotateLeftBtn->onClick.AddListener(this, &OperatingArmCtrl::RotateLeft);
  if (rotateBtn) rotateBtn->onValueChanged.AddListener(this, &OperatingArmCtrl::RotateChange);
}

Transform* OperatingArmCtrl::Holder() const { return content ? content.get() : transform(); }

PuzzleItem* OperatingArmCtrl::Held(const char* what) const {
  // Both conditions are needed: PickDown clears `isActive` but leaves `dragItem` set, and a copy
  // without a PuzzleItem leaves `dragItem` empty while the arm is active.
  if (isActive && dragItem) return dragItem.get();
  Log::Warning(std::string("OperatingArmCtrl.") + what + ": no piece held; nothing changes");
  return nullptr;
}

// ------------------------------------------------------------------------------ operation

void OperatingArmCtrl::PickUp(GameObject* item) {
  if (!item) return;
  // A hint still waiting to fade out would otherwise take the arm to alpha 0 while it holds the
  // piece.
  MySuperInvoke::Kill(kHintTag);
  Transform* holder = Holder();
  holder->gameObject()->SetActive(true);
  for (int i = holder->childCount() - 1; i >= 0; --i)
    platform::DestroyImmediate(holder->GetChild(i)->gameObject());
  GetOrAdd<ViewItemDisplay>(gameObject())->Show();

  // Unturned, so the knob's 0 is the piece's own angle and no earlier turn carries over.
  if (content) content->SetLocalEulerAngles({0, 0, 0});
  const Transform* piece = item->transform();
  if (hand) hand->SetPosition(piece->position());
  GameObject* copy = platform::Instantiate(*item, holder);
  Transform* t = copy->transform();
  // Place and angle are set in world space, so the copy covers the piece whatever the holder's own
  // position and turn. They come after the hand's move, which carries `content` with it.
  t->SetPosition(piece->position());
  t->SetRotation(piece->rotation());
  t->SetLocalScale(piece->localScale());
  dragItem = copy->GetComponent<PuzzleItem>();
  if (dragItem) {
    // The mark keeps the copy out of the controller's Pieces, makes it ignore presses and lets the
    // keyboard turn and scale it in PuzzleItem::Update.
    dragItem->isActive = true;
    dragItem->collisionGOs.clear();  // the copy's own contacts arrive at the next contacts step
  } else {
    Log::Warning("OperatingArmCtrl: '" + item->name() + "' is no piece; its copy cannot be scaled");
  }

  // Movement is counted from here; a point left from an earlier drag would make the hand jump in
  // the first Update.
  lastMousePos = PrimaryPointer::World();
  isActive = true;
  DragInit();
  // Last, because the slider's change runs ScaleValueChange, which Held turns away until
  // `isActive` and `dragItem` are set.
  if (scaleSlider && dragItem) scaleSlider->SetValue(dragItem->scaleValue);
}

GameObject* OperatingArmCtrl::PickDown() {
  ViewHide();
  Holder()->gameObject()->SetActive(true);
  isActive = false;
  DragEnd();
  // The copy is not destroyed here; it stays under the holder until the next PickUp clears it,
  // unless the trash can has already sent it off.
  return WorkingCopy();
}

GameObject* OperatingArmCtrl::WorkingCopy() const {
  const Transform* holder = Holder();
  for (int i = 0; i < holder->childCount(); ++i) {
    GameObject* child = holder->GetChild(i)->gameObject();
    if (child->alive()) return child;
  }
  return nullptr;
}

void OperatingArmCtrl::ViewHide() { GetOrAdd<ViewItemDisplay>(gameObject())->Hide(); }

void OperatingArmCtrl::ShowBtn(GameObject* item) {
  if (!item) return;
  // A glide that ends while a copy is held (a pull right after a click) must not hide the copy.
  if (isActive) return Log::Info("OperatingArmCtrl.ShowBtn: a piece is held; no hint");
  if (hand) hand->SetPosition(item->transform()->position());
  // Keeps a copy left from the last operation out of the hint, which shows the hand alone.
  if (content) content->gameObject()->SetActive(false);
  MyUGUI::Fade(gameObject(), 1, kHintFade);
  // Counted from the call, not from the end of the fade-in: full at 0.25 s, fading from 0.5 s,
  // gone at 0.75 s.
  MySuperInvoke::Run(kHintHold, kHintTag,
                     {this, [this] { MyUGUI::Fade(gameObject(), 0, kHintFade); }});
}

void OperatingArmCtrl::ClickHand() {
  if (isDraging) return;
  DragStart();
  lastMousePos = PrimaryPointer::World();
}

void OperatingArmCtrl::ClickBG() {
  if (PuzzleCtrl* ctrl = Ctrl("ClickBG")) ctrl->OperateEnd();
}

void OperatingArmCtrl::MoveToCenter() {
  if (!hand || !centerPos) return Log::Warning("OperatingArmCtrl.MoveToCenter: no hand or centre");
  const Vector3 centre = centerPos->position();
  // OperateEnd runs at the end of the move, so it reads the copy at the centre. It normally clears
  // both flags through PickDown; setting them here also covers a scene without a controller.
  platform::Tweens::Move(hand.get(), centre, kCenterMove)
      .OnComplete(
          [this, centre] {
            if (PuzzleCtrl* ctrl = Ctrl("MoveToCenter")) ctrl->OperateEnd();
            lastMousePos = centre;
            isActive = false;
            isDraging = false;
          },
          this);
}

void OperatingArmCtrl::Update() {
  if (!isActive || !isDraging) return;
  if (platform::Input::GetMouseButtonUp(0)) {
    DragEnd();
    // A copy touching nothing is let go (and thrown away); one touching something stays in
    // the arm with the controls back until the background is pressed.
    if (!dragItem || !dragItem->isFirm)
      if (PuzzleCtrl* ctrl = Ctrl("release")) ctrl->OperateEnd();
    return;
  }
  if (!PrimaryPointer::Held() || !hand) return;
  const Vector3 p = PrimaryPointer::World();
  // Adds the pointer's step instead of taking its position, so a piece grabbed off centre does not
  // jump: hand (2, 1), pointer from (5, 5) to (5.5, 4), gives (2.5, 0).
  hand->SetPosition(hand->position() + (p - lastMousePos));
  lastMousePos = p;
}

// ------------------------------------------------------------------------------ controls

void OperatingArmCtrl::RotateChange(float value) {
  if (!Held("RotateChange") || !content) return;
  // An absolute angle, while the turn buttons add to the current one; the next knob change
  // therefore replaces what the buttons added.
  content->SetLocalEulerAngles({0, 0, value});
}

void OperatingArmCtrl::RotateRight() { TurnBy(-kTurnStep, rotateRightBtn.get()); }
void OperatingArmCtrl::RotateLeft() { TurnBy(kTurnStep, rotateLeftBtn.get()); }

void OperatingArmCtrl::TurnBy(float degrees, platform::Button* button) {
  if (!Held(degrees < 0 ? "RotateRight" : "RotateLeft") || !content) return;
  MyPlaySound::Play(kStepSound);
  Vector3 e = content->localEulerAngles();
  // Two right turns from 0 amount to -60 degrees; the copy turns along as a child of `content`.
  e.z += degrees;
  content->SetLocalEulerAngles(e);
  if (button) MyUGUI::Spring(button->transform(), kSpring);
}

void OperatingArmCtrl::ScaleValueChange(float value) {
  if (PuzzleItem* copy = Held("ScaleValueChange")) copy->ScaleChange(value);
}

void OperatingArmCtrl::ScaleValueAdd() { ScaleBy(kScaleStep, scaleAddBtn.get()); }
void OperatingArmCtrl::ScaleValueReduce() { ScaleBy(-kScaleStep, scaleReduceBtn.get()); }

void OperatingArmCtrl::ScaleBy(float step, platform::Button* button) {
  const char* what = step > 0 ? "ScaleValueAdd" : "ScaleValueReduce";
  PuzzleItem* copy = Held(what);
  if (!copy) return;
  if (!scaleSlider)
    return Log::Warning(std::string("OperatingArmCtrl.") + what + ": no scale slider");
  MyPlaySound::Play(kStepSound);
  // The slider clamps to its range and reports the change, which scales the copy.
  scaleSlider->SetValue(copy->scaleValue + step);
  if (button) MyUGUI::Spring(button->transform(), kSpring);
}

// ------------------------------------------------------------------------------ drag states

void OperatingArmCtrl::FadeControls(float alpha, float duration) {
  // Running fades end first, or an old fade-in would go on working against a new fade-out on the
  // same alpha.
  tweener1.Kill();
  tweener2.Kill();
  CanvasGroup* slider = GroupOf(scaleSlider.get());
  CanvasGroup* knob = GroupOf(rotateBtn.get());
  if (duration > 0) {
    if (slider) tweener1 = platform::Tweens::Fade(slider, alpha, duration);
    if (knob) tweener2 = platform::Tweens::Fade(knob, alpha, duration);
    return;
  }
  // A duration of 0 sets the alpha at once and starts no tween; DragInit uses this so the controls
  // do not linger over a fresh copy.
  if (slider) slider->SetAlpha(alpha);
  if (knob) knob->SetAlpha(alpha);
}

void OperatingArmCtrl::DragStart() {
  isDraging = true;
  FadeControls(0, kControlFade);
}

void OperatingArmCtrl::DragEnd() {
  isDraging = false;
  FadeControls(1, kControlFade);
}

void OperatingArmCtrl::DragInit() {
  isDraging = true;
  FadeControls(0, 0);
  if (rotateBtn) rotateBtn->ResetPos();
}

}  // namespace game
