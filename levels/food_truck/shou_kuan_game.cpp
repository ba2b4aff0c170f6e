/*
 * Plays a till game in which customers queue, pay at a click and walk off until enough have been
 * served. `Play` draws the order of the customers, then `Update` lets them in and offers the till
 * button when the front one is close. `Click` moves that customer from `guKeList` to `leavingList`
 * and pays the coins; `WalkOff` follows after a delay, counts the customer and either closes up
 * the queue or schedules `Finish`. `buying_` links these steps: it keeps the till place taken
 * between the click and the walk-off.
 */
#include "levels/food_truck/shou_kuan_game.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/object_tools.h"
#include "levels/food_truck/food_truck.h"
#include "levels/level_kit.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/scene2d/skeleton.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

REGISTER_COMPONENT(DianYuanCtrl, METHOD(Jump1Time))
REGISTER_COMPONENT(GuKeCtrl2, METHOD(BeiMianMove), METHOD(BeiMianStand), METHOD(ZhengMianMove),
                   METHOD(BuyAnim), METHOD(Hi), METHOD(AnimPlay), METHOD(AnimStop))
REGISTER_COMPONENT(ShouKuanGame, METHOD(Play), METHOD(AddPeople), METHOD(GuKeMove),
                   METHOD(ShowClickBtn), METHOD(Click), METHOD(Finish))

// --------------------------------------------------------------------------------- DianYuanCtrl

void DianYuanCtrl::Jump1Time() {
  if (!jumpAnim) {
    level_kit::Error(this, "no picture to jump");
    return;
  }
  // A hop cut short leaves the picture off its place, but each hop ends at the local origin, so
  // quick repeated calls do not make it drift.
  platform::Tweens::Kill(jumpAnim.get());
  platform::Tweens::LocalJump(jumpAnim.get(), Vector3{}, kJumpPower, 1, kJumpTime);
  MySuperInvoke::Run(kJumpTime, {this, [] { MyPlaySound::Play(kSound); }});
}

// ------------------------------------------------------------------------------------ GuKeCtrl2

void GuKeCtrl2::ShowPose(const Ref<Transform>& pose) {
  // Poses are compared by object, so exactly the given one stays on; an unset pose switches all
  // three off.
  for (const Ref<Transform>* each : {&beiMianMove, &beiMianStand, &zhengMianMove})
    if (*each) (*each)->gameObject()->SetActive(each->get() == pose.get());
}

void GuKeCtrl2::AnimPlay(GameObject* go) {
  if (!go) return;
  if (auto* skeleton = platform::SkeletonUnder(*go, true)) skeleton->Play();
}

void GuKeCtrl2::AnimStop(GameObject* go) {
  if (!go) return;
  if (auto* skeleton = platform::SkeletonUnder(*go, true)) skeleton->Stop();
}

void GuKeCtrl2::BeiMianMove() {
  ShowPose(beiMianMove);
  if (beiMianMove) AnimPlay(beiMianMove->gameObject());
  MyPlaySound::Play(kWalkSound);
}

void GuKeCtrl2::BeiMianStand() {
  ShowPose(beiMianStand);
  if (beiMianStand) AnimStop(beiMianStand->gameObject());
}

void GuKeCtrl2::ZhengMianMove() {
  ShowPose(zhengMianMove);
  if (zhengMianMove) AnimPlay(zhengMianMove->gameObject());
  MyPlaySound::Play(kWalkSound);
  MyPlaySound::Play(laughSound);
}

void GuKeCtrl2::BuyAnim() {
  ShowPose(beiMianStand);
  // Without a skeleton there is nothing to play, so no stop is scheduled either.
  if (!beiMianStand || !platform::SkeletonUnder(*beiMianStand->gameObject(), true)) return;
  AnimPlay(beiMianStand->gameObject());
  // The stop is aimed at the standing pose alone, so a customer already walking off by then keeps
  // its walking animation.
  MySuperInvoke::Run(animTime, {this, [this] {
                                  if (beiMianStand) AnimStop(beiMianStand->gameObject());
                                }});
}

void GuKeCtrl2::Hi() { MyPlaySound::Play(hiSound); }

// --------------------------------------------------------------------------------- ShouKuanGame

void ShouKuanGame::Missing(const std::string& what) const {
  // The text is part of the key, so each different problem is logged once per game object; callers
  // reached from `Update` would otherwise repeat it over and over.
  if (LimitOnceExec::Instance()->IsUsable("missing " + what, this)) level_kit::Error(this, what);
}

