/*
 * Shows, hides and judges single worn parts, and passes their effects on to the salon controller.
 * Showing goes through ImageDisplay, which keeps the sprite, while ShowImmediate and Clear also
 * reset the painting surfaces. IsShowing reads the state these calls leave behind, and its answer
 * decides what enters the stored outfit. Where a controller is needed, the variant-2 one on
 * modelManager is tried first.
 */
#include "dressup/dress_up_entity.h"

#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_system_create2.h"
#include "dressup/dress_up_system_create3.h"
#include "foundation/utilities/transform_tools.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/canvas/image_change.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/tweens/tween_anims.h"

namespace game {

REGISTER_COMPONENT(ImageDisplay, METHOD(Show), METHOD(Hide), METHOD(EditorInit))
REGISTER_COMPONENT(DressUpEntityCtrl, METHOD(Init), METHOD_NOARG(ShowParticle),
                   METHOD_OVERLOAD(Show, bool), METHOD(Clear), METHOD(ShowImmediate),
                   METHOD(ShowTest), METHOD(HideTest))
REGISTER_COMPONENT(DressUpUseToolAnim, METHOD(Play))

// --- ImageDisplay

void ImageDisplay::Show() {
  if (!image) image = GetComponent<platform::Image>();
  if (image) {
    image->SetEnabled(true);
    // Only an image without a sprite is filled, so a picture set elsewhere in the meantime
    // survives.
    if (sprite && !image->sprite()) image->SetSprite(sprite);
  }
  gameObject()->SetActive(true);
}

void ImageDisplay::Hide() {
  // The first remembered sprite is kept by later hides. The image is not looked up here, so
  // nothing is remembered until Show or EditorInit has found it or the scene has set it.
  if (image && !sprite) sprite = image->sprite();
  gameObject()->SetActive(false);
}

void ImageDisplay::EditorInit() {
  if (!image) image = GetComponent<platform::Image>();
  if (image && !sprite) sprite = image->sprite();
}

// --- DressUpEntityCtrl

DressUpSystemCreate3* DressUpEntityCtrl::Controller() const {
  return modelManager ? modelManager->GetComponent<DressUpSystemCreate3>() : nullptr;
}

bool DressUpEntityCtrl::isImageChange() const { return GetComponent<ImageChange>() != nullptr; }

void DressUpEntityCtrl::Init() {
  if (auto* surface = GetComponent<ImageChange>())
    surface->finishMessage = MyMessage(gameObject(), "ShowParticle", "DressUpEntityCtrl", nullptr);
}

void DressUpEntityCtrl::ShowParticle() {
  auto* surface = GetComponent<ImageChange>();
  if (!modelManager || !surface || !surface->Hide2Display) return;
  if (auto* v2 = modelManager->GetComponent<DressUpSystemCreate2>())
    v2->ShowParticle(transform());
  else if (auto* controller = Controller())
    controller->ShowParticleForPart(transform());
}

void DressUpEntityCtrl::Show(bool value) {
  if (value) {
    // A part with a rubbing surface gets no effect at this point: its effect comes from
    // ShowParticle, through the surface's finish message.
    if (auto* v2 = modelManager ? modelManager->GetComponent<DressUpSystemCreate2>() : nullptr;
        v2 && !isImageChange())
      v2->ShowParticle(transform());
    gameObject()->GetOrAddComponent<ImageDisplay>()->Show();
  } else if (gameObject()->activeSelf()) {
    // Leaving an inactive part alone also avoids adding an ImageDisplay to a part that was never
    // shown.
    gameObject()->GetOrAddComponent<ImageDisplay>()->Hide();
  }
}

void DressUpEntityCtrl::Clear() {
  auto* item = GetComponent<DressUpDataItem>();
  if (item && item->isClearItem()) {
    ShowImmediate();
    return;
  }
  if (auto* surface = GetComponent<ImageChange>()) {
    surface->Init();
    // This test must come before the deactivation below; afterwards activeSelf would be false and
    // affectImg would never be reset.
    if (gameObject()->activeSelf() && surface->affectImg) surface->affectImg->Init();
  }
  gameObject()->SetActive(false);
  if (auto* display = GetComponent<ImageDisplay>()) display->Hide();
}

void DressUpEntityCtrl::ShowImmediate() {
  gameObject()->SetActive(true);
  if (auto* surface = GetComponent<ImageChange>()) {
    // IsShowing rejects a surface without this flag, so the part would be visible yet left out of
    // the outfit text.
    surface->Hide2Display = true;
    surface->DisplayOriginColor();
  }
  if (auto* display = GetComponent<ImageDisplay>()) display->Show();
  if (auto* canvas = GetComponent<ImageChange3>()) canvas->DisplayDef();
}

bool DressUpEntityCtrl::IsShowing() const {
  // Exclusion rules fade the parent and leave the part active, so the parent has to be asked as
  // well; otherwise an excluded part would still count as worn.
  if (!TransformTools::IsActiveTran(transform()->parent())) return false;
  if (!gameObject()->activeSelf()) return false;
  const auto* surface = GetComponent<ImageChange>();
  // A part without a surface counts as soon as it is active; one rubbed to a completion of 0.8
  // does not yet.
  return !surface || (surface->Hide2Display && surface->completion >= 1);
}

// --- DressUpUseToolAnim

void DressUpUseToolAnim::Play() {
  if (!item) return;
  auto* jump = item->GetComponent<UIJumpAnim>();
  if (!jump) {
    jump = item->gameObject()->AddComponent<UIJumpAnim>();
    jump->autoStart = false;  // added for this hop only: no second one at its first frame
  }
  // Set on every call, since a jump already on the item may be configured to loop.
  jump->isLoop = false;
  jump->PlayOneTime();
}

}  // namespace game
