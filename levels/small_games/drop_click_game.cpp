/*
 * A tapping game: items drop from random start points to a landing line, a tap scores and a
 * landing counts as a miss. `Update` makes the items, each item reports back through the game's
 * single instance, and the game ends by `Finish` at the target score or by `FailGame` after too
 * many misses. Play opens with a teaching phase that slows the clock until the first scored tap.
 * That slowed clock is global state, so leaving the phase has to restore it. Both endings stop the
 * remaining items before telling the listeners.
 */
#include "levels/small_games/drop_click_game.h"

#include <string>
#include <utility>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/guide.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::Ref;
using platform::Transform;
using platform::Vector3;
namespace Tweens = platform::Tweens;

REGISTER_COMPONENT(DropClickGame, METHOD(Play), METHOD(AddItem), METHOD(AddScore),
                   METHOD(AddFailScore), METHOD(Finish), METHOD(FailGame))
REGISTER_COMPONENT(DropClickItem, METHOD(Play), METHOD(Click), METHOD(Cancel), METHOD(Finish))

namespace {

constexpr float kTeachDelay = 2;
constexpr float kItemInterval = 1;
constexpr int kMostItemIndex = 20;  // items are made while itemNum is at most this
constexpr float kBarLag = 2, kBarTime = 0.2f, kBarHideDelay = 2.2f;
constexpr float kEffectMoveAt = 0.5f, kEffectMoveTime = 0.5f, kEffectHideAt = 1;
constexpr float kBubbleTime = 1;
constexpr int kMostMisses = 7;  // one more loses

template <class T>
T* Pick(const std::vector<Ref<T>>& list) {
  // Gives null for an empty list as well as for an unset entry, so callers need one test for both.
  if (list.empty()) return nullptr;
  return list[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(list.size())))]
      .get();
}

void SetInput(Transform* parent, bool on) {
  if (auto* group = MethodExtensionForObjects::GetOrAddComponent<platform::CanvasGroup>(parent))
    group->blocksRaycasts = on;
}

}  // namespace

// -------------------------------------------------------------------------------- DropClickGame

void DropClickGame::Start() { GameObjectTools::SetActive(guideWithTimeScale.get(), false); }

void DropClickGame::Play() {
  score = 0;
  failSocre = 0;  // a replay after a loss starts with no misses
  // From here `Update` makes items, so some are already falling when teaching begins two seconds
  // later.
  isPlaying = true;
  isTeaching = true;
  itemNum = 0;
  if (progressBar) progressBar->ShowWithZero();
  // Taps stay blocked until `StartTeaching` lets them through, so nothing can be scored before the
  // lesson.
  SetInput(clickItemParent.get(), false);
  // A start still pending from an earlier `Play` would otherwise begin the lesson too soon:
  // replayed after 1 second, it would come 1 second in instead of 2.
  MySuperInvoke::Cancel(teaching_);
  teaching_ = MySuperInvoke::Run(kTeachDelay, {this, &DropClickGame::StartTeaching});
}

void DropClickGame::StartTeaching() {
  if (!isPlaying || !isTeaching) return;
  SetInput(clickItemParent.get(), true);
  platform::Time::SetTimeScale(kTeachingTimeScale);
  GuideWithTimeScale* guide = guideWithTimeScale.get();
  // The guide is optional: without it the clock is already slowed and taps are on, and the first
  // scored tap still ends the phase.
  if (!guide) return;
  if (clickItemParent && clickItemParent->childCount() > 0)
    guide->transform()->SetPosition(clickItemParent->GetChild(0)->position());
  guide->gameObject()->SetActive(true);
  guide->Play();
}

void DropClickGame::EndTeaching() {
  GameObjectTools::SetActive(guideWithTimeScale.get(), false);
  isTeaching = false;
  platform::Time::SetTimeScale(1);
}

void DropClickGame::OnDisable() {
  // Leaving the scene (or switching the game off) while teaching must not leave the clock slowed.
  if (isTeaching) {
    isTeaching = false;
    platform::Time::SetTimeScale(1);
  }
}

void DropClickGame::Update() {
  // Called every frame, but the limiter lets a call through once per interval. `isPlaying` is
  // tested first, so a stopped game does not use up a turn.
  if (isPlaying && LimitExec::Instance()->IsUsable("AddItem", kItemInterval, this)) AddItem();
}

void DropClickGame::AddItem() {
  // Counting from 0 with this test gives 21 turns in one game, the last when `itemNum` is 20.
  // Missing pieces below return before the count and cost no turn.
  if (itemNum > kMostItemIndex) return;
  GameObject* prefab = Pick(prefabs);
  Transform* start = Pick(startPosArray);
  if (!prefab || !start || !endPosY) {
    platform::Log::Warning("DropClickGame on '" + objectName() +
                           "': no item template, start point or landing line");
    return;
  }
  ++itemNum;
  GameObject* copy = GameObjectTools::CreateEntity(prefab, clickItemParent.get());
  if (!copy) return;
  copy->transform()->SetPosition(start->position());
  // Only the height of the landing line is passed on, so the item falls straight down from its
  // start point.
  if (auto* item = copy->GetComponent<DropClickItem>()) item->Play(endPosY->position().y);
}

