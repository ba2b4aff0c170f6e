/*
 * Steps through a row of UI elements by index and runs two short one-off show effects. Init and
 * Play set the starting index; ShowNext and ShowFinal move it and leave the animation to Display.
 * ItemDisplayInOrderAuto overrides ShowNext to schedule itself again, so a call made from the base
 * class also keeps the walk going. Init belongs before the first step, since it fills an empty row
 * and hides the elements.
 */
#include "presentation/tweens/item_reveal.h"

#include <string>

#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas_group.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/tween_anims.h"

namespace game {

using platform::CanvasGroup;
using platform::Transform;
using platform::Vector3;
namespace Tweens = platform::Tweens;

REGISTER_COMPONENT(ItemShowAnim, METHOD(Show))
REGISTER_COMPONENT(ItemFadeChange, METHOD(Play), METHOD(Show), METHOD(AnimPlay), METHOD(PlayAnim),
                   METHOD(EditorInit))

namespace {

// Ends the element's tweens (its transform and its canvas group) where they are.
void StopTweens(Transform* element) {
  Tweens::Kill(element);
  if (auto* group = element->GetComponent<CanvasGroup>()) Tweens::Kill(group);
}

}  // namespace

// ---------------------------------------------------------------------------------- the row

void ItemDisplayInOrder::Init() {
  if (displayArray.empty() && displayTranParent)
    for (Transform* child : displayTranParent->children())
      if (Live(child)) displayArray.emplace_back(child);
  HideAllImmediate();
  currentIndex = -1;
  if (autoDisplayFirstItem) ShowNext();
}

void ItemDisplayInOrder::Play() {
  HideAllImmediate();
  currentIndex = -1;
  ShowNext();
}

void ItemDisplayInOrder::HideAllImmediate() {
  for (const auto& element : displayArray) {
    if (!element) continue;
    // Tweens end before the alpha is set, as a fade still running would raise it again.
    StopTweens(element.get());
    MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(element.get())->SetAlpha(0);
  }
}

void ItemDisplayInOrder::Display(int index, bool isShow) {
  // ShowNext and ShowFinal rely on this check: they pass -1 before the first element and count()
  // past the last without testing.
  if (index < 0 || index >= count()) return;
  Transform* element = displayArray[static_cast<std::size_t>(index)].get();
  if (!element) return;
  StopTweens(element);
  const float alpha = isShow ? 1.0f : 0.0f;
  switch (displayAnimType) {
    case DisplayAnimType::Scale:
      if (isShow)
        MyUGUI::ScaleAndFade(element, true, 0.5f, platform::Ease::OutBack);
      else
        MyUGUI::Fade(element, alpha, 0.1f);
      break;
    case DisplayAnimType::FadeFast:
      MyUGUI::Fade(element, alpha, 0.1f);
      break;
    case DisplayAnimType::Fade:
      MyUGUI::Fade(element, alpha, 0.5f);
      break;
    default:
      break;
  }
}

// With three elements and displayLastItem, the steps to 0 and 1 give true, and the step to 2
// finishes because 2 < 3 - 1 fails. Without displayLastItem the row finishes one step later, at
// index 3, which only hides element 2. The index is stored before the event, so a handler reads
// the new position.
bool ItemDisplayInOrder::ShowNext() {
  const int i = currentIndex;
  const int n = count();
  currentIndex = i + 1;
  if (!(displayLastItem && i == n - 1)) Display(i, false);
  Display(i + 1, true);
  if (i + 1 < n - (displayLastItem ? 1 : 0)) return true;
  finishEvent.Invoke();
  return false;
}

bool ItemDisplayInOrder::ShowFinal() {
  const int i = currentIndex;
  currentIndex = i - 1;
  Display(i, false);
  Display(i - 1, true);
  if (i - 1 > 0) return true;
  finishEvent.Invoke();
  return false;
}

// ---------------------------------------------------------------------------------- the walk

void ItemDisplayInOrderAuto::Init() {
  ItemDisplayInOrder::Init();
  if (AutoShowFirstItem && !displayArray.empty())
    MyUGUI::FadeImmediate(displayArray.front().get(), 1.0f);
}

void ItemDisplayInOrderAuto::Play() {
  // Starting at 0 makes the first step hide element 0 and show element 1, so element 0 counts as
  // already shown by Init.
  currentIndex = AutoShowFirstItem ? 0 : -1;
  ShowNext();
}

bool ItemDisplayInOrderAuto::ShowNext() {
  const bool more = ItemDisplayInOrder::ShowNext();
  if (currentIndex < count() - 1) {
    if (!owner) {
      platform::Log::Error(
          "ItemDisplayInOrderAuto: no owner to hold its steps; the walk stops at element " +
          std::to_string(currentIndex));
      return more;
    }
    // After a step from Play the index is at least 0, so the row has two or more elements here and
    // the divisor is not zero. Three elements with a duration of 3 step once a second. The
    // callback uses this row directly, so the row has to live as long as its owner.
    MySuperInvoke::Run(duration / static_cast<float>(count()),
                       Action(owner.get(), [this] { ShowNext(); }));
  }
  return more;
}

// ---------------------------------------------------------------------------------- ItemShowAnim

void ItemShowAnim::Awake() {
  // A copy made by cloning must not end the original's jump or its pending end.
  jump_ = {};
  end_ = 0;
}

void ItemShowAnim::Show() {
  MyUGUI::Fade(transform(), 1.0f, kFadeTime);
  auto* rotate = GetComponent<UIRotate>();
  if (rotate)
    rotate->PlayAnim();
  else
    platform::Log::Warning("ItemShowAnim on '" + objectName() + "': no UIRotate; it does not spin");
  jump_.Kill();
  if (Transform* picture = image.get()) {
    jump_ = Tweens::LocalMove(picture, {0, kHeight, 0}, kUpTime)
                .OnComplete(
                    [this] {
                      // The handle now follows the descent, so the Kill in a later Show reaches
                      // whichever leg is running.
                      if (image) jump_ = Tweens::LocalMove(image.get(), Vector3::zero(), kDownTime);
                    },
                    this);
  }
  // Without the cancel, a second Show at 1.5 s would have its spin stopped 0.5 s later by the
  // first one's end.
  if (end_) MySuperInvoke::Cancel(end_);
  // The end falls together with the landing: 0.5 s up plus 1.5 s down make the 2 s of kSpinTime.
  end_ = MySuperInvoke::Run(kSpinTime, Action(this, [this] {
                              end_ = 0;
                              if (auto* spin = GetComponent<UIRotate>()) spin->Stop();
                              MyPlaySound::Play("小升级");
                            }));
}

// ---------------------------------------------------------------------------------- ItemFadeChange

void ItemFadeChange::Play() {
  MyUGUI::Fade(itemOld.get(), 0.0f, kFadeTime);
  MyUGUI::Fade(itemNew.get(), 1.0f, kFadeTime);
}

void ItemFadeChange::EditorInit() {
  if (!itemNew) itemNew = transform()->Find("new");
  if (!itemOld) itemOld = transform()->Find("old");
  if (!itemNew || !itemOld) {
    platform::Log::Warning("ItemFadeChange on '" + objectName() +
                           "': no \"new\" and \"old\" pictures to cross-fade");
    return;
  }
  MyUGUI::FadeImmediate(itemOld.get(), 1.0f);
  MyUGUI::FadeImmediate(itemNew.get(), 0.0f);
}

}  // namespace game
