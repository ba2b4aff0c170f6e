/*
 * Plays a strip of slides with typed captions, and a full-screen comic closed by a tap. The
 * projector drives itself: `Play` queues `PlayInvoke`, which starts `PlayNext`, and `PlayNext`
 * queues itself until the slides run out and `Finish` is reached. `currentIndex` carries the
 * position between those calls, and the strip moves rather than the slides. The comic has no such
 * loop; its opening and its closing tap each queue their later steps with fixed delays.
 */
#include "presentation/screens/story_shows.h"

#include <string_view>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_list.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene2d/typewriter.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/my_ugui.h"
#include "presentation/screens/story_dialogue.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::Transform;

namespace {

ViewItemDisplay* DisplayOf(platform::GameObject* go) {
  return Live(go) ? MethodExtensionForObjects::GetOrAddComponent<ViewItemDisplay>(go) : nullptr;
}
ViewItemDisplay* DisplayOf(Transform* tran) {
  return DisplayOf(Live(tran) ? tran->gameObject() : nullptr);
}

}  // namespace

// ------------------------------------------------------------------------------ SlideProjector

void SlideProjector::Start() {
  origionPos = transform()->position();
  // Without a label `typewriter` stays unset, and `PlayNext` then skips typing but still waits out
  // the slide's duration.
  if (platform::Text* label = messageTxt.get()) {
    typewriter = label->gameObject()->GetOrAddComponent<platform::Typewriter>();
    typewriter->SetTarget([label](std::string_view shown) { label->SetText(std::string(shown)); },
                          label);
  }
}

Transform* SlideProjector::Strip() { return content ? content.get() : transform(); }

void SlideProjector::Init() {
  if (!content) content = transform();
  items.clear();
  for (Transform* child : content->children())
    if (Live(child)) items.emplace_back(child);
  float width = 0;
  if (auto* scaler = gameObject()->GetComponentInParent<platform::CanvasScaler>(true))
    width = scaler->referenceResolution.x;
  else
    platform::Log::Warning("SlideProjector on '" + objectName() +
                           "': no canvas scaler above, the slides are stacked");
  // Slide 0 sits one width to the side, not at 0, so it glides in like the others: at a width of
  // 1920 the slides stand at 1920, 3840 and so on.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (platform::RectTransform* rect = platform::RectOf(items[i].get()))
      rect->SetAnchoredPosition({width * static_cast<float>(i + 1), 0});
}

void SlideProjector::Show() {
  if (isShowing) return;
  isShowing = true;
  if (ViewItemDisplay* view = DisplayOf(gameObject()); !view->isShowing()) view->Show();
}

void SlideProjector::Play() {
  finished_ = false;
  Show();
  Invoke("PlayInvoke", kStartDelay);
}

void SlideProjector::PlayInvoke() {
  MyPlaySound::Play(kWhirr);
  // One before the first slide, since `PlayNext` steps forward before it shows anything.
  currentIndex = -1;
  PlayNext();
}

void SlideProjector::PlayNext() {
  // The size is made signed before 1 is taken off: with no slides the test is -1 >= -1 and the
  // show finishes at once, where an unsigned size would wrap around.
  if (currentIndex >= static_cast<int>(items.size()) - 1) {
    Finish();
    return;
  }
  ++currentIndex;
  const auto i = static_cast<std::size_t>(currentIndex);
  MoveTo();
  const float duration = i < durationTimes.size() ? durationTimes[i] : 0;
  if (typewriter) {
    // A slide without a caption shows none, not the one before.
    if (i < texts.size())
      typewriter->Play(texts[i], duration);
    else
      typewriter->Play("", 0);
  }
  // The glide runs inside this time, not before it. With `durationTimes` {3, 2} and a padding of
  // 1, slide 1 starts 4 s after slide 0 and `Finish` comes 3 s after that.
  Invoke("PlayNext", paddingTime + duration);
}

