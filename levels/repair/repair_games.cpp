/*
 * Drives three repair games as chains of named steps. The finish event of a tool, sweep or control
 * calls a step method, which passes `Step` first so that a repeated report is dropped, then
 * switches views and schedules what follows with `Later`. `RepairGame` keeps the record of steps
 * and the play number that delays are checked against, so `NewPlay` has to run before the first
 * step of a play. The body game stands alone, while the hood's `Finish` looks up the engine game,
 * shows its panel and starts it.
 */
#include "levels/repair/repair_games.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/services/sounds.h"
#include "interaction/canvas/dotted_line_cut.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/controls/turning_controls.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "interaction/guide.h"
#include "interaction/steps/value_drag_steps.h"
#include "levels/cleaning/cleaning.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_shortcuts.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

REGISTER_COMPONENT(RepairGame)
REGISTER_COMPONENT(Lv4CheXing4Game, METHOD(Play), METHOD(Game2), METHOD(Game2End), METHOD(Game3),
                   METHOD(Game3End), METHOD(Finish))
REGISTER_COMPONENT(Lv4CheGaiGame, METHOD(Play), METHOD(Game2), METHOD(Game2End), METHOD(Finish))
REGISTER_COMPONENT(Lv4YinQingGame, METHOD(Play), METHOD(Game2), METHOD(Game3), METHOD(Finish))

namespace {

void Show(const platform::Ref<ViewItemDisplay>& view, bool shown) {
  if (!view) return;
  if (shown)
    view->Show();
  else
    view->Hide();
}

}  // namespace

// ---------------------------------------------------------------------------------- RepairGame

void RepairGame::NewPlay() {
  // The two go together: the emptied record lets the steps run again, and the new number keeps
  // delayed calls of the last play from entering them.
  steps_.Clear();
  ++play_;
}

bool RepairGame::Step(std::string_view name) {
  // The name is the key of the record, so two steps of one game must not share a name.
  if (steps_.Enter(name)) return true;
  platform::Log::Warning(type().name + " on '" + objectName() + "': step " + std::string(name) +
                         " ran already, ignored");
  return false;
}

void RepairGame::Later(float delay, std::function<void()> fn) {
  // The number is copied at scheduling time: a call set in play 1 finds `play_` at 2 after a
  // restart and does nothing. Finishing a game leaves the number alone, so delays set before the
  // end still run.
  auto guarded = [this, play = play_, fn = std::move(fn)] {
    if (play == play_) fn();
  };
  if (delay <= 0)
    guarded();
  else
    MySuperInvoke::Run(delay, {this, std::move(guarded)});
}

void RepairGame::Tray(bool shown) const {
  // Reported here because `Show` passes over an empty reference silently.
  if (!gongJuView) return Missing("tool tray (gongJuView)");
  Show(gongJuView, shown);
}

ViewItemDisplay* RepairGame::Panel() const {
  // Null comes back after the log, so callers have to test the result.
  auto* panel = GetComponent<ViewItemDisplay>();
  if (!panel) Missing("panel (a ViewItemDisplay on the game's object)");
  return panel;
}

void RepairGame::Missing(std::string_view what) const {
  level_kit::Error(this, "no " + std::string(what));
}

void RepairGame::Sweep(const platform::Ref<ArrowOrbitBtn>& sweep, std::string_view what,
                       std::function<void()> then) {
  if (!sweep) return Missing(what);
  // The listener goes on before `Play`, so a finish raised during that call is not missed. An
  // empty `then` starts the sweep without a listener.
  if (then) sweep->finishEvent.AddListener(this, std::move(then));
  sweep->Play();
}

// ----------------------------------------------------------------------------- Lv4CheXing4Game

void Lv4CheXing4Game::Start() { Listen(); }

