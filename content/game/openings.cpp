#include "content/game/openings.h"

#include "foundation/services/scene_loader.h"
#include "host/adverts/loading_anim.h"
#include "platform/core/game_object.h"

namespace content {

REGISTER_COMPONENT(OpeningCue)

bool OpeningCue::Covered(const game::LoadingAnim* overlay, bool overlayFinished) {
  const game::MySceneLoader* loader = game::MySceneLoader::SceneLoaderInstance.get();
  if (loader && loader->Loading) return true;
  return overlay && overlay->gameObject()->activeInHierarchy() && !overlayFinished;
}

void OpeningCue::Awake() {
  overlay_ = game::LoadingAnim::Instance();
  if (overlay_) overlay_->finEvent.AddListener(this, [this] { overlayFinished_ = true; });
  // Uncovered as the scene starts: the starter starts in the same frame it would have.
  Update();
}

void OpeningCue::Update() {
  if (Covered(overlay_.get(), overlayFinished_)) return;
  if (starter) starter->SetEnabled(true);
  SetEnabled(false);  // once: the starter takes it from here
}

void HoldUntilSeen(platform::Behaviour* starter) {
  if (!starter) return;
  starter->SetEnabled(false);
  starter->gameObject()->AddComponent<OpeningCue>()->starter = starter;
}

}  // namespace content
