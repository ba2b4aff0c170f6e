/*
 * Runs a plug-to-post wiring game. One component subscribes to the drag events of each plug:
 * picking one up draws the line and starts the looping sound, and a finished plug raises the score
 * until it equals the number of plugs. The other component sits on each post and judges the drop
 * by name, either sending the plug home or swapping the wire pictures and letting the plug move
 * on. The two share the line object, and the score changes only through the plug's own finish
 * event.
 */
#include "levels/repair/wiring.h"

#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_list.h"
#include "interaction/canvas/scissors_cut.h"
#include "interaction/drag/drag_item.h"
#include "interaction/guide.h"
#include "levels/level_kit.h"
#include "platform/core/transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;

REGISTER_COMPONENT(DianXianGame, METHOD(Init), METHOD(Play), METHOD(SoundStart), METHOD(SoundEnd),
                   METHOD(DragItemEnd), METHOD(GuideStart), METHOD(GuideEnd), METHOD(Finish))
REGISTER_COMPONENT(JieXianZhuAnim, METHOD(Play))

namespace {

// The entry at `index`, none when the list is shorter.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, int index) {
  // Only the upper bound is tested, so the index must not be negative; the loop counter in `Init`
  // starts at 0.
  return index < static_cast<int>(list.size()) ? list[index] : Ref<T>();
}

}  // namespace

// ---------------------------------------------------------------------------------- DianXianGame

void DianXianGame::Missing(const std::string& what) const {
  // The text is part of the key, so "no post 1 for its pictures" and "no post 2 for its pictures"
  // are each logged once for this object.
  if (LimitOnceExec::Instance()->IsUsable("missing " + what, this)) level_kit::Error(this, what);
}

void DianXianGame::Init() {
  // Both `Start` and `Play` come through here. A second pass would add the listeners again, and
  // one connected plug would then count twice.
  if (initialised_) return;
  initialised_ = true;
  std::vector<Transform*> posts;
  for (const Ref<Transform>& post : jieXianZhuArray)
    if (post) posts.push_back(post.get());
  for (int i = 0; i < static_cast<int>(dragItems.size()); ++i) {
    const Ref<DragItem> plug = dragItems[i];
    if (!plug) {
      Missing("no plug " + std::to_string(i));
      continue;
    }
    // Each plug may land on any post; whether the pair is right is decided later, in
    // `JieXianZhuAnim::AnimPlay`.
    plug->ChangeTarget(posts);
    // The index is captured by value, so the plug keeps its own line colour. The reference is
    // tested again because the plug may be gone when the event comes.
    plug->ChildActionStartEvent.AddListener(this, [this, plug, i] {
      if (plug) ShowLine(plug->transform(), i);
      SoundStart();
    });
    plug->ChildActionStopEvent.AddListener(this, &DianXianGame::SoundEnd);
    plug->finEvent.AddListener(this, [this] {
      DragItemEnd();
      SoundEnd();
    });

    // Pictures go by list position, not by name: post 2 gets entry 2 of both picture lists,
    // whichever plug fits it.
    const Ref<Transform> post = At(jieXianZhuArray, i);
    if (!post) {
      Missing("no post " + std::to_string(i) + " for its pictures");
      continue;
    }
    auto* reaction = post->gameObject()->GetOrAddComponent<JieXianZhuAnim>();
    reaction->dragLine = drawLineManager;
    reaction->beforeXian = At(beforeDianXianArray, i);
    reaction->afterXian = At(afterDianXianArray, i);
    if (!reaction->beforeXian || !reaction->afterXian)
      Missing("no wire pictures for post " + std::to_string(i));
  }
  // The hand demonstrates the first plug only, from its parent to the first post sharing its name.
  if (dragItems.empty() || !dragItems.front()) return;
  Transform* first = dragItems.front()->transform();
  guidePos1 = first->parent();
  for (const Ref<Transform>& post : jieXianZhuArray)
    if (post && post->gameObject()->name() == first->gameObject()->name()) {
      guidePos2 = post;
      break;
    }
}

