/*
 * Runs one panel of speech bubbles and chains two such panels into longer sequences. In the single
 * panel `Play` resets the run and queues the first `ShowNextText`; after that, taps and the
 * automatic timer both enter through that method, which hides the bubble on screen and leads on to
 * `ShowItem`. Running out of bubbles leads to `Stop` and then to `Finish`, which tells the
 * listeners. `index` is the next bubble to show, so `index - 1` is the last one shown. The two
 * sequences keep no step counter: their steps queue one another, and a panel's `finEvent` carries
 * them across a dialogue.
 */
#include "presentation/screens/story_dialogue.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_list.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::CanvasGroup;
using platform::Transform;

namespace {

// The display of a picture, added when missing; none for a destroyed one.
ViewItemDisplay* DisplayOf(Transform* tran) {
  return Live(tran) ? MethodExtensionForObjects::GetOrAddComponent<ViewItemDisplay>(tran) : nullptr;
}

// Case matters, and a one-letter prefix already covers the longer ones: "C" accepts "Char1" and
// also "Cloud".
bool StartsWithAny(std::string_view name, std::initializer_list<std::string_view> prefixes) {
  for (std::string_view p : prefixes)
    if (name.starts_with(p)) return true;
  return false;
}

void ShowView(ViewItemDisplay* view) {
  if (Live(view)) view->Show();
}
void HideView(ViewItemDisplay* view) {
  if (Live(view)) view->Hide();
}

}  // namespace

platform::Button* ClearFullScreenButton(platform::GameObject* go) {
  if (!Live(go)) return nullptr;
  MyUGUI::ToFullScreen(go);
  // Invisible but needed: the image is the surface that takes the tap, and the clear colour keeps
  // it unseen.
  if (!go->GetComponent<platform::Image>())
    go->AddComponent<platform::Image>()->SetColor(platform::Color::clear());
  return MethodExtensionForObjects::GetOrAddComponent<platform::Button>(go);
}

// ------------------------------------------------------------------ PlotDialogueDisplayCreater

void PlotDialogueDisplayCreater::Awake() {
  // Until `Play` the panel lets touches through to what lies beneath it; `Finish` puts it back
  // into this state.
  MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(gameObject())->blocksRaycasts = false;
  if (nextBtn) nextBtn->onClick.AddListener(this, &PlotDialogueDisplayCreater::ShowNextText);
}

void PlotDialogueDisplayCreater::Start() {
  SetUpBackgrounds();
  if (isAutoPlay && nextBtn) nextBtn->gameObject()->SetActive(false);
}

// Not in Awake: the displays under the panel wake after it and would take a hidden background's
// alpha 0 as their resting value.
void PlotDialogueDisplayCreater::SetUpBackgrounds() {
  // `Start` and `Play` both come here, whichever runs first. Without the flag, a `Play` ahead of
  // `Start` would show the backgrounds and `Start` would then hide them again.
  if (backgroundsSet_) return;
  backgroundsSet_ = true;
  for (const auto& bg : bgs) {
    ViewItemDisplay* view = DisplayOf(bg.get());
    if (!view) continue;
    if (bgDisplay)
      view->ShowImmediately();
    else
      view->HideImmediately();
  }
}

void PlotDialogueDisplayCreater::Update() {
  // Automatic steps use the same entry as taps, so the 0.9 s guard holds for them too: an
  // `autoPlayWaitTime` below that cannot advance the bubbles faster than the guard allows.
  if (isPlaying && isAutoPlay &&
      LimitExec::Instance()->IsUsable("AutoPlay", autoPlayWaitTime, this))
    ShowNextText();
}

