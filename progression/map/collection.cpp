/*
 * Shows one car of the showroom enlarged and brings it back to its showcase.
 * `CollectionItem::Click` passes the car to `CollectionGameManager::FangDa`, which stores its
 * parent and scale; `SuoXiao` and then `PutBack` use those stored values for the way back.
 * `showing_` stays set from `FangDa` until `PutBack`, so another car is refused during the return
 * flight too. `PutBack` ends the round by telling the `CollectionItem` of that showcase to fade
 * its cover back in. `ShouCangPaiZi` stands apart and only answers a press with a text.
 */
#include "progression/map/collection.h"

#include "foundation/services/execution.h"
#include "foundation/services/scene_loader.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/controls/button.h"
#include "presentation/my_ugui.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"

namespace game {

REGISTER_COMPONENT(CollectionGameManager, METHOD(SuoXiao), METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(CollectionItem, METHOD(Init), METHOD(Click), METHOD(SuoXiao), METHOD(Test),
                   METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(ShouCangPaiZi, METHOD(Click))

namespace {
namespace Log = platform::Log;
using platform::Button;
using platform::Transform;
using platform::Vector3;
namespace Tweens = platform::Tweens;

// Binds a click to a method of `owner`. An empty reference is skipped, so a scene may leave the
// button out.
template <class Owner>
void Listen(Owner* owner, const platform::Ref<Button>& button, void (Owner::*method)()) {
  if (Button* b = button.get()) b->onClick.AddListener(owner, method);
}
}  // namespace

// --- CollectionGameManager

void CollectionGameManager::Start() {
  if (Transform* glow = guang.get()) MyUGUI::FadeImmediate(glow, 0);
  GameObjectTools::SetActive(closeBtn.get(), false);
  Listen(this, closeBtn, &CollectionGameManager::SuoXiao);
  Listen(this, backBtn, &CollectionGameManager::Back);
}

void CollectionGameManager::Back() { MySceneLoader::LoadScene("Map"); }

void CollectionGameManager::FangDa(Transform* car) {
  if (!car || showing_) return;  // one car at a time
  Transform* slot = fangDaSlot.get();
  if (!slot) {
    Log::Warning("CollectionGameManager on '" + objectName() + "': no slot to show the car in");
    return;
  }
  showing_ = true;
  MyPlaySound::Play(kPickSound);
  item = car;
  // Parent and scale are read before `SetParent`, which replaces the parent and, as the world
  // transform is kept, can rewrite the local scale.
  itemParentOld = car->parent();
  const Vector3 scale = car->localScale();
  itemScaleOld_x = scale.x, itemScaleOld_y = scale.y, itemScaleOld_z = scale.z;
  car->SetParent(slot, true);
  Tweens::Move(car, slot->position(), kFlyTime);
  Tweens::Scale(car, 1, kFlyTime);
  if (ViewItemDisplay* bg = blackBG.get()) bg->Show();
  if (Transform* glow = guang.get()) {
    // The glow starts at the car's place and scale and gets the same target and time, so the two
    // travel together.
    MyUGUI::FadeImmediate(glow, 1);
    glow->SetPosition(car->position());
    glow->SetLocalScale(car->localScale());
    Tweens::Move(glow, slot->position(), kFlyTime);
    Tweens::Scale(glow, 1, kFlyTime);
  }
  MyPlaySound::Play(kEngineSound);
  // The flight takes 1 s and this waits 1.5 s, so the close button appears half a second after the
  // car has arrived.
  MySuperInvoke::Run(kCloseDelay, {this, &CollectionGameManager::ShowClose});
}

void CollectionGameManager::ShowClose() { GameObjectTools::SetActive(closeBtn.get(), true); }

void CollectionGameManager::SuoXiao() {
  Transform* car = item.get();
  if (!car || !showing_) return;
  // The car is still a child of the slot while it flies back; `PutBack` changes the parent when
  // `kBackTime` is over.
  if (Transform* parent = itemParentOld.get()) Tweens::Move(car, parent->position(), kBackTime);
  Tweens::Scale(car, Vector3{itemScaleOld_x, itemScaleOld_y, itemScaleOld_z}, kBackTime);
  if (Transform* glow = guang.get()) MyUGUI::Fade(glow, 0.0f, kFadeTime);
  if (ViewItemDisplay* bg = blackBG.get()) bg->Hide();
  // `showing_` is still true during the flight back, so a second press would pass the check at the
  // top. Hiding the button prevents that press.
  GameObjectTools::SetActive(closeBtn.get(), false);
  MySuperInvoke::Run(kBackTime, {this, &CollectionGameManager::PutBack});
}

void CollectionGameManager::PutBack() {
  Transform* car = item.get();
  Transform* parent = itemParentOld.get();
  // Cleared before the check below, so a car or parent that has gone does not keep the showroom
  // closed to the next car.
  showing_ = false;
  if (!car || !parent) return;
  car->SetParent(parent, true);
  // `parent` is the button that held the car, so the search for the `CollectionItem` starts one
  // level above it.
  Transform* showcase = parent->parent();
  if (auto* owner =
          showcase ? showcase->gameObject()->GetComponentInChildren<CollectionItem>(true) : nullptr)
    owner->SuoXiao();
}

// --- CollectionItem

void CollectionItem::Init() {
  TotalGameManager* tgm = TotalGameManager::Instance();
  if (!tgm)
    Log::Error("CollectionItem on '" + objectName() + "': no game state; \"" + key +
               "\" stays locked");
  if (tgm && tgm->IsDressUpItemUnLock(key)) {
    Unlocked();
    return;
  }
  // A missing game state ends here as well: the car's button is hidden and the cover takes the
  // touches.
  GameObjectTools::SetActive(item.get(), false);
  if (Transform* cover = star.get()) MyUGUI::Ray(cover, true);
}

void CollectionItem::Unlocked() {
  GameObjectTools::SetActive(paiZi.get(), false);
  GameObjectTools::SetActive(item.get(), true);
  if (Button* b = item.get()) {
    b->onClick.RemoveListener(this, &CollectionItem::Click);  // once, however often unlocked
    b->onClick.AddListener(this, &CollectionItem::Click);
  }
  if (Transform* cover = star.get()) MyUGUI::Ray(cover, false);
}

void CollectionItem::Test() { Unlocked(); }

void CollectionItem::Click() {
  Button* b = item.get();
  // While the car is out it hangs under the slot, so a button without another child has a count of
  // 0 and the click ends here.
  if (!b || b->transform()->childCount() == 0) return;
  CollectionGameManager::Instance()->FangDa(b->transform()->GetChild(0));
  if (Transform* cover = star.get()) MyUGUI::Fade(cover, 0.0f, 0.5f);
}

void CollectionItem::SuoXiao() {
  if (Transform* cover = star.get()) MyUGUI::Fade(cover, 1.0f, 0.5f);
}

// --- ShouCangPaiZi

void ShouCangPaiZi::Start() {
  if (auto* b = GetComponent<Button>()) b->onClick.AddListener(this, &ShouCangPaiZi::Click);
}

void ShouCangPaiZi::Click() {
  if (Transform* t = scaletarget.get()) {
    platform::Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(t, kPressScale, kPressTime));
    s.Append(Tweens::Scale(t, 1, kReleaseTime));
  }
  TotalGameManager* tgm = TotalGameManager::Instance();
  WordAlertView::Instance()->Show(tgm ? tgm->GetShouCangTxt() : "完成任务开箱获得");
}

}  // namespace game
