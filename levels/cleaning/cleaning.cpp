/*
 * Runs the car washing games as chains of steps in which a tool's finish, or the roller's count,
 * starts the next step. Play clears the phase record, shows the tray and arms the machine after a
 * delay; the machine's finish leads to the picture swap and then to the water gun, with the roller
 * in between in QingJieGame2. Pick-ups, put-downs and patch changes arrive as events and drive the
 * hint, the guide's hand and the shared bar. The phase record is what lets a step tolerate being
 * reported twice, so a new phase needs its own bit and an Enter call.
 */
#include "levels/cleaning/cleaning.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/services/sounds.h"
#include "interaction/drag/drag_item.h"
#include "interaction/guide.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/value_drag_steps.h"
#include "levels/cleaning/foam.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_shortcuts.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/picture_cycles.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::Ref;
using platform::Transform;

REGISTER_COMPONENT(CarWashGame, METHOD(Finish), METHOD(Game2))
REGISTER_COMPONENT(QingJieGame, METHOD(Play), METHOD(Game1), METHOD(Game1End), METHOD(Game3),
                   METHOD(Game3End))
REGISTER_COMPONENT(CountedWashGame, METHOD(Play), METHOD(QingJieGameStart),
                   METHOD(JinDuTiaoUpdate1))
REGISTER_COMPONENT(QingJieGameCar1, METHOD(Game1End), METHOD(Game3), METHOD(JinDuTiaoUpdate2),
                   METHOD(Game3End))
REGISTER_COMPONENT(QingJieGame2, METHOD(Game1End), METHOD(Game2Standby), METHOD(JinDuTiaoUpdate2),
                   METHOD(Game3), METHOD(Game3End))

namespace {

constexpr const char* kSlideInSound = "滑入";

void EndGuide() {
  if (Guide* guide = Guide::Instance()) guide->End();
}

}  // namespace

// ---------------------------------------------------------------------------------- CarWashGame

bool CarWashGame::Enter(Phase phase) {
  // Each phase is one bit. After the swap phases_ is 1; entering kGun makes it 9, and a second
  // Enter(kGun) finds 9 & 8 set and returns false.
  if (phases_ & phase) return false;
  phases_ |= phase;
  return true;
}

void CarWashGame::Missing(const char* what) const {
  if (LimitOnceExec::Instance()->IsUsable(std::string("missing ") + what, this))
    platform::Log::Error(type().name + " on '" + objectName() + "': no " + what);
}

void CarWashGame::Game2() { MyPlaySound::Play(kLoopSound); }

void CarWashGame::Hint(bool on) {
  if (qingJieJiGuide) qingJieJiGuide->gameObject()->SetActive(on);
  // A tool in the hand: the hand that showed the way has done its job. (The drop detector's
  // arrow at the target, armed by the same pick-up, comes after this: the game's listeners are
  // added before the tools' detectors arm on it.)
  if (on) EndGuide();
}

void CarWashGame::ShowTray() {
  if (gongJuView)
    gongJuView->Show();
  else
    Missing("tray");
}

void CarWashGame::HideTray(bool whenShowing) {
  if (gongJuView)
    gongJuView->Hide(whenShowing);
  else
    Missing("tray");
}

bool CarWashGame::Swap() {
  // The phase is recorded before the pictures are checked, so a missing picture is logged but the
  // swap still counts and the game goes on to its next tool.
  if (!Enter(kSwap)) return false;
  if (!qingJieQian || !qingJieHou) Missing("car picture");
  if (qingJieQian) qingJieQian->SetActive(false);
  if (qingJieHou) qingJieHou->SetActive(true);
  return true;
}

void CarWashGame::Ending() {
  EndToolGuide();
  // Listeners hear of the end only after this delay, so whatever they start does not overlap the
  // last tool being put away.
  MySuperInvoke::Run(kToolDelay, {this, [this] {
                                    EndGuide();
                                    finEvent.Invoke();
                                  }});
}

