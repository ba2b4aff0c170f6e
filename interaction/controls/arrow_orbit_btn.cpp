/*
 * Turns one continuous press across a list of arrows into a finish signal. Init binds the relays
 * and resets, and Play shows the gesture. From then on currentIndex holds the state: a press seen
 * in Update or a relay calling DisplaySelf moves it on through ActiveNext, which also switches the
 * arrows' enter relays. A release makes Cancel put it back to -1; once it reaches the arrow count,
 * Finish reports and Update stops listening to the pointer.
 */
#include "interaction/controls/arrow_orbit_btn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "interaction/controls/simple_drags.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/input/input.h"
#include "presentation/my_ugui.h"

namespace game {

using MethodExtensionForEvents::ChangeListener;
using platform::CanvasGroup;
using platform::Transform;
using platform::Vector3;

REGISTER_COMPONENT(ArrowOrbitBtn, METHOD(Play), METHOD(Init), METHOD(Cancel), METHOD(DisplaySelf),
                   METHOD(ActiveNext), METHOD(Restart), METHOD(Finish), METHOD(FlickerStart),
                   METHOD(FlickerEnd))

ArrowOrbitBtn* ArrowOrbitBtn::Create(Vector3 position, Transform* parent) {
  return CreateFrom(kRowTemplate, position, parent);
}

ArrowOrbitBtn* ArrowOrbitBtn::CreateRound(Vector3 position, Transform* parent) {
  return CreateFrom(kRoundTemplate, position, parent);
}

ArrowOrbitBtn* ArrowOrbitBtn::CreateFrom(std::string_view path, Vector3 position,
                                         Transform* parent) {
  const platform::GameObject* prefab = platform::World::Current().resources().LoadTemplate(path);
  if (!prefab) {
    platform::Log::Error("ArrowOrbitBtn: no template \"" + std::string(path) + "\"");
    return nullptr;
  }
  platform::GameObject* copy = platform::Instantiate(*prefab, parent, true);
  if (!copy) return nullptr;
  copy->transform()->SetPosition(position);
  auto* btn = copy->GetComponent<ArrowOrbitBtn>();
  if (!btn)
    platform::Log::Error("ArrowOrbitBtn: the template \"" + std::string(path) +
                         "\" carries no ArrowOrbitBtn");
  return btn;
}

// Null answers an out-of-range index as well as an empty entry, and callers rely on it: ActiveNext
// asks for -1 on the first press and for the count at the end.
Transform* ArrowOrbitBtn::Arrow(int index) const {
  return index >= 0 && index < count() ? btns[index].get() : nullptr;
}

void ArrowOrbitBtn::Start() {
  // A `Play` before the first frame has set the gesture up already.
  if (!Initialised()) Init();
}

void ArrowOrbitBtn::Init() {
  initialisedAs_ = this;
  if (btns.empty() && btnParent)
    for (Transform* child : btnParent->children()) btns.emplace_back(child);
  for (int i = 0; i < count(); ++i) {
    Transform* arrow = Arrow(i);
    if (!arrow) continue;
    platform::GameObject* go = arrow->gameObject();
    // Init can run again on the same arrows. The listener is replaced, not added, since two
    // DisplaySelf calls for one enter would advance two arrows.
    ChangeListener(go->GetOrAddComponent<PointerEnter>()->trigger, this,
                   &ArrowOrbitBtn::DisplaySelf);
    go->GetOrAddComponent<CanvasGroup>();
    if (i == 0)
      ChangeListener(go->GetOrAddComponent<PointerDown>()->trigger, this,
                     &ArrowOrbitBtn::DisplaySelf);
  }
  if (autoHide) MyUGUI::FadeWithRay(this, 0, 0);
  Cancel();
}

void ArrowOrbitBtn::Cancel() {
  for (int i = 0; i < count(); ++i) {
    Transform* arrow = Arrow(i);
    if (!arrow) continue;
    if (auto* enter = arrow->GetComponent<PointerEnter>()) enter->SetEnabled(false);
    platform::Tweens::Kill(arrow);
    auto* group = arrow->gameObject()->GetOrAddComponent<CanvasGroup>();
    // Undoes what DisplaySelf did to lit arrows; left off, they could not be reached in the next
    // try.
    group->blocksRaycasts = true;
    MyUGUI::Fade(arrow, kWaitAlpha, kArrowFadeTime);
  }
  currentIndex = -1;
  isFlicker = true;
}

void ArrowOrbitBtn::Play() {
  // Must come before the fade in, because Init hides the gesture when autoHide is on. A reusable
  // gesture is reset at each Play.
  if (!destoryWhenFinish || !Initialised()) Init();
  auto* canvas = gameObject()->GetOrAddComponent<platform::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kSortingOrder);
  gameObject()->GetOrAddComponent<platform::GraphicRaycaster>();
  MyUGUI::FadeWithRay(this, 1, kShowTime);
}

