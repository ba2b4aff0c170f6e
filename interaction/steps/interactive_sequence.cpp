/*
 * Runs a row of interaction steps one at a time. The manager collects the steps below it once,
 * switches one on, and moves to the next when that step calls `NextStep`, which is accepted only
 * from the enabled current step. Past the last step it finishes and plays its closing effects.
 * Step code runs inside `platform::Guarded`, so a failing step does not break the manager's own
 * bookkeeping. `UIButtonChange` works a level higher: it passes through a list of displays and
 * starts the sequence a display carries.
 */
#include "interaction/steps/interactive_sequence.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/scene_components/timed_destroy.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/guard.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "presentation/effects/star_effects.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
namespace Log = platform::Log;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

// `NextStep` and `ShowItem` are also addressed by string in this file, so renaming either means
// changing those strings too.
REGISTER_COMPONENT(UIInteractiveItem, METHOD(Init), METHOD(SetEnable), METHOD(Play),
                   METHOD(NextStep))
REGISTER_COMPONENT(UIInteractiveManager, METHOD(Play), METHOD(PlayNext), METHOD(Finish),
                   METHOD(Stop), METHOD_NOARG(ShowMark), METHOD_OVERLOAD(ShowMark, Vector3),
                   METHOD(ShowMarkImmediate), METHOD(click), METHOD(Punch))
REGISTER_COMPONENT(UIButtonChange, METHOD(Play), METHOD(ShowNext), METHOD(ShowItem))
REGISTER_COMPONENT(UIInteractiveCreate)
REGISTER_COMPONENT(UISwitchAndDragBtnCreate)
REGISTER_COMPONENT(UISwitchAndDragBtn2Create)

// ------------------------------------------------------------------------- UIInteractiveItem

GameObject* UIInteractiveItem::This() {
  // A target set beforehand or found by an earlier call wins; the search below runs only while
  // there is none.
  if (InteractiveItem) return InteractiveItem.get();
  auto parentObject = [](const GameObject* go) -> GameObject* {
    const Transform* parent = go->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
  };
  GameObject* own = gameObject();
  GameObject* parent = parentObject(own);
  // With a sequence on "Row" below "Panel", a step on "Row" itself acts on "Panel", a step on a
  // direct child acts on "Row", and a step deeper down acts on its own object.
  if (own->GetComponent<UIInteractiveManager>())
    InteractiveItem = parent ? parent : own;  // a sequence at the root acts on itself
  else if (parent && parent->GetComponent<UIInteractiveManager>())
    InteractiveItem = parent;
  else
    InteractiveItem = own;
  return InteractiveItem.get();
}

void UIInteractiveItem::SetEnable(bool value) { SetEnabled(value); }

// Starting a plain step means no more than enabling it.
void UIInteractiveItem::Play() { SetEnable(true); }

UIInteractiveManager* UIInteractiveItem::Manager() const {
  return gameObject()->GetComponentInParent<UIInteractiveManager>();
}

void UIInteractiveItem::NextStep() {
  UIInteractiveManager* manager = Manager();
  // A step that reports twice cannot skip its successor: the first call moves the index on, so in
  // the second `current()` is another step.
  if (!manager || !enabled() || manager->current() != this) return;
  manager->PlayNext();
}

void UIInteractiveItem::PassOn(std::uint32_t turn) {
  // `SwitchOff` raises `turn_`, so a completion carrying turn 4 is ignored once the step is at 5,
  // even if the step is playing again by then.
  if (turn == turn_) NextStep();
}

void UIInteractiveItem::SwitchOff() {
  // Pending completions are voided before the step is disabled, in both forms: those carrying a
  // turn number and those invoked by name.
  ++turn_;
  CancelInvoke("NextStep");
  SetEnable(false);
}

// ---------------------------------------------------------------------- UIInteractiveManager

void UIInteractiveManager::Awake() { Group(); }

// The group is added when missing, so callers use the result without a null test.
platform::CanvasGroup* UIInteractiveManager::Group() {
  return gameObject()->GetOrAddComponent<platform::CanvasGroup>();
}