Transform* CarWashGame::FirstPatch() const {
  return paoPaoPack && paoPaoPack->childCount() > 0 ? paoPaoPack->GetChild(0) : nullptr;
}

Transform* CarWashGame::LastPatch() const {
  const int count = paoPaoPack ? paoPaoPack->childCount() : 0;
  return count > 0 ? paoPaoPack->GetChild(count - 1) : nullptr;
}

std::vector<Transform*> CarWashGame::PatchTargets() const {
  std::vector<Transform*> targets;
  if (!paoPaoPack) {
    Missing("patch pack");
    return targets;
  }
  // Every child becomes a target, with or without a PaoPaoItemDisplay; the counting games filter
  // their own list separately.
  for (int i = 0; i < paoPaoPack->childCount(); ++i) targets.push_back(paoPaoPack->GetChild(i));
  return targets;
}

void CarWashGame::GuideTool(Transform* tool, Transform* to) {
  Guide* guide = Guide::Instance();
  if (!guide || !tool || !to) return;
  // The key is the same for every tool of this game, which is why EndToolGuide needs no argument
  // and why the old hand has to be ended before the next tool's hand is started.
  guide->CreateAtLoop(tool, to, ToolGuideKey());
}

void CarWashGame::EndToolGuide() {
  if (Guide* guide = Guide::Instance()) {
    // The repeating hand is cancelled before the guide is ended, so that the loop does not bring
    // it back.
    guide->Cancel(ToolGuideKey());
    guide->End();
  }
}

std::string CarWashGame::ToolGuideKey() const { return objectName() + "_ToolGuide"; }

void CarWashGame::HintFollows(DragItem* tool) {
  tool->ChildActionStartEvent.AddListener(this, [this] { Hint(true); });
  tool->ChildActionStopEvent.AddListener(this, [this] { Hint(false); });
}

// ---------------------------------------------------------------------------------- QingJieGame

void QingJieGame::Start() { Prepare(); }

void QingJieGame::Prepare() {
  // Both Start and Play come here, so a Play that runs before Start still finds its listeners, and
  // the later call adds nothing.
  if (prepared_) return;
  prepared_ = true;
  if (qingJieJi) {
    qingJieJi->ChangeTarget(PatchTargets());
    qingJieJi->finEvent.AddListener(this, [this] {
      Hint(false);
      // This has to come before Game1End, which may start the water gun and its hand at once under
      // the same key; ended afterwards, the new hand would vanish.
      EndToolGuide();
      Game1End();
    });
    HintFollows(qingJieJi.get());
  }
  if (shuiQiangDragItem) {
    // The tool guide is not ended here because Game3End does it through Ending.
    shuiQiangDragItem->finEvent.AddListener(this, [this] {
      Hint(false);
      Game3End();
    });
    HintFollows(shuiQiangDragItem.get());
  }
}

void QingJieGame::Play() {
  Prepare();
  NewPlay();
  ShowTray();
  MySuperInvoke::Run(kToolDelay, {this, &QingJieGame::Game1});
}

void QingJieGame::Game1() {
  if (!qingJieJi) return Missing("cleaning machine");
  qingJieJi->Play();
  GuideTool(qingJieJi->transform(), FirstPatch());
}

void QingJieGame::Game1End() {
  // A second finish of the machine stops at Swap. Game3 has its own guard as well, since it can be
  // called without passing here.
  if (Swap()) Game3();
}

void QingJieGame::Game3() {
  if (!Enter(kGun)) return;
  if (!shuiQiangDragItem) return Missing("water gun");
  shuiQiangDragItem->Play();
  GuideTool(shuiQiangDragItem->transform(), FirstPatch());
}

void QingJieGame::Game3End() {
  if (Enter(kEnd)) Ending();
}

// ------------------------------------------------------------------------------ CountedWashGame

void CountedWashGame::Start() { Prepare(); }

