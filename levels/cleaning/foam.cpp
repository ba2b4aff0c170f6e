#include "levels/cleaning/foam.h"

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_list.h"
#include "interaction/drag/drag_item.h"
#include "interaction/guide.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas_group.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Ref;

// The tool's pending hand-back, kept on the tool so that every patch sees the same one.
class FoamHandBack : public platform::Behaviour {
  COMPONENT(FoamHandBack, platform::Behaviour)
 public:
  MySuperInvoke::Token pending = 0;
};

REGISTER_COMPONENT(FoamHandBack)
REGISTER_COMPONENT(PaoPaoItemDisplay, METHOD(AnimPlay), METHOD(AnimPlayFromGunShua),
                   METHOD(AnimStop))
REGISTER_COMPONENT(PaoPaoDisplayAnim, METHOD(AnimPlay), METHOD(Play))
REGISTER_COMPONENT(PaoPaoDisplayGameCtrl, METHOD(Play), METHOD(AddScore), METHOD(Finish))
REGISTER_COMPONENT(PaoPaoItem, METHOD(AnimPlay), METHOD(AnimStop))

namespace {

void EndGuide() {
  if (Guide* guide = Guide::Instance()) guide->End();
}

void SetBlocking(GameObject* tool, bool on) {
  tool->GetOrAddComponent<platform::CanvasGroup>()->blocksRaycasts = on;
}

// Blocking back on and `ContinueCtrl` after `delay`, bound to `owner`. With `once`, a tool
// whose hand-back is still pending gets no second one: two hand-backs after its last target
// would send it home, and finish it, twice.
void HandBackLater(platform::Component* owner, GameObject* tool, float delay, bool once) {
  const Ref<GameObject> item = tool;
  const Ref<DragItem> drag = tool->GetComponent<DragItem>();
  Action handBack{owner, [item, drag] {
                    if (item) SetBlocking(item.get(), true);
                    if (drag) drag->ContinueCtrl();
                  }};
  if (!once) {
    MySuperInvoke::Run(delay, std::move(handBack));
    return;
  }
  auto* slot = tool->GetOrAddComponent<FoamHandBack>();
  if (slot->pending && platform::World::Current().delayedCalls().IsPending(slot->pending)) return;
  slot->pending = MySuperInvoke::Run(delay, std::move(handBack));
}

}  // namespace

// ---------------------------------------------------------------------------- PaoPaoItemDisplay

void PaoPaoItemDisplay::Awake() {
  view_ = gameObject()->GetOrAddComponent<ViewItemDisplay>();
  gameObject()->GetOrAddComponent<platform::CanvasGroup>();
}

void PaoPaoItemDisplay::AnimPlay(GameObject* targetGO) {
  if (!Live(targetGO)) {
    platform::Log::Error("PaoPaoItemDisplay on '" + objectName() + "': no tool");
    return;
  }
  EndGuide();
  SetBlocking(targetGO, false);
  PlayHitSound(targetGO->GetComponentInChildren<platform::ParticleSystem>(true));
  HandBackLater(this, targetGO, kHandBackDelay, true);
  if (is2Display == isDisplay) return;  // foaming a shown patch, rinsing a hidden one
  isDisplay = is2Display;
  if (isDisplay)
    view_->Show();
  else
    view_->Hide();
  finEvent.Invoke();
}

void PaoPaoItemDisplay::PlayHitSound(platform::ParticleSystem* spray) {
  // One throttle for every patch of the scene: the owner is the scene's particle manager, looked
  // up without making one.
  auto* manager = platform::FindObjectOfType<ParticleManager>();
  if (!manager) {
    if (LimitOnceExec::Instance()->IsUsable(kSoundKey, nullptr))
      platform::Log::Warning("PaoPaoItemDisplay: no ParticleManager in the scene; no hit sound");
    return;
  }
  if (!LimitExec::Instance()->IsUsable(kSoundKey, kSoundInterval, manager)) return;
  if (spray) {
    ParticleManager::Play(spray);
    MyPlaySound::Play("喷水short");
  } else {
    MyPlaySound::Play("doudou");
  }
}