void UIInteractiveManager::Collect() {
  if (collected_) return;
  // Set before any `Init` runs, so a step that calls back into `Play` or `PlayNext` does not start
  // a second collection.
  collected_ = true;
  items.clear();
  for (UIInteractiveItem* item : gameObject()->GetComponentsInChildren<UIInteractiveItem>())
    items.emplace_back(item);
  // A separate pass, so each `Init` finds the whole list in place. The guard keeps one failing
  // step from holding up the rest.
  for (const Ref<UIInteractiveItem>& item : items)
    if (UIInteractiveItem* step = item.get())
      platform::Guarded("Init", step, [step] { step->Init(); });
}

void UIInteractiveManager::Start() {
  // A `Play` from outside before this frame has collected the steps already.
  Collect();
  platform::CanvasGroup* group = Group();
  if (HideWhenStart) group->SetAlpha(0);
  // Must come before the automatic `Play`, which turns blocking on; the other way round a started
  // sequence would get no presses.
  group->blocksRaycasts = false;
  if (AutoPlayFirst) Play();
  if (ShakeWhenDisable2) {
    // Presses must arrive even while nothing plays, because `click` shakes the object only then.
    Group()->blocksRaycasts = true;
    gameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener(
        this, &UIInteractiveManager::click);
  }
  if (UseMark()) {
    if (mark) {
      // Switched off and also set to alpha 0, so that the later fade starts from invisible.
      GameObjectTools::SetActive(mark.get(), false);
      MyUGUI::FadeImmediate(mark.get(), 0);
    } else {
      Log::Error(gameObject()->name() + " 缺少mark");
    }
  }
}

// Null when nothing plays, and also when the current step has been destroyed, so callers must
// allow for both.
UIInteractiveItem* UIInteractiveManager::current() const {
  if (!isPlaying()) return nullptr;
  return items[static_cast<std::size_t>(currentIndex)].get();
}

void UIInteractiveManager::SwitchAllOff() {
  // Over a copy: a step switched off may change the list (a relay finishing this sequence).
  const std::vector<Ref<UIInteractiveItem>> steps = items;
  for (const Ref<UIInteractiveItem>& item : steps)
    if (UIInteractiveItem* step = item.get()) SwitchOff(step);
}

void UIInteractiveManager::SwitchOff(UIInteractiveItem* step) {
  // Guarded one by one, so a step that fails here does not leave the ones after it switched on.
  platform::Guarded("SetEnable", step, [step] { step->SwitchOff(); });
}

void UIInteractiveManager::Play() {
  Collect();
  // Cleared so that `Finish` works again on a replay; it returns at once while the flag is set.
  isFinish = false;
  platform::CanvasGroup* group = Group();
  group->SetAlpha(1);
  group->blocksRaycasts = true;
  SwitchAllOff();
  // `PlayNext` raises this to 0 and, as the previous index is negative, has no step to leave. With
  // an empty list 0 >= 0 holds and the sequence finishes at once.
  currentIndex = -1;
  PlayNext();
}

void UIInteractiveManager::PlayNext() {
  Collect();
  const int previous = currentIndex;
  // Advanced before the old step is switched off, so a `NextStep` raised by that switch-off no
  // longer comes from the current step and is refused.
  currentIndex = previous + 1;
  const int count = static_cast<int>(items.size());
  // After `Finish` the index equals the count, so a further `PlayNext` has no step to leave and
  // its `Finish` returns at once.
  if (previous >= 0 && previous < count)
    if (UIInteractiveItem* left = items[static_cast<std::size_t>(previous)].get()) SwitchOff(left);
  if (currentIndex >= count) {
    Finish();
    return;
  }
  // A step destroyed since the collection ends this call in the engine's guard.
  const Ref<UIInteractiveItem> step = items[static_cast<std::size_t>(currentIndex)];
  Log::Info(gameObject()->name() + ": step " + std::to_string(currentIndex) + " " +
            step->type().name + " on '" + step->objectName() + "'");
  // A step that fails to start stays current; the error is logged in its name.
  UIInteractiveItem* playing = step.get();
  platform::Guarded("Play", playing, [playing] { playing->Play(); });
}