void PlotDialogueDisplayCreater::Play() {
  SetUpBackgrounds();
  // A replay starts clean: nothing of an earlier run may advance or finish this one.
  CancelInvoke("ShowNextText");
  CancelInvoke("ShowItem");
  CancelInvoke("Finish");
  isPlaying = true;
  finished_ = false;
  // Primed, so the first automatic advance comes a full interval later.
  if (isAutoPlay) LimitExec::Instance()->IsUsable("AutoPlay", autoPlayWaitTime, this);
  auto* group = MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(gameObject());
  group->SetAlpha(1);
  group->blocksRaycasts = true;
  index = 0;
  if (!bgDisplay)
    for (const auto& bg : bgs) ShowView(DisplayOf(bg.get()));
  // Stays 0 when no character is alive, so the first bubble waits for nobody. With characters and
  // automatic play at 1.5 s, bubble 0 comes at 0.4 s and the first automatic advance at 1.5 s; the
  // 1.1 s between them clears the 0.9 s guard.
  float lead = 0;
  for (const auto& character : characters)
    if (ViewItemDisplay* view = DisplayOf(character.get())) {
      view->Show();
      lead = kCharacterLead;
    }
  if (!texts.empty()) {
    MyPlaySound::Play(kAppearSound);
    Invoke("ShowNextText", lead);
  } else {
    ShowNextButton();  // the next tap ends the dialogue
  }
}

void PlotDialogueDisplayCreater::ShowNextText() {
  if (!isPlaying) return;
  const float now = platform::Time::time();
  // The initial `lastClickTime` is the lowest float, so the first advance passes even at time 0. A
  // refused tap leaves the time alone, so tapping quickly does not prolong the wait.
  if (now - lastClickTime < kTapGuard) return;
  MyPlaySound::Play(kTapSound);
  lastClickTime = now;
  // With three bubbles, the first call finds no bubble -1 and shows bubble 0 at once; the second
  // hides 0 and shows 1 half a second later; the fourth hides 2, and the delayed `ShowItem` finds
  // `index` 3 and stops. `kSwapDelay` must stay below `kTapGuard`: `index` moves only in
  // `ShowItem`, so an advance accepted before the swap is done would work from the old value.
  if (HideItem(index - 1))
    Invoke("ShowItem", kSwapDelay);
  else
    ShowItem();
  // Not when that step ended the dialogue: the button is on its way out.
  if (isPlaying) ShowNextButton();
}

void PlotDialogueDisplayCreater::ShowNextButton() {
  if (!nextBtn) return;
  if (ViewItemDisplay* view = DisplayOf(nextBtn->transform()); !view->isShowing()) view->Show();
}

void PlotDialogueDisplayCreater::InitText(const std::vector<std::string>& txtArray) {
  // A destroyed bubble still uses up its string, which keeps the later pairs aligned. With three
  // bubbles and two strings, the third bubble keeps the text it has.
  for (std::size_t i = 0; i < texts.size() && i < txtArray.size(); ++i) {
    Transform* bubble = texts[i].get();
    if (!Live(bubble)) continue;
    if (auto* label = bubble->gameObject()->GetComponentInChildren<platform::Text>(true))
      label->SetText(txtArray[i]);
  }
}

bool PlotDialogueDisplayCreater::HideItem(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(texts.size())) return false;
  ViewItemDisplay* view = DisplayOf(texts[static_cast<std::size_t>(itemIndex)].get());
  // The result tells `ShowNextText` whether there is a hide to wait for; after false the next
  // bubble follows without the swap pause.
  if (!view || !view->isShowing()) return false;
  view->Hide();
  return true;
}

void PlotDialogueDisplayCreater::ShowItem() {
  // Skipping moves `index` itself, so `index - 1` still names the bubble on screen afterwards. If
  // bubble 1 of three is destroyed, `index` goes from 1 to 2, bubble 2 is shown and `index`
  // becomes 3. Destroyed bubbles at the tail lead straight to the end.
  const int count = static_cast<int>(texts.size());
  while (index < count && !Live(texts[static_cast<std::size_t>(index)])) ++index;
  if (index >= count) {
    Stop();
    return;
  }
  DisplayOf(texts[static_cast<std::size_t>(index)].get())->Show();
  ++index;
}

void PlotDialogueDisplayCreater::Stop() {
  if (!isPlaying) return;
  // Cleared before anything leaves: from here on taps and the timer are refused, and a second
  // `Stop` returns early instead of queuing another `Finish`.
  isPlaying = false;
  if (nextBtn) DisplayOf(nextBtn->transform())->Hide();
  for (const auto& bubble : texts)
    if (ViewItemDisplay* view = DisplayOf(bubble.get()); view && view->isShowing()) view->Hide();
  if (!peopleStay) HideChar();
  bool anyBackground = false;
  for (const auto& bg : bgs)
    if (ViewItemDisplay* view = DisplayOf(bg.get())) {
      view->Hide();
      anyBackground = true;
    }
  // Only a live background earns the wait, as its fade should be over before listeners hear of the
  // end; without one the delay is 0. Characters and bubbles do not count here.
  Invoke("Finish", anyBackground ? kFinishDelay : 0);
}