void CountedWashGame::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  paoPaoItems.clear();
  // Children without a PaoPaoItemDisplay stay targets of the machine but are left out of the list,
  // so they do not count in the bar's total.
  for (Transform* child : PatchTargets())
    if (auto* patch = child->gameObject()->GetComponent<PaoPaoItemDisplay>())
      paoPaoItems.emplace_back(patch);
  if (!qingJieJiDragItem) return;
  DragItem* machine = qingJieJiDragItem.get();
  machine->ChangeTarget(PatchTargets());
  machine->ChildActionStartEvent.AddListener(this,
                                             [this] { ToolPickedUp(qingJieJiDragItem.get()); });
  machine->ChildActionStopEvent.AddListener(this, [this] { Hint(false); });
}

void CountedWashGame::Play() {
  Prepare();
  NewPlay();
  ShowTray();
  MySuperInvoke::Run(kToolDelay, {this, &CountedWashGame::QingJieGameStart});
}

void CountedWashGame::QingJieGameStart() {
  BarToZero();
  // The patches are switched to foaming and given their counter before the machine is armed, so
  // the first patch it foams is already counted.
  PatchMode(true, [this] { JinDuTiaoUpdate1(); });
  if (!qingJieJiDragItem) return Missing("cleaning machine");
  qingJieJiDragItem->Play();
  GuideTool(qingJieJiDragItem->transform(), FirstPatch());
}

void CountedWashGame::JinDuTiaoUpdate1() { BarTo(Share(Count(true))); }

void CountedWashGame::PatchMode(bool foaming, std::function<void()> counter) {
  for (const auto& patch : paoPaoItems) {
    if (!patch) continue;
    patch->is2Display = foaming;
    // The listener is replaced, not added: with the foaming counter still attached, a rinsed patch
    // would send the bar two different values.
    MethodExtensionForEvents::ChangeListener(patch->finEvent, this, counter);
  }
}

int CountedWashGame::Count(bool shown) const {
  // An empty entry matches neither state, so it is counted neither as shown nor as hidden.
  return static_cast<int>(std::count_if(
      paoPaoItems.begin(), paoPaoItems.end(),
      [shown](const Ref<PaoPaoItemDisplay>& patch) { return patch && patch->isDisplay == shown; }));
}

float CountedWashGame::Share(int count) const {
  // No patches: nothing to count, the bar stays at 0.
  if (paoPaoItems.empty()) return 0;
  // Both sides are cast because integer division would give 0 until the last patch: 3 of 12 must
  // give 0.25.
  return static_cast<float>(count) / static_cast<float>(paoPaoItems.size());
}

ProgressBar* CountedWashGame::Bar() const {
  ProgressBar* bar = ProgressBar::Instance();
  if (!bar) Missing("progress bar");
  return bar;
}

void CountedWashGame::BarToZero() {
  if (ProgressBar* bar = Bar()) {
    // The bar is stopped first so that a move begun by the last phase does not carry on over the
    // new zero.
    bar->Stop();
    bar->UpdateValue(0, 0);
  }
}

void CountedWashGame::BarTo(float value) {
  if (ProgressBar* bar = Bar()) bar->UpdateValue(value, kBarTime);
}

void CountedWashGame::BarShow() {
  if (ProgressBar* bar = Bar()) bar->Show();
}

void CountedWashGame::BarHide() {
  if (ProgressBar* bar = Bar()) bar->Hide(false);
}

void CountedWashGame::ToolPickedUp(DragItem* tool) {
  if (!tool) return;
  // The tool changes parent before the tray is hidden; a tool still under the tray would disappear
  // with it.
  Park(tool, qingJieJiSlot2.get(), false);
  HideTray(true);
  BarShow();
  Hint(true);
}

void CountedWashGame::Park(DragItem* tool, Transform* slot, bool atEnd) {
  if (!tool) return;  // logged where the tool is started
  if (!slot) {
    Missing("tool slot");
    return;
  }
  tool->ChangeParent(slot);
  // The home position is the origin of the new slot. While the tool is held only this home changes
  // and its place is left to the finger; at the end it is also put there.
  tool->defPos = {};
  if (!atEnd) return;
  tool->transform()->SetLocalPosition({});
  tool->ShowMarkImmediate();
}

