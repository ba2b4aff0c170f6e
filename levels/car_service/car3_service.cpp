/*
 * Runs one car's repair from the drive-in to the loading of the next scene, as a chain in which
 * the end of one job starts the next. `Start` wires most of the links: boxes, buttons, pop-up,
 * tools and body game report to the step methods, which do their work inside `Step` and put their
 * waits in `Later`. The foam patches are shared by two cleaning stages, first counted as they
 * appear and then as they vanish, and both stages drive the same progress bar. A missing field is
 * reported through `Missing`, and where the next link hangs on it the chain waits there.
 */
#include "levels/car_service/car3_service.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/services/messages.h"
#include "foundation/services/sounds.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "levels/cleaning/foam.h"
#include "levels/level_kit.h"
#include "levels/repair/repair_games.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/controls/button.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/my_ugui.h"
#include "presentation/screens/transitions.h"
#include "presentation/views/view_item_display.h"

namespace game {

REGISTER_COMPONENT(Lv2Che4GameManager, METHOD(Play), METHOD(Game1Standby), METHOD(Game1),
                   METHOD(Game1End), METHOD(TanKuang1), METHOD(Game2Part2), METHOD(JiaZiEnd),
                   METHOD(Game3), METHOD(JiMaoDanEnd), METHOD(QingJieGameStart),
                   METHOD(JinDuTiaoUpdate1), METHOD(QingJieJiEnd), METHOD(PenShuiGameStart),
                   METHOD(JinDuTiaoUpdate2), METHOD(PenShuiEnd), METHOD(Part2GameStart),
                   METHOD(Part2End), METHOD(Part3), METHOD(Finish), METHOD(Game2), METHOD(Game2End),
                   METHOD(Test))

namespace {

// The finish's shake: 3 s a loop, strength 1 world unit, vibrato 10, randomness 90, fading out.
constexpr float kShakeTime = 3, kShakeStrength = 1, kShakeRandomness = 90;
constexpr int kShakeVibrato = 10;

// The foam patches: the children of `pack` carrying one.
std::vector<PaoPaoItemDisplay*> Patches(const platform::Ref<platform::Transform>& pack) {
  std::vector<PaoPaoItemDisplay*> patches;
  if (!pack) return patches;
  for (int i = 0; i < pack->childCount(); ++i)
    if (auto* patch = pack->GetChild(i)->gameObject()->GetComponent<PaoPaoItemDisplay>())
      patches.push_back(patch);
  return patches;
}

}  // namespace

void Lv2Che4GameManager::Start() {
  if (carView) carView->gameObject()->SetActive(true);
  // The truck waits hidden at its right-hand place until a step brings it in.
  if (tuoChe) {
    PlaceTruck(tuoCheRightPos);
    tuoChe->gameObject()->SetActive(false);
  } else {
    Missing("tuoChe");
  }
  // Only the hand-overs from box 0 to 1 and from 1 to 2 are chained here. `Game1` starts box 0,
  // and the end of box 2 leads to `Game1End` instead of another box.
  ChainBox(xiangZi0, "XiangZi1", xiangZi1);
  ChainBox(xiangZi1, "XiangZi2", xiangZi2);
  if (xiangZi2) xiangZi2->finEvent.AddListener(this, &Lv2Che4GameManager::Game1End);
  ListenToCallTool([this] { Game1(); });
  PrepareButton(luoSiBtn1, [this] { TanKuang1(); });
  OnFinish(tanKuang1, "tanKuang1", [this] { Game2Part2(); });
  if (jiaZiDragItem)
    jiaZiDragItem->finEvent.AddListener(this, &Lv2Che4GameManager::JiaZiEnd);
  else
    Missing("jiaZiDragItem");

  const struct {
    const platform::Ref<DragItem>& tool;
    const char* name;
    bool withBar;
    void (Lv2Che4GameManager::*end)();
  } tools[] = {{jiMaoDan, "jiMaoDan", false, &Lv2Che4GameManager::JiMaoDanEnd},
               {qingJieJiDragItem, "qingJieJiDragItem", true, &Lv2Che4GameManager::QingJieJiEnd},
               {penShuiDragItem, "penShuiDragItem", true, &Lv2Che4GameManager::PenShuiEnd}};
  // A missing tool is reported and skipped, so the remaining ones are still wired.
  for (const auto& t : tools) {
    if (!t.tool) {
      Missing(t.name);
      continue;
    }
    // The tool is captured as a copy, because this local table is gone by the time a pick-up
    // raises the event.
    t.tool->ChildActionStartEvent.AddListener(
        this, [this, tool = t.tool, withBar = t.withBar] { ToolPickedUp(tool, withBar); });
    t.tool->finEvent.AddListener(this, t.end);
  }
  if (penShuiDragItem) {
    // The sprayer's targets are all direct children of the pack, whereas `Patches` takes only
    // those with a patch component. Without a pack the sprayer gets an empty list.
    std::vector<platform::Transform*> targets;
    if (paoPaoPack)
      for (int i = 0; i < paoPaoPack->childCount(); ++i) targets.push_back(paoPaoPack->GetChild(i));
    else
      Missing("paoPaoPack");
    penShuiDragItem->ChangeTarget(targets);
  }
  OnFinish(part2Game, "part2Game", [this] { Part2End(); });
  // The outside view stays off until the dark point of the transition in `Part2GameStart`, and the
  // engine button until `Part2End`.
  if (cheWai) cheWai->SetActive(false);
  if (yinQingBtn) yinQingBtn->gameObject()->SetActive(false);
}

void Lv2Che4GameManager::ChainBox(const platform::Ref<DragItem>& box, const char* step,
                                  const platform::Ref<DragItem>& next) {
  if (!box) return Missing("box");
  // The step carries the name of the box about to start, not of the one that ended. `next` is
  // copied into the listener, so the field must be set before `Start`; a later change to it is not
  // seen here.
  box->finEvent.AddListener(this, [this, step, next] {
    Step(step, [this, next] {
      if (next)
        next->Play();
      else
        Missing("box");
    });
  });
}

void Lv2Che4GameManager::Play() {
  // The waits are nested, so each begins when the one before is over: with a drive-in of 2.5 s,
  // the cover starts to fade at 3.0 s and `Game1Standby` follows at 3.5 s. A missing cover is
  // reported, but the wait still runs and the chain goes on.
  DriveIn([this] {
    Later(kCoverDelay, [this] {
      if (biaoMian)
        MyUGUI::FadeWithRay(biaoMian.get(), 0, kCoverFade);
      else
        Missing("biaoMian");
      Later(kCoverFade, [this] { Game1Standby(); });
    });
  });
}

void Lv2Che4GameManager::Game1Standby() {
  Step("Game1Standby", [this] { CallTowTruck(); });
}

void Lv2Che4GameManager::Game1() {
  Step("Game1", [this] {
    TowTruckIn([this] {
      if (xiangZi0)
        xiangZi0->Play();
      else
        Missing("xiangZi0");
    });
  });
}

void Lv2Che4GameManager::Game1End() {
  Step("Game1End", [this] { TowTruckLoaded([this] { ShowButton(luoSiBtn1); }); });
}

void Lv2Che4GameManager::TanKuang1() {
  Step("TanKuang1", [this] { PlayGame(tanKuang1, "tanKuang1"); });
}

void Lv2Che4GameManager::Game2Part2() {
  Step("Game2Part2", [this] {
    // The first visit ended with the truck driving off loaded. Its boxes are hidden and it is put
    // back on the right before it drives in, so that it arrives empty from the same side.
    if (tuoCheContent1) tuoCheContent1->gameObject()->SetActive(false);
    PlaceTruck(tuoCheRightPos);
    TowTruckIn([this] {
      if (jiaZiDragItem)
        jiaZiDragItem->Play();
      else
        Missing("jiaZiDragItem");
    });
  });
}

void Lv2Che4GameManager::JiaZiEnd() {
  Step("JiaZiEnd", [this] {
    // The part rides away on the truck; it makes no sound of its own this time.
    DriveTruck(tuoCheLeftPos);
    // Called without waiting for the truck, so the tray appears while the truck is still driving
    // off.
    Game3();
  });
}

void Lv2Che4GameManager::Game3() {
  Step("Game3", [this] {
    ShowView(gongJuView, true);
    Later(kDusterDelay, [this] {
      if (jiMaoDan)
        jiMaoDan->Play();
      else
        Missing("jiMaoDan");
    });
  });
}

void Lv2Che4GameManager::ToolPickedUp(const platform::Ref<DragItem>& tool, bool withBar) {
  // This runs at each pick-up, not once as a step does, so everything below must stand being
  // repeated.
  if (!tool) return;
  if (!qingJieJiSlot2) return Missing("qingJieJiSlot2");
  tool->ChangeParent(qingJieJiSlot2.get());
  // Home moves along with the parent: from now on it is the zero point of the holding place and no
  // longer the tray, which is hidden next.
  tool->defPos = {};
  // At a second pick-up the tray is already hidden, and the check keeps it from being hidden
  // again.
  if (gongJuView && gongJuView->isShowing()) gongJuView->Hide();
  if (withBar) BarShow(true);
}

void Lv2Che4GameManager::ToolHomeLater(const platform::Ref<DragItem>& tool,
                                       const platform::Ref<platform::Transform>& slot) {
  // Tool and slot are captured as copies and tested when the delay ends, not when it is set. A
  // tool without a slot stays under the holding place and the slot is reported by the tool's name.
  Later(kToolHomeDelay, [this, tool, slot] {
    if (!tool) return;
    if (!slot) return Missing("tray place of " + tool->objectName());
    tool->ChangeParent(slot.get());
    tool->defPos = {};
    tool->transform()->SetLocalPosition({});
  });
}

void Lv2Che4GameManager::JiMaoDanEnd() {
  Step("JiMaoDanEnd", [this] {
    ShowView(gongJuView, true);
    if (jiMaoDan) jiMaoDan->ShowMarkImmediate();
    // The next stage starts before the duster is put away, so the two overlap for the 0.5 s of the
    // tool's way home.
    QingJieGameStart();
    ToolHomeLater(jiMaoDan, jiMaoDanSlot);
  });
}

void Lv2Che4GameManager::QingJieGameStart() {
  Step("QingJieGameStart", [this] {
    // The bar is emptied here but not shown; `ToolPickedUp` shows it when the machine is taken up.
    BarToZero();
    PlayGame(qingJieGame, "qingJieGame");
    // From here each patch that finishes calls the counter for foam that is shown.
    PatchMode(true, &Lv2Che4GameManager::JinDuTiaoUpdate1);
  });
}

void Lv2Che4GameManager::JinDuTiaoUpdate1() { CountPatches(true); }

void Lv2Che4GameManager::QingJieJiEnd() {
  Step("QingJieJiEnd", [this] {
    // The bar goes before the next stage empties it, so the reset is not seen as a sudden drop
    // from the foam stage's share.
    BarShow(false);
    ShowView(gongJuView, true);
    if (qingJieJiDragItem) qingJieJiDragItem->ShowMarkImmediate();
    PenShuiGameStart();
    ToolHomeLater(qingJieJiDragItem, qingJieJiSlot1);
  });
}

void Lv2Che4GameManager::PenShuiGameStart() {
  Step("PenShuiGameStart", [this] {
    // The share now counts cleared patches. With all of them foamed it begins at 0 again, and it
    // grows as the sprayer works.
    BarToZero();
    // The wash arms its gun too when its machine is done: a second arming changes nothing.
    if (penShuiDragItem)
      penShuiDragItem->Play();
    else
      Missing("penShuiDragItem");
    PatchMode(false, &Lv2Che4GameManager::JinDuTiaoUpdate2);
  });
}

void Lv2Che4GameManager::JinDuTiaoUpdate2() { CountPatches(false); }

void Lv2Che4GameManager::PenShuiEnd() {
  Step("PenShuiEnd", [this] {
    BarShow(false);
    ShowView(gongJuView, true);
    PlayParticle(shanLianLiZi);
    MyPlaySound::SmallSuccess();
    if (penShuiDragItem) penShuiDragItem->ShowMarkImmediate();
    // The 2 s wait is longer than the 0.5 s of the tool's way home, so the sprayer is back in its
    // place before the transition begins.
    Later(kPart2Delay, [this] { Part2GameStart(); });
    ToolHomeLater(penShuiDragItem, penShuiSlot1);
  });
}

void Lv2Che4GameManager::Part2GameStart() {
  Step("Part2GameStart", [this] {
    // The first callback swaps the views while the screen is dark, so the change is not seen. The
    // second starts the body game once the transition is through.
    BlackViewTransition::Instance()->Play({this,
                                           [this] {
                                             if (gongJuView) gongJuView->HideImmediately();
                                             SetActive(cheNeiLunTai, false);
                                             SetActive(cheWai, true);
                                           }},
                                          {this, [this] { PlayGame(part2Game, "part2Game"); }});
  });
}

void Lv2Che4GameManager::Part2End() {
  Step("Part2End", [this] {
    // The press is listened to from here on: the button is there only after the body game.
    PrepareButton(yinQingBtn, [this] { Part3(); });
    ShowButton(yinQingBtn);
  });
}

void Lv2Che4GameManager::Part3() {
  Step("Part3", [this] {
    if (yinQingBtn) yinQingBtn->gameObject()->SetActive(false);
    // Unset here, the scene's own hood and engine games; none is made for the script.
    const MiniGameRef hood =
        cheGaiGame ? cheGaiGame : MiniGameRef(Lv4CheGaiGame::FindInLoadedScenes());
    const MiniGameRef engine =
        yinQingGame ? yinQingGame : MiniGameRef(Lv4YinQingGame::FindInLoadedScenes());
    // The end of the engine game is hooked up before the hood game starts, because the hood game
    // itself hands over to the engine game and this script gets no other call in between.
    platform::Event<>* engineDone = engine.finEvent();
    // Both games are checked before either is played: without an engine game the hood game does
    // not start, as its end would lead nowhere.
    if (!hood || !engineDone) return Missing(hood ? "engine game" : "hood game");
    engineDone->AddListener(this, &Lv2Che4GameManager::Finish);
    hood.Play();
  });
}

void Lv2Che4GameManager::Finish() {
  Step("Finish", [this] {
    // Until "Lv3" replaces the scene, which destroys the shake with the script.
    platform::Tweens::ShakePosition(transform(), kShakeTime, kShakeStrength, kShakeVibrato,
                                    kShakeRandomness, false, true)
        .SetLoops(-1);
    EndAndLoad(endLiZi, false);
  });
}

// Goes straight to the screw button, past the tow truck and the boxes.
void Lv2Che4GameManager::Game2() { ShowButton(luoSiBtn1); }

void Lv2Che4GameManager::Test() {
  if (!penShuiDragItem) return Missing("penShuiDragItem");
  if (!penShuiSlot1) return Missing("penShuiSlot1");
  // Puts the sprayer under its tray place with home zero and sends it there at once. The local
  // position is set to zero once more after 0.5 s, the same delay as in `ToolHomeLater`.
  penShuiDragItem->ChangeParent(penShuiSlot1.get());
  penShuiDragItem->defPos = {};
  penShuiDragItem->BackHomeImmediate();
  Later(kToolHomeDelay, [this] {
    if (penShuiDragItem) penShuiDragItem->transform()->SetLocalPosition({});
  });
}

// ---------------------------------------------------------------------------------- the bar

void Lv2Che4GameManager::PatchMode(bool foaming, void (Lv2Che4GameManager::*counter)()) {
  if (!paoPaoPack) return Missing("paoPaoPack");
  for (PaoPaoItemDisplay* patch : Patches(paoPaoPack)) {
    // Only the clearing stage changes the patches' mode; the foaming stage leaves `is2Display` as
    // it is.
    if (!foaming) patch->is2Display = false;
    // Replaces the listener instead of adding one. With both counters attached, a finished patch
    // in the second stage would send the bar the shown share as well as the cleared one.
    MethodExtensionForEvents::ChangeListener(patch->finEvent, this, counter);
  }
}

void Lv2Che4GameManager::CountPatches(bool shown) const {
  const std::vector<PaoPaoItemDisplay*> patches = Patches(paoPaoPack);
  // With 12 patches of which 3 are foamed, the foaming stage gives 3 / 12 = 0.25. When 9 of the 12
  // are cleared again, the spraying stage gives 0.75. The share is recounted in full at each call,
  // so a patch that reports twice is not counted twice.
  const auto counted = std::count_if(patches.begin(), patches.end(),
                                     [shown](const auto* p) { return p->isDisplay == shown; });
  // No patches: nothing to count, the bar stays at 0 rather than 0/0.
  const float share =
      patches.empty() ? 0 : static_cast<float>(counted) / static_cast<float>(patches.size());
  if (ProgressBar* bar = ProgressBar::Instance())
    bar->UpdateValue(share, kBarTime);
  else
    Missing("progress bar");
}

void Lv2Che4GameManager::BarShow(bool show) const {
  ProgressBar* bar = ProgressBar::Instance();
  if (!bar) return Missing("progress bar");
  if (show)
    bar->Show();
  else
    bar->Hide(false);
}

void Lv2Che4GameManager::BarToZero() const {
  // A duration of 0 makes the bar jump to empty, where `CountPatches` lets it glide.
  if (ProgressBar* bar = ProgressBar::Instance())
    bar->UpdateValue(0, 0);
  else
    Missing("progress bar");
}

}  // namespace game
