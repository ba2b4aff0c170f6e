/*
 * Animates containers being emptied in the kitchen: pieces, particles, liquid or shreds leave one
 * place while pictures fade to match. Some components hand their pour time to an `ItemFlyInOut`
 * above them in `Start` and do the pour in `Play`. The reactions take a dropped container in
 * `AnimPlay`, where `HoldContainer` must succeed before anything else runs; the pour starts
 * `kHoldTime` later, and the stored container is then released through `Hand::ContinueCtrl` or,
 * for the bottle, carried off with its slot. Delayed steps are scheduled in one go or nested, each
 * with an owner.
 */
#include "levels/kitchen/pour_reactions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_list.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/drag/drag_item.h"
#include "interaction/steps/item_fly_in_out.h"
#include "levels/repair/tool_hand_over.h"
#include "platform/base/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/tweens.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/reveal_effects.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;
namespace Tweens = platform::Tweens;
namespace Hand = ToolHandOver;

REGISTER_COMPONENT(DaoGuTi, METHOD(Play))
REGISTER_COMPONENT(DaoGuTi2, METHOD(Play))
REGISTER_COMPONENT(DaoGuTiAnim, METHOD(Play))
REGISTER_COMPONENT(DaoLiZi, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(DaoLiZiAnim, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(DaoYeTi, METHOD(Play), METHOD(Finish), METHOD(EditorInit))
REGISTER_COMPONENT(SaGuoLiAnim, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(Lv3SaXiaRenAnim, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(Lv3PaoSiAnim, METHOD(Play), METHOD(Finish), METHOD(Play1Time),
                   METHOD(CreateEntity))
REGISTER_COMPONENT(Lv2QiaoKeLiFangRuAnim, METHOD(PlayOneTime), METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(Lv3StarMark, METHOD(Finish))
REGISTER_COMPONENT(Lv5BottlePour, METHOD(Play))
REGISTER_COMPONENT(Lv5_3JiaJiuGame, METHOD(Play))
REGISTER_COMPONENT(Lv5_3JiaJiuGame2, METHOD(Play))

namespace {

constexpr float kHoldTime = 0.2f;  // the dropped container into its slot; the pour starts then
constexpr float kFadeTime = 0.5f;
constexpr float kPieceFlyTime = 0.5f;

std::string Where(const platform::Component& c) {
  return c.type().name + " on '" + c.objectName() + "'";
}

// The carrier waits `time` at the place of use. False when there is none above.
bool SetCarrierTime(const platform::Component& pour, float time) {
  auto* carrier = pour.gameObject()->GetComponentInParent<ItemFlyInOut>(true);
  if (!carrier) return false;
  carrier->PlayingTime = time;
  return true;
}

void PlayNamed(const std::string& sound) {
  if (!sound.empty()) MyPlaySound::Play(sound);
}

void SmallSuccess(const Ref<Transform>& item) {
  if (item) ParticleManager::SmallSuccess(item.get(), true, true);
}

void FadeTo(const Ref<Transform>& item, float alpha, float duration) {
  MyUGUI::Fade(item.get(), alpha, duration);
}

// `at` moved by random amounts in [-offset, offset] on x and y.
Vector3 Scattered(Vector3 at, float offset) {
  return at + Vector3{platform::Random::Range(-offset, offset),
                      platform::Random::Range(-offset, offset), 0};
}

template <class T>
const T& RandomOf(const std::vector<T>& list) {
  // The list must not be empty; both callers leave early when theirs is.
  return list[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
}

std::vector<Ref<GameObject>> ChildrenOf(const Ref<Transform>& parent) {
  std::vector<Ref<GameObject>> children;
  if (!parent) return children;
  for (int i = 0; i < parent->childCount(); ++i)
    children.emplace_back(parent->GetChild(i)->gameObject());
  return children;
}

// The pieces of `from` fly into `to` (scattered), the last child first, `step` = (playingTime -
// 0.5) / n apart by child index (none below 0), each re-parented there on arrival. Returns the
// time the last one leaves.
float PourPieces(const platform::Component& owner, const Ref<Transform>& from,
                 const Ref<Transform>& to, float flyOffset, float playingTime) {
  // A missing source counts as no pieces, which also keeps the division below away from zero.
  const int n = from ? from->childCount() : 0;
  if (n == 0 || !to) return 0;
  // With 5 pieces and a playing time of 3 s the step is (3 - 0.5) / 5 = 0.5 s, so the last piece
  // leaves at 2 s and lands at 2.5 s. A playing time under 0.5 s gives step 0 and the pieces leave
  // together.
  const float step = std::max(0.0f, (playingTime - kPieceFlyTime) / static_cast<float>(n));
  for (int i = n - 1; i >= 0; --i) {
    // The references are taken now, because arriving pieces change parent and shift the child
    // indexes of those still waiting. The delay grows with the index, so child 0 leaves first even
    // though the loop counts down.
    const Ref<Transform> piece = from->GetChild(i);
    MySuperInvoke::Run(step * static_cast<float>(i), Action(&owner, [piece, to, flyOffset] {
                         if (!piece || !to) return;
                         Tweens::Move(piece.get(), Scattered(to->position(), flyOffset),
                                      kPieceFlyTime)
                             .OnComplete(
                                 [piece, to] {
                                   if (piece && to) piece->SetParent(to.get(), true);
                                 },
                                 piece.get());
                       }));
  }
  return step * static_cast<float>(n - 1);
}

// The drop opening: the guide ends, the container stops blocking, is frozen and takes the slot's
// pouring pose (its own canvas on top; origin and zero rotation in 0.2 s). False, logged, for a
// container without a canvas of its own.
bool HoldContainer(DragItemAnimLauncher& reaction, GameObject* container,
                   const Ref<Transform>& slot) {
  // Tested before the guide ends or the container is touched, so a bad drop changes nothing.
  if (!Live(container)) {
    platform::Log::Error(Where(reaction) + ": no container");
    return false;
  }
  Hand::EndGuide();
  Hand::SetBlocking(container, false);
  reaction.DragItemActionStart(container);
  if (!Hand::HoldIn(container, slot.get(), kHoldTime, reaction)) return false;
  Tweens::LocalRotate(container->transform(), Vector3{}, kHoldTime);
  return true;
}

}  // namespace

// -------------------------------------------------------------------------------------- DaoGuTi

void DaoGuTi::Start() {
  // The parent holds the templates, so it is switched off to hide them, and its children replace
  // whatever `prefabs` held.
  if (prefsbParent) {
    prefsbParent->gameObject()->SetActive(false);
    prefabs = ChildrenOf(prefsbParent);
  }
  SetCarrierTime(*this, delay * static_cast<float>(prefabCount) + kCarrierExtra);
}

// Fires the messages and the sound, then runs two independent tracks over the same pour time: the
// fade of `showItem` and the flight of the copies. Copy i starts at `delay` * i, so the last
// starts one delay before the fade ends.
void DaoGuTi::Play() {
  startMsg.SendMessage();
  startEvent.Invoke();
  PlayNamed(soundName);
  const float pourTime = delay * static_cast<float>(prefabCount);
  if (showItem) {
    FadeTo(showItem, 1, pourTime);
    MySuperInvoke::Run(pourTime, Action(this, [this] { SmallSuccess(showItem); }));
  }
  if (prefabs.empty() || !movePos) return;
  for (int i = 0; i < prefabCount; ++i)
    MySuperInvoke::Run(
        delay * static_cast<float>(i), Action(this, [this] {
          // The template and the landing spot are drawn when the copy's turn comes, so each copy
          // gets its own.
          GameObject* copy = GameObjectTools::CreateEntity(RandomOf(prefabs).get(), export_.get());
          if (!copy) return;
          const Ref<Transform> piece = copy->transform();
          // Each copy cleans up after itself: it flies, fades and is destroyed, with both stages
          // owned by the copy rather than by this component.
          Tweens::Move(piece.get(), Scattered(movePos->position(), flyOffset), kFlyTime)
              .OnComplete(
                  [piece] {
                    MyUGUI::Fade(piece.get(), 0.0f, kVanishTime)
                        .OnComplete(
                            [piece] {
                              if (piece) GameObjectTools::Destroy(piece->gameObject());
                            },
                            piece.get());
                  },
                  piece.get());
        }));
}

// ------------------------------------------------------------------------------------- DaoGuTi2

void DaoGuTi2::Start() { SetCarrierTime(*this, PlayingTime); }

void DaoGuTi2::Play() {
  startMsg.SendMessage();
  PlayNamed(soundName);
  const float lastLeaves =
      PourPieces(*this, moveItemParent, moveTargetParent, flyOffset, PlayingTime);
  // `lastLeaves` plus the flight is the landing of the last piece: 2 s + 0.5 s for 5 pieces over 3
  // s. With no pieces to pour it is 0, and the effect comes after 0.5 s.
  if (showItem)
    MySuperInvoke::Run(lastLeaves + kPieceFlyTime,
                       Action(this, [this] { SmallSuccess(showItem); }));
}

// ---------------------------------------------------------------------------------- DaoGuTiAnim

void DaoGuTiAnim::Start() { SetCarrierTime(*this, PlayingTime); }

void DaoGuTiAnim::AnimPlay(GameObject* targetGO) {
  if (!HoldContainer(*this, targetGO, slot)) return;
  container_ = targetGO;
  MySuperInvoke::Run(kHoldTime, {this, &DaoGuTiAnim::Play});
}

void DaoGuTiAnim::Play() {
  startMsg.SendMessage();
  PlayNamed(soundName);
  PourPieces(*this, moveItemParent, moveTargetParent, flyOffset, PlayingTime);
  if (showItem) {
    // Leaves out the flight time: a `PlayingTime` of 3 s gives a fade of 2.5 s, one below 0.5 s
    // gives 0.
    const float pourTime = std::max(0.0f, PlayingTime - kPieceFlyTime);
    FadeTo(showItem, 1, pourTime);
    MySuperInvoke::Run(pourTime, Action(this, [this] { SmallSuccess(showItem); }));
  }
  MySuperInvoke::Run(kToHandBack, Action(this, [this] { Hand::ContinueCtrl(container_.get()); }));
}

// -------------------------------------------------------------------------------------- DaoLiZi

void DaoLiZi::Start() {
  if (OutsideParticle) OutsideParticle->gameObject()->SetActive(false);
  if (!SetCarrierTime(*this, pourTotalTime)) {
    platform::Log::Error(Where(*this) + ": no ItemFlyInOut above to carry it");
    return;
  }
  // One picture for both leaves it as it is.
  if (InsideIdleImage && InsideIdleImage == InsidePouringImage) return;
  MyUGUI::FadeImmediate(InsideIdleImage.get(), 1);
  MyUGUI::FadeImmediate(InsidePouringImage.get(), 0);
}

void DaoLiZi::Play() {
  MyPlaySound::Play(soundName);
  if (OutsideParticle) {
    OutsideParticle->gameObject()->SetActive(true);
    OutsideParticle->Play();
  }
  FadeTo(InsideIdleImage, 0, kSwapTime);
  FadeTo(InsidePouringImage, 1, kSwapTime);
  // The swap to the pouring picture has to end first, because the next fade works on the same
  // picture. An `AlphaChange` of 0.3 takes it from 1 to 0.7 during the pour.
  MySuperInvoke::Run(kSwapTime, Action(this, [this] {
                       FadeTo(InsidePouringImage, 1 - AlphaChange, pourTotalTime);
                       startMsg.SendMessage();
                       startEvent.Invoke();
                       SmallSuccess(showItem);
                       FadeTo(hideItem, 0, kFadeTime);
                     }));
}

void DaoLiZi::Finish() {
  finMsg.SendMessage();
  finEvent.Invoke();
}

// ---------------------------------------------------------------------------------- DaoLiZiAnim

void DaoLiZiAnim::Start() { MyUGUI::FadeImmediate(displayItem.get(), 0); }

void DaoLiZiAnim::AnimPlay(GameObject* targetGO) {
  if (!HoldContainer(*this, targetGO, slot)) return;
  container_ = targetGO;
  // Waits for the container to settle in its slot. The hand-back is nested, so it comes
  // `kHoldTime` + `kToHandBack` after the drop.
  MySuperInvoke::Run(kHoldTime, Action(this, [this] {
                       PlayNamed(soundName);
                       if (liZi) ParticleManager::Play(liZi.get(), kBurstTime);
                       FadeTo(displayItem, 1, kFadeTime);
                       FadeTo(hideItem, 0, kFadeTime);
                       MySuperInvoke::Run(kToHandBack, Action(this, [this] {
                                            Hand::ContinueCtrl(container_.get());
                                          }));
                     }));
}

// -------------------------------------------------------------------------------------- DaoYeTi

void DaoYeTi::Start() {
  if (waterOutsideImage) waterOutsideImage->SetFillAmount(0);
  if (!SetCarrierTime(*this, pourTotalTime)) {
    platform::Log::Error(Where(*this) + ": no ItemFlyInOut above to carry it");
    return;
  }
  MyUGUI::FadeImmediate(waterInsideIdleImage.get(), 1);
  MyUGUI::FadeImmediate(waterInsidePouringImage.get(), 0);
}

// Prepares the image for `Play`, which grows its fill amount: only a filled image reacts to that
// amount. Origin 1 is the end the stream grows from; `Full` changes it to 0 for the drain.
void DaoYeTi::EditorInit() {
  if (!waterOutsideImage) return;
  waterOutsideImage->imageType = platform::Image::Type::Filled;
  waterOutsideImage->fillMethod = platform::Image::FillMethod::Vertical;
  waterOutsideImage->fillOrigin = 1;
  waterOutsideImage->SetFillAmount(0);
}

void DaoYeTi::Play() {
  MyPlaySound::Play(soundName);
  // A `pourTotalTime` of 3 s leaves 2 s for the pour itself; 1 s or less leaves 0, so `Full` goes
  // on to the drain without a pour.
  const float pourTime = std::max(pourTotalTime - 1, 0.0f);
  FadeTo(waterInsideIdleImage, 0, kStreamTime);
  FadeTo(waterInsidePouringImage, 1, kStreamTime);
  if (waterOutsideImage) platform::Tweens::FillAmount(waterOutsideImage.get(), 1, kStreamTime);
  MySuperInvoke::Run(kStreamTime, Action(this, [this, pourTime] { Full(pourTime); }));
}

// The stream is full: the pour runs for `pourTime`, then the stream drains from the other end.
void DaoYeTi::Full(float pourTime) {
  FadeTo(waterInsidePouringImage, 1 - waterAlphaChange, pourTime);
  FadeTo(showItem, 1, pourTime);
  startMsg.SendMessage();
  startEvent.Invoke();
  // Changed while the image is completely filled, when the origin makes no visible difference; on
  // a partly filled one the stream would jump to the other end.
  if (waterOutsideImage) waterOutsideImage->fillOrigin = 0;
  MySuperInvoke::Run(pourTime, Action(this, [this] {
                       if (waterOutsideImage)
                         platform::Tweens::FillAmount(waterOutsideImage.get(), 0, kStreamTime);
                       MySuperInvoke::Run(kStreamTime,
                                          Action(this, [this] { finMsg.SendMessage(); }));
                     }));
}

// ---------------------------------------------------------------------------------- SaGuoLiAnim

void SaGuoLiAnim::Start() {
  if (prefabs.empty()) prefabs = ChildrenOf(prefabParent);
}

// Sprinkles `addCount` random copies around `centerPos` and then trims the old ones, so repeated
// calls do not pile up without limit under `entityParent`. `Lv3SaXiaRenAnim` uses this as its
// sprinkle.
void SaGuoLiAnim::Play() {
  if (prefabs.empty() || !centerPos || !outPos) {
    platform::Log::Warning(Where(*this) + ": nothing to sprinkle (no pieces or places)");
    return;
  }
  const Vector3 centre = centerPos->position();
  const float r = (outPos->position() - centre).Magnitude();
  for (int i = 0; i < addCount; ++i) {
    GameObject* copy = GameObjectTools::CreateEntity(RandomOf(prefabs).get(), entityParent.get());
    if (!copy) continue;
    MyUGUI::FadeImmediate(copy, 0);
    const float a = platform::Random::Range(-1.0f, 1.0f), b = platform::Random::Range(-1.0f, 1.0f);
    // The distance to `outPos` sets the spread: with r = 2, a = 0.5 and b = -1 the piece starts 1
    // * `kWidthFactor` along x and -2 along y from the centre. The area is a rectangle, since a
    // and b are drawn separately.
    copy->transform()->SetPosition(centre + Vector3{kWidthFactor * a * r, b * r, 0});
    const Ref<Transform> piece = copy->transform();
    const float h = platform::Random::Range(80.0f, 100.0f);
    const float t = platform::Random::Range(0.5f, 0.75f);
    // The piece owns its delayed drop, so a piece trimmed below before its turn takes the call
    // with it.
    MySuperInvoke::Run(platform::Random::Range(0.0f, 0.5f), Action(piece.get(), [piece, h, t] {
                         MyUGUI::AnchorMoveToWithDisplay(piece.get(), Vector2{0, -h}, t, true);
                       }));
  }
  if (!entityParent) return;
  // With 25 children and `entityMax` 20, children 0 to 4 go. A negative excess runs no loop.
  const int excess = entityParent->childCount() - entityMax;
  std::vector<GameObject*> oldest;
  // Collected before the first is destroyed, because removing a child could shift the indexes of
  // the rest.
  for (int i = 0; i < excess; ++i) oldest.push_back(entityParent->GetChild(i)->gameObject());
  for (GameObject* go : oldest) GameObjectTools::Destroy(go);
}

// ------------------------------------------------------------------------------ Lv3SaXiaRenAnim

void Lv3SaXiaRenAnim::AnimPlay(GameObject* targetGO) {
  if (!HoldContainer(*this, targetGO, slot)) return;
  container_ = targetGO;
  MySuperInvoke::Run(kHoldTime, Action(this, [this] {
                       if (saGuoLiAnim) saGuoLiAnim->Play();
                       PlayNamed(soundName);
                       FadeTo(hideItem1, 0, kFadeTime);
                       // The pictures change in two stages: `hideItem1` goes with the sprinkle,
                       // the other pair swaps `kSecondSwap` later. Both this and the hand-back
                       // count from the end of the hold.
                       MySuperInvoke::Run(kSecondSwap, Action(this, [this] {
                                            FadeTo(displayItem, 1, kFadeTime);
                                            FadeTo(hideItem2, 0, kFadeTime);
                                          }));
                       MySuperInvoke::Run(kToHandBack, Action(this, [this] {
                                            Hand::ContinueCtrl(container_.get());
                                          }));
                     }));
}

// --------------------------------------------------------------------------------- Lv3PaoSiAnim

void Lv3PaoSiAnim::Start() {
  MyUGUI::FadeImmediate(moveItem.get(), 0);
  MyUGUI::FadeImmediate(shuiGuo.get(), 0);
  for (const auto& bowl : shuiGuoSiInWanArray) MyUGUI::FadeImmediate(bowl.get(), 0);
}

void Lv3PaoSiAnim::Play() {
  constexpr float kThirds[] = {0.33f, 0.66f, 1};
  MyUGUI::FadeImmediate(moveItem.get(), 1);
  for (int i = 0; i < 3; ++i)
    MySuperInvoke::Run(kStrokeGap * static_cast<float>(i), {this, &Lv3PaoSiAnim::Play1Time});
  // Taken as a local and captured, so the delayed part below fills the bowl of its own run even if
  // `Play` has raised `score` again by then.
  const int run = score++;
  // Runs 0, 1 and 2 bring the fruit to 0.33, 0.66 and 1; a fourth or later run fades it out.
  FadeTo(shuiGuo, run < 3 ? kThirds[run] : 0, 1);
  MySuperInvoke::Run(kRunTime, Action(this, [this, run] {
                       if (run < static_cast<int>(shuiGuoSiInWanArray.size()))
                         FadeTo(shuiGuoSiInWanArray[static_cast<std::size_t>(run)], 1, kFadeTime);
                       MyUGUI::FadeImmediate(moveItem.get(), 0);
                       finEvent.Invoke();
                     }));
}

// One stroke: the moving item jumps back to `pos1` and slides to `pos2`. Without the item or a
// point the sound and the shreds still come.
void Lv3PaoSiAnim::Play1Time() {
  if (moveItem && pos1 && pos2) {
    moveItem->SetPosition(pos1->position());
    Tweens::Move(moveItem.get(), pos2->position(), kStrokeTime);
  }
  MyPlaySound::Play(kStrokeSound);
  MySuperInvoke::Run(kShredsAt, Action(this, [this] {
                       for (int i = 0; i < kShredsPerStroke; ++i) CreateEntity();
                     }));
}

void Lv3PaoSiAnim::CreateEntity() {
  GameObject* shred = GameObjectTools::CreateEntity(prefab.get(), prefabPos.get());
  if (!shred) return;
  shred->SetActive(true);
  constexpr float kScatter = 20 * 0.01f;  // 20 canvas units, in world units
  shred->transform()->SetPosition(Scattered(shred->transform()->position(), kScatter));
  MyUGUI::AnchorMoveToWithFade(shred->transform(), Vector2{0, -kShredFall},
                               platform::Random::Range(0.35f, 0.5f));
  MySuperInvoke::Run(kShredLife, Action(shred, [shred] { GameObjectTools::Destroy(shred); }));
}

// ------------------------------------------------------------------------ Lv2QiaoKeLiFangRuAnim

void Lv2QiaoKeLiFangRuAnim::PlayOneTime() {
  platform::Log::Info("PlayOneTime");
  // Clicks after the last share do nothing. The test also keeps a `clickTime` of 0 out of the
  // division below, as long as the counter is not negative.
  if (currentClickTime >= clickTime) return;
  const int count = static_cast<int>(items.size());
  // Rounded up so that the clicks cover all items: 7 items in 3 clicks give 3, taken as 0-2, 3-5
  // and 6. With 4 items in 3 clicks the share is 2 and the third click finds none left.
  const int share = (count + clickTime - 1) / clickTime;
  const int first = share * currentClickTime;
  const int end = std::min(share * (currentClickTime + 1), count);
  for (int i = first; i < end; ++i) {
    if (i >= static_cast<int>(posArray.size()) || !posArray[static_cast<std::size_t>(i)]) {
      platform::Log::Warning(Where(*this) + ": no place for item " + std::to_string(i));
      continue;
    }
    const Ref<Transform> item = items[static_cast<std::size_t>(i)];
    const Ref<Transform> place = posArray[static_cast<std::size_t>(i)];
    MySuperInvoke::Run(kItemGap * static_cast<float>(i - first), Action(this, [item, place] {
                         if (!item || !place) return;
                         Tweens::Move(item.get(), place->position(), kMoveTime);
                         Tweens::Rotate(item.get(), place->rotation(), kMoveTime);
                       }));
  }
  // Runs `kToFinish` after the last click, even when that click had no items to move.
  if (++currentClickTime == clickTime)
    MySuperInvoke::Run(kToFinish, Action(this, [this] { finEvent.Invoke(); }));
}

// ---------------------------------------------------------------------------------- Lv3StarMark

void Lv3StarMark::Start() {
  Transform* parent = transform()->parent();
  auto* item = parent ? parent->GetComponent<DragItem>() : nullptr;
  if (!item) return;
  item->ChildActionStartEvent.AddListener(this, [this] { MyUGUI::FadeImmediate(transform(), 0); });
  item->ChildActionStopEvent.AddListener(this, [this] { MyUGUI::FadeImmediate(transform(), 1); });
}

// -------------------------------------------------------------------------------- Lv5BottlePour

void Lv5BottlePour::Start() {
  for (const Ref<Transform>* t : {&jiuJingPing2, &shuiQingDao, &shuiInBeiZi})
    MyUGUI::FadeImmediate(t->get(), 0);
}

void Lv5BottlePour::AnimPlay(GameObject* targetGO) {
  if (!HoldContainer(*this, targetGO, slot)) return;
  bottle_ = targetGO;
  MySuperInvoke::Run(kHoldTime, {this, &Lv5BottlePour::Pour});
}

// The dropped bottle and `jiuJingPing2` trade places in one step by alpha alone, and `PourEnd`
// trades them back. `Stream` and `Fill` are the steps the classes below define their own way;
// their times, like that of `PourEnd`, count from here.
void Lv5BottlePour::Pour() {
  Hand::SetAlpha(bottle_.get(), 0);
  MyUGUI::FadeImmediate(jiuJingPing2.get(), 1);
  Stream();
  FadeTo(hideImg, 0, kHideTime);
  FadeTo(hideImg2, 0, kHideTime);
  MyPlaySound::Play(kSound);
  MySuperInvoke::Run(kFillAt, Action(this, [this] { Fill(); }));
  MySuperInvoke::Run(kPourTime, {this, &Lv5BottlePour::PourEnd});
}

void Lv5BottlePour::Fill() { FadeTo(shuiInBeiZi, 1, kFillTime); }

void Lv5BottlePour::PourEnd() {
  Hand::SetAlpha(bottle_.get(), 1);
  MyUGUI::FadeImmediate(jiuJingPing2.get(), 0);
  // Without a slot the sequence ends here and `finEvent` is not raised.
  if (!slot) return;
  // The slot is turned and moved rather than the bottle, which was put into it by `HoldContainer`
  // and goes along.
  Tweens::Rotate(slot.get(), Vector3{}, kUprightTime);
  MySuperInvoke::Run(kUprightTime, Action(this, [this] {
                       if (slot && outScreenPos)
                         Tweens::Move(slot.get(), outScreenPos->position(), kLeaveTime);
                     }));
  // On its own timer instead of the move's completion, so it comes even without `outScreenPos`.
  MySuperInvoke::Run(kUprightTime + kLeaveTime, Action(this, [this] { finEvent.Invoke(); }));
}

void Lv5_3JiaJiuGame::Stream() {
  FadeTo(shuiQingDao, 1, kStreamFade);
  MySuperInvoke::Run(kStreamOffAt, Action(this, [this] { FadeTo(shuiQingDao, 0, kStreamFade); }));
}

void Lv5_3JiaJiuGame::Fill() {
  if (waterDisplayAnim)
    waterDisplayAnim->UpdateDisplay(1, kFillTime);
  else
    Lv5BottlePour::Fill();
}

// The stream fades in while it already moves, and the fade-out waits for its arrival. The callback
// holds a copy of the reference, so it does not depend on this component.
void Lv5_3JiaJiuGame2::Stream() {
  FadeTo(shuiQingDao, 1, kStreamFade);
  if (!shuiQingDao || !shuiLiuEndPos) return;
  const Ref<Transform> stream = shuiQingDao;
  Tweens::Move(stream.get(), shuiLiuEndPos->position(), kStreamRun)
      .OnComplete([stream] { MyUGUI::Fade(stream.get(), 0.0f, kStreamFade); }, stream.get());
}

}  // namespace game
