// Foam content: a patch builder (foam picture, canvas group, view) and a foam-tool builder (a
// drag item with a particle system child), and the check scene "FoamCheck": four patches on a
// car body with a foam tool and a water gun aimed at them (the "Rinse" button switches the
// patches to rinsing and starts the gun), a foam-everything game of three blobs with its own
// tool (started when the gun finishes), the shared bar, the particle manager and the guide.
//
//   bash scripts/run.sh --headless --scene FoamCheck --frames 520
//     --input tests/data/scripts/foam_check.input --screenshot 120:foamed.png
//     --screenshot 510:done.png
#pragma once

#include <string>

#include "content/kits/levels/foam_kit.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class DragItem;
class PaoPaoDisplayGameCtrl;
class PaoPaoItemDisplay;
}  // namespace game

namespace content {

inline constexpr float kFoamPatchY = 120;
inline constexpr float kFoamPatchXs[] = {-450, -150, 150, 450};
inline constexpr platform::Vector2 kFoamToolHome{-800, 250};
inline constexpr platform::Vector2 kFoamGunHome{-800, 0};
inline constexpr platform::Vector2 kFoamRinseButton{800, 0};
inline constexpr float kFoamBlobY = -250;
inline constexpr float kFoamBlobXs[] = {-150, 150, 450};
inline constexpr platform::Vector2 kFoamBlobToolHome{-800, -250};
inline constexpr const char* kFoamBlobsDone = "FoamCheck: blobs done";
inline constexpr const char* kFoamPatchShown = "FoamCheck: patch shown";
inline constexpr const char* kFoamPatchHidden = "FoamCheck: patch hidden";
inline constexpr const char* kFoamToolDone = "FoamCheck: tool done ";  // + the tool's name

void BuildFoamCheck();

// The scene's wiring: the rinse button, the gun's finish starting the blob game, and a log line
// for every patch change and every tool's finish.
class FoamCheckFlow : public platform::Behaviour {
  COMPONENT(FoamCheckFlow, platform::Behaviour)
 public:
  std::vector<platform::Ref<game::PaoPaoItemDisplay>> patches;
  platform::Ref<game::DragItem> foam, gun;
  platform::Ref<game::PaoPaoDisplayGameCtrl> blobs;

  // Every patch to rinsing, the gun aimed at them and started.
  void Rinse();
  void StartBlobs();
  void BlobsDone();

 protected:
  void Start() override;
};

}  // namespace content
