/*
 * Lays out a pack of entries in a folded and an unfolded state and moves them between the two,
 * with an invisible mask that folds the pack on an outside touch. `Awake` collects the entries,
 * places them folded, then wires the buttons and treats some entries by name. Folds and unfolds go
 * through `ChangeDisplay(bool, float)`, which sets `isOpen` and picks each entry's layout, while
 * the methods around it switch the mask's touch blocking. Two small components follow: one sends a
 * message per click, the other lists its object in a registry held by the world.
 */
#include "presentation/buttons/button_package.h"

#include <cctype>

#include "foundation/services/ad_pages.h"
#include "foundation/services/ad_seam.h"
#include "foundation/services/scene_loader.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/my_ugui.h"
#include "presentation/screenshot/screenshot_mode.h"
#include "presentation/views/view_item_display.h"

namespace game {

namespace Log = platform::Log;
using platform::CanvasGroup;
using platform::Transform;
using platform::Vector3;
namespace Tweens = platform::Tweens;

REGISTER_COMPONENT(ButtonItem)
REGISTER_COMPONENT(ButtonPackage, METHOD(DisplayType1), METHOD(DisplayType2), METHOD(CloseMask),
                   METHOD(CloseMask_), METHOD_OVERLOAD(ChangeDisplay, float), METHOD(Finish),
                   METHOD(Show), METHOD(Hide))
REGISTER_COMPONENT(ButtonWithEvent)
REGISTER_COMPONENT(ButtonGroupLock)

namespace {

// With a space of 200, index 2 gives (400, 0, 0) when horizontal and (0, -400, 0) when vertical;
// index 0 is the origin in both.
Vector3 SlotOf(const ButtonItem::ButtonDisplayInfo& info, float space) {
  const float along = space * static_cast<float>(info.index);
  return info.direction == ButtonItem::Direction::horizonta ? Vector3(along, 0, 0)
                                                            : Vector3(0, -along, 0);
}

// Hides by alpha and touch blocking and leaves the object active, so a hidden entry can still be
// moved and shown again. `group` must not be null.
void SetShown(CanvasGroup* group, bool shown) {
  group->SetAlpha(shown ? 1.0f : 0.0f);
  group->blocksRaycasts = shown;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because `std::tolower` is undefined for negative values
  // other than EOF, which bytes of non-ASCII names can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// ------------------------------------------------------------------------------- ButtonPackage

void ButtonPackage::Awake() {
  // A list filled beforehand is kept as it is; the search runs for an empty one.
  if (items.empty())
    for (ButtonItem* item : gameObject()->GetComponentsInChildren<ButtonItem>())
      items.push_back(item);
  isOpen = false;
  // Needs the entries collected above; time 0 places them without a tween, so no folding is seen
  // at the start.
  ChangeDisplay(false, 0);
  Wire();
  MarkLikeAndMore();
}

void ButtonPackage::Wire() {
  auto bind = [this](platform::Button* button, const char* name, void (ButtonPackage::*call)()) {
    if (button)
      button->onClick.AddListener(this, call);
    else
      Log::Error("ButtonPackage on '" + objectName() + "': no " + name + ", left unwired");
  };
  bind(cancelBtn.get(), "cancelBtn", &ButtonPackage::DisplayType2);
  bind(settingBtn.get(), "settingBtn", &ButtonPackage::DisplayType1);
  // Start and map go straight to the scene controller on this object, which is added when missing,
  // so these clicks do not fold the pack. A missing map button is not logged because it is
  // optional.
  auto* scenes = gameObject()->GetOrAddComponent<SceneChangeCtrl>();
  if (startBtn)
    startBtn->onClick.AddListener(scenes, &SceneChangeCtrl::ToStart);
  else
    Log::Error("ButtonPackage on '" + objectName() + "': no startBtn, left unwired");
  if (mapBtn) mapBtn->onClick.AddListener(scenes, &SceneChangeCtrl::ToMap);
}

void ButtonPackage::MarkLikeAndMore() {
  const AdSeam* ad = AdSeam::Instance();
  // Without an advert manager this is false and the entries stay active.
  const bool hideMore = ad && ad->aDType == AdSeam::ADType::Lunet && !ad->isLunetJuHe;
  for (const auto& item : items) {
    if (!item) continue;
    const std::string& name = item->gameObject()->name();
    if (name == "Like")
      if (auto* button = item->gameObject()->GetComponentInChildren<platform::Button>(true))
        button->gameObject()->GetOrAddComponent<LikeBtn2>();
    // Deactivated rather than made transparent: `ChangeDisplay` sets alpha and touch blocking, not
    // the active state, so a later unfolding does not bring the entry back.
    if (hideMore && Lower(name) == "more") GameObjectTools::SetActive(item.get(), false);
  }
}

void ButtonPackage::ChangeDisplay(bool value, float time) {
  isOpen = value;
  // Zero is kept as an instant layout; a negative time selects the default step.
  const float step = time >= 0 ? time : kStepTime;
  for (const auto& entry : items) {
    ButtonItem* item = entry.get();
    if (!item) continue;
    const ButtonItem::ButtonDisplayInfo& info = value ? item->displayInfo2 : item->displayInfo1;
    Transform* rect = item->transform();
    Tweens::Kill(rect);  // from where it is; a vanish still waiting goes with its tween
    auto* group = MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(item->gameObject());
    // Shown before the move so that the entry is visible on its way; one that is to be hidden
    // keeps its look until its swing back ends.
    if (info.isDisplay) SetShown(group, true);
    const Vector3 slot = SlotOf(info, space);
    if (step <= 0) {  // everything lands at once
      rect->SetLocalPosition(slot);
      // A swing stopped by the kill above may have left the entry tilted.
      rect->SetLocalEulerAngles(Vector3::zero());
      if (!info.isDisplay) SetShown(group, false);
      continue;
    }
    const bool hideAfter = !info.isDisplay;
    platform::Ref<CanvasGroup> look = group;
    // With a step of 0.3 s, the move runs from 0 to 0.3, the swing to 60° from 0.15 to 0.3, and
    // the swing back until 0.45, when an entry to be hidden vanishes. The rotations act on the
    // same transform as the move, so the kill at the next layout change covers them too.
    Tweens::LocalMove(rect, slot, step)
        .OnStart(
            [rect, step] {
              Tweens::LocalRotate(rect, {0, 0, kSwingAngle}, step / 2).SetDelay(step / 2);
            },
            item)
        .OnComplete(
            [rect, step, hideAfter, look] {
              platform::Tween back = Tweens::LocalRotate(rect, Vector3::zero(), step / 2);
              if (hideAfter) back.OnComplete([look] { SetShown(look.get(), false); }, look);
            },
            item);
  }
}

// Leaves the mask as it is; a caller that wants an outside touch to fold the pack unfolds with
// `DisplayType1`.
void ButtonPackage::ChangeDisplay(float time) { ChangeDisplay(!isOpen, time); }

void ButtonPackage::DisplayType1() {
  // Later unfoldings reuse the mask and switch its touch blocking back on, which the last fold had
  // switched off.
  if (!mask)
    MakeMask();
  else if (auto* group = mask->GetComponent<CanvasGroup>())
    group->blocksRaycasts = true;
  ChangeDisplay(true, -1);
}

void ButtonPackage::MakeMask() {
  Transform* parent = transform()->parent();
  // The search starts at the parent, so a canvas on the pack's own object is not considered.
  platform::Canvas* canvas = parent ? platform::Canvas::NearestOf(parent->gameObject()) : nullptr;
  if (!canvas) {
    Log::Warning("ButtonPackage on '" + objectName() +
                 "': no canvas above the pack, it unfolds without a mask");
    // `mask` stays unset here, so the next unfolding tries again.
    return;
  }
  auto* rect =
      platform::GameObject::Create<platform::RectTransform>("blackMask", canvas->transform());
  rect->SetLocalScale(Vector3::one());
  rect->SetLocalPosition(Vector3::zero());
  rect->SetAsFirstSibling();  // behind everything else on the canvas
  MyUGUI::ToFullScreen(rect);
  platform::GameObject* go = rect->gameObject();
  // The image gives the button a graphic that touches can hit; the group's alpha of 0 keeps it
  // from being seen.
  go->AddComponent<platform::Image>();
  go->AddComponent<CanvasGroup>()->SetAlpha(0);  // invisible, still catching touches
  go->AddComponent<platform::Button>()->onClick.AddListener(this, &ButtonPackage::CloseMask);
  mask = go;
}

// Keeps the object for the next unfolding. Nothing is done when no mask was made, as before the
// first unfolding or without a canvas.
void ButtonPackage::ReleaseMask() {
  if (!mask) return;
  if (auto* group = mask->GetComponent<CanvasGroup>()) group->blocksRaycasts = false;
}

void ButtonPackage::DisplayType2() {
  ChangeDisplay(false, -1);
  // Every fold lets touches through again, the cancel button's too.
  ReleaseMask();
  platform::GameObject* panel = platform::GameObject::Find(kScreenShotPanelPath);
  // Without the panel the fold ends here and `Finish` is not called; a panel that lacks its
  // manager still leads to `Finish`.
  if (!panel) return;
  if (auto* screenshots = panel->GetComponent<ScreenShotManager>()) screenshots->Hide();
  Finish();
}

void ButtonPackage::CloseMask() {
  DisplayType2();
  ReleaseMask();
}

void ButtonPackage::CloseMask_() {
  ChangeDisplay(false, -1);
  ReleaseMask();
}

// The message goes out before the event, so its receivers react ahead of the event's listeners.
void ButtonPackage::Finish() {
  finMsg.SendMessage();
  finEvent.Invoke();
}

void ButtonPackage::Show() {
  if (auto* view = GetComponent<ViewItemDisplay>())
    view->Show();
  else
    Log::Warning("ButtonPackage on '" + objectName() + "': no ViewItemDisplay to show");
}

void ButtonPackage::Hide() {
  if (auto* view = GetComponent<ViewItemDisplay>())
    view->Hide();
  else
    Log::Warning("ButtonPackage on '" + objectName() + "': no ViewItemDisplay to hide");
}

// ----------------------------------------------------------------------------- ButtonWithEvent

void ButtonWithEvent::Start() {
  // The callback reads `clickMsg` at the click, so a message set or changed after `Start` is the
  // one sent.
  gameObject()->GetOrAddComponent<platform::Button>()->onClick.AddListener(
      this, [this] { clickMsg.SendMessage(); });
}

// ----------------------------------------------------------------------------- ButtonGroupLock

namespace {
// Held as a service of the world instead of a static, so each world has its own groups; the
// wrapper gives the service a type of its own.
struct GroupLocks {
  ButtonGroupLock::Registry registry;
};
}  // namespace

ButtonGroupLock::Registry& ButtonGroupLock::BtnDic() {
  return platform::World::Current().Service<GroupLocks>().registry;
}

void ButtonGroupLock::Awake() {
  // `groupName` must be set before creation: an empty name registers nothing, and a later change
  // does not move the object. The first member creates its group, and members stand in order of
  // creation.
  if (!groupName.empty()) BtnDic()[groupName].push_back(gameObject());
}

}  // namespace game
