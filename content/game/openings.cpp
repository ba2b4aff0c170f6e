#include "content/game/openings.h"

#include "foundation/services/scene_loader.h"
#include "host/adverts/loading_anim.h"
#include "host/privacy/privacy_policy_view.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace content {

REGISTER_COMPONENT(OpeningCue)

bool OpeningCue::Covered() const {
  const game::MySceneLoader* loader = game::MySceneLoader::SceneLoaderInstance.get();
  if (loader && loader->Loading) return true;
  if (consent_ && consent_->Showing()) return true;
  return overlay_ && overlay_->gameObject()->activeInHierarchy() && !overlayFinished_;
}

void OpeningCue::Awake() {
  overlay_ = game::LoadingAnim::Instance();
  if (overlay_) overlay_->finEvent.AddListener(this, [this] { overlayFinished_ = true; });
  // The scene's consent view, built before its opening.
  consent_ = platform::FindObjectOfType<game::PrivacyPolicyView>();
  // Uncovered as the scene starts: the starter starts in the same frame it would have.
  Update();
}

void OpeningCue::Update() {
  if (Covered()) return;
  if (starter) starter->SetEnabled(true);
  SetEnabled(false);  // once: the starter takes it from here
}

void HoldUntilSeen(platform::Behaviour* starter) {
  if (!starter) return;
  starter->SetEnabled(false);
  starter->gameObject()->AddComponent<OpeningCue>()->starter = starter;
}

}  // namespace content