// ------------------------------------------------------------------------------ QingJieGameCar1

void QingJieGameCar1::Prepare() {
  CountedWashGame::Prepare();
  if (qingJieJiDragItem)
    qingJieJiDragItem->finEvent.AddListener(this, &QingJieGameCar1::MachineDone);
  if (!shuiQiangDragItem) return;
  DragItem* gun = shuiQiangDragItem.get();
  gun->ChangeTarget(PatchTargets());
  gun->ChildActionStartEvent.AddListener(this, [this] { ToolPickedUp(shuiQiangDragItem.get()); });
  gun->ChildActionStopEvent.AddListener(this, [this] { Hint(false); });
  gun->finEvent.AddListener(this, &QingJieGameCar1::GunDone);
}

void QingJieGameCar1::MachineDone() {
  // The key differs from the gun's, so the machine's finish does not use up the gun's interval. A
  // repeat 1 s after the first is dropped, before it can park the tool again or queue another
  // Game1End.
  if (!LimitExec::Instance()->IsUsable("qingJieJiDragItemEnd", kFinishInterval, this)) return;
  BarHide();
  Hint(false);
  EndToolGuide();
  ShowTray();
  MyPlaySound::Play(kParkSound);
  Park(qingJieJiDragItem.get(), qingJieJiSlot1.get(), true);
  MySuperInvoke::Run(kToolDelay, {this, &QingJieGameCar1::Game1End});
}

void QingJieGameCar1::GunDone() {
  if (!LimitExec::Instance()->IsUsable("shuiQiangDragItemEnd", kFinishInterval, this)) return;
  BarHide();
  Hint(false);
  EndToolGuide();
  // Either flag is enough to keep the tray hidden here, while Game3End looks at isCar1 alone.
  if (!isCar1 && !isCar2) ShowTray();
  MyPlaySound::Play(kParkSound);
  Park(shuiQiangDragItem.get(), shuiQiangSlot1.get(), true);
  MySuperInvoke::Run(kToolDelay, {this, &QingJieGameCar1::Game3End});
}

void QingJieGameCar1::Game1End() {
  if (Swap()) Game3();
}

void QingJieGameCar1::Game3() {
  if (!Enter(kGun)) return;
  BarToZero();
  // The patches must be in rinsing mode before the gun is armed, or its first touches would be
  // handled as foaming.
  PatchMode(false, [this] { JinDuTiaoUpdate2(); });
  if (!shuiQiangDragItem) return Missing("water gun");
  shuiQiangDragItem->Play();
  GuideTool(shuiQiangDragItem->transform(), FirstPatch());
}

// With 12 foamed patches the bar goes from 0 to 12 / 12 = 1. A patch that was never foamed counts
// as rinsed from the first update. Reaching 1 starts nothing: the gun's own finish ends the phase.
void QingJieGameCar1::JinDuTiaoUpdate2() { BarTo(Share(Count(false))); }

void QingJieGameCar1::Game3End() {
  if (!Enter(kEnd)) return;
  if (!isCar1) HideTray(false);
  Ending();
}

// --------------------------------------------------------------------------------- QingJieGame2

DragItem* QingJieGame2::Roller() {
  // Looked up once: while held the roller lives under the canvas root, not under `gunShua`.
  if (!roller_ && gunShua) roller_ = gunShua->gameObject()->GetComponentInChildren<DragItem>(true);
  // A failed search leaves roller_ empty, so the next call searches again and callers have to
  // check for null.
  return roller_.get();
}