void UIInteractiveManager::Finish() {
  if (isFinish) return;
  // Set first, so a step's completion forced by the switch-off cannot finish a second time.
  isFinish = true;
  try {
    SwitchAllOff();
    // `Finish` may also be called midway, so the index is moved past the last step explicitly.
    currentIndex = static_cast<int>(items.size());
    Group()->blocksRaycasts = true;
    Log::Info(gameObject()->name() + ": finished");
    FinishEffects();
  } catch (const std::exception& e) {
    // `isFinish` stays true here: a failed effect does not reopen the sequence.
    Log::Error("UIInteractiveManager.Finish on '" + gameObject()->name() + "': " + e.what());
  }
}

void UIInteractiveManager::FinishEffects() {
  if (effectWhenFinish) {
    MyPlaySound::Play(kFinishSound);
    StarBurst();
  }
  if (MarkWhenFinish) {
    if (mark)
      ShowMark();
    else
      Log::Error("Missing mark:" + gameObject()->name());
  }
  if (ShowWhenFinish) MyUGUI::Fade(gameObject(), 1.0f, kShowFade);
}

void UIInteractiveManager::StarBurst() {
  const GameObject* prefab = platform::World::Current().resources().LoadTemplate(kStarBurst);
  // `Finish` catches this and logs it, but the mark and the closing fade that follow the burst are
  // then skipped.
  if (!prefab) throw std::runtime_error(std::string("no template ") + kStarBurst);
  GameObject* copy = platform::Instantiate(*prefab, transform()->parent());
  const Vector3 at = transform()->localPosition();
  // The copy has the same parent as the sequence, so the local position carries over directly:
  // (120, 40, 0) becomes (120, 40, -1).
  copy->transform()->SetLocalPosition({at.x, at.y, -1});
  copy->AddComponent<DestroyByTime>()->time = kStarBurstLife;
}

// Completes the shake only; the steps and the index are untouched.
void UIInteractiveManager::Stop() { tweener.Complete(); }

void UIInteractiveManager::ShowMark() {
  if (!mark) return;
  MarkDisplayEffect::Instance()->Create(mark->parent(), 3);
  // The mark itself follows after `kMarkDelay` and fades in; in the overload with a start position
  // it appears at full alpha.
  ShowMarkAfter(true);
}

void UIInteractiveManager::ShowMark(Vector3 startPos) {
  if (!mark) return;
  MarkDisplayEffect::Instance()->Create(startPos, mark->parent(), 3);
  ShowMarkAfter(false);
}

void UIInteractiveManager::ShowMarkImmediate() {
  if (mark) ShowMarkNow(false);
}

void UIInteractiveManager::ShowMarkAfter(bool fade) {
  MySuperInvoke::Run(kMarkDelay, {this, [this, fade] {
                                    // Tested again because the mark may have been destroyed during
                                    // the delay.
                                    if (mark) ShowMarkNow(fade);
                                  }});
}

// Expects a live `mark`; both callers test it first.
void UIInteractiveManager::ShowMarkNow(bool fade) {
  GameObjectTools::SetActive(mark.get(), true);
  if (fade)
    MyUGUI::Fade(mark.get(), 1.0f, kMarkFade);
  else
    MyUGUI::FadeImmediate(mark.get(), 1);
}

void UIInteractiveManager::click() {
  if (!isPlaying()) Punch();
}

void UIInteractiveManager::Punch(float) {
  // The earlier shake is completed first, so two never turn the same object at once.
  Stop();
  tweener = MyUGUI::PunchRotation(transform());
  MyPlaySound::Play(kErrorSound);
}

// ---------------------------------------------------------------------------- UIButtonChange

void UIButtonChange::ShowNext() {
  // At the last display (or with none) there is nothing to hand over to.
  if (index < 0 || index + 1 >= static_cast<int>(viewItems.size())) return;
  if (ViewItemDisplay* shown = viewItems[static_cast<std::size_t>(index)].get()) shown->Hide();
  ++index;
  // The index has already moved, while the display it names appears only after the delay, when
  // `ShowItem` reads the index again.
  Invoke("ShowItem", kShowDelay);
}

void UIButtonChange::ShowItem() {
  if (index < 0 || index >= static_cast<int>(viewItems.size())) return;
  ViewItemDisplay* display = viewItems[static_cast<std::size_t>(index)].get();
  if (!display) return;
  display->Show();
  // A display without a sequence is simply shown; one that has it starts from its first step each
  // time.
  if (auto* sequence = display->GetComponent<UIInteractiveManager>()) sequence->Play();
}

}  // namespace game