void PaoPaoItemDisplay::AnimPlayFromGunShua(GameObject* roller) {
  if (!Live(roller)) {
    // Nothing to register: every call would count a pass.
    platform::Log::Error("PaoPaoItemDisplay on '" + objectName() + "': no roller");
    return;
  }
  EndGuide();
  if (gunShuaGO) return;
  gunShuaGO = roller;
  if (!isDisplay) return;
  // From the alpha reached so far: a pass during the last fade subtracts from where it is.
  const float alpha = GetComponent<platform::CanvasGroup>()->alpha() - kRollerStep;
  MyUGUI::Fade(transform(), alpha, kRollerFadeTime);
  ++score;
  finEvent.Invoke();
  if (alpha <= 0) {
    isDisplay = false;
    view_->Hide();
  }
}

void PaoPaoItemDisplay::Update() {
  // Only a pass that ends to the right of the patch re-arms it.
  if (gunShuaGO && gunShuaGO->transform()->position().x - transform()->position().x > kRollerReArm)
    gunShuaGO = nullptr;
}

// ---------------------------------------------------------------------------- PaoPaoDisplayAnim

void PaoPaoDisplayAnim::Start() {
  if (!paoPao && transform()->childCount() > 0)
    paoPao = transform()->GetChild(0)->GetComponent<ViewItemDisplay>();
  if (paoPao)
    paoPao->HideImmediately();
  else
    platform::Log::Warning("PaoPaoDisplayAnim on '" + objectName() + "': no foam picture");
}

void PaoPaoDisplayAnim::AnimPlay(GameObject* targetGO) {
  if (!Live(targetGO)) {
    platform::Log::Error("PaoPaoDisplayAnim on '" + objectName() + "': no tool");
    return;
  }
  EndGuide();
  DragItemActionStart(targetGO);
  SetBlocking(targetGO, false);
  if (paoPao) paoPao->Show();
  finEvent.Invoke();
  HandBackLater(this, targetGO, kHandBackDelay, false);
}

// ------------------------------------------------------------------------ PaoPaoDisplayGameCtrl

void PaoPaoDisplayGameCtrl::Start() { Gather(); }

void PaoPaoDisplayGameCtrl::Gather() {
  if (gathered_) return;
  gathered_ = true;
  paoPaoDisplayAnims.clear();
  for (PaoPaoDisplayAnim* blob : gameObject()->GetComponentsInChildren<PaoPaoDisplayAnim>(true))
    paoPaoDisplayAnims.emplace_back(blob);
}

void PaoPaoDisplayGameCtrl::Play() {
  Gather();  // a Play before the first frame
  if (ProgressBar* bar = ProgressBar::Instance()) bar->ShowWithZero();
  if (!listening_) {
    listening_ = true;
    for (const auto& blob : paoPaoDisplayAnims)
      if (blob) blob->finEvent.AddListener(this, &PaoPaoDisplayGameCtrl::AddScore);
  }
  score = 0;
  scoreMax = static_cast<int>(paoPaoDisplayAnims.size());
  if (!dragItem) {
    platform::Log::Warning("PaoPaoDisplayGameCtrl on '" + objectName() + "': no tool");
    return;
  }
  std::vector<platform::Transform*> targets;
  for (const auto& blob : paoPaoDisplayAnims)
    if (blob) targets.push_back(blob->transform());
  dragItem->ChangeTarget(targets);
  dragItem->Play();
}

void PaoPaoDisplayGameCtrl::AddScore() {
  if (score >= scoreMax) return;  // a game over no blobs, or a blob shown again after the end
  ++score;
  ProgressBar* bar = ProgressBar::Instance();
  if (bar) bar->UpdateValue(static_cast<float>(score) / static_cast<float>(scoreMax), kBarTime);
  if (score < scoreMax) return;
  finEvent.Invoke();
  MySuperInvoke::Run(kBarHideDelay, Action(this, [] {
                       if (ProgressBar* shared = ProgressBar::Instance()) shared->Hide(false);
                     }));
}

// ----------------------------------------------------------------------------------- PaoPaoItem

void PaoPaoItem::AnimPlay() {
  gameObject()->GetOrAddComponent<ViewItemDisplay>()->Show();
  MyPlaySound::Play("doudou");
}

}  // namespace game
