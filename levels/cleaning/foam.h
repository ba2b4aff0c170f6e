// Foam and spray: foam patches that a foam tool brings up and a water gun or a roller brush
// washes away (`PaoPaoItemDisplay`), foam blobs shown by a dropped tool (`PaoPaoDisplayAnim`),
// the foam-everything game over a set of blobs (`PaoPaoDisplayGameCtrl`) and a plain foam element
// answering "AnimPlay" / "AnimStop" (`PaoPaoItem`).
//
//   for (auto* patch : patches) patch->is2Display = true;   // foaming; false: rinsing
//   foamTool->ChangeTarget(patchTransforms);                // the patches as the tool's targets
//   foamTool->finEvent.AddListener(this, &Lv::AllFoamed);   // no patch left, the tool home
//
// A patch does not freeze the tool: the tool stays in the hand, and 0.01 s after a hit its
// blocking comes back and it is handed back (`ContinueCtrl`). At most one hand-back is pending
// per tool, so several patches hit together (or a hit just before a due hand-back) finish the
// tool once. The hit sound is throttled to one per 0.1 s for all patches of the scene together,
// on the scene's `ParticleManager`; a scene without one plays no hit sound.
#pragma once

#include <vector>

#include "interaction/drag/item_action_trigger.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class ParticleSystem;
}  // namespace platform

namespace game {

class DragItem;
class ViewItemDisplay;

// One foam patch (a drop target), with a `ViewItemDisplay` and a canvas group (both added when
// missing). `finEvent` rises on every change a game counts: a show, a rinse, a roller pass.
class PaoPaoItemDisplay : public DragItemAnimLauncher {
  COMPONENT(PaoPaoItemDisplay, DragItemAnimLauncher)
 public:
  static constexpr const char* kSoundKey = "PaoPaoSound";
  static constexpr float kSoundInterval = 0.1f;
  static constexpr float kHandBackDelay = 0.01f;
  static constexpr float kRollerStep = 0.34f, kRollerFadeTime = 0.1f;
  static constexpr float kRollerReArm = 0.5f;  // world units to the right (50 canvas units)

  bool isDisplay = false;                         // shown now
  bool is2Display = true;                         // foaming; false: rinsing
  platform::Ref<platform::GameObject> gunShuaGO;  // the roller counted last
  int score = 0;                                  // roller passes counted

  // A tool is over the patch: shows it (foaming) or hides it (rinsing).
  void AnimPlay(platform::GameObject* targetGO) override;
  // A roller brush is over the patch (every frame while near): one pass thins it by 0.34.
  void AnimPlayFromGunShua(platform::GameObject* roller);
  void AnimStop() {}

  ViewItemDisplay* view() const { return view_.get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void PlayHitSound(platform::ParticleSystem* spray);
  platform::Ref<ViewItemDisplay> view_;
};

// A foam blob (a drop target): hidden before its first frame, shown when a tool is dropped on it.
class PaoPaoDisplayAnim : public DragItemAnimLauncher {
  COMPONENT(PaoPaoDisplayAnim, DragItemAnimLauncher)
 public:
  static constexpr float kHandBackDelay = 0.001f;

  platform::Ref<ViewItemDisplay> paoPao;         // unset: the first child's
  platform::Ref<platform::ParticleSystem> liZi;  // kept for content, not read

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}

 protected:
  void Start() override;
};

// The foam-everything game: one drag tool brings up every blob under the game's object.
class PaoPaoDisplayGameCtrl : public platform::Behaviour {
  COMPONENT(PaoPaoDisplayGameCtrl, platform::Behaviour)
 public:
  static constexpr float kBarTime = 0.2f, kBarHideDelay = 0.2f;

  std::vector<platform::Ref<PaoPaoDisplayAnim>> paoPaoDisplayAnims;  // gathered before frame 1
  platform::Ref<DragItem> dragItem;
  int score = 0;
  int scoreMax = 0;
  platform::Event<> finEvent;

  // Shows the shared bar from zero, counts the blobs and starts the tool on them. A replay
  // restarts the count; the blobs' listeners are added once.
  void Play();
  // One blob done; the last raises `finEvent` and hides the bar 0.2 s later.
  void AddScore();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  void Gather();
  bool gathered_ = false;
  bool listening_ = false;
};

// A foam element: "AnimPlay" shows its `ViewItemDisplay` (added when missing) with "doudou".
class PaoPaoItem : public platform::Behaviour {
  COMPONENT(PaoPaoItem, platform::Behaviour)
 public:
  void AnimPlay();
  void AnimStop() {}
};

}  // namespace game
