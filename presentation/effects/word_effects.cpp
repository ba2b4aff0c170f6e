#include "presentation/effects/word_effects.h"

#include <algorithm>
#include <string>

#include "foundation/services/sounds.h"
#include "foundation/utilities/array_tools.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/text.h"
#include "presentation/my_ugui.h"

namespace game {

using platform::CanvasGroup;
using platform::GameObject;
using platform::Transform;
namespace Log = platform::Log;

REGISTER_COMPONENT(WordFlowEffect, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(WordFlowEffectManager, METHOD(Test), METHOD(Finish), METHOD(Play))

namespace {

// How far to move [lo, hi] so it lies in [min, max] (towards `min` when it cannot fit).
float Into(float lo, float hi, float min, float max) {
  if (lo < min) return min - lo;
  if (hi > max) return std::max(max - hi, min - lo);
  return 0;
}

}  // namespace

// A copy shown at a counter near the screen's edge would glide its word (partly) off the screen.
// On each axis where it would, its way is turned to the other side of the place (a word falling
// onto a counter at the top edge rises onto it from below instead); where even that does not fit,
// the whole effect moves in just far enough that the word's rect, at either end of its way, stays
// inside its screen canvas.
void WordFlowEffectManager::KeepOnScreen(WordFlowEffect& effect) {
  using platform::Vector3;
  platform::Canvas* canvas = platform::Canvas::NearestOf(effect.gameObject());
  platform::RectTransform* screen = canvas ? platform::RectOf(canvas->rootCanvas()) : nullptr;
  platform::RectTransform* word =
      effect.MoveItem ? platform::RectOf(effect.MoveItem.get()) : nullptr;
  if (!screen || !word || !effect.startPos || !effect.endPos) return;
  const platform::Rect area = screen->worldBox(), box = word->worldBox();
  const Vector3 pivot = word->position(), place = effect.transform()->position();
  Vector3 ends[2] = {effect.startPos->position(), effect.endPos->position()};
  Vector3 shift;
  for (const bool vertical : {false, true}) {
    const auto on = [vertical](Vector3& v) -> float& { return vertical ? v.y : v.x; };
    const float c = vertical ? place.y : place.x;
    const float below = (vertical ? box.yMin() - pivot.y : box.xMin() - pivot.x);
    const float above = (vertical ? box.yMax() - pivot.y : box.xMax() - pivot.x);
    const float min = vertical ? area.yMin() : area.xMin(),
                max = vertical ? area.yMax() : area.xMax();
    const float a = on(ends[0]), b = on(ends[1]);
    const float lo = std::min(a, b) + below, hi = std::max(a, b) + above;
    if (lo >= min && hi <= max) continue;
    // The way turned about the place: its ends at 2c - a and 2c - b.
    const float turnedLo = 2 * c - std::max(a, b) + below,
                turnedHi = 2 * c - std::min(a, b) + above;
    if (turnedLo >= min && turnedHi <= max) {
      on(ends[0]) = 2 * c - a, on(ends[1]) = 2 * c - b;
      continue;
    }
    on(shift) = Into(lo, hi, min, max);
  }
  effect.startPos->SetPosition(ends[0]);
  effect.endPos->SetPosition(ends[1]);
  // The ends are children of the effect: they move with it.
  if (shift.x != 0 || shift.y != 0) effect.transform()->SetPosition(place + shift);
}

// ---------------------------------------------------------------------------------- WordFlowEffect

void WordFlowEffect::Start() {
  // A word drifting over the scene never takes a touch meant for what lies below.
  if (auto* group = MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(this))
    group->blocksRaycasts = false;
}

GameObject* WordFlowEffect::Play() {
  MyPlaySound::Play("呼啦圈成功");
  MyPlaySound::Play(soundName);
  if (destoryWhenFinish) platform::Destroy(gameObject(), kDestroyDelay);
  if (!MoveItem) {
    Log::Warning("WordFlowEffect on '" + objectName() + "': no word to move");
    return nullptr;
  }
  GameObject* copy = GameObjectTools::CreateEntity(MoveItem->gameObject(), transform());
  if (!copy) return nullptr;
  copy->SetActive(true);
  if (auto* group = MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(copy))
    group->SetAlpha(1);
  Transform* t = copy->transform();
  if (startPos) t->SetPosition(startPos->position());
  if (endPos) {
    platform::Tweens::Move(t, endPos->position(), kMoveTime)
        .OnComplete([t] { MyUGUI::Fade(t, 0.0f, kFadeTime); }, copy);
  }
  return copy;
}

void WordFlowEffect::Finish() { finEvent.Invoke(); }

// ----------------------------------------------------------------------------------
// WordFlowEffectManager

WordFlowEffect* WordFlowEffectManager::ShowSuccess(Transform* tran) {
  return Show(ArrayTools::GetRandomItem(successItems), tran, nullptr, "ShowSuccess");
}

WordFlowEffect* WordFlowEffectManager::ShowFail(Transform* tran) {
  return Show(ArrayTools::GetRandomItem(failItems), tran, nullptr, "ShowFail");
}

WordFlowEffect* WordFlowEffectManager::ShowWord(Transform* tran, std::string_view txt) {
  return ShowWordOf(0, tran, txt, "ShowWord");
}

WordFlowEffect* WordFlowEffectManager::ShowWordUp2Down(Transform* tran, std::string_view txt) {
  return ShowWordOf(1, tran, txt, "ShowWordUp2Down");
}

void WordFlowEffectManager::Test() { ShowSuccess(transform()); }

void WordFlowEffectManager::Finish() { finEvent.Invoke(); }

WordFlowEffect* WordFlowEffectManager::ShowWordOf(std::size_t index, Transform* tran,
                                                  std::string_view txt, std::string_view what) {
  if (index >= wordFlowEffects.size()) {
    Log::Warning(std::string(what) + ": no word template " + std::to_string(index));
    return nullptr;
  }
  const std::string text(txt);
  return Show(wordFlowEffects[index], tran, &text, what);
}

WordFlowEffect* WordFlowEffectManager::Show(const platform::Ref<WordFlowEffect>& prefab,
                                            Transform* tran, const std::string* txt,
                                            std::string_view what) {
  if (!prefab) {
    Log::Warning(std::string(what) + ": no word template");
    return nullptr;
  }
  if (!Live(tran)) {
    Log::Warning(std::string(what) + ": no place to show the word at");
    return nullptr;
  }
  WordFlowEffect* copy = platform::Instantiate(*prefab, transform());
  if (txt) {
    if (auto* text = copy->gameObject()->GetComponentInChildren<platform::Text>(true))
      text->SetText(*txt);
  }
  copy->transform()->SetPosition(tran->position());
  KeepOnScreen(*copy);
  copy->Play();
  platform::Destroy(copy->gameObject(), kLifetime);
  return copy;
}

}  // namespace game
