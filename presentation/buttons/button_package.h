// The in-game button pack: a settings button in a corner that unfolds a row or column of further
// buttons (back to the start, to the map, like, more games ...) with a little swing, and folds
// them back on its cancel button or a touch anywhere else; and two small button components.
//
//   auto* pack = go->AddComponent<ButtonPackage>();   // beside a SceneChangeCtrl, ViewItemDisplay
//   pack->settingBtn = settings; pack->cancelBtn = cancel; pack->startBtn = start;
//   auto* entry = start->AddComponent<ButtonItem>();
//   entry->displayInfo2 = {ButtonItem::Direction::horizonta, 1, true};  // unfolded: slot 1, shown
//
// - Each entry (`ButtonItem`) has a folded (`displayInfo1`) and an unfolded (`displayInfo2`)
//   layout: slot `index` at `space` x index along +x (`horizonta`) or -y (`vertical`) from the
//   pack, and whether it is shown there. A layout change (`ChangeDisplay`) stops the entries'
//   tweens and moves them from where they are over the step (0.3 s unless given), swinging out to
//   60° over its second half and back over half a step after; an entry shown in the new layout is
//   shown and touchable at once, one hidden in it vanishes when its swing back ends. Step 0 (at
//   creation) puts everything in place inside the call.
// - Unfolding (`DisplayType1`) lays an invisible full-screen catcher, "blackMask", as the first
//   child of the canvas holding the pack (made once); a touch on it folds the pack. Every fold
//   lets touches through the mask again.
// - Folding by the cancel button or the mask (`DisplayType2`) also ends the screenshot mode when
//   the scene holds its panel at `kScreenShotPanelPath`, then sends `finMsg` and `finEvent`;
//   `CloseMask_` only folds.
// - At creation: entries named "Like" get a `LikeBtn2` on their first button; with a Lunet advert
//   manager outside the aggregation channel, entries named "more" (any case) are deactivated.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/messages.h"
#include "foundation/services/singleton.h"
#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class Button;
}

namespace game {

class ButtonItem : public platform::Behaviour {
  COMPONENT(ButtonItem, platform::Behaviour)
 public:
  enum class Direction : int { horizonta = 0, vertical = 1 };
  struct ButtonDisplayInfo {
    Direction direction = Direction::vertical;
    int index = 0;
    bool isDisplay = false;
  };

  ButtonDisplayInfo displayInfo1;  // folded
  ButtonDisplayInfo displayInfo2;  // unfolded
};

class ButtonPackage : public Singleton<ButtonPackage> {
  COMPONENT(ButtonPackage, Singleton<ButtonPackage>)
 public:
  // Where a scene holds the screenshot panel that folding ends.
  static constexpr std::string_view kScreenShotPanelPath =
      "Canvas_public_相机/View/ScreenShotPackage横屏";
  static constexpr float kStepTime = 0.3f;  // of a fold or unfold
  static constexpr float kSwingAngle = 60;

  std::vector<platform::Ref<ButtonItem>> items;  // empty at creation: its active descendants'
  bool isOpen = false;
  float space = 200;
  platform::Ref<platform::Button> cancelBtn;   // required
  platform::Ref<platform::Button> startBtn;    // required
  platform::Ref<platform::Button> settingBtn;  // required
  platform::Ref<platform::Button> mapBtn;      // optional
  MyMessage finMsg;
  platform::Event<> finEvent;
  platform::Ref<platform::GameObject> mask;  // made at the first unfolding

  // Unfolds, laying the mask first.
  void DisplayType1();
  // Folds; with the screenshot panel in the scene, ends its mode and `Finish()`es.
  void DisplayType2();
  // The mask was touched: `DisplayType2()`.
  void CloseMask();
  // Folds without the screenshot panel or `Finish`.
  void CloseMask_();
  // Lays the entries out for `value` (open or folded) over `time` (negative: 0.3 s).
  void ChangeDisplay(bool value, float time);
  // Toggles `isOpen` and lays out for it.
  void ChangeDisplay(float time);
  void Finish();
  // The queued show and hide of the pack's `ViewItemDisplay`.
  void Show();
  void Hide();

 protected:
  void Awake() override;

 private:
  void Wire();
  void MarkLikeAndMore();
  void MakeMask();
  void ReleaseMask();
};

// A button that sends `clickMsg` on every click (its `Button` is added when missing).
class ButtonWithEvent : public platform::Behaviour {
  COMPONENT(ButtonWithEvent, platform::Behaviour)
 public:
  MyMessage clickMsg;

 protected:
  void Start() override;
};

// Registers its object under `groupName` at creation. `BtnDic()` is the world's registry; its
// handles read none once their objects are destroyed.
class ButtonGroupLock : public platform::Behaviour {
  COMPONENT(ButtonGroupLock, platform::Behaviour)
 public:
  std::string groupName;

  using Registry =
      std::map<std::string, std::vector<platform::Ref<platform::GameObject>>, std::less<>>;
  static Registry& BtnDic();

 protected:
  void Awake() override;
};

}  // namespace game
