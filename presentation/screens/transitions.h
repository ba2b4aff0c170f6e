// Short fades inside one scene: the screen goes dark, the old canvas is swapped for the new one
// (or the caller's centre action runs) at the darkest point, and the screen clears again.
//
//   auto* black = BlackViewTransition::Instance();      // the scene's, or a new "BlackView"
//   black->canvasOld = step1;  black->canvasNew = step2;
//   black->Play({this, &Level::Swapped}, {this, &Level::Go});  // centre at 0.5 s, end at 1 s
//
// `BlackViewTransition::Play()` puts a black full-screen cover "blackGO" (its own canvas group,
// removed by a `DestroyByTime` of 1 s) under the canvas nearest `canvasOld` (or, unset, nearest
// the component), fades it to 1 over 0.5 s and back to 0 over 0.5 s, swaps at the darkest point
// and sends `afterOpenMsg` 1 s after the call (named call "AfterMsg"). The swap sends
// `beforeOpenMsg`, then closes `canvasOld` (inactive, alpha 0, not blocking) and opens
// `canvasNew` (active, alpha 1, blocking), each when set. Every call makes its own cover, so
// overlapping transitions each clear by themselves.
//
// The swap runs when the fade in ends (cut short too), in the frame the caller's centre action
// runs. Without a canvas above the parent the call logs an error and makes no cover, but still
// swaps at 0.5 s and sends "AfterMsg" at 1 s, so the level goes on. A `canvasOld` carrying a
// canvas of its own takes the cover with it at the swap (the screen cuts instead of clearing):
// content swaps plain rects under a shared canvas.
//
// `ImageViewTransition` fades its own element (a picture of the scene): hidden and not blocking
// before its first frame; `Play()` fades it in over 0.5 s (blocking) and leaves it; `Play(centre,
// fin)` fades in, runs `centre` at 0.5 s, fades out from 1 s and runs `fin` at 1.5 s.
//
// `DisplayInEditor` marks an element shown while authoring: alpha 0 at its creation.
//
// Pending steps and actions belong to their transition: once it is destroyed none of them runs.
#pragma once

#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/services/singleton.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

class BlackViewTransition : public platform::Behaviour {
  COMPONENT(BlackViewTransition, platform::Behaviour)

 public:
  static constexpr float kHalf = 0.5f, kWhole = 1;

  // --- scene settings (all optional)
  platform::Ref<platform::Transform> canvasOld;
  platform::Ref<platform::Transform> canvasNew;
  MyMessage beforeOpenMsg;
  MyMessage afterOpenMsg;

  // The scene's transition: the one found before while it lives, else the first in the loaded
  // scenes, else a new object "BlackView" carrying one.
  static BlackViewTransition* Instance();
  static BlackViewTransition* GetActiveBlackView() { return Instance(); }

  void Play();
  // `Play()`, then `centerAction` 0.5 s and `finAction` 1 s after the call.
  void Play(Action centerAction, Action finAction);
  // Forgets both canvases; both messages become empty ones.
  void Clear();
  // Sends `afterOpenMsg` when it has a target (by name, 1 s after `Play`).
  void AfterMsg();

 private:
  // A new cover under the canvas nearest `parent`; none (logged) when there is no canvas.
  platform::GameObject* MakeCover(platform::Transform* parent);
  void Swap();

  static inline platform::Ref<BlackViewTransition> instance_;
};

class ImageViewTransition : public Singleton<ImageViewTransition> {
  COMPONENT(ImageViewTransition, Singleton<ImageViewTransition>)

 public:
  static constexpr float kFade = 0.5f;

  void Play();
  void Play(Action centerAction, Action finAction);

 protected:
  void Start() override;
};

class DisplayInEditor : public platform::Behaviour {
  COMPONENT(DisplayInEditor, platform::Behaviour)

 public:
  void Play() {}

 protected:
  void Awake() override;
};

}  // namespace game
