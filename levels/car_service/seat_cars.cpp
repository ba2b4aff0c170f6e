/*
 * Runs the service of two cars that share a chain: a removal game, a tow truck and a cleaning make
 * up part one, and after a transition come a second cleaning, the door, a cut along a dotted line,
 * an arrow sweep and the plate. The base class holds the shared steps; the `Start` of each car
 * class first calls `PrepareShared` and then adds the links that differ. `AfterPlate` is the point
 * where a car takes its own way to the end.
 */
#include "levels/car_service/seat_cars.h"

#include <string>
#include <string_view>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "interaction/canvas/dotted_line_cut.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "levels/level_kit.h"
#include "platform/core/transform.h"
#include "presentation/my_ugui.h"
#include "presentation/screens/transitions.h"
#include "presentation/views/view_item_display.h"

namespace game {

REGISTER_COMPONENT(Lv2SeatCarScript, METHOD(Play), METHOD(XieXiaGame), METHOD(XieXiaGamePart2),
                   METHOD(TuoCheArrived), METHOD(Game2), METHOD(Part1End), METHOD(Part2),
                   METHOD(ShowXieXiaBtn3), METHOD(XieXiaGame3), METHOD(XieXiaGame3End),
                   METHOD(QieGeGameStart), METHOD(QieGeGameEnd), METHOD(TieBanOff), METHOD(Finish))
REGISTER_COMPONENT(Lv2Che2GameManager, METHOD(ShowXieXiaBtn2), METHOD(XieXiaGame2), METHOD(CheZuo2),
                   METHOD(XieXiaGameEnd))
REGISTER_COMPONENT(Lv2Che3GameManager, METHOD(XieXiaGameEnd), METHOD(JiMaoDanPickedUp),
                   METHOD(JiMaoDanEnd), METHOD(DengPaoGame))

namespace {

// Plays a drag item (none: logged by the script).
void PlayItem(const Lv2CarScript& script, const platform::Ref<DragItem>& item,
              std::string_view what) {
  if (item)
    item->Play();
  else
    level_kit::Error(&script, "no " + std::string(what));
}

}  // namespace

// ----------------------------------------------------------------------------- Lv2SeatCarScript

void Lv2SeatCarScript::PrepareShared() {
  // The finishes of `xieXiaGame` and `cheZuo` are not tied to a step here: what follows them
  // differs by car, so each `Start` adds its own.
  SetActive(part1GO, true);
  SetActive(part2GO, false);
  if (carView) carView->gameObject()->SetActive(true);
  PrepareButton(xieXiaBtn, [this] { XieXiaGame(); });
  PrepareButton(xieXiaBtn3, [this] { XieXiaGame3(); });
  // Made invisible at once; the end of the drive-in fades it in. This runs before those 2.5 s are
  // over, so it cannot wipe out that fade.
  level_kit::FadeNow(paoMian, 0);
  ListenToCallTool([this] { TuoCheArrived(); });
  OnFinish(qingJieGame2, "qingJieGame2", [this] { ShowXieXiaBtn3(); });
  OnFinish(xieXiaGame3, "xieXiaGame3", [this] { XieXiaGame3End(); });
  if (drawDottedLine)
    drawDottedLine->finEvent.AddListener(this, &Lv2SeatCarScript::QieGeGameEnd);
  else
    Missing("drawDottedLine");
}

void Lv2SeatCarScript::Play() {
  DriveIn([this] {
    if (part2GO) part2GO->SetActive(false);
    level_kit::Fade(paoMian, 1, kPaoMianFade);
    ShowButton(xieXiaBtn);
  });
}

void Lv2SeatCarScript::XieXiaGame() {
  Step("XieXiaGame", [this] { PlayGame(xieXiaGame, "xieXiaGame"); });
}

void Lv2SeatCarScript::XieXiaGamePart2() {
  // The call does not lead straight on: the listener given to `ListenToCallTool` takes the chain
  // to `TuoCheArrived`, and `cheZuo` plays from the callback given to `TowTruckIn`.
  Step("XieXiaGamePart2", [this] { CallTowTruck(); });
}

void Lv2SeatCarScript::TuoCheArrived() {
  Step("TuoCheArrived", [this] { TowTruckIn([this] { PlayItem(*this, cheZuo, "cheZuo"); }); });
}

void Lv2SeatCarScript::Game2() {
  Step("Game2", [this] {
    // Here, as the step is taken once: the finish of the first cleaning counts from now on.
    OnFinish(qingJieGame, "qingJieGame", [this] { Part1End(); });
    PlayGame(qingJieGame, "qingJieGame");
  });
}

void Lv2SeatCarScript::Part1End() {
  Step("Part1End", [this] { PartEnd(liZi, kPart2Delay, [this] { Part2(); }); });
}

void Lv2SeatCarScript::Part2() {
  Step("Part2", [this] {
    ImageViewTransition::Instance()->Play(
        {this,
         [this] {
           SetActive(part1GO, false);
           SetActive(part2GO, true);
         }},
        {this, [this] { PlayGame(qingJieGame2, "qingJieGame2"); }});
  });
}

void Lv2SeatCarScript::ShowXieXiaBtn3() {
  Step("ShowXieXiaBtn3", [this] { ShowButton(xieXiaBtn3); });
}

void Lv2SeatCarScript::XieXiaGame3() {
  Step("XieXiaGame3", [this] { PlayGame(xieXiaGame3, "xieXiaGame3"); });
}

void Lv2SeatCarScript::XieXiaGame3End() {
  Step("XieXiaGame3End", [this] {
    // In front of everything around it while it fades out.
    if (cheMenView) MyUGUI::ToTop(cheMenView->transform());
    ShowView(cheMenView, false);
    MyPlaySound::Play(kDoorSound);
    // Called directly, with no wait for the door's fade or sound. The nested `Step` passes, as the
    // record goes by name and this name is a different one.
    QieGeGameStart();
  });
}

void Lv2SeatCarScript::QieGeGameStart() {
  Step("QieGeGameStart", [this] {
    ShowView(gongJuView2, true);
    Later(kLineDelay, [this] {
      if (drawDottedLine)
        drawDottedLine->Play();
      else
        Missing("drawDottedLine");
    });
  });
}

void Lv2SeatCarScript::QieGeGameEnd() {
  // Asked before `Step`, so a repeat of the cut's finish within `kGame2EndInterval` ends here
  // without a log line; a later repeat is caught by `Step`, which logs it.
  if (!LimitExec::Instance()->IsUsable("Game2End", kGame2EndInterval, this)) return;
  Step("QieGeGameEnd", [this] {
    ShowView(gongJuView2, false);
    if (!arrowOrbitBtn) return Missing("arrowOrbitBtn");
    // Here, not at set-up: the sweep drops its code listeners at every finish.
    arrowOrbitBtn->finishEvent.AddListener(this, &Lv2SeatCarScript::TieBanOff);
    arrowOrbitBtn->Play();
  });
}

void Lv2SeatCarScript::TieBanOff() {
  Step("TieBanOff", [this] {
    ShowView(qieXiaTieBan, false);
    // The cars part here, as an override of `AfterPlate` can decide what follows. It needs no
    // `Step` of its own, because this one starts the delay once.
    Later(kPlateDelay, [this] { AfterPlate(); });
  });
}

void Lv2SeatCarScript::Finish() {
  Step("Finish", [this] { EndAndLoad(shanLiangLiZiPart2, true); });
}

// --------------------------------------------------------------------------- Lv2Che2GameManager

void Lv2Che2GameManager::Start() {
  // This car's order is `xieXiaGame`, a button, `xieXiaGame2`, the tow truck, `cheZuo`, `cheZuo2`,
  // then `Game2`. The drag items are passed as raw pointers that convert to a `MiniGameRef`, so
  // `OnFinish` serves them too.
  PrepareShared();
  PrepareButton(xieXiaBtn2, [this] { XieXiaGame2(); });
  OnFinish(xieXiaGame, "xieXiaGame", [this] { ShowXieXiaBtn2(); });
  OnFinish(xieXiaGame2, "xieXiaGame2", [this] { XieXiaGamePart2(); });
  OnFinish(cheZuo.get(), "cheZuo", [this] { CheZuo2(); });
  OnFinish(cheZuo2.get(), "cheZuo2", [this] { XieXiaGameEnd(); });
}

void Lv2Che2GameManager::ShowXieXiaBtn2() {
  Step("ShowXieXiaBtn2", [this] { ShowButton(xieXiaBtn2); });
}

void Lv2Che2GameManager::XieXiaGame2() {
  Step("XieXiaGame2", [this] { PlayGame(xieXiaGame2, "xieXiaGame2"); });
}

void Lv2Che2GameManager::CheZuo2() {
  Step("CheZuo2", [this] { PlayItem(*this, cheZuo2, "cheZuo2"); });
}

void Lv2Che2GameManager::XieXiaGameEnd() {
  Step("XieXiaGameEnd", [this] { TowTruckLoaded([this] { Game2(); }); });
}

// --------------------------------------------------------------------------- Lv2Che3GameManager

void Lv2Che3GameManager::Start() {
  PrepareShared();
  PrepareButton(dengPaoBtn, [this] { DengPaoGame(); });
  OnFinish(cheDengGame, "cheDengGame", [this] { Finish(); });
  OnFinish(xieXiaGame, "xieXiaGame", [this] { XieXiaGamePart2(); });
  OnFinish(cheZuo.get(), "cheZuo", [this] { XieXiaGameEnd(); });
  if (!jiMaoDan) return Missing("jiMaoDan");
  jiMaoDan->ChildActionStartEvent.AddListener(this, &Lv2Che3GameManager::JiMaoDanPickedUp);
  jiMaoDan->finEvent.AddListener(this, &Lv2Che3GameManager::JiMaoDanEnd);
}

void Lv2Che3GameManager::XieXiaGameEnd() {
  Step("XieXiaGameEnd", [this] {
    TowTruckLoaded([this] {
      ShowView(gongJuView, true);
      Later(kDusterDelay, [this] { PlayItem(*this, jiMaoDan, "jiMaoDan"); });
    });
  });
}

void Lv2Che3GameManager::JiMaoDanPickedUp() {
  // There is no `Step` here, so each pick-up event runs this again; a repeat sets the same parent
  // and `defPos`, and the `isShowing` test keeps a hidden tray from being hidden twice.
  if (!jiMaoDan) return;
  if (!qingJieJiSlot) return Missing("qingJieJiSlot");
  jiMaoDan->ChangeParent(qingJieJiSlot.get());
  jiMaoDan->defPos = {};
  if (gongJuView && gongJuView->isShowing()) gongJuView->Hide();
}

void Lv2Che3GameManager::JiMaoDanEnd() {
  Step("JiMaoDanEnd", [this] {
    if (!jiMaoDan) return;
    if (jiMaoDanSlot) {
      jiMaoDan->ChangeParent(jiMaoDanSlot.get());
      jiMaoDan->defPos = {};
      // On pick-up only the parent and `defPos` were changed; here the item itself also moves to
      // the slot's origin, as the drag is over.
      jiMaoDan->transform()->SetLocalPosition({});
    } else {
      Missing("jiMaoDanSlot");
    }
    // A missing slot does not stop the chain: the mark is shown and `Game2` follows either way.
    jiMaoDan->ShowMarkImmediate();
    Later(kGame2Delay, [this] { Game2(); });
  });
}

void Lv2Che3GameManager::DengPaoGame() {
  Step("DengPaoGame", [this] { PlayGame(cheDengGame, "cheDengGame"); });
}

// Instead of ending the job, this shows one more button; its click runs `DengPaoGame`, and the
// finish of `cheDengGame` then calls `Finish`.
void Lv2Che3GameManager::AfterPlate() { ShowButton(dengPaoBtn); }

}  // namespace game
