/*
 * Connects painting surfaces to the steps around them: Play starts a step, the surface's
 * finishEvent leads to its end, and finEvent passes that on. The two single-surface drivers
 * subscribe once in Start and use finished_ to let one finish through per Play. The picture
 * chooser instead moves its subscription to the selected picture at each ChangeImage and drops it
 * after the first report. Sequences are looked up at the moment of use, so they may be attached
 * after Start.
 */
#include "interaction/canvas/canvas_drivers.h"

#include <string>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "interaction/canvas/image_change.h"
#include "interaction/steps/interactive_sequence.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::Transform;

REGISTER_COMPONENT(ImageChangeManager, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(BrushChangeImage, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(BrushChangeImageMul, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(MulImageChangeCreater, METHOD(Play), METHOD(ChangeImage), METHOD(StartNewImage),
                   METHOD(CompletionImage), METHOD(Finish))

namespace {

// The sequence on `at`; none (logged) when `at` is unset or carries none.
UIInteractiveManager* Sequence(const platform::Ref<Transform>& at, const char* field,
                               const platform::Component& owner) {
  // An unset reference and an object without the component end in the same error line; the field
  // name tells which setting to look at.
  if (Transform* t = at.get())
    if (auto* seq = t->gameObject()->GetComponent<UIInteractiveManager>()) return seq;
  platform::Log::Error(std::string(owner.type().name) + " on '" + owner.gameObject()->name() +
                       "': no UIInteractiveManager on " + field);
  return nullptr;
}

void PlaySequence(const platform::Ref<Transform>& at, const char* field,
                  const platform::Component& owner) {
  if (auto* seq = Sequence(at, field, owner)) seq->Play();
}

void AdvanceSequence(const platform::Ref<Transform>& at, const char* field,
                     const platform::Component& owner) {
  if (auto* seq = Sequence(at, field, owner)) seq->PlayNext();
}

// Silent when there is no view, unlike Sequence, because the panels are optional here.
ViewItemDisplay* ViewOn(const platform::Ref<Transform>& at) {
  return at ? at->gameObject()->GetComponent<ViewItemDisplay>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------- ImageChangeManager

void ImageChangeManager::Start() {
  // The surface must already be on the object when Start runs; none is added here, whereas
  // BrushChangeImage adds one.
  ImageChange2* surface =
      imageTran ? imageTran->gameObject()->GetComponent<ImageChange2>() : nullptr;
  if (!surface) {
    platform::Log::Error("ImageChangeManager on '" + gameObject()->name() +
                         "': no ImageChange2 on imageTran");
    return;
  }
  surface->finishEvent.AddListener(this, &ImageChangeManager::Finish);
}

void ImageChangeManager::Play() {
  // Cleared before the sequence is looked up, so the next finish counts even when startUI has
  // none.
  finished_ = false;
  PlaySequence(startUI, "startUI", *this);
}

void ImageChangeManager::Finish() {
  if (finished_) return;
  // Set before finEvent, so a listener that calls Finish again does nothing. Listeners run here
  // before the two sequences move on; BrushChangeImage.Finish does it the other way round.
  finished_ = true;
  finEvent.Invoke();
  platform::Log::Info(kFinishLog);
  AdvanceSequence(startUI, "startUI", *this);
  AdvanceSequence(dragTool, "dragTool", *this);
}

// ---------------------------------------------------------------------------- BrushChangeImage

void BrushChangeImage::Start() {
  if (!ImageTrigger) {
    platform::Log::Error("BrushChangeImage on '" + gameObject()->name() + "': no ImageTrigger");
    return;
  }
  ImageTrigger->gameObject()->GetOrAddComponent<ImageChange2>()->finishEvent.AddListener(
      this, &BrushChangeImage::Finish);
}

void BrushChangeImage::Play() {
  // Cleared before the 0.8 s wait, so a finish that arrives during the wait already counts.
  finished_ = false;
  if (auto* view = GetComponent<ViewItemDisplay>()) {
    view->Show(true);
    MySuperInvoke::Run(kStartDelay, {this, &BrushChangeImage::PlayStart});
  } else {
    PlayStart();
  }
}

void BrushChangeImage::PlayStart() { PlaySequence(StartBtn, "StartBtn", *this); }

void BrushChangeImage::Finish() {
  if (finished_) return;
  finished_ = true;
  // Both sequences have moved on by the time finMsg and finEvent reach their receivers.
  AdvanceSequence(BrushDragItem, "BrushDragItem", *this);
  AdvanceSequence(StartBtn, "StartBtn", *this);
  finMsg.SendMessage();
  finEvent.Invoke();
}

// ----------------------------------------------------------------------------
// MulImageChangeCreater

void MulImageChangeCreater::Start() {
  for (int i = 0; i < static_cast<int>(imageSelectArray.size()); ++i) {
    Transform* thumbnail = imageSelectArray[i].get();
    if (!thumbnail) continue;
    // The index is captured by value, so each thumbnail keeps its own: the third one calls
    // ChangeImage(2). An empty entry is skipped without shifting the numbers after it.
    thumbnail->gameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener(
        this, [this, i] { ChangeImage(i); });
  }
}

ImageChange2* MulImageChangeCreater::currentImage() const {
  if (currentImageIndex < 0 || currentImageIndex >= static_cast<int>(imageDisplayArray.size()))
    return nullptr;
  return imageDisplayArray[currentImageIndex].get();
}

// Selects no picture; currentImageIndex stays as it was until a thumbnail is pressed.
void MulImageChangeCreater::Play() {
  if (auto* view = ViewOn(imageSelectView)) view->Show(true);
  if (auto* view = ViewOn(dragItemParent)) view->Show(true);
}

bool MulImageChangeCreater::CompleteIfBegun(ImageChange2* picture) {
  // Both ends are excluded: at 0 the picture is untouched and at 1 it is done, so neither gets the
  // burst; at 0.4 it is completed.
  if (!picture || !(picture->completion > 0 && picture->completion < 1)) return false;
  picture->DisplayOriginColor();
  ParticleManager::Success(picture->transform());
  MyPlaySound::SmallSuccess();
  return true;
}

// Going from picture 0 at 0.4 to picture 2 completes picture 0, raises startNewEvent, leaves 0
// visible, hides 1 and brings 2 to the front. Pressing the current thumbnail again returns at
// once, so no second listener is added.
void MulImageChangeCreater::ChangeImage(int imgIndex) {
  if (imgIndex == currentImageIndex) return;
  if (CompleteIfBegun(currentImage())) startNewEvent.Invoke();
  for (int i = 0; i < static_cast<int>(imageDisplayArray.size()); ++i) {
    ImageChange2* picture = imageDisplayArray[i].get();
    if (!picture) continue;
    // Cleared on every picture, so one left behind can no longer report a completion for the new
    // selection.
    picture->finishEvent.RemoveAllListeners();
    if (i == imgIndex) {
      picture->gameObject()->SetActive(true);
      picture->transform()->SetAsLastSibling();
      // A reference rather than a plain pointer: completionEvent's listeners run first and may
      // destroy the picture, which the check in the callback then notices.
      const platform::Ref<ImageChange2> seen = picture;
      // Reported once: the surface finishes again at every later stroke.
      picture->finishEvent.AddListener(this, [this, seen] {
        CompletionImage();
        if (seen) seen->finishEvent.RemoveAllListeners();
      });
    } else {
      // Still compares with the old index, which is why currentImageIndex is set only after the
      // loop. At the first selection it is -1 and all other pictures are hidden.
      picture->gameObject()->SetActive(i == currentImageIndex);
    }
  }
  currentImageIndex = imgIndex;
}

void MulImageChangeCreater::CompletionImage() {
  platform::Log::Info(kCompletionLog);
  completionEvent.Invoke();
}

// There is no finished_ flag here, so each call schedules its own finEvent. The selection is kept,
// so after a later Play the same thumbnail does nothing until another is picked.
void MulImageChangeCreater::Finish() {
  CompleteIfBegun(currentImage());
  if (auto* view = ViewOn(imageSelectView)) view->Hide(true);
  if (auto* view = ViewOn(dragItemParent)) view->Hide(true);
  MySuperInvoke::Run(kFinishDelay, Action(this, [this] { finEvent.Invoke(); }));
}

}  // namespace game