void DropClickGame::AddScore() {
  if (isTeaching) EndTeaching();
  ++score;
  // Both sides are cast because whole-number division would give 0 until the target is reached; 3
  // of 10 must give 0.3.
  const float share = static_cast<float>(score) / static_cast<float>(scoreMax);
  if (score < scoreMax) {
    // Steps that have already run are dropped first, so the list holds only those the winning tap
    // may still have to cancel.
    std::erase_if(barSteps_, [](std::uint64_t t) {
      return !platform::World::Current().delayedCalls().IsPending(t);
    });
    // The share is captured at the tap, so each delayed step shows the score of its own tap even
    // when later taps have raised it.
    barSteps_.push_back(MySuperInvoke::Run(kBarLag, Action(this, [this, share] {
                                             if (progressBar)
                                               progressBar->UpdateValue(share, kBarTime);
                                           })));
    return;
  }
  // The winning tap fills the bar at once; the lagging steps of the taps before it would pull
  // it back below full, so they are dropped.
  for (std::uint64_t step : std::exchange(barSteps_, {})) MySuperInvoke::Cancel(step);
  if (progressBar) progressBar->UpdateValue(1, kBarTime);
  MySuperInvoke::Run(kBarHideDelay, Action(this, [this] {
                       if (progressBar) progressBar->Hide(false);
                     }));
  Finish();
}

// Shows at the tapped spot, sets off after 0.5 seconds and travels for 0.5, so it arrives as the
// view is told to hide at 1 second.
void DropClickGame::AddEffect(Vector3 position) {
  GameObject* effect =
      GameObjectTools::CreateEntity(clickSuccessEffectPrefab.get(), effectItemParent.get());
  if (!effect) return;
  effect->transform()->SetPosition(position);
  auto* view = effect->GetComponent<ViewItemDisplay>();
  if (view) view->Show();
  const Ref<Transform> target = successEffectMovePos;
  MySuperInvoke::Run(kEffectMoveAt, Action(effect, [effect, target] {
                       if (target)
                         Tweens::Move(effect->transform(), target->position(), kEffectMoveTime);
                     }));
  if (view) MySuperInvoke::Run(kEffectHideAt, Action(view, [view] { view->Hide(); }));
}

void DropClickGame::AddFailScore() {
  ++failSocre;
  MyPlaySound::Play("ouch");
  // The count has just gone up, so misses 1, 3, 5 use `duiHuaKuang2` and misses 2, 4, 6 the other
  // one.
  ViewItemDisplay* bubble = (failSocre % 2 == 1 ? duiHuaKuang2 : duiHuaKuang).get();
  // A bubble still on screen is left alone, so no second hide is scheduled for it.
  if (bubble && !bubble->isShowing()) {
    bubble->Show();
    MySuperInvoke::Run(kBubbleTime, Action(bubble, [bubble] { bubble->Hide(); }));
  }
  // Seven misses are allowed; the eighth (8 > 7) loses.
  if (failSocre > kMostMisses) {
    platform::Log::Info("Fail");
    FailGame();
  }
}

// Stopping the falls matters as much as the fade: an item left moving would land after the end and
// add another miss.
void DropClickGame::CancelItems() {
  if (!clickItemParent) return;
  for (DropClickItem* item :
       clickItemParent->gameObject()->GetComponentsInChildren<DropClickItem>())
    item->Cancel();
}

void DropClickGame::Finish() {
  CancelItems();
  isPlaying = false;
  finEvent.Invoke();
}

void DropClickGame::FailGame() {
  CancelItems();
  isPlaying = false;
  failEvent.Invoke();
}

// -------------------------------------------------------------------------------- DropClickItem

namespace {
constexpr float kLandFade = 0.5f, kTapFade = 0.25f, kTapGone = 0.5f;
}

void DropClickItem::Start() {
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener(this, &DropClickItem::Click);
}

// The landing is the completion of this move, so killing the tween is what prevents a miss.
void DropClickItem::Play(float targetPosY) {
  Tweens::MoveY(transform(), targetPosY, flyTime)
      .SetEase(platform::Ease::Linear)
      .OnComplete([this] { Land(); }, this);
}

void DropClickItem::Land() {
  MyUGUI::Fade(transform(), 0.0f, kLandFade);  // blocking stays: a tap at the line still counts
  MyPlaySound::Play("碰娃娃");
  DropClickGame::Instance()->AddFailScore();
}

// The effect takes the position while the item is still in place. On the winning tap `AddScore`
// ends the game and so cancels this item too, before the lines below stop and fade it again;
// removal is scheduled only here.
void DropClickItem::Click() {
  DropClickGame* game = DropClickGame::Instance();
  game->AddEffect(transform()->position());
  game->AddScore();
  Tweens::Kill(transform());  // no landing
  MyUGUI::FadeWithRay(this, 0, kTapFade);
  // The fade takes 0.25 seconds, so it is over before the item is removed at 0.5.
  MySuperInvoke::Run(kTapGone, Action(this, [this] {
                       gameObject()->SetActive(false);
                       platform::Destroy(gameObject());
                     }));
}

// Stops and fades the item but does not destroy it, and neither score changes.
void DropClickItem::Cancel() {
  Tweens::Kill(transform());
  MyUGUI::FadeWithRay(this, 0, kTapFade);
}

}  // namespace game