void ShouKuanGame::Start() {
  if (!clickBtn) {
    Missing("no till button");
    return;
  }
  // `Update` takes an active button for one already offered, so it has to start hidden.
  clickBtn->gameObject()->SetActive(false);
  clickBtn->onClick.AddListener(this, &ShouKuanGame::Click);
}

void ShouKuanGame::Play() {
  MyPlaySound::Play(kStartSound);
  // Resizing first drops the extra entry of an earlier call. With three templates shuffled to 2,
  // 0, 1, say, the list ends up as 2, 0, 1, 2 or 2, 0, 1, 0.
  randomIndexList.resize(kTemplates);
  std::iota(randomIndexList.begin(), randomIndexList.end(), 0);
  platform::Random::Source().Shuffle(randomIndexList);
  // One template comes twice: the first or the second customer's.
  randomIndexList.push_back(randomIndexList[platform::Random::Range(0, 2)]);
  if (carView)
    carView->Show();
  else
    Missing("no truck view");
  // Until this delay is over, `Update` lets nobody in and `Click` is ignored.
  MySuperInvoke::Run(kStartDelay, {this, [this] { isPlaying = true; }});
}

void ShouKuanGame::Update() {
  if (!isPlaying) return;
  // Stands before the button test so that customers keep arriving while the button waits for a
  // click.
  if (LimitExec::Instance()->IsUsable(kArrivalKey, kArrival, this)) AddPeople();
  if (clickBtn && clickBtn->gameObject()->activeSelf()) return;
  if (guKeList.empty() || !guKeList.front() || paiDuiPosArray.empty() || !paiDuiPosArray[0]) return;
  const float distance =
      Vector3::Distance(guKeList.front()->transform()->position(), paiDuiPosArray[0]->position());
  // The reach is given in UI units and the positions are in world units, hence the conversion.
  if (distance >= kTillReach * CoordinateConversion::UIDistance2World) return;
  platform::Log::Debug("ShouKuanGame: at the till, " + std::to_string(distance));
  ShowClickBtn();
}

void ShouKuanGame::AddPeople() {
  // The one still buying at the till keeps its place in the count.
  if (static_cast<int>(guKeList.size()) + buying_ >= kQueueMax) return;
  // `peopleCount` counts everyone let in so far, not those present, and doubles as the index of
  // the next entry in the shuffled order.
  if (peopleCount >= kCustomers || peopleCount >= static_cast<int>(randomIndexList.size())) return;
  const int index = randomIndexList[peopleCount];
  if (!prefabParent || index >= prefabParent->childCount()) {
    Missing("no customer template " + std::to_string(index));
    return;
  }
  GameObject* customer = GameObjectTools::CreateEntity(prefabParent->GetChild(index)->gameObject(),
                                                       entityParent.get());
  ++peopleCount;
  // Must come before `GuKeMove`, which starts the walk from wherever the customer stands.
  if (pos0) customer->transform()->SetPosition(pos0->position());
  auto* ctrl = customer->GetComponent<GuKeCtrl2>();
  if (!ctrl) {
    Missing("no GuKeCtrl2 on customer template " + std::to_string(index));
    return;
  }
  guKeList.emplace_back(ctrl);
  GuKeMove();
}

void ShouKuanGame::GuKeMove() {
  // With one customer buying, the front of the list (i = 0) belongs at place 1; once `WalkOff`
  // brings `buying_` back to 0, the next call sends it to place 0.
  for (int i = 0; i < static_cast<int>(guKeList.size()); ++i) {
    const Ref<GuKeCtrl2> customer = guKeList[i];
    if (!customer) continue;
    // Behind the one still buying at the till.
    const int place = i + buying_;
    if (place >= static_cast<int>(paiDuiPosArray.size()) || !paiDuiPosArray[place]) {
      Missing("no queue place " + std::to_string(place));
      continue;
    }
    Transform* t = customer->transform();
    const Vector3 to = paiDuiPosArray[place]->position();
    // Customers already in place are skipped, or every arrival would restart their walking pose
    // and sound.
    if (Vector3::Distance(t->position(), to) <= kInPlace) continue;
    customer->BeiMianMove();
    // A customer already on the way starts afresh towards its new place.
    platform::Tweens::Kill(t);
    // The walk takes `moveTime` whatever the distance, so a shorter way is walked more slowly.
    platform::Tweens::Move(t, to, moveTime)
        .SetEase(platform::Ease::Linear)
        .OnComplete(
            [customer] {
              if (customer) customer->BeiMianStand();
            },
            customer.get());
  }
}

