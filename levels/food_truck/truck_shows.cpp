/*
 * Keeps two show effects going by delayed calls: a flash and a cheer each schedule their own next
 * run, so no per-frame update is needed. Start arms the flash by itself, while the stage show
 * waits for Play, which also books the one delayed victory call. A press on a stage button steps
 * an index and redraws from it, independently of those timers.
 */
#include "levels/food_truck/truck_shows.h"

#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_list.h"
#include "levels/level_kit.h"
#include "platform/base/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/controls/button.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/end_views.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

REGISTER_COMPONENT(Lv5FlashCtrl, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(Lv5BiaoYanCtrl, METHOD(Play), METHOD(Cheer), METHOD(ChangeLight),
                   METHOD(ChangeParticle), METHOD(Finish))

// ---------------------------------------------------------------------------------- Lv5FlashCtrl

void Lv5FlashCtrl::Start() {
  level_kit::FadeNow(flashImage, 0);
  MySuperInvoke::Run(platform::Random::Range(kFirstMin, kFirstMax), {this, &Lv5FlashCtrl::Play});
}

void Lv5FlashCtrl::Play() {
  // Empty slots are dropped first, so the draw can't land on one. The integer draw must leave out
  // its upper bound: with 3 live slots it may give 0, 1 or 2, while 3 would index past the end.
  std::vector<Transform*> live;
  for (const Ref<Transform>& slot : slots)
    if (slot) live.push_back(slot.get());
  if (!flashImage || live.empty()) {
    level_kit::Error(this, flashImage ? "no slot to flash in" : "no flash picture");
    return;
  }
  Transform* flash = flashImage.get();
  flash->SetParent(
      live[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(live.size())))]);
  // Set after the change of parent, because the position is local: zero now means the chosen
  // slot's origin.
  flash->SetLocalPosition(Vector3{});
  MyUGUI::FadeImmediate(flash, 1);
  flash->SetLocalScale(Vector3{});
  platform::Tweens::Scale(flash, 1, kGrowTime);
  // Growth ends at 0.5 s, so the picture stands at full size for 0.25 s. The fade is over at 1.25
  // s, before the next scheduled flash at 3 s or later.
  MySuperInvoke::Run(kFadeAt, Action(this, [this] { level_kit::Fade(flashImage, 0, kFadeTime); }));
  MySuperInvoke::Run(platform::Random::Range(kNextMin, kNextMax), {this, &Lv5FlashCtrl::Play});
}

// -------------------------------------------------------------------------------- Lv5BiaoYanCtrl

void Lv5BiaoYanCtrl::Start() {
  if (guangBtn) guangBtn->onClick.AddListener(this, &Lv5BiaoYanCtrl::ChangeLight);
  if (liZiBtn) liZiBtn->onClick.AddListener(this, &Lv5BiaoYanCtrl::ChangeParticle);
  for (const auto* list : {&guangGOArray, &liZiArray})
    for (const Ref<GameObject>& go : *list)
      if (go) go->SetActive(false);
}

void Lv5BiaoYanCtrl::Play() {
  ViewItemDisplay* shown = nullptr;
  for (const platform::Button* button : {guangBtn.get(), liZiBtn.get()}) {
    if (!button) continue;
    auto* view = button->gameObject()->GetComponentInParent<ViewItemDisplay>(true);
    if (view && view != shown) view->Show();  // both buttons often share one view
    shown = view;
  }
  Cheer();
  MySuperInvoke::Run(kVictoryDelay, {this, &Lv5BiaoYanCtrl::Victory});
}

void Lv5BiaoYanCtrl::Victory() {
  // A missing victory view costs a warning only; finEvent is raised either way.
  if (VictoryView* victory = VictoryView::Instance())
    victory->Victory();
  else
    platform::Log::Warning(type().name + " on '" + objectName() + "': no victory view to show");
  finEvent.Invoke();
}

void Lv5BiaoYanCtrl::Cheer() {
  MyPlaySound::Play(kCheerSound);
  MySuperInvoke::Run(platform::Random::Range(kCheerMin, kCheerMax), {this, &Lv5BiaoYanCtrl::Cheer});
}

void Lv5BiaoYanCtrl::ChangeLight() {
  // Steps before drawing: from the initial 0 the first press gives pattern 1, whose bits 010 turn
  // on guangGOArray[1] alone. Pattern 0 comes on the seventh press.
  lightIndex = (lightIndex + 1) % kLightPatterns;
  for (const Ref<GameObject>& light : guangGOArray)
    if (light) light->SetActive(false);
  const unsigned bits = kLightBits[static_cast<std::size_t>(lightIndex)];
  for (std::size_t i = 0; i < guangGOArray.size() && i < 3; ++i)
    if ((bits >> i) & 1u && guangGOArray[i]) guangGOArray[i]->SetActive(true);
}

void Lv5BiaoYanCtrl::ChangeParticle() {
  if (liZiArray.empty()) return;
  // With a single object the index stays 0, as (0 + 1) % 1 is 0, and a press plays it again. An
  // empty array has to return earlier, since a modulo by zero is undefined.
  particleIndex = (particleIndex + 1) % static_cast<int>(liZiArray.size());
  for (std::size_t i = 0; i < liZiArray.size(); ++i) {
    GameObject* go = liZiArray[i].get();
    if (!go) continue;
    const bool on = static_cast<int>(i) == particleIndex;
    go->SetActive(on);
    if (!on) continue;
    if (auto* system = go->GetComponentInChildren<platform::ParticleSystem>(true))
      system->Play();
    else
      level_kit::Error(this, "no particle system on '" + go->name() + "'");
  }
}

}  // namespace game