void ArrowOrbitBtn::Update() {
  if (currentIndex < count()) {
    // Anywhere on the screen: a press arms the first arrow, a release starts over.
    if (platform::Input::GetMouseButtonDown(0)) ActiveNext();
    // Tested after the press, so a press and release in the same frame still end in the reset
    // state.
    if (platform::Input::GetMouseButtonUp(0)) Cancel();
  }
  if (isFlicker) Blink();
}

void ArrowOrbitBtn::Blink() {
  Transform* first = Arrow(0);
  auto* group = first ? first->GetComponent<CanvasGroup>() : nullptr;
  if (!group) return;
  // At time 10.1 the phase is 0.1, not above 0.25, so the arrow is faint; at 10.4 it is 0.4 and
  // the arrow is full.
  const float phase = std::fmod(platform::Time::time(), kBlinkPeriod);
  group->SetAlpha(phase > kBlinkPeriod / 2 ? 1.0f : kWaitAlpha);
}

void ArrowOrbitBtn::DisplaySelf() {
  isFlicker = false;
  MyPlaySound::Play(soundName);
  // A press on the first arrow arrives with -1 and lights nothing yet. The enter on arrow 1 then
  // arrives with 1 and lights 0 and 1 together.
  for (int i = 0; i <= std::min(currentIndex, count() - 1); ++i) {
    Transform* arrow = Arrow(i);
    if (!arrow) continue;
    platform::Tweens::Kill(arrow);
    MyUGUI::Fade(arrow, 1.0f, kArrowFadeTime);
    // Lit arrows let the finger through to the next one.
    if (auto* group = arrow->GetComponent<CanvasGroup>()) group->blocksRaycasts = false;
  }
  ActiveNext();
}

// With five arrows, a press on the first counts twice: its relay goes from -1 to 0, then Update
// from 0 to 1, so arrow 1 is awaited. A press elsewhere only reaches 0, and the finger must still
// enter the first arrow. The enter on arrow 4 makes the index 5, which finishes.
void ArrowOrbitBtn::ActiveNext() {
  const int previous = currentIndex;
  currentIndex = previous + 1;
  SetEnable(previous, false);
  SetEnable(previous + 1, true);
  if (previous + 1 >= count()) Finish();
}

void ArrowOrbitBtn::SetEnable(int index, bool value) {
  Transform* arrow = Arrow(index);
  if (!arrow) return;
  // The first arrow stays reachable and pressable: the sweep may start on it.
  const bool on = index == 0 || value;
  if (auto* enter = arrow->GetComponent<PointerEnter>()) enter->SetEnabled(on);
  if (index == 0)
    if (auto* down = arrow->GetComponent<PointerDown>()) down->SetEnabled(true);
}

void ArrowOrbitBtn::Finish() {
  if (!LimitExec::Instance()->IsUsable("Finish", kFinishInterval, this)) return;
  finishMessage.SendMessage();
  finishEvent.Invoke();
  finishEvent.RemoveAllListeners();
  MyUGUI::Fade(gameObject(), 0.0f, kFinishFadeTime)
      .OnComplete(
          [this] {
            // In the reusable case Update takes no presses until this Init has put currentIndex
            // back to -1.
            if (destoryWhenFinish)
              platform::Destroy(gameObject());
            else
              Init();
          },
          this);
}

}  // namespace game