void SlideProjector::MoveTo() {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(items.size())) return;
  Transform* slide = items[static_cast<std::size_t>(currentIndex)].get();
  if (!Live(slide)) return;  // a destroyed slide: the strip stays where it is
  // A slide without a duration lasts 1 s by default, less than the 1.5 s glide, so the old glide
  // can still be running and would pull the strip against the new one.
  glide_.Kill();
  // Moving the strip by the slide's negated offset brings that slide to the origin: a slide at
  // local x 3840 needs the strip at -3840.
  glide_ = platform::Tweens::LocalMoveX(Strip(), -slide->localPosition().x, kGlideTime);
}

void SlideProjector::Finish() {
  if (finished_) return;
  finished_ = true;
  MyPlaySound::Stop(kWhirr);
  finMsg.SendMessage();
  // When the view stays, `isShowing` stays true as well, so the next `Play` does not bring in a
  // view that is already there.
  if (stayWhenFinish) return;
  isShowing = false;
  if (ViewItemDisplay* view = DisplayOf(gameObject())) view->Hide();
}

void SlideProjector::Skip() {
  // In the first second `PlayInvoke` is waiting, later `PlayNext`; left queued, either would carry
  // on with the slides after `Finish`.
  CancelInvoke("PlayInvoke");
  CancelInvoke("PlayNext");
  Finish();
}

REGISTER_COMPONENT(SlideProjector, METHOD(Init), METHOD(EditorInit), METHOD(Show), METHOD(Play),
                   METHOD(PlayInvoke), METHOD(PlayNext), METHOD(MoveTo), METHOD(Finish),
                   METHOD(Skip))

// ----------------------------------------------------------------------------------- ComicShow

void ComicShow::Start() {
  if (!wenZiViewCloseBtn) return;
  if (auto* button = wenZiViewCloseBtn->GetComponent<platform::Button>())
    button->onClick.AddListener(this, &ComicShow::CloseBtnClick);
}

void ComicShow::Play() {
  DisplayOf(gameObject())->Show();
  MySuperInvoke::Run(kTextDelay, {this, &ComicShow::ShowText});
}

void ComicShow::ShowText() {
  if (ViewItemDisplay* view = DisplayOf(wenZiView.get())) view->Show();
}

void ComicShow::CloseBtnClick() {
  const float now = platform::Time::time();
  if (now - lastClickTime < kTapGuard) return;
  // Stored only for an accepted tap, so refused ones do not extend the wait.
  lastClickTime = now;
  MyPlaySound::Play("click_btn");
  if (ViewItemDisplay* view = DisplayOf(wenZiView.get())) view->Hide();
  // Both waits count from the tap and not from each other: for a tap at 10 s the panel leaves at
  // 10.5 and `finMsg` goes at 11.
  MySuperInvoke::Run(kPanelDelay, {this, &ComicShow::HidePanel});
  MySuperInvoke::Run(kMessageDelay, {this, &ComicShow::SendFinish});
}

void ComicShow::HidePanel() { DisplayOf(gameObject())->Hide(); }

void ComicShow::SendFinish() { finMsg.SendMessage(); }

void ComicShow::EditorInit() {
  DisplayOf(gameObject())->displayAnimType = DisplayAnimType::Fade;
  MyUGUI::ToFullScreen(gameObject());
  if (!wenZiViewCloseBtn) {
    auto* rect = platform::GameObject::Create<platform::RectTransform>("nextBtn", transform());
    ClearFullScreenButton(rect->gameObject());
    wenZiViewCloseBtn = rect;
  } else if (!wenZiViewCloseBtn->GetComponent<platform::Button>()) {
    ClearFullScreenButton(wenZiViewCloseBtn->gameObject());
  }
  // Only makes sure that a display exists; its settings are left as they are.
  if (wenZiView) DisplayOf(wenZiView.get());
}

REGISTER_COMPONENT(ComicShow, METHOD(Play), METHOD(CloseBtnClick), METHOD(EditorInit))

}  // namespace game