void PlotDialogueDisplayCreater::HideChar() {
  // One sound for the whole group, however many leave. With `peopleStay` set, `Stop` does not come
  // here, and the characters remain until this is called separately.
  bool any = false;
  for (const auto& character : characters)
    if (ViewItemDisplay* view = DisplayOf(character.get())) {
      view->Hide();
      any = true;
    }
  if (any) MyPlaySound::Play(kAppearSound);
}

void PlotDialogueDisplayCreater::Finish() {
  if (finished_) return;
  // Flag and touch state are settled before anyone is told, so a listener that calls `Play` again
  // from here does not have its new run's blocking undone.
  finished_ = true;
  MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(gameObject())->blocksRaycasts = false;
  finMsg.SendMessage();
  finEvent.Invoke();
}

void PlotDialogueDisplayCreater::EditorInit() {
  MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(gameObject());
  MyUGUI::ToFullScreen(gameObject());
  if (!nextBtn) {
    auto* rect = platform::GameObject::Create<platform::RectTransform>("nextBtn", transform());
    nextBtn = ClearFullScreenButton(rect->gameObject());
  }
  nextBtn->transform()->SetAsLastSibling();

  // Emptied first, so running the set-up again rebuilds the lists instead of adding each child
  // twice.
  characters.clear();
  texts.clear();
  bgs.clear();
  for (Transform* child : transform()->children()) {
    if (!Live(child)) continue;
    const std::string& name = child->gameObject()->name();
    // The first match wins. The button created above stays out of all three lists because
    // "nextBtn" starts with none of the prefixes.
    if (StartsWithAny(name, {"C", "Char", "c", "char"}))
      characters.emplace_back(child);
    else if (StartsWithAny(name, {"T", "Txt", "Text", "t", "txt", "text"}))
      texts.emplace_back(child);
    else if (StartsWithAny(name, {"BG", "bg"}))
      bgs.emplace_back(child);
  }

  for (const auto& character : characters)
    if (!character->GetComponent<ViewItemDisplay>()) {
      auto* view = character->gameObject()->AddComponent<ViewItemDisplay>();
      view->displayAnimType = DisplayAnimType::Move;
      view->SoundDelayTime = -1;
    }
  for (const auto& bubble : texts) DisplayOf(bubble.get())->SoundDelayTime = -1;
  for (const auto& bg : bgs) {
    ViewItemDisplay* view = DisplayOf(bg.get());
    view->displayAnimType = DisplayAnimType::Fade;
    view->SoundDelayTime = -1;
  }
  ViewItemDisplay* button = DisplayOf(nextBtn->transform());
  button->displayAnimType = DisplayAnimType::FadeFast;
  button->SoundDelayTime = -1;
}

// The strings passed to `Invoke` and `CancelInvoke` name methods in this list; rename them
// together.
REGISTER_COMPONENT(PlotDialogueDisplayCreater, METHOD(Play), METHOD(ShowNextText), METHOD(ShowItem),
                   METHOD(Stop), METHOD(HideChar), METHOD(Finish), METHOD(ShowBG),
                   METHOD(EditorInit))

// ----------------------------------------------------------------- PlotDialogueDisplayCreater2

namespace {

// False, with a warning, for a dialogue the sequence cannot go on without.
bool Have(const platform::Ref<PlotDialogueDisplayCreater>& plot, const platform::Component* owner,
          std::string_view which) {
  // After false the caller queues nothing more, so the sequence's own `finEvent` does not come and
  // the views already shown stay up.
  if (plot) return true;
  platform::Log::Warning(std::string(owner->type().name) + " on '" + owner->objectName() +
                         "': no " + std::string(which) + ", the sequence stops there");
  return false;
}

}  // namespace

