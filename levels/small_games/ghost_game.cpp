/*
 * Carries each ghost from template to score. While the game plays, Update makes ghosts at a
 * throttled pace; CreateGhost gives each one its two end points, starts its drift and adds its
 * GhostChuiZiAnim to the swatter's targets. A drop of the swatter comes in through
 * GhostChuiZiAnim::AnimPlay, which freezes the ghost, swings and calls BeAttacked; the ghost then
 * removes itself and calls AddScore. Update finishes the game once the score is full and no ghost
 * is left. Delayed steps are bound to their component, so destroying a ghost drops the steps it
 * still had pending.
 */
#include "levels/small_games/ghost_game.h"

#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/array_tools.h"
#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "interaction/drag/drag_item.h"
#include "interaction/guide.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/effects/star_effects.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/tweens/ui_move_path.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;
namespace Tweens = platform::Tweens;

REGISTER_COMPONENT(GhostGame, METHOD(Play), METHOD(AddScore), METHOD(Finish))
REGISTER_COMPONENT(GhostItemCtrl, METHOD(Play), METHOD(AnimStop), METHOD(BeAttacked),
                   METHOD(Attack), METHOD(Finish))
REGISTER_COMPONENT(GhostChuiZiAnim, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(ChuiZiAnim, METHOD(AnimPlay), METHOD(Anim1Time), METHOD(Play))

namespace {

// Seconds of game time for MySuperInvoke and LimitExec, except kBarTime, which goes to the bar
// together with its new value.
constexpr float kArmDelay = 1;
constexpr float kTeachDelay = 5;
constexpr float kCreateInterval = 2;
constexpr float kBarLag = 2.5f, kBarTime = 0.2f;
constexpr float kBarHideDelay = 1.5f;
constexpr float kFinishInterval = 10, kCloseDelay = 1;
constexpr float kBuzzInterval = 1;
constexpr int kMostScoreForWithdraw = 9;  // an attack withdraws its target while score <= this
constexpr Vector3 kMirrored{0, 180, 0};

void EndGuide() {
  if (Guide* guide = Guide::Instance()) guide->End();
}

}  // namespace

// ------------------------------------------------------------------------------------ GhostGame

ViewItemDisplay* GhostGame::OwnView() const { return GetComponent<ViewItemDisplay>(); }

ViewItemDisplay* GhostGame::SwatterView() const {
  return dragItem ? dragItem->GetComponent<ViewItemDisplay>() : nullptr;
}

// Children that are no longer alive are left out, so a destroyed ghost neither takes one of the
// four places nor holds up the finish.
std::vector<GameObject*> GhostGame::LiveGhosts() const {
  std::vector<GameObject*> out;
  if (!ghostParent) return out;
  for (GameObject* ghost : MethodExtensionForTransform::GetAllChildGO(ghostParent.get()))
    if (ghost && ghost->alive()) out.push_back(ghost);
  return out;
}

void GhostGame::ArmSwatter() {
  if (dragItem) dragItem->Play();
}

void GhostGame::DestroyGhosts() {
  if (!ghostParent) return;
  // A swatter held in a hit ghost's slot would go with the ghost (and its hand-back with it):
  // it is sent home first.
  if (dragItem && dragItem->transform()->IsChildOf(ghostParent.get())) {
    dragItem->ActionEnd();
    dragItem->BackHomeImmediate();
  }
  MethodExtensionForTransform::DestoryAllChild(ghostParent.get());
}

// Clears what an earlier game left before Update counts ghosts again. isTeaching is not reset
// here: once a hit has cleared it, later calls return before the teaching is scheduled.
void GhostGame::Play() {
  score = 0;
  DestroyGhosts();
  if (ViewItemDisplay* view = OwnView()) view->Show();
  if (ViewItemDisplay* view = SwatterView()) view->Show();
  isPlaying = true;
  MySuperInvoke::Run(kArmDelay, {this, &GhostGame::ArmSwatter});
  if (!isTeaching) return;
  // A second Play within the 5 s would otherwise leave two starts pending, with the id of the
  // older one lost.
  MySuperInvoke::Cancel(teaching_);
  teaching_ = MySuperInvoke::Run(kTeachDelay, {this, &GhostGame::StartTeaching});
}

void GhostGame::StartTeaching() {
  if (!isTeaching) return;  // a hit came first
  Transform* target = nullptr;
  for (GameObject* ghost : LiveGhosts()) {
    target = ghost->transform()->Find("moveItem");
    if (target) break;
  }
  if (!target) {
    // Nothing to show the drag to: the game goes on untaught rather than frozen.
    platform::Log::Info("GhostGame: no ghost to teach with");
    isTeaching = false;
    return;
  }
  // The slowdown is noted in slowedClock_, so RestoreClock undoes only one that was made here.
  platform::Time::SetTimeScale(kTeachingTimeScale);
  slowedClock_ = true;
  ArmSwatter();
  if (Guide* guide = Guide::Instance())
    guide->CreateAtLoop(dragItem ? dragItem->transform() : nullptr, target, kGuideKey);
}

void GhostGame::Update() {
  if (!isPlaying) return;
  // The throttle is asked first: a refused attempt still waits its 2 s.
  if (LimitExec::Instance()->IsUsable("CreateItem", kCreateInterval, this) &&
      static_cast<int>(LiveGhosts().size()) < kMostGhosts && score < scoreMax)
    CreateGhost();
  // At full score no new ghosts are made, but those still drifting or fading are waited for.
  // Finish clears isPlaying, so this line does not call it again on the next frame.
  if (score >= scoreMax && LiveGhosts().empty()) Finish();
}

void GhostGame::CreateGhost() {
  GameObject* prefab = nullptr;
  if (ghostPrefabsTran)
    prefab = ArrayTools::GetRandomItem(
        MethodExtensionForTransform::GetAllChildGO(ghostPrefabsTran.get()));
  Transform* start = ArrayTools::GetRandomItem(startPosArray).get();
  Transform* end = ArrayTools::GetRandomItem(endPosArray).get();
  if (!prefab || !start || !end || !ghostParent) {
    platform::Log::Warning("GhostGame on '" + objectName() +
                           "': no ghost template, start or end point, or ghost parent");
    return;
  }
  // Swapping the ends on a draw of 0 lets ghosts cross in either direction, although the two
  // arrays each hold one side.
  if (platform::Random::Range(0, 2) == 0) std::swap(start, end);
  GameObject* copy = GameObjectTools::CreateEntity(prefab, ghostParent.get());
  if (!copy) return;
  auto* ghost = copy->GetComponent<GhostItemCtrl>();
  if (!ghost) {
    platform::Log::Warning("GhostGame: the ghost template '" + prefab->name() +
                           "' has no GhostItemCtrl");
    return;
  }
  // Both points must be set before Play, which reads them at once and gives up without them.
  ghost->startPos = start;
  ghost->endPos = end;
  ghost->Play();
  if (auto* target = copy->GetComponentInChildren<GhostChuiZiAnim>(true); target && dragItem)
    dragItem->AddTarget(target->transform());
  // Until the first hit, arming is left to the delayed call from GhostGame::Play and to
  // StartTeaching; after it, each new ghost arms the swatter again.
  if (!isTeaching) ArmSwatter();
}

void GhostGame::AddScore() {
  if (Guide* guide = Guide::Instance()) guide->Cancel(kGuideKey);
  // Whoever slowed it: a score always brings the game back to full speed.
  platform::Time::SetTimeScale(1);
  slowedClock_ = false;
  ProgressBar* bar = ProgressBar::Instance();
  if (score == 0 && bar) bar->ShowWithZero();
  ++score;
  platform::Log::Info("GhostGame score: " + std::to_string(score));
  // The share is captured by value, so scores that come within the 2.5 s lag still give separate
  // steps: with scoreMax 4 they are 0.25, 0.5, 0.75 and 1. The bar is looked up again when the
  // step runs, because it may be gone by then.
  const float share = static_cast<float>(score) / static_cast<float>(scoreMax);
  MySuperInvoke::Run(kBarLag, Action(this, [share] {
                       if (ProgressBar* bar = ProgressBar::Instance())
                         bar->UpdateValue(share, kBarTime);
                     }));
}

void GhostGame::Finish() {
  MySuperInvoke::Run(kBarHideDelay, Action(this, [] {
                       if (ProgressBar* bar = ProgressBar::Instance()) bar->Hide(false);
                     }));
  isPlaying = false;
  // A second call within 10 s stops here, so the win is not raised twice. Hiding the bar and
  // clearing isPlaying come before this check and happen on every call.
  if (!LimitExec::Instance()->IsUsable("Finish", kFinishInterval, this)) return;
  finEvent.Invoke();
  if (ViewItemDisplay* view = SwatterView()) view->Hide();
  // The game's view and any remaining ghosts stay for 1 s after the event, so listeners run while
  // the scene is still up.
  MySuperInvoke::Run(kCloseDelay, Action(this, [this] {
                       if (ViewItemDisplay* view = OwnView()) view->Hide();
                       DestroyGhosts();
                     }));
}

void GhostGame::PetBeAttacked(Transform* ghost) {
  if (score > kMostScoreForWithdraw || !dragItem) return;
  dragItem->RemoveTarget(ghost);
  dragItem->Play();
}

void GhostGame::GhostBeAttackedEffect(Transform* ghost) {
  if (!ghost || !markEffectEndPos) return;
  MarkDisplayEffect::Instance()->Create(ghost->position(), markEffectEndPos->position(), 1);
}

// Does nothing unless slowedClock_ is set, so a time scale chosen by other code is left alone. The
// callers also test isTeaching, because the hit that clears it has already put the clock back to
// 1.
void GhostGame::RestoreClock() {
  if (!slowedClock_) return;
  slowedClock_ = false;
  platform::Time::SetTimeScale(1);
}

// Leaving the scene (or switching the game off) while teaching must not leave the clock slowed.
void GhostGame::OnDisable() {
  if (isTeaching) RestoreClock();
}
void GhostGame::OnDestroy() {
  if (isTeaching) RestoreClock();
}

// -------------------------------------------------------------------------------- GhostItemCtrl

void GhostItemCtrl::Start() {
  if (!before) return;
  std::vector<GameObject*> looks = MethodExtensionForTransform::GetAllChildGO(before.get());
  GameObject* shown = ArrayTools::GetRandomItem(looks);
  for (GameObject* look : looks)
    if (look) look->SetActive(look == shown);
}

void GhostItemCtrl::Update() {
  if (isActive && !isDead && LimitExec::Instance()->IsUsable("Sound", kBuzzInterval, this))
    MyPlaySound::Play("苍蝇嗡");
}

void GhostItemCtrl::Play() {
  isActive = true;
  isDead = false;
  if (auto* bob = gameObject()->GetComponentInChildren<UIMoveAnim>(true)) bob->Play();
  if (!moveItem || !startPos || !endPos) {
    platform::Log::Warning("GhostItemCtrl on '" + objectName() +
                           "': no moveItem, start or end point");
    return;
  }
  const Vector3 from = startPos->position(), to = endPos->position();
  moveItem->SetPosition(from);
  Tweens::Move(moveItem.get(), to, moveTime)
      .SetEase(platform::Ease::Linear)
      .OnComplete(
          [this] {
            // An arriving ghost leaves without a score. A hit ghost is left to the delay in
            // BeAttacked, which both removes and scores it.
            if (!isDead) platform::Destroy(gameObject());
          },
          this);
  // Drifting from x = -5 to x = 5 leaves the picture unturned; from 5 to -5 it is turned 180
  // degrees about y. Equal x values count as leftward.
  if (display) display->SetLocalEulerAngles(to.x > from.x ? Vector3{} : kMirrored);
}

void GhostItemCtrl::AnimStop() {
  if (auto* bob = gameObject()->GetComponentInChildren<UIMoveAnim>(true)) bob->Stop();
  if (moveItem) Tweens::Kill(moveItem.get());
}

void GhostItemCtrl::BeAttacked() {
  isDead = true;
  MyUGUI::Fade(transform(), 0.0f, kFadeTime);
  MyPlaySound::Play("打鬼");
  GhostGame::Instance()->GhostBeAttackedEffect(moveItem.get());
  // The score waits for the fade: a ghost hit 0.4 s after the drop is removed and scored at 1.4 s.
  MySuperInvoke::Run(kHitGone, Action(this, [this] {
                       platform::Destroy(gameObject());
                       GhostGame::Instance()->AddScore();
                     }));
}

void GhostItemCtrl::Attack() {
  auto* target = gameObject()->GetComponentInChildren<GhostChuiZiAnim>(true);
  GhostGame::Instance()->PetBeAttacked(target ? target->transform() : nullptr);
  // The drift must end first, or its arrival would destroy the ghost in the middle of the attack,
  // since isDead is not set here.
  AnimStop();
  MyPlaySound::Play("5鬼魂");
  isActive = false;
  if (display) display->SetLocalEulerAngles(Vector3{});
  if (movePath) movePath->Move();
  MySuperInvoke::Run(kAttackFadeAt,
                     Action(this, [this] { MyUGUI::Fade(transform(), 0.0f, kFadeTime); }));
  MySuperInvoke::Run(kAttackGone, Action(this, [this] { platform::Destroy(gameObject()); }));
}

// ------------------------------------------------------------------------------ GhostChuiZiAnim

void GhostChuiZiAnim::Start() { GameObjectTools::SetActive(xingXingGO.get(), false); }

GhostItemCtrl* GhostChuiZiAnim::Ghost() const {
  return gameObject()->GetComponentInParent<GhostItemCtrl>();
}

// Everything is timed from the drop: the swatter settles in the slot by 0.1 s, swings out until
// 0.3 s and back until 0.4 s, when the hit lands, and is handed back at 0.6 s. The ghost lives
// until 1.4 s, so the swatter has normally left the slot before the ghost is destroyed.
void GhostChuiZiAnim::AnimPlay(GameObject* targetGO) {
  EndGuide();
  swatter_ = targetGO;
  DragItemActionStart(targetGO);
  if (GhostItemCtrl* ghost = Ghost()) ghost->AnimStop();
  if (targetGO) {
    if (auto* canvas = targetGO->GetComponent<platform::Canvas>()) canvas->SetOverrideSorting(true);
    Transform* held = targetGO->transform();
    // As a child of the slot the swatter follows its rotation, so the swing below turns only the
    // slot. Moving to local zero lines the two up first.
    if (slot) held->SetParent(slot.get());
    Tweens::LocalMove(held, Vector3{}, kHoldTime);
    Tweens::LocalRotate(held, Vector3{}, kHoldTime);
  }
  // The delays below count game time: at the teaching scale of 0.001 the hit at 0.4 s would take
  // 400 real seconds.
  platform::Time::SetTimeScale(1);
  GhostGame::Instance()->isTeaching = false;

  MySuperInvoke::Run(
      kSwingAt, Action(this, [this] {
        if (!slot) return;
        Tweens::LocalRotate(slot.get(), kSwingAngle, kSwingTime)
            .OnComplete([this] { Tweens::LocalRotate(slot.get(), Vector3{}, kSwingBackTime); },
                        slot.get());
      }));
  MySuperInvoke::Run(kHitAt, Action(this, [this] {
                       MyPlaySound::Play("苍蝇拍");
                       if (GhostItemCtrl* ghost = Ghost()) ghost->BeAttacked();
                     }));
  // The swatter is read through swatter_ and checked again, as it may have been destroyed since
  // the drop.
  MySuperInvoke::Run(kHandBackAt, Action(this, [this] {
                       if (GameObject* held = swatter_.get())
                         if (auto* item = held->GetComponent<DragItem>()) item->ContinueCtrl();
                       swatter_ = nullptr;
                     }));
}

// ----------------------------------------------------------------------------------- ChuiZiAnim

void ChuiZiAnim::AnimPlay() {
  // The first tap starts at once, the others at 0.5 s and 1 s. A tap lasts 0.3 + 0.15 = 0.45 s, so
  // each is over before the next one begins.
  Anim1Time();
  for (int tap = 1; tap < kTaps; ++tap)
    MySuperInvoke::Run(kTapInterval * static_cast<float>(tap), {this, &ChuiZiAnim::Anim1Time});
}

void ChuiZiAnim::Anim1Time() {
  if (!rotateSlot) return;
  // The sound belongs to the moment of contact, so it plays when the strike ends and the way back
  // starts.
  Tweens::LocalRotate(rotateSlot.get(), endV3, kStrikeTime)
      .OnComplete(
          [this] {
            MyPlaySound::Play(soundName);
            Tweens::LocalRotate(rotateSlot.get(), startV3, kBackTime);
          },
          this);
}

}  // namespace game
