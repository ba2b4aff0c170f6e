/*
 * Builds a scene in which a shower head is dragged over a pet until its leaves are gone. The spray
 * watches the pet's trigger, and each counted hit sends a message to a DragWithFloatValue2 job. A
 * PetShowerCtrl holds that job together with the leaves, and its end event leads to the done
 * label. The order of creation matters for the picture, since later siblings are drawn in front.
 */
#include "content/checks/levels/small_games/pet_shower_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/done_label_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/value_drag_steps.h"
#include "interaction/trigger_activation.h"
#include "levels/small_games/pet_shower.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content::pet_shower {

using namespace platform;

namespace {

// The shower: its head is the only step of its own sequence; each counted hit on the pet sends
// "FloatValueAdd" to the job.
game::DragWithFloatValue2* BuildShower(Canvas* canvas, Image* pet) {
  // The collider and trigger are put on the pet here because the spray below names the pet as its
  // target.
  pet->gameObject()->AddComponent<BoxCollider2D>();
  pet->gameObject()->AddComponent<game::TriggerActivation>();
  auto* job = kit::Rect("Shower", canvas)->gameObject()->AddComponent<game::DragWithFloatValue2>();
  RectTransform* steps = kit::Rect("ShowerSteps", canvas, {0, 0}, {1920, 1080});
  // With AutoPlayFirst off, the sequence does not begin its step by itself. It is handed to the
  // job as UI.
  steps->gameObject()->AddComponent<game::UIInteractiveManager>()->AutoPlayFirst = false;
  // The holder marks the home position and the head rests at local zero inside it, so a reset
  // brings the head back to kShowerHome.
  RectTransform* holder = kit::Rect("ShowerHolder", steps, kShowerHome, {160, 160});
  RectTransform* head = kit::Rect("ShowerHead", holder, {0, 0}, {160, 160});
  head->gameObject()->AddComponent<Canvas>();
  head->gameObject()->AddComponent<GraphicRaycaster>();
  Image* picture = kit::Image("Picture", head, {0, 0}, {160, 160});
  picture->SetSprite(kit::DiscSprite({120, 190, 250, 255}, 48));
  art::Show(picture, "games/shower");
  auto* spray = head->gameObject()->AddComponent<game::FollowMouse>();
  spray->isTriggerCheck = true;
  spray->targetTriggers = {pet->transform()};
  spray->NotCancel = true;
  spray->positionResetWhenUntouch = true;
  // The message goes to the job's object, not to the pet. At a tenth per counted hit, ten hits add
  // up to 1.
  spray->InTriggerMessage = game::MyMessage(job->gameObject(), "FloatValueAdd", "", {});
  job->UI = steps;
  job->DragItem = head;
  job->targetPos = pet->transform();
  return job;
}

void BuildPetShowerCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Shower the pet until the leaves fall off", {0, 500}, {1600, 60}, 40);
  Image* pet =
      art::Show(demo::Backdrop("Pet", canvas, kPet, {460, 420}, kit::DiscSprite(kPetColour, 64)),
                "games/pet");
  // The tub in front of the pet's paws, with soap bubbles heaped on its rim (under the leaves).
  art::Show(
      demo::Backdrop("Tub", canvas, kPet + Vector2{0, -240}, {620, 200}, {0.95f, 0.97f, 1, 1}),
      "games/tub");
  // The tub's upper edge is at 60 - 240 + 100 = -80. The bubbles are centred at -90 and 116 high,
  // so they reach from -148 to -32 and straddle the rim.
  for (const float x : {-270.0f, 270.0f})
    art::Show(demo::Backdrop("Bubbles", canvas, kPet + Vector2{x, -150}, {160, 116},
                             {0.98f, 0.98f, 1, 1}),
              "games/bubbles");
  auto* ctrl = kit::Rect("PetShower", canvas)->gameObject()->AddComponent<game::PetShowerCtrl>();
  // Leaf positions are canvas coordinates and are not relative to kPet, unlike the tub and
  // bubbles. If the pet is moved, kLeaves has to be shifted by hand.
  for (std::size_t i = 0; i < std::size(kLeaves); ++i) {
    Image* leaf = art::Show(demo::Backdrop("Leaf" + std::to_string(i), canvas, kLeaves[i], {90, 60},
                                           kit::SolidSprite(kLeafColour)),
                            "games/leaf");
    // A CanvasGroup on each leaf gives it an alpha of its own, apart from the other leaves.
    leaf->gameObject()->AddComponent<CanvasGroup>();
    ctrl->shuYeArray.emplace_back(leaf->transform());
  }
  // The shower is built after the leaves, so it is drawn in front of them and of the pet.
  ctrl->huaSa = BuildShower(canvas, pet);
  DoneLabel* done = BuildDoneLabel(canvas, {650, 60}, kShowerDone);
  ctrl->finEvent.AddSceneListener(done, "Done");
  rewards::BuildSharedBar(canvas, {0, 430});
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
  auto* start = canvas->gameObject()->AddComponent<game::MyGameStart>();
  // PetShowerCtrl sits on its own object, so the message targets that object and not the canvas.
  start->myMessage = game::MyMessage(ctrl->gameObject(), "Play", "PetShowerCtrl", {});
}

}  // namespace

}  // namespace content::pet_shower

CONTENT_SCENE("PetShowerCheck", content::order::kDemo, content::pet_shower::BuildPetShowerCheck);