void Lv4CheXing4Game::Listen() {
  // `Start` and `Play` both call this, so the game also works when it is played before its first
  // frame. The flag keeps the same listeners from being added twice.
  if (listening_) return;
  listening_ = true;
  if (daQiTong)
    daQiTong->finEvent.AddListener(this, &Lv4CheXing4Game::Game3End);
  else
    Missing("pump (daQiTong)");
  // An absent wash or cutting line is not logged here, since `Play` and `Game2` report it when its
  // turn comes.
  if (qingJieGame2) qingJieGame2->finEvent.AddListener(this, &Lv4CheXing4Game::Game2);
  if (drawDottedLine) drawDottedLine->finEvent.AddListener(this, &Lv4CheXing4Game::LineCut);
}

void Lv4CheXing4Game::Play() {
  NewPlay();
  Listen();
  if (!qingJieGame2) return Missing("wash (qingJieGame2)");
  qingJieGame2->Play();
}

void Lv4CheXing4Game::Game2() {
  if (!Step("Game2")) return;
  level_kit::FadeNow(biaoMian, 0);
  Tray(true);
  Later(kStep, [this] {
    if (!drawDottedLine) return Missing("cutting line (drawDottedLine)");
    drawDottedLine->Play();
  });
}

void Lv4CheXing4Game::LineCut() {
  if (!Step("LineCut")) return;
  // The cutting tool stays in view, marked, while the plate is swept away.
  if (DragItem* tool = drawDottedLine ? drawDottedLine->dragItem.get() : nullptr) {
    tool->gameObject()->SetActive(true);
    tool->ShowMarkImmediate();
  }
  Game2End();
}

void Lv4CheXing4Game::Game2End() {
  // Asked before `Step`, so a refused call leaves no record and logs no repeat warning.
  if (!LimitExec::Instance()->IsUsable("Game2End", -1, this)) return;
  if (!Step("Game2End")) return;
  Tray(false);
  Sweep(arrowOrbitBtn, "plate sweep (arrowOrbitBtn)", [this] { PlateSwept(); });
}

void Lv4CheXing4Game::PlateSwept() {
  if (!Step("PlateSwept")) return;
  MyPlaySound::Play(kFlySound);
  Show(qieXiaTieBan, false);
  Later(kStep, [this] { Game3(); });
}

void Lv4CheXing4Game::Game3() {
  // The limit comes first here too: a call refused within the second leaves "Game3" unrecorded, so
  // a later one in the same play can still pass.
  if (!LimitExec::Instance()->IsUsable("Game3", kGame3Interval, this)) return;
  if (!Step("Game3")) return;
  Tray(true);
  SetActive(daQiTong, true, "pump (daQiTong)");
  Later(kStep, [this] {
    if (daQiTong) daQiTong->Play();
  });
}

void Lv4CheXing4Game::Game3End() {
  if (!Step("Game3End")) return;
  Tray(false);
  Finish();
  // Still runs after `finEvent`, because `Finish` keeps the play number. If a listener of the
  // event starts a new play, this call is scheduled under the new number only when that happened
  // before this line, as it does for a direct listener.
  Later(kStep, [this] { SetActive(daQiTong, false, "pump (daQiTong)"); });
}

void Lv4CheXing4Game::Finish() {
  if (!Step("Finish")) return;
  finEvent.Invoke();
}

// ------------------------------------------------------------------------------- Lv4CheGaiGame

void Lv4CheGaiGame::Start() { Prepare(); }

void Lv4CheGaiGame::Prepare() {
  // Reached from `Start` or from an earlier `Play`. A second run would add the listeners again and
  // switch off tools already in use.
  if (prepared_) return;
  prepared_ = true;
  if (chuiZiDragItem) {
    chuiZiDragItem->triggerEvent.AddListener(this, &Lv4CheGaiGame::HammerPlaced);
    chuiZiDragItem->gameObject()->SetActive(false);
  } else {
    Missing("hammer (chuiZiDragItem)");
  }
  if (guide) guide->SetActive(false);
  if (rotatingTouchControl) {
    rotatingTouchControl->ValueChangeEvent.AddListener(this, &Lv4CheGaiGame::ValueChanged);
    rotatingTouchControl->finEvent.AddListener(this, &Lv4CheGaiGame::ControlDone);
  } else {
    Missing("touch control (rotatingTouchControl)");
  }
  if (dragWithFloatValue) {
    dragWithFloatValue->finEvent.AddListener(this, &Lv4CheGaiGame::Game2End);
    dragWithFloatValue->gameObject()->SetActive(false);
  } else {
    Missing("crack tool (dragWithFloatValue)");
  }
}

