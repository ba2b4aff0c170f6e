/*
 * Builds a scene of reward effects and runs them from a row of buttons. BuildRewardsDemo creates
 * the effects first, stores references to them in one RewardsDemo on the canvas object, and then
 * hands that component to the button row, whose buttons call its methods by name. The shared bar
 * and the word manager are not stored but reached through their Instance(), and coinTotal is the
 * only value a press changes in the component itself.
 */
#include "content/checks/presentation/effects/rewards.h"

#include <string>
#include <vector>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/execution.h"
#include "platform/audio/audio.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/coin_animation.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/effects/star_effects.h"
#include "presentation/effects/text_change_anim.h"
#include "presentation/effects/word_effects.h"

namespace content {

using namespace platform;

// Every name in the button list of BuildRewardsDemo has to appear here, because the listeners find
// these methods by name.
REGISTER_COMPONENT(RewardsDemo, METHOD(Stars), METHOD(Coins), METHOD(Praise), METHOD(Oops),
                   METHOD(Wash), METHOD(Load))

void RewardsDemo::Stars() {
  if (stars && card) stars->Create(card->position(), starSlot.get());
}

void RewardsDemo::Coins() {
  if (coins) coins->Play(kShower);
  // The roll aims at the running total, not at the number on show, so quick presses lose nothing:
  // three of them aim at 9, 18 and 27.
  coinTotal += kShowerCoins;
  if (coinCount) {
    coinCount->SetScoreWithAnim(coinTotal);
    game::WordFlowEffectManager::Instance()->ShowWordUp2Down(coinCount->transform(),
                                                             "+" + std::to_string(kShowerCoins));
  }
}

void RewardsDemo::Praise() { game::WordFlowEffectManager::Instance()->ShowSuccess(card.get()); }

void RewardsDemo::Oops() { game::WordFlowEffectManager::Instance()->ShowFail(card.get()); }

void RewardsDemo::Wash() {
  if (game::ProgressBar* bar = game::ProgressBar::Instance()) bar->Show(kWashTime);
}

void RewardsDemo::Load() {
  if (!fillBar) return;
  game::ProgressBar* bar = fillBar.get();  // driven like the shared bar, through the base
  bar->ShowWithZero();
  bar->UpdateValue(1, kLoadTime);
  // The wait covers the fill and a short rest on the full bar: 2 + 0.5 = 2.5 s from the press.
  game::MySuperInvoke::Run(kLoadTime + 0.5f, game::Action(bar, [bar] { bar->Hide(false); }));
}

void BuildRewardsDemo() {
  for (const char* clip : {"daojuchuxian", "变身音效", "小成功", "呼啦圈成功", "good"})
    Audio::AddClip(AudioClip(clip, false, 0.5));
  Canvas* canvas = content::demo::Stage();
  kit::Text("Title", canvas, "Tap a button to see its reward", {0, 460}, {1200, 70}, 44);
  auto* demo = canvas->gameObject()->AddComponent<RewardsDemo>();

  // The stars and words come out of a prize chest and the stars land in their slot.
  Image* card =
      art::Show(kit::Image("Card", canvas, {-560, -120}, {260, 170}, {0.96f, 0.9f, 0.75f, 1}),
                "ui/chest_open");
  demo->card = card->transform();
  Image* slot =
      art::Show(kit::Image("StarSlot", canvas, {760, 400}, {90, 90}, {0.1f, 0.12f, 0.18f, 0.8f}),
                "ui/star_slot");
  demo->starSlot = slot->transform();

  game::CoinAnimation* coins = rewards::BuildCoinCounter(canvas, {-760, 400});
  demo->coins = coins;
  // Relies on the counter having a child called "Count"; renaming it there breaks this lookup.
  demo->coinCount = coins->transform()->Find("Count")->GetComponent<game::TextChangeAnim>();

  rewards::BuildSharedBar(canvas, {0, 160});
  demo->fillBar = rewards::BuildFillBar(canvas, {0, -20});

  rewards::BuildWordManager(canvas);
  demo->stars = rewards::BuildMarkDisplayEffect(canvas);  // drawn over the rest

  const std::vector<std::string> buttons = {"Stars", "Coins", "Praise", "Oops", "Wash", "Load"};
  content::demo::ButtonRow(canvas, demo, buttons, -440, 260);
}

}  // namespace content

CONTENT_SCENE("Rewards", content::order::kDemo, content::BuildRewardsDemo);