void DianXianGame::Play() {
  Init();
  if (auto* panel = gameObject()->GetComponent<ViewItemDisplay>())
    panel->Show();
  else
    Missing("no panel");
  for (const Ref<DragItem>& plug : dragItems)
    if (plug) plug->Play();
  MySuperInvoke::Run(kGuideDelay, {this, &DianXianGame::GuideStart});
}

void DianXianGame::ShowLine(Transform* plug, int index) {
  if (!drawLineManager || !Live(plug)) {
    Missing("no line");
    return;
  }
  if (index < 0 || index >= static_cast<int>(colors.size())) {
    Missing("no colour for plug " + std::to_string(index));
    return;
  }
  // The end is the plug's own transform rather than a copied position, so the line can follow the
  // drag.
  drawLineManager->startPos = plug->parent();
  drawLineManager->endPos = plug;
  if (drawLineManager->image) drawLineManager->image->SetColor(colors[index]);
  drawLineManager->Show();
}

void DianXianGame::SoundStart() {
  if (dragSoundName.empty()) return;
  // Registered under a fixed key, which is how `SoundEnd` finds the loop to stop it.
  LoopExec::Instance()->Add({this, [this] { MyPlaySound::Play(dragSoundName); }}, kSoundInterval,
                            kSoundKey);
}

void DianXianGame::SoundEnd() { LoopExec::Instance()->Remove(kSoundKey); }

void DianXianGame::DragItemEnd() {
  ++score;
  GuideEnd();
  // With three plugs, the third connection brings the score to 3 and ends the game.
  if (score == static_cast<int>(dragItems.size())) Finish();
}

void DianXianGame::GuideStart() {
  // A plug connected before the hand was due has taught the game already.
  if (score > 0) return;
  if (!guidePos1 || !guidePos2) {
    Missing("no guide path: no post named like the first plug");
    return;
  }
  if (Guide* guide = Guide::Instance())
    guide->CreateAtLoop(guidePos1.get(), guidePos2.get(), kGuideKey);
}

void DianXianGame::GuideEnd() {
  if (Guide* guide = Guide::Instance()) guide->Cancel(kGuideKey);
}

void DianXianGame::Finish() {
  ParticleManager::BigSuccess();
  MyPlaySound::SmallSuccess();
  // Listeners hear this while the panel is still up; it is hidden 1.2 seconds later.
  finEvent.Invoke();
  MySuperInvoke::Run(kPanelHideDelay,
                     {this, [this] {
                        if (auto* panel = gameObject()->GetComponent<ViewItemDisplay>())
                          panel->Hide();
                      }});
}

// -------------------------------------------------------------------------------- JieXianZhuAnim

void JieXianZhuAnim::Start() { level_kit::FadeNow(afterXian, 0); }

// The base class's start step runs for right and wrong drops alike. Only a drop whose object name
// equals the post's goes on to hide the line and swap the pictures; for others the pictures and
// `isFinish` stay as they are, so the post can still be connected.
void JieXianZhuAnim::AnimPlay(GameObject* targetGO) {
  if (!Live(targetGO)) {
    level_kit::Error(this, "no plug");
    return;
  }
  DragItemActionStart(targetGO);
  auto* plug = targetGO->GetComponent<DragItem>();
  if (targetGO->name() != gameObject()->name()) {
    MyPlaySound::PlayDef(SoundName::Error);
    if (plug) plug->BackHome();
    return;
  }
  isFinish = true;
  if (dragLine) dragLine->Hide();
  if (plug) {
    // Gone before its finish is heard: the connected wire takes its place.
    MyUGUI::FadeWithRay(plug, 0, 0);
    plug->PlayNext();
  }
  level_kit::Fade(beforeXian, 0, kSwapTime);
  if (afterXian) ParticleManager::SmallSuccess(afterXian.get(), true, true);
}

}  // namespace game