void Lv4CheGaiGame::Play() {
  NewPlay();
  Prepare();
  if (ViewItemDisplay* panel = Panel()) panel->Show();
  Later(kStep, [this] {
    Tray(true);
    if (chuiZiDragItem) chuiZiDragItem->gameObject()->SetActive(true);
  });
  Later(2 * kStep, [this] {
    if (chuiZiDragItem) chuiZiDragItem->Play();
  });
}

void Lv4CheGaiGame::HammerPlaced() {
  if (!Step("HammerPlaced")) return;
  MyPlaySound::Play(kPlaceSound);
  Tray(false);
  if (chuiZiView) chuiZiView->ShowImmediately();
  Later(kStep, [this] {
    if (guide) guide->SetActive(true);
    if (rotatingTouchControl) rotatingTouchControl->Play();
  });
}

void Lv4CheGaiGame::ValueChanged(float v) {
  // One swing takes 0.25 + 0.1 = 0.35 s, so it is over before the 0.4 s limit lets the next one
  // start.
  if (LimitExec::Instance()->IsUsable("PlayAnim", kSwingInterval, this)) Swing();
  // The dent vanishes as the crack shows; a group's alpha stays within 0..1.
  level_kit::Fade(aoXian, std::clamp(1 - v, 0.0f, 1.0f), kFadeTime);
  // A value of 0.3 sends the dent towards 0.7 and the crack towards 0.3; a value of 1.2 is held to
  // 0 and 1.
  level_kit::Fade(lieHen, std::clamp(v, 0.0f, 1.0f), kFadeTime);
}

void Lv4CheGaiGame::Swing() {
  if (!chuiZiRotateSlot) return;
  MyUGUI::Rotate(chuiZiRotateSlot.get(), {0, 0, kSwingUp}, kSwingUpTime);
  // Waits out the upward turn, so the two rotations of the slot do not overlap. The knock sounds
  // as the downward stroke begins.
  Later(kSwingUpTime, [this] {
    MyPlaySound::Play(kKnockSound);
    if (chuiZiRotateSlot)
      MyUGUI::Rotate(chuiZiRotateSlot.get(), {0, 0, kSwingDown}, kSwingDownTime);
  });
}

void Lv4CheGaiGame::ControlDone() {
  if (!Step("ControlDone")) return;
  if (guide) guide->SetActive(false);
  // A swing started by the last value is over within 0.35 s, so after this 0.5 s wait the turn to
  // the rest angle does not compete with it.
  Later(kStep, [this] {
    if (chuiZiRotateSlot) MyUGUI::Rotate(chuiZiRotateSlot.get(), {0, 0, kRest}, kRestTime);
    Show(chuiZiView, false);
  });
  Later(2 * kStep, [this] { Game2(); });
}

void Lv4CheGaiGame::Game2() {
  if (!Step("Game2")) return;
  Tray(true);
  SetActive(dragWithFloatValue, true, "crack tool (dragWithFloatValue)");
  Later(kStep, [this] {
    if (!dragWithFloatValue) return;
    dragWithFloatValue->gameObject()->SetActive(true);
    dragWithFloatValue->Play();
  });
}

void Lv4CheGaiGame::Game2End() {
  if (!Step("Game2End")) return;
  if (Guide* hint = Guide::Instance()) hint->End();
  Tray(false);
  Later(kStep, [this] { Sweep(arrowOrbitBtn, "last sweep (arrowOrbitBtn)", [this] { Swept(); }); });
}