void PlotDialogueDisplayCreater2::Play() {
  ShowView(BG.get());
  ShowView(peopleView1.get());
  // Listened to once: a second Play must not finish (or start plot2) twice.
  if (plot1)
    MethodExtensionForEvents::AddListener1Time(plot1->finEvent, this,
                                               &PlotDialogueDisplayCreater2::Plot1Finished);
  if (plot2)
    MethodExtensionForEvents::AddListener1Time(plot2->finEvent, this,
                                               &PlotDialogueDisplayCreater2::Plot2Finished);
  // The listeners are in place before this wait begins, so the end of `plot1` cannot be missed,
  // however short the dialogue is.
  MySuperInvoke::Run(kStepDelay, {this, &PlotDialogueDisplayCreater2::PlayPlot1});
}

void PlotDialogueDisplayCreater2::PlayPlot1() {
  if (Have(plot1, this, "plot1")) plot1->Play();
}

void PlotDialogueDisplayCreater2::Plot1Finished() {
  // Reached through `plot1`'s `finEvent`, which its `Finish` raises, so that panel's backgrounds
  // have had their fade before the new view comes in.
  ShowView(peopleView2.get());
  MySuperInvoke::Run(kStepDelay, {this, &PlotDialogueDisplayCreater2::PlayPlot2});
}

void PlotDialogueDisplayCreater2::PlayPlot2() {
  if (Have(plot2, this, "plot2")) plot2->Play();
}

void PlotDialogueDisplayCreater2::Plot2Finished() {
  HideView(peopleView1.get());
  HideView(peopleView2.get());
  HideView(BG.get());
  // Gives the three views half a second to leave before listeners are told.
  MySuperInvoke::Run(kStepDelay, {this, &PlotDialogueDisplayCreater2::Finish});
}

void PlotDialogueDisplayCreater2::Finish() { finEvent.Invoke(); }

REGISTER_COMPONENT(PlotDialogueDisplayCreater2, METHOD(Play), METHOD(Finish))

// ----------------------------------------------------------------- PlotDialogueDisplayCreater3

void PlotDialogueDisplayCreater3::Play() {
  // If `plot1` takes 10 s and `plot2` 5 s from `Play` to `finEvent`, `plot1` runs from 0.5 to 10.5
  // s, `peopleView2` comes at 11, `plot2` runs from 11.5 to 16.5 and `finEvent` follows at 17.
  ShowView(peopleView1_1.get());
  ShowView(peopleView1_2.get());
  if (plot1)
    MethodExtensionForEvents::AddListener1Time(plot1->finEvent, this,
                                               &PlotDialogueDisplayCreater3::Plot1Finished);
  if (plot2)
    MethodExtensionForEvents::AddListener1Time(plot2->finEvent, this,
                                               &PlotDialogueDisplayCreater3::Plot2Finished);
  MySuperInvoke::Run(kStepDelay, {this, &PlotDialogueDisplayCreater3::PlayPlot1});
}

void PlotDialogueDisplayCreater3::PlayPlot1() {
  if (Have(plot1, this, "plot1")) plot1->Play();
}

void PlotDialogueDisplayCreater3::Plot1Finished() {
  // Leaving and entering are separate steps, so the outgoing view has half a second before
  // `ShowPeople2` brings in its replacement.
  HideView(peopleView1_2.get());
  MySuperInvoke::Run(kStepDelay, {this, &PlotDialogueDisplayCreater3::ShowPeople2});
}

void PlotDialogueDisplayCreater3::ShowPeople2() {
  ShowView(peopleView2.get());
  MySuperInvoke::Run(kStepDelay, {this, &PlotDialogueDisplayCreater3::PlayPlot2});
}

void PlotDialogueDisplayCreater3::PlayPlot2() {
  if (Have(plot2, this, "plot2")) plot2->Play();
}

void PlotDialogueDisplayCreater3::Plot2Finished() {
  MySuperInvoke::Run(kStepDelay, {this, &PlotDialogueDisplayCreater3::Finish});
}

void PlotDialogueDisplayCreater3::Finish() { finEvent.Invoke(); }

REGISTER_COMPONENT(PlotDialogueDisplayCreater3, METHOD(Play), METHOD(Finish))

}  // namespace game