void QingJieGame2::Prepare() {
  CountedWashGame::Prepare();
  if (qingJieJiDragItem) qingJieJiDragItem->finEvent.AddListener(this, &QingJieGame2::MachineDone);
  if (DragItem* roller = Roller()) {
    roller->ChildActionStartEvent.AddListener(this, [this] { RollerHeld(true); });
    roller->ChildActionStopEvent.AddListener(this, [this] { RollerHeld(false); });
  }
  if (!shuiQiangDragItem) return;
  shuiQiangDragItem->finEvent.AddListener(this, &QingJieGame2::GunDone);
  // DragItem is here a field of the step that holds a Transform, not the class of that name.
  const Ref<Transform>& part = shuiQiangDragItem->DragItem;
  FollowMouse* gun = part ? part->gameObject()->GetComponentInChildren<FollowMouse>(true) : nullptr;
  if (!gun) {
    Missing("FollowMouse on the water-gun step");
    return;
  }
  gun->dragStartEvent.AddListener(this, &QingJieGame2::GunHeld);
  gun->dragEndEvent.AddListener(this, [this] { Hint(false); });
}

void QingJieGame2::MachineDone() {
  BarHide();
  Hint(false);
  EndToolGuide();
  if (!isCar0 && !isCar3) ShowTray();
  // The machine is parked after the delay, together with the swap. There is no interval check as
  // in QingJieGameCar1; a repeated finish is stopped by Swap in Game1End.
  MySuperInvoke::Run(kToolDelay, {this, [this] {
                                    MyPlaySound::Play(kParkSound);
                                    Park(qingJieJiDragItem.get(), qingJieJiSlot1.get(), true);
                                    Game1End();
                                  }});
}

void QingJieGame2::Game1End() {
  if (Swap()) Game2Standby();
}

void QingJieGame2::Game2Standby() {
  if (!Enter(kRoller)) return;
  HideTray(false);
  // The bar is shown here because picking up the roller does not show it, unlike the machine's
  // pick-up through ToolPickedUp.
  if (ProgressBar* bar = Bar()) bar->ShowWithZero();
  if (gunShua && gunShuaPos1) {
    // The slide and the delay before the roller is armed both last 0.5 s, so it can be taken as it
    // comes to rest. A slower slide would let the finger and the tween move it at the same time.
    platform::Tweens::MoveX(gunShua.get(), gunShuaPos1->position().x, kRollerInTime);
    MyPlaySound::Play(kSlideInSound);
  } else {
    Missing("roller or its stop");
  }
  MySuperInvoke::Run(kToolDelay, {this, [this] {
                                    DragItem* roller = Roller();
                                    if (!roller) return Missing("roller");
                                    roller->Play();
                                    // Across the car, the way it rolls.
                                    GuideTool(roller->transform(), LastPatch());
                                  }});
  PatchMode(false, [this] { JinDuTiaoUpdate2(); });
}

void QingJieGame2::RollerHeld(bool held) {
  // Update rolls over patches only while this flag is set, so the roller sliding in or out by
  // itself touches no foam.
  gunShuaIsDraging = held;
  if (gunShuaAnim) {
    if (held)
      gunShuaAnim->Play();
    else
      gunShuaAnim->Stop();
  }
  if (held)
    MyPlaySound::Play(kLoopSound);
  else
    MyPlaySound::Stop(kLoopSound);
  Hint(held);
}

void QingJieGame2::Update() {
  if (!gunShuaIsDraging) return;
  DragItem* roller = Roller();
  if (!roller) return;
  const float x = roller->transform()->position().x;
  // Only the distance in x counts, so the roller works as a full-height bar: at x = 2 it reaches
  // patches from 1.5 to 2.5 at any height. A patch in reach is asked again on every frame.
  for (const auto& patch : paoPaoItems)
    if (patch && std::abs(patch->transform()->position().x - x) <= kRollerReach)
      patch->AnimPlayFromGunShua(roller->gameObject());
}

