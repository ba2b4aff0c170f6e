/*
 * Runs one round of spray painting, from reading the shown colour to firing the finish event.
 * `Play` swaps the menus and the colour slot for the tray and the bar and picks the brush;
 * `Update` then measures the canvas through `CheckFinish`, which calls `Finish` once enough is
 * covered. `isPlaying` ties them together: without it `Update` does nothing.
 */
#include "levels/food_truck/pen_se_game.h"

#include <algorithm>
#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/utilities/transform_tools.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/drag/drag_item.h"
#include "levels/food_truck/food_truck.h"
#include "levels/level_kit.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/views/view_item_display.h"

namespace game {

REGISTER_COMPONENT(Lv5PenSeGame, METHOD(Play), METHOD(Finish), METHOD(SetFinEvent))

void Lv5PenSeGame::Play() {
  Lv5Class2Manager::ShowClass12InScene(false);  // while the paint plays
  if (gongJuView) gongJuView->Show();
  if (ProgressBar* bar = ProgressBar::Instance()) bar->ShowWithZero();
  isPlaying = true;
  // The slot shows the dropped colour when the game starts; read it before the slot hides.
  platform::Transform* colour = TransformTools::GetActiveTran(yanSeParent.get());
  if (yanSeParent) yanSeParent->gameObject()->SetActive(false);
  if (!imageChange) {
    level_kit::Error(this, "no paint canvas");
    return;
  }
  imageChange->Play();
  // The round is already running here, so a slot without a colour costs only the choice of brush.
  if (!colour) {
    platform::Log::Warning(type().name + " on '" + objectName() +
                           "': the colour slot shows no colour; the brush stays as it is");
    return;
  }
  const std::string& name = colour->gameObject()->name();
  const auto& brushes = imageChange->brushNameArray;
  if (std::find(brushes.begin(), brushes.end(), name) == brushes.end())
    platform::Log::Warning(type().name + " on '" + objectName() + "': no brush named '" + name +
                           "'; the brush stays as it is");
  imageChange->ChangeBrush(name);
}

void Lv5PenSeGame::Update() {
  if (!isPlaying) return;
  if (!LimitExec::Instance()->IsUsable(kCheckKey, kCheckInterval, this)) return;
  CheckFinish();
}

void Lv5PenSeGame::CheckFinish() {
  if (!imageChange) return;
  const float x = imageChange->CheckFinish1Time();
  imageChange->Finish1Pic();
  // A coverage of 0.425 sends the bar to 0.5; exactly 0.85 sends it to 1, yet the round goes on
  // until a later check measures more.
  const bool finished = x > kFinishShare;
  ProgressBar* bar = ProgressBar::Instance();
  // A finishing check fills the bar in 0.1 s only: a 1 s move started with it would run over
  // the short one and leave the bar short of full.
  if (bar && !finished) bar->UpdateValue(x / kFinishShare, kCheckInterval);
  if (!finished) return;
  imageChange->AutoFinish1Pic();
  if (bar) {
    bar->UpdateValue(1, kBarFillTime);
    const platform::Ref<ProgressBar> shown = bar;
    MySuperInvoke::Run(kBarFillTime, Action(this, [shown] {
                         if (shown) shown->Hide(false);
                       }));
  }
  // Not delayed like the bar's hide: `isPlaying` is cleared now, so no further check runs while
  // that hide is pending.
  Finish();
}

void Lv5PenSeGame::Finish() {
  if (huaShua) huaShua->gameObject()->SetActive(false);
  if (yanSeParent) yanSeParent->gameObject()->SetActive(true);
  Lv5Class2Manager::ShowClass12InScene(true);
  if (gongJuView) gongJuView->Hide();
  isPlaying = false;
  // Comes last so that a listener finds the menus and the slot back, and one that calls `Play`
  // again keeps its `isPlaying`.
  finEvent.Invoke();
}

void Lv5PenSeGame::SetFinEvent(platform::GameObject* go) {
  // The listener runs later, so it holds a Ref and tests it then; with a null `go` the finish
  // sends nothing.
  const platform::Ref<platform::GameObject> slot = go;
  MethodExtensionForEvents::ChangeListener(finEvent, this, [slot] {
    if (slot) MyMessage::SendMessageOneTime(slot.get(), "FirstGameEnd");
  });
}

}  // namespace game
