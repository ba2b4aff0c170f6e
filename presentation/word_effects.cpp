/*
 * Shows short-lived words that drift over the scene. The manager copies a template under itself,
 * optionally rewrites its text, places it at the given transform and calls Play on it. Play then
 * makes a second copy, of the moving word alone, and sends it from startPos to endPos before
 * fading it. Both levels therefore work on copies and leave their sources as they were. Failures
 * end in a null result, so callers must check what they get back.
 */
#include "presentation/word_effects.h"

#include <string>

#include "foundation/array_tools.h"
#include "foundation/object_tools.h"
#include "foundation/sounds.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "presentation/my_ugui.h"

namespace game {

using platform::CanvasGroup;
using platform::GameObject;
using platform::Transform;
namespace Log = platform::Log;

REGISTER_COMPONENT(WordFlowEffect, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(WordFlowEffectManager, METHOD(Test), METHOD(Finish), METHOD(Play))

// ---------------------------------------------------------------------------------- WordFlowEffect

void WordFlowEffect::Start() {
  // A word drifting over the scene never takes a touch meant for what lies below.
  if (auto* group = MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(this))
    group->blocksRaycasts = false;
}

// The returned object is the moving copy, not this effect.
GameObject* WordFlowEffect::Play() {
  MyPlaySound::Play("呼啦圈成功");
  MyPlaySound::Play(soundName);
  // Scheduled before the check for MoveItem, so an effect with no word to move is still removed.
  if (destoryWhenFinish) platform::Destroy(gameObject(), kDestroyDelay);
  if (!MoveItem) {
    Log::Warning("WordFlowEffect on '" + objectName() + "': no word to move");
    return nullptr;
  }
  GameObject* copy = GameObjectTools::CreateEntity(MoveItem->gameObject(), transform());
  if (!copy) return nullptr;
  // Activation and full alpha let an inactive or faded MoveItem serve as the source.
  copy->SetActive(true);
  if (auto* group = MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(copy))
    group->SetAlpha(1);
  Transform* t = copy->transform();
  if (startPos) t->SetPosition(startPos->position());
  // The fade starts only on arrival, so without endPos the copy neither moves nor fades.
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

// The index must exist: with a single template, index 0 shows a word, while index 1 logs a warning
// and returns null.
WordFlowEffect* WordFlowEffectManager::ShowWordOf(std::size_t index, Transform* tran,
                                                  std::string_view txt, std::string_view what) {
  if (index >= wordFlowEffects.size()) {
    Log::Warning(std::string(what) + ": no word template " + std::to_string(index));
    return nullptr;
  }
  const std::string text(txt);
  return Show(wordFlowEffects[index], tran, &text, what);
}

// A null `txt` keeps the template's own text, as the random success and fail words do.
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
  // Text and position are set before Play, because Play copies MoveItem and reads both end points
  // straight away.
  copy->transform()->SetPosition(tran->position());
  copy->Play();
  // Scheduled whatever destoryWhenFinish says, so the returned pointer must not be kept beyond
  // kLifetime.
  platform::Destroy(copy->gameObject(), kLifetime);
  return copy;
}

}  // namespace game
