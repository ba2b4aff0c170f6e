/*
 * Shows and hides a whole view as a chain of tween callbacks, one group after another. `Awake`
 * builds the groups and records their resting values; `Show` and `Hide` then take a new run
 * number, place `currentIndex` at one end of the list and step through `ShowNext` or `HideNext`
 * until `End` or `HideEnd` calls the delegate. Each step carries its run number, and a step whose
 * number is no longer `run_` returns without doing anything.
 */
#include "presentation/views/view_display.h"

#include <string>
#include <string_view>

#include "foundation/services/sounds.h"
#include "foundation/utilities/object_list.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"

namespace game {

using platform::CanvasGroup;
using platform::GameObject;
using platform::Transform;
using platform::Tween;

namespace {

constexpr std::string_view kGroupPrefix = "group_";
constexpr std::string_view kMissingTween = "tween 缺失，动画会中断执行，可能会影响之后的FSM运行";

// Changes only A to Z, so the bytes of other UTF-8 characters in an object name pass through
// untouched.
std::string AsciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

struct Presets {
  const ViewAnim& in;
  const ViewAnim& out;
};

// The order of the tests does not matter, since no ending contains another at its end:
// "group_fadefast" does not end in "fade", nor "group_moveright" in "move". The name must already
// be in lower case.
Presets PresetsOf(const std::string& lowerName, int defaultAnimIndex) {
  static const ViewAnim noneIn(ViewAnimType::In), noneOut(ViewAnimType::Out);
  const auto ends = [&](std::string_view end) { return lowerName.ends_with(end); };
  if (ends("fade")) return {DefaultUIAnim::FadeInAnim(), DefaultUIAnim::FadeOutAnim()};
  if (ends("fadefast")) return {DefaultUIAnim::FadeFastInAnim(), DefaultUIAnim::FadeFastOutAnim()};
  if (ends("move")) {
    if (defaultAnimIndex == 0) return {DefaultUIAnim::MoveInAnim2(), DefaultUIAnim::MoveOutAnim2()};
    if (defaultAnimIndex == 1) return {DefaultUIAnim::MoveInAnim(), DefaultUIAnim::MoveOutAnim()};
    return {noneIn, noneOut};
  }
  if (ends("moveright") || ends("spring"))
    return {DefaultUIAnim::ListMoveInRightAnim(), DefaultUIAnim::ListMoveOutRightAnim()};
  return {DefaultUIAnim::ScaleInAnim(), DefaultUIAnim::ScaleOutAnim()};
}

CanvasGroup* GroupOf(GameObject* go) {
  return MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(go);
}

void PlayParticles(GameObject* root, bool play) {
  for (platform::ParticleSystem* p : platform::ParticleSystemsUnder(*root, false)) {
    if (play)
      p->Play(false);
    else
      p->Stop(false);
  }
}

}  // namespace

// Only looks, and adds no canvas group. A hide leaves the view's own alpha alone until `HideEnd`,
// so a shown view still counts as showing while its items animate out.
bool ViewDisplay::isShowing() const {
  const CanvasGroup* group = gameObject()->GetComponent<CanvasGroup>();
  return (group ? group->alpha() : 1.0f) > 0.9f;
}

// --- creation and groups

void ViewDisplay::Awake() {
  if (UseStartPos)
    if (platform::RectTransform* rect = platform::RectOf(gameObject()))
      rect->SetAnchoredPosition3D({0, 0, 0});
  if (AutoGetItems && viewItems.empty()) BuildGroups();
  // Covers groups filled in by the scene as well as those just built; `BuildGroups` leaves this
  // step to `Awake` while `created_` is false.
  for (ViewItem& group : viewItems) group.BuildInfos();
  created_ = true;
  // Must come after `BuildInfos`: hiding walks the recorded items, and their resting alpha has to
  // be read before it is set to 0.
  if (HideAtStart) HideImmediately();
}

void ViewDisplay::GetItems() {
  if (viewItems.empty()) BuildGroups();
}

void ViewDisplay::UpdateItem() { BuildGroups(); }

void ViewDisplay::BuildGroups() {
  Transform* self = transform();
  std::vector<Transform*> groups;
  for (Transform* child : self->children())
    if (Live(child) && child->objectName().starts_with(kGroupPrefix)) groups.push_back(child);
  if (groups.empty()) groups.push_back(self);

  // Groups are appended, so those from this index on are the new ones.
  const std::size_t firstNew = viewItems.size();
  for (Transform* groupTran : groups) {
    const Presets presets = PresetsOf(AsciiLower(groupTran->objectName()), defaultAnimIndex);
    ViewItem& group = viewItems.emplace_back();
    group.inAnim = presets.in;
    group.outAnim = presets.out;
    for (Transform* item : groupTran->children())
      if (Live(item)) group.itemGameObjects.emplace_back(item->gameObject());
  }
  ViewItem& first = viewItems.front();
  // A first group without items takes all live children of the view. A view whose only child is an
  // empty "group_fade" thus fades that child itself as one item.
  const bool fillFirst = first.itemGameObjects.empty();
  if (fillFirst)
    for (Transform* child : self->children())
      if (Live(child)) first.itemGameObjects.emplace_back(child->gameObject());
  // Groups built after creation get their resting values now, or they could never animate.
  if (!created_) return;
  for (std::size_t i = firstNew; i < viewItems.size(); ++i) viewItems[i].BuildInfos();
  // The loop above starts at `firstNew`, so an older first group that was filled just now is not
  // in it. With two groups before the call the loop builds from index 2, and group 0 is built
  // here.
  if (fillFirst && firstNew > 0) first.BuildInfos();
}

// --- show

void ViewDisplay::Show() {
  const std::uint64_t run = ++run_;
  MyPlaySound::Play("chuxian", SoundDelayTime);
  CanvasGroup* own = GroupOf(gameObject());
  own->blocksRaycasts = true;
  own->SetAlpha(1);
  currentIndex = 0;
  ShowNext(run);
}

void ViewDisplay::ShowNext(std::uint64_t run) {
  if (run != run_) return;  // a later Show or Hide took over
  if (currentIndex >= static_cast<int>(viewItems.size())) {
    End();
    return;
  }
  // The index moves on before any tween is made, so the next step, whether called directly or by a
  // callback, finds the following group.
  ViewItem& group = viewItems[static_cast<std::size_t>(currentIndex++)];
  group.DropVanished();
  Tween last;
  for (std::size_t i = 0; i < group.itemInfos.size(); ++i) {
    // Undoes the 0 left by `HideImmediately`; a preset without a fade would otherwise move an
    // invisible item.
    SetItemAlpha(group.itemInfos[i].go.get(), 1);
    // Overwritten for each item, so only the last item's tween carries the chain. Three items at
    // 0.25 start at 0, 0.25 and 0.5 s; with a 0.7 s preset the next group begins at 0.5 s, or at
    // 1.2 s when it waits for the finish.
    last = PlayAnimation(group.itemInfos[i], group.inAnim,
                         delayTimeCoefficient * static_cast<float>(i));
  }
  if (!last) {
    // Nothing to chain on: hand over at once rather than stop the whole view.
    if (!group.itemInfos.empty()) platform::Log::Warning(std::string(kMissingTween));
    ShowNext(run);
    return;
  }
  auto next = [this, run] { ShowNext(run); };
  if (playNextGroupWhenFinish)
    last.OnComplete(next, this);
  else
    last.OnStart(next, this);
}

void ViewDisplay::End() {
  SetViewColliders(transform(), true);
  Finish();
  // The delegate may have destroyed the view, hence the check before its objects are used again.
  if (alive()) PlayParticles(gameObject(), true);
}

// --- hide

void ViewDisplay::Hide() {
  const std::uint64_t run = ++run_;
  PlayParticles(gameObject(), false);
  // An empty list gives -1, which `HideNext` takes as finished, so the delegate is still called.
  currentIndex = static_cast<int>(viewItems.size()) - 1;
  HideNext(run);
}

void ViewDisplay::HideNext(std::uint64_t run) {
  if (run != run_) return;
  if (currentIndex < 0) {
    HideEnd();
    return;
  }
  ViewItem& group = viewItems[static_cast<std::size_t>(currentIndex--)];
  group.DropVanished();
  if (group.itemInfos.empty()) {
    HideNext(run);
    return;
  }
  Tween first;
  float k = 0;
  // The index runs down while `k` runs up: of three items, item 2 leaves at 0, item 1 at 0.25 and
  // item 0 at 0.5 s. `first` ends up as item 0's tween, the one that starts last.
  for (std::size_t i = group.itemInfos.size(); i-- > 0; ++k)
    first = PlayAnimation(group.itemInfos[i], group.outAnim, delayTimeCoefficient * k);
  if (first) {
    first.OnComplete([this, run] { HideNext(run); }, this);
    return;
  }
  GameObject* go = group.itemInfos.front().go.get();
  platform::Log::Warning(std::string(kMissingTween) + " :" + (go ? go->name() : std::string()));
  HideNext(run);
}

void ViewDisplay::HideEnd() {
  CanvasGroup* own = GroupOf(gameObject());
  // The view's own group is closed only now; at alpha 0 any earlier, the items' exit could not be
  // seen.
  own->blocksRaycasts = false;
  own->SetAlpha(0);
  SetViewColliders(transform(), false);
  Finish();
}

void ViewDisplay::HideImmediately() {
  for (const ViewItem& group : viewItems)
    for (const ItemInfo& info : group.itemInfos) SetItemAlpha(info.go.get(), 0);
  SetViewColliders(transform(), false);
  GroupOf(gameObject())->blocksRaycasts = false;
  PlayParticles(gameObject(), false);
}

void ViewDisplay::Finish() {
  // A copy: the callback may assign a new one.
  FinishDelegate call = finishDelegate;
  call.Call("ViewDisplay finishDelegate");
}

REGISTER_COMPONENT(ViewDisplay, METHOD(Show), METHOD(ShowAndPlay), METHOD(Hide), METHOD(GetItems),
                   METHOD(UpdateItem), METHOD(End))

// --- controller

void ViewController::Play() {
  if (auto* view = GetComponent<ViewDisplay>()) view->Show();
}

void ViewController::End() {
  if (auto* view = GetComponent<ViewDisplay>()) view->Hide();
}

REGISTER_COMPONENT(ViewController, METHOD(Play), METHOD(End))

}  // namespace game
