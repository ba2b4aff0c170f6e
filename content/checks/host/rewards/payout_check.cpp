/*
 * Plays the two ends of a customer job: a paid delivery with its follow-up views, and a failure.
 * The paid one is a chain of events: Start subscribes to the views and schedules Deliver, Deliver
 * plays the payout, its finish event runs Paid, and Paid goes on to Victory either directly or
 * through the level-up's finish event. The subscriptions have to be in place before the payout
 * plays, or the chain would stop after it.
 */
#include "content/checks/host/rewards/payout_check.h"

#include <string>

#include "content/kits/host/ad_manager_start.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/kits/progression/coin_kit.h"
#include "content/kits/progression/payout_kit.h"
#include "content/kits/progression/xu_qiu_kuang_kit.h"
#include "content/scenes.h"
#include "foundation/services/execution.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/scene_kit.h"
#include "progression/customer/coin_payout.h"
#include "progression/customer/end_views.h"
#include "progression/customer/xu_qiu_kuang.h"
#include "progression/state/total_game_manager.h"

namespace content {

using namespace platform;
using game::TotalGameManager;

REGISTER_COMPONENT(PayoutCheck, METHOD(Deliver))
REGISTER_COMPONENT(FailViewShow)

void FailViewShow::Start() {
  // The view is assigned after the component is added, which works because Start waits for the
  // first frame.
  if (view) view->Play();
}

void PayoutCheck::Start() {
  if (payout) payout->finEvent.AddListener(this, &PayoutCheck::Paid);
  if (levelUp) levelUp->finEvent.AddListener(this, &PayoutCheck::Victory);
  game::MySuperInvoke::Run(kDeliverDelay, {this, &PayoutCheck::Deliver});
}

void PayoutCheck::Deliver() {
  TotalGameManager* tgm = TotalGameManager::Instance();
  // Without the game state, the payout or the box nothing is played, so Paid and Victory do not
  // follow either.
  if (!tgm || !payout || !box) return;
  box->starCount = kStars;
  box->SetStarCount(kStars, false);
  const int car = tgm->carIndex;
  // An index outside 0 to 3 falls back to the first amount, which keeps the array read in range:
  // car 2 gives kBase[2] = 1000, car -1 or 4 gives 500.
  payout->startValue = car >= 0 && car < 4 ? kBase[car] : kBase[0];
  // The rate is read back from the box, so the payout and the box's score cannot differ.
  payout->biLv = static_cast<float>(box->starCount);
  payout->Play();
  if (star) star->Play();
  Log::Info("PayoutCheck: paying " + std::to_string(payout->startValue) + " at " +
            std::to_string(box->starCount) + " stars");
}

void PayoutCheck::Paid() {
  TotalGameManager* tgm = TotalGameManager::Instance();
  if (!tgm) return;
  // Read before GameOver, which may change the level; the level-up needs both values, and the
  // comparison below decides whether it plays at all.
  const int before = tgm->level();
  tgm->GameOver(true, true, 0, 0);
  const int after = tgm->level();
  Log::Info("PayoutCheck: paid, " + std::to_string(tgm->goldCoin) + " coins, level " +
            std::to_string(before) + " -> " + std::to_string(after));
  // With a changed level, Victory is left to the level-up's finish event, and calling it here too
  // would show the view twice. With the same level, or no level-up view, that event does not come
  // from here, so Victory is called directly.
  if (before != after && levelUp)
    levelUp->Anim(before, after);
  else
    Victory();
}

void PayoutCheck::Victory() {
  if (victory) victory->Victory();
  Log::Info("PayoutCheck: victory");
}

namespace {

void BuildPayoutCheck() {
  for (const char* clip : {"电子数字蹦数字", "鼓掌欢呼", "小成功", "通关", "字体砸下", "3金币"})
    Audio::AddClip(AudioClip(clip, false, 0.5));
  BuildAdManager();  // the double offer needs one
  TotalGameManager* tgm = game::CreateTotalGameManager();
  // Car 2 makes Deliver pay from kBase[2].
  tgm->carIndex = tgm->carIndex_need = 2;
  Canvas* canvas = demo::Stage();
  particles::BuildParticleManager(canvas);
  game::XuQiuKuangCtrl* box = BuildXuQiuKuang(canvas, false);
  box->gameObject()->AddComponent<game::XuQiuInitTest>();
  coins::BuildGoldCounter(canvas, {-760, 250}, true);
  // The fields set below may stay empty: Start, Deliver and Paid test each one before using it.
  auto* check = canvas->gameObject()->AddComponent<PayoutCheck>();
  check->box = box;
  check->payout = payout::BuildPayoutView(canvas);
  check->star = payout::BuildStarEffect(canvas, {0, -300}, {360, 430});
  check->victory = payout::BuildVictoryView(canvas);
  check->levelUp = payout::BuildLevelUpView(canvas);
  rewards::BuildWordManager(canvas);
}

void BuildFailViewCheck() {
  for (const char* clip : {"失败", "成功通关"}) Audio::AddClip(AudioClip(clip, false, 0.5));
  game::CreateTotalGameManager();
  Canvas* canvas = demo::Stage();
  auto* show = canvas->gameObject()->AddComponent<FailViewShow>();
  show->view = payout::BuildFailView(canvas);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("PayoutCheck", content::order::kDemo, content::BuildPayoutCheck);
CONTENT_SCENE("FailViewCheck", content::order::kDemo, content::BuildFailViewCheck);