void ShouKuanGame::ShowClickBtn() {
  const float now = platform::Time::time();
  // `Update` calls this every frame while the front customer is near the till; the gap runs from
  // the last showing or click, whichever is later.
  if (now <= animTime + kButtonGap) return;
  // A point in time here, unlike the `animTime` of `GuKeCtrl2`, which is a duration.
  animTime = now;
  if (clickBtn) clickBtn->gameObject()->SetActive(true);
  if (!guKeList.empty() && guKeList.front()) guKeList.front()->Hi();
}

// Needs `carView` to be set; `Click` tests it before calling.
DianYuanCtrl* ShouKuanGame::Assistant() const {
  // The truck view may hold several trucks with one assistant each: the shown one's hops.
  const auto all = carView->gameObject()->GetComponentsInChildren<DianYuanCtrl>(true);
  for (DianYuanCtrl* each : all)
    if (each->gameObject()->activeInHierarchy()) return each;
  // With no assistant shown, the first one found hops; null means there is none at all.
  return all.empty() ? nullptr : all.front();
}

void ShouKuanGame::Click() {
  // Only a customer in the queue pays: the one just served has left it.
  if (!isPlaying || guKeList.empty()) return;
  animTime = platform::Time::time();
  if (carView) {
    if (DianYuanCtrl* assistant = Assistant())
      assistant->Jump1Time();
    else
      Missing("no shop assistant in the truck");
  }
  if (clickBtn) clickBtn->gameObject()->SetActive(false);
  if (TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the coins"))
    tgm->GoldAdd(kCoins);
  // Copied before the erase, which would leave a reference to the front entry invalid.
  const Ref<GuKeCtrl2> customer = guKeList.front();
  guKeList.erase(guKeList.begin());
  leavingList.push_back(customer);
  // Keeps the sum tested in `AddPeople` steady: three queued count as 3 + 0, after the click as 2
  // + 1, and only `WalkOff` frees the place with 2 + 0.
  ++buying_;
  if (customer) customer->BuyAnim();
  MySuperInvoke::Run(kBuyTime, {this, [this, customer] { WalkOff(customer); }});
}

void ShouKuanGame::WalkOff(Ref<GuKeCtrl2> customer) {
  // Done outside the test below, as is the score, so a customer destroyed in the meantime still
  // frees the till and counts as served.
  --buying_;
  if (customer) {
    customer->ZhengMianMove();
    Transform* t = customer->transform();
    // A walk still running towards a queue place would go on moving the customer after it is set
    // to `pos3`.
    platform::Tweens::Kill(t);
    if (pos3) t->SetPosition(pos3->position());
    if (pos4)
      platform::Tweens::Move(t, pos4->position(), kWalkOffTime).SetEase(platform::Ease::Linear);
    MySuperInvoke::Run(kRemoveDelay, {this, [this, customer] {
                                        std::erase(leavingList, customer);
                                        if (customer) GameObjectTools::Destroy(customer.get());
                                      }});
  }
  ++game6Score;
  if (game6ScoreTxt)
    game6ScoreTxt->SetText(std::to_string(game6Score) + "/" + std::to_string(kCustomers));
  // The queue moves up only now, when `buying_` has dropped; after the last customer the end is
  // scheduled instead.
  if (game6Score < kCustomers) {
    GuKeMove();
    return;
  }
  MySuperInvoke::Run(kPanelHideDelay, {this, [this] {
                                         if (uiView) uiView->Hide();
                                       }});
  MySuperInvoke::Run(kFinishDelay, {this, &ShouKuanGame::Finish});
}

void ShouKuanGame::Finish() {
  // `Finish` can be called by name as well as by the timer; the flag keeps the customer count and
  // the victory from being given twice.
  if (finished_) return;
  finished_ = true;
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the customer count");
  if (tgm) tgm->AddGuKeNum(kCustomers);
  isPlaying = false;
  // The level's victory; a scene without the level (a check scene) relies on `finEvent`.
  if (auto* level = platform::FindObjectOfType<Lv5GameManager>())
    level->GameOver();
  else
    platform::Log::Warning(type().name + " on '" + objectName() +
                           "': no Lv5GameManager, the victory is left to finEvent");
  finEvent.Invoke();
  // Saving comes last, after the customer count, `GameOver` and the listeners of `finEvent` have
  // run.
  if (tgm) tgm->Save();
}

}  // namespace game