void Lv4CheGaiGame::Swept() {
  if (!Step("Swept")) return;
  if (ViewItemDisplay* panel = Panel()) panel->Hide();
  MyPlaySound::Play(kFlySound);
  Finish();
}

void Lv4CheGaiGame::Finish() {
  if (!Step("Finish")) return;
  // Looked up, never made: a scene without the engine game ends the hood all the same.
  platform::Ref<Lv4YinQingGame> engine = Lv4YinQingGame::FindInLoadedScenes();
  if (engine) {
    // Shown without its animation while the hood's own panel is hiding, so the engine is in place
    // before its game starts.
    if (ViewItemDisplay* panel = engine->Panel()) panel->ShowImmediately();
  } else {
    Missing("engine game (Lv4YinQingGame) in the scene");
  }
  // Raised before the engine's start is scheduled. A listener that replays the hood here changes
  // the play number first, so the call below carries the new number and is not dropped.
  finEvent.Invoke();
  if (!engine) return;
  // The delay belongs to the hood game and dies with it. The engine is tested again inside,
  // because it may have gone during that second.
  Later(kToEngine, [engine] {
    if (engine) engine->Play();
  });
}

// ------------------------------------------------------------------------------ Lv4YinQingGame

void Lv4YinQingGame::Start() { Prepare(); }

void Lv4YinQingGame::Prepare() {
  // Keeps a late `Start` from resetting the tools of a play that is already under way, and the
  // listeners from doubling.
  if (prepared_) return;
  prepared_ = true;
  SetActive(banShou, true, "first wrench (banShou)");
  SetActive(banShou2, false, "second wrench (banShou2)");
  SetActive(qiYou, false, "petrol can (qiYou)");
  if (banShou) banShou->finEvent.AddListener(this, &Lv4YinQingGame::Game2);
  if (banShou2) banShou2->finEvent.AddListener(this, &Lv4YinQingGame::SecondWrenchDone);
}

void Lv4YinQingGame::Play() {
  NewPlay();
  Prepare();
  Tray(true);
  // `Prepare` does this only once, and `Swapped` switches the first wrench off, so a further play
  // has to bring it back.
  SetActive(banShou, true, "first wrench (banShou)");
  SetActive(banShou2, false, "second wrench (banShou2)");
  Later(kStep, [this] {
    if (banShou) banShou->Play();
  });
}

void Lv4YinQingGame::Game2() {
  if (!Step("Game2")) return;
  Sweep(arrowOrbitBtn, "swap sweep (arrowOrbitBtn)", [this] { Swapped(); });
}

void Lv4YinQingGame::Swapped() {
  if (!Step("Swapped")) return;
  MyPlaySound::Play(kFlySound);
  Show(yinQingOld, false);
  Later(kStep, [this] {
    Show(yinQingNew, true);
    MyPlaySound::Play(kFlySound);
  });
  Later(2 * kStep, [this] {
    if (luoSiView) luoSiView->ShowImmediately();
    SetActive(banShou, false, "first wrench (banShou)");
    SetActive(banShou2, true, "second wrench (banShou2)");
  });
  // At 2 * 0.5 + 0.01 = 1.01 s, just after the call that switches the second wrench on, so its
  // object is active before it is armed.
  Later(2 * kStep + kToSecondWrench, [this] {
    if (banShou2) banShou2->Play();
  });
}

void Lv4YinQingGame::SecondWrenchDone() {
  if (!Step("SecondWrenchDone")) return;
  Tray(false);
  Later(kStep, [this] {
    // Switched off in the same call that opens the next stage, so the old tool is gone before the
    // cap sweep starts.
    SetActive(banShou2, false, "second wrench (banShou2)");
    Game3();
  });
}

