// Two more story presenters: `SlideProjector`, a strip of full-width slides gliding past one by one
// to a projector's whirr while each caption is typed out, and `ComicShow`, a full-screen comic
// whose text panel follows and which a tap closes.
//
//   auto* projector = view->AddComponent<SlideProjector>();   // on an object with a display
//   projector->content = strip;                 // slides are its children
//   projector->texts = {"…", "…"};  projector->durationTimes = {3, 2};
//   projector->messageTxt = caption;            // typed into, letter by letter
//   projector->Init();                          // in the builder: lays the strip out
//   projector->finMsg = MyMessage(comic, "Play", "", {});
//
// Both appear and leave through their `ViewItemDisplay`s; waits are calls by name or
// `MySuperInvoke` on scaled game time, and die with the component.
#pragma once

#include <string>
#include <vector>

#include "foundation/services/messages.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace platform {
class Text;
class Transform;
class Typewriter;
}  // namespace platform

namespace game {

// Slide i shows for its caption's typing time plus `paddingTime`, then the next glides in; after
// the last, `Finish`: the whirr stops, `finMsg` goes and, unless `stayWhenFinish`, the projector
// leaves the screen. A missing caption leaves the label empty and a missing duration counts as
// 0; without `messageTxt` nothing is typed. `Finish` runs once per `Play`, also after `Skip`.
class SlideProjector : public platform::Behaviour {
  COMPONENT(SlideProjector, platform::Behaviour)
 public:
  static constexpr float kStartDelay = 1;    // the projector shows, then the first slide
  static constexpr float kGlideTime = 1.5f;  // a slide's glide into place
  static constexpr const char* kWhirr = "放映机";

  // --- scene settings
  platform::Ref<platform::Transform> content;             // the strip; unset: this transform
  std::vector<platform::Ref<platform::Transform>> items;  // the slides, the strip's children
  std::vector<std::string> texts;                         // caption per slide
  std::vector<float> durationTimes;                       // typing time per slide
  float paddingTime = 1;                                  // a slide stays this long after
  platform::Ref<platform::Text> messageTxt;               // where captions are typed (optional)
  bool stayWhenFinish = false;                            // leave the view as it is at the end
  MyMessage finMsg;

  // --- state
  platform::Ref<platform::Typewriter> typewriter;  // on `messageTxt`, from before the first frame
  int currentIndex = -1;                           // the slide on screen
  platform::Vector3 origionPos;                    // world position before the first frame
  bool isShowing = false;

  // Authoring: `content` (own transform when unset), its children as `items`, slide i anchored at
  // (reference width x (i + 1), 0), the width from the canvas scaler above. No play step calls
  // it: the strip is laid out with the scene.
  void Init();
  void EditorInit() {}

  // The projector's view on (once, until `Finish` takes it off).
  void Show();
  // `Show()`, and the slides 1 s later.
  void Play();
  // The whirr, and the first slide.
  void PlayInvoke();
  // The next slide glides in and its caption is typed; after the last, `Finish()`.
  void PlayNext();
  // The strip's local x to minus the current slide's, over 1.5 s.
  void MoveTo();
  void Finish();
  // Ends the show now: nothing pending goes on, `Finish()` (once).
  void Skip();

 protected:
  void Start() override;

 private:
  platform::Transform* Strip();

  platform::Tween glide_;
  bool finished_ = false;  // `Finish` has run for this `Play`
};

// `Play`: the panel comes in, the text panel 0.5 s later. A tap on the close button (accepted 1 s
// of game time after the last, counted from 0 for the first: a tap in the run's first second is
// ignored) takes the text panel off, the panel 0.5 s later, and sends `finMsg` 1 s after the tap.
class ComicShow : public platform::Behaviour {
  COMPONENT(ComicShow, platform::Behaviour)
 public:
  static constexpr float kTextDelay = 0.5f;
  static constexpr float kTapGuard = 1;
  static constexpr float kPanelDelay = 0.5f;
  static constexpr float kMessageDelay = 1;

  MyMessage finMsg;
  platform::Ref<platform::Transform> wenZiView;          // the text panel, with a display
  platform::Ref<platform::Transform> wenZiViewCloseBtn;  // as a rule full-screen and clear
  float lastClickTime = 0;

  void Play();
  void CloseBtnClick();
  // Authoring: a fading display on the panel, stretched full screen; a clear full-screen close
  // button ("nextBtn" when none is set; a set one without a button is made one) and a display on
  // the text panel.
  void EditorInit();

 protected:
  void Start() override;

 private:
  void ShowText();
  void HidePanel();
  void SendFinish();
};

}  // namespace game