void QingJieGame2::JinDuTiaoUpdate2() {
  int passes = 0;
  for (const auto& patch : paoPaoItems)
    if (patch) passes += patch->score;
  // Ten patches need 3 x 10 = 30 passes, so 12 passes show 0.4. Passes are summed without a cap
  // per patch, and the result is clamped only for the bar.
  const float value =
      paoPaoItems.empty()
          ? 0
          : static_cast<float>(passes) / static_cast<float>(kPassesPerPatch * paoPaoItems.size());
  BarTo(std::min(value, 1.0f));
  // The counter may run again after the total is reached; kRolled lets only the first such call
  // finish the phase.
  if (value < 1 || !Enter(kRolled)) return;
  EndToolGuide();
  if (DragItem* roller = Roller()) {
    // Disarmed in the hand it would hang where the finger is and never slide out: it is put
    // down first (home under `gunShua`, which the water-gun step moves away).
    if (roller->isPickUp) roller->BackHomeSetting(roller->backHomeTime);
    roller->isActive = false;
  }
  // The wait equals the time BarTo takes, so the bar is seen to fill before it is hidden.
  MySuperInvoke::Run(kBarTime,
                     {this, [this] {
                        BarHide();
                        MyPlaySound::SmallSuccess();
                        // All patches are hidden, including those with foam left, because the
                        // total can be reached while single patches are short of three passes. A
                        // patch without a ViewItemDisplay gets one here.
                        for (const auto& patch : paoPaoItems)
                          if (patch)
                            patch->gameObject()->GetOrAddComponent<ViewItemDisplay>()->Hide();
                        Game3();
                      }});
}

void QingJieGame2::Game3() {
  if (!Enter(kGun)) return;
  // The hint, sound and roller are switched off again because Game3 can be called directly,
  // without the clean-up that follows the full count.
  Hint(false);
  MyPlaySound::Stop(kLoopSound);
  if (DragItem* roller = Roller()) roller->isActive = false;
  if (gunShua) {
    if (gunShuaPos3)
      platform::Tweens::MoveX(gunShua.get(), gunShuaPos3->position().x, kRollerOutTime);
    MyUGUI::Ray(gunShua.get(), false);
  }
  ShowTray();
  if (!shuiQiangDragItem) return Missing("water-gun step");
  shuiQiangDragItem->Play();
  // The gun is what the finger lifts; it is rubbed over the clean car.
  const Ref<Transform>& gun = shuiQiangDragItem->DragItem;
  // Without the gun part the hand starts from the step itself; without the clean picture GuideTool
  // gets no target and shows nothing.
  GuideTool(gun ? gun.get() : shuiQiangDragItem->transform(),
            qingJieHou ? qingJieHou->transform() : nullptr);
}

void QingJieGame2::GunHeld() {
  Hint(true);
  // Without a working slot the tray also stays, since the gun's parts have not been moved out from
  // under it.
  if (!shuiQiangDragItem || !qingJieJiSlot2) return;
  // Both parts move together, before the tray is hidden. The bar stays out of this step, as no
  // patches are counted in it.
  for (const Ref<Transform>& part : {shuiQiangDragItem->UI, shuiQiangDragItem->DragItem})
    if (part) part->SetParent(qingJieJiSlot2.get(), true);
  HideTray(true);
}

void QingJieGame2::GunDone() {
  Hint(false);
  EndToolGuide();
  if (!shuiQiangDragItem) return;
  const Ref<Transform>& ui = shuiQiangDragItem->UI;
  if (ui)
    if (auto* sequence = ui->gameObject()->GetComponent<UIInteractiveManager>())
      sequence->ShowMarkImmediate();
  MyPlaySound::Play(kParkSound);
  // This undoes GunHeld: both parts return under the step, and only the UI part is then set to its
  // origin.
  for (const Ref<Transform>& part : {ui, shuiQiangDragItem->DragItem})
    if (part) part->SetParent(shuiQiangDragItem->transform(), true);
  if (ui) ui->SetLocalPosition({});
  Game3End();
}

void QingJieGame2::Game3End() {
  if (Enter(kEnd)) Ending();
}

}  // namespace game