void Lv4YinQingGame::Game3() {
  if (!Step("Game3")) return;
  using MethodExtensionForEvents::AddListener1Time;
  // These listeners are used up by one call, so each play adds them afresh. `Step` above keeps a
  // repeated call from adding them twice.
  if (qiYou) AddListener1Time(qiYou->finEvent, this, &Lv4YinQingGame::Poured);
  if (arrowOrbitBtn3)
    AddListener1Time(arrowOrbitBtn3->finishEvent, this, &Lv4YinQingGame::CoverBack);
  Sweep(arrowOrbitBtn2, "cap sweep (arrowOrbitBtn2)", [this] { CapOff(); });
}

void Lv4YinQingGame::CapOff() {
  if (!Step("CapOff")) return;
  platform::Transform* cap = gaiZiView ? gaiZiView->transform() : nullptr;
  // 720 degrees are two full turns added to the present angle, so the cap ends facing as it began
  // and only its scale has to be restored.
  if (cap) MyUGUI::RotateAdd(cap, {0, 0, kCapTurn}, kCapTurnTime);
  MyPlaySound::Play(kCapSound);
  // The growth starts as the turn ends at 1 s and takes 0.5 s, which brings it to the 1.5 s at
  // which the cap hides.
  Later(kCapScaleAt, [this] {
    if (gaiZiView) platform::Tweens::Scale(gaiZiView->transform(), kCapScale, kCapScaleTime);
  });
  Later(kCapOffAt, [this] {
    MyPlaySound::Play(kFlySound);
    Show(gaiZiView, false);
  });
  Later(kCapOffAt + kStep, [this] {
    Tray(true);
    SetActive(qiYou, true, "petrol can (qiYou)");
  });
  Later(kCapOffAt + 2 * kStep, [this] {
    if (qiYou) qiYou->Play();
  });
}

void Lv4YinQingGame::Poured() {
  if (!Step("Poured")) return;
  // `CapOff` left the cap at 1.15 of its size, so the scale is set back before the cap shows
  // again.
  if (gaiZiView) gaiZiView->transform()->SetLocalScale({1, 1, 1});
  MyPlaySound::Play(kFlySound);
  Show(gaiZiView, true);
  Tray(false);
  Later(kShakeAt, [this] {
    MyPlaySound::Play(kCapSound);
    MyPlaySound::Play(kEngineSound);
    // `Shake` accepts null, so an absent tank or engine does not hold up the cover sweep.
    Shake(youXiang.get());
    Shake(yinQingNew ? yinQingNew->transform() : nullptr);
  });
  Later(kCoverSweepAt, [this] {
    if (!arrowOrbitBtn3) return Missing("cover sweep (arrowOrbitBtn3)");
    arrowOrbitBtn3->Play();
  });
}

void Lv4YinQingGame::Shake(platform::Transform* t) const {
  if (!t) return;
  // The strength is a world distance, the shake moves the local position: in a canvas the
  // parent's units are much smaller than the world's.
  const float scale = t->parent() ? std::abs(t->parent()->lossyScale().x) : 1;
  // Under a parent scaled to 0.01, a strength of 1 becomes 1 / 0.01 = 100 local units. A scale of
  // 0 cannot be divided by, so the strength is then used as it stands.
  const float strength = scale > 0 ? kShakeStrength / scale : kShakeStrength;
  // The tween's target is the transform: it ends with it when the scene goes.
  platform::Tweens::ShakePosition(t, kShakeTime, strength, kShakeVibrato, kShakeRandomness, false,
                                  true)
      .SetLoops(-1);
}

void Lv4YinQingGame::CoverBack() {
  if (!Step("CoverBack")) return;
  Show(yinQingGaiView, true);
  // The delayed `Finish` carries this play's number, so a new `Play` within the half second
  // cancels it.
  Later(kStep, [this] { Finish(); });
}

void Lv4YinQingGame::Finish() {
  if (!Step("Finish")) return;
  if (ViewItemDisplay* panel = Panel()) panel->Hide();
  // Comes last, so a listener that starts another play finds this one's closing work already done.
  finEvent.Invoke();
}

}  // namespace game
