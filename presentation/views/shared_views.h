// Three small views other components reach without a scene reference:
// - `UIView`: the scene's control layer, hidden while the player drags and shown again after.
//   `UIView::Show()` / `UIView::Hide()` act on the registered view; with none (or a destroyed
//   one) they do nothing. The view's object carries a `ViewDisplay`.
// - `WaitView`: the waiting overlay (`WaitView::Instance()->Show()`), shown and hidden at once
//   through a `ViewItemDisplay` on its object (added when missing, created hidden).
// - `WordAlertView`: a one-line alert (`WordAlertView::Instance()->Show("...")`): the text goes
//   into `contentTxt` at once and the `content` panel shows through its queue, so of several
//   requests during its animation the latest runs. `hideBtn` closes it.
#pragma once

#include <string>

#include "foundation/services/singleton.h"
#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

class ViewDisplay;
class ViewItemDisplay;

class UIView : public platform::Behaviour {
  COMPONENT(UIView, platform::Behaviour)
 public:
  // Registers this view as the instance at creation; the last one created wins.
  bool IsInstance = true;
  // Plays "daojuchuxian" per child of the first child, from 0.65 s after the show, 0.1 s apart.
  bool isWithSound = true;

  // The registered view, or nullptr (none registered, or destroyed since).
  static UIView* Instance();
  static void Show();
  static void Hide();

  void SelfShow();
  void SelfHide();

 protected:
  void Awake() override;

 private:
  ViewDisplay* Display();
  void PlayChildSounds();

  static inline platform::Ref<UIView> instance_;
};

class WaitView : public Singleton<WaitView> {
  COMPONENT(WaitView, Singleton<WaitView>)
 public:
  void Show();
  void Hide();

 private:
  ViewItemDisplay* Display();
};

class WordAlertView : public Singleton<WordAlertView> {
  COMPONENT(WordAlertView, Singleton<WordAlertView>)
 public:
  platform::Ref<platform::Text> contentTxt;
  platform::Ref<ViewItemDisplay> content;
  platform::Ref<platform::Button> hideBtn;
  platform::Event<> finEvent;

  // Without `contentTxt` or `content` (a bare instance made on demand) this logs and does
  // nothing.
  void Show(std::string value);
  // Raises `finEvent` (for scene bindings).
  void Finish();

 protected:
  void Start() override;

 private:
  void Close();
};

}  // namespace game
