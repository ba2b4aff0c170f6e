// A scene's opening (a car driving in, a title coming up) played where the player sees it: not
// under the first scene's loading overlay or its consent dialog, not behind a scene change's
// loading page.
//
//   auto* start = go->AddComponent<game::MyGameStart>();   // "Play" 0.5 s in...
//   HoldUntilSeen(start);                                  // ...0.5 s after the scene shows
//
// `HoldUntilSeen` switches the starter off and puts an `OpeningCue` beside it, which switches it
// on as soon as nothing covers the scene (so the starter's delay counts from then): at once when
// the scene starts uncovered, so its opening keeps its timing to the frame, else at the first
// frame the last cover is gone. The scene counts as covered while
//   - the loading overlay (`LoadingAnim::Instance()`) is active and has not finished (its
//     `finEvent`; a domestic edition's advert start switching it off uncovers the scene too),
//   - or the privacy consent (`PrivacyPolicyView`, the first scene's dialog over everything at a
//     first start) shows its consent page or its personalisation page, whether the player
//     answers it before the overlay has finished or long after,
//   - or the scene loader is in a change (`MySceneLoader::Loading`: the target scene runs under
//     the page until the loader hides it and fades in).
// A scene opened directly (no overlay, no consent, no loader) is not covered.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class LoadingAnim;
class PrivacyPolicyView;
}  // namespace game

namespace content {

class OpeningCue : public platform::Behaviour {
  COMPONENT(OpeningCue, platform::Behaviour)

 public:
  platform::Ref<platform::Behaviour> starter;  // switched on once the scene shows

  // True while any cover listed at the top of this file is over the scene.
  bool Covered() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  platform::Ref<game::LoadingAnim> overlay_;
  bool overlayFinished_ = false;
  platform::Ref<game::PrivacyPolicyView> consent_;
};

// Holds `starter` back until the scene shows (see the top of this file).
void HoldUntilSeen(platform::Behaviour* starter);

}  // namespace content
