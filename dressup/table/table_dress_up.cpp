/*
 * Runs the dress-up while the game plays. Managers built on DressUpManagerBase hear DressUpEvent
 * while enabled, and each picks out the event names it handles. The item panel and the model keep
 * separate copies of the current type, and the model applies an item id to the type it remembered,
 * so "ChangeType" has to come before "ChangeItem". Both grids present their content alike: jump to
 * the last entry, then sweep to the first through a delayed call by name. The game controller
 * schedules the opening and picks a default only while the panel's type is still DressType::Error.
 */
#include "dressup/table/table_dress_up.h"

#include "dressup/table/table_dress_up_cells.h"
#include "foundation/data/display_savers.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/canvas/image_change.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/event/event_bus.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/tweens.h"
#include "presentation/views/view_item_display.h"

namespace game {

// Invoke finds its target by name, and the names passed to it below all appear in these lists.
// Renaming such a method means changing the string and the entry together.
REGISTER_COMPONENT(DressUpManagerBase)
REGISTER_COMPONENT(DressClass2Manager, METHOD(ShowAllItem), METHOD(ToBottom), METHOD(ToTopShow),
                   METHOD(Show), METHOD(Hide), METHOD(Fun1), METHOD(Fun2), METHOD(TestShowAllItem),
                   METHOD(TestToTopShow))
REGISTER_COMPONENT(DressModelManager, METHOD(Save), METHOD(Load), METHOD(SaveTest),
                   METHOD(LoadTest))
REGISTER_COMPONENT(ModelScaleController, METHOD(ToZoom), METHOD(ToNormal))
REGISTER_COMPONENT(DressClass1Manager, METHOD(DisplayInit), METHOD(ShowAllItem),
                   METHOD(ToBottomShow), METHOD(ToTopShow), METHOD(SelectDefaultType))
REGISTER_COMPONENT(DressUpGameController, METHOD(Play), METHOD(ShowAllClass1),
                   METHOD(ShowDefaultClass2), METHOD(ShowDefaultClass2_2))

using platform::Log::Error;
using platform::Log::Info;
using platform::Log::Warning;

namespace {

// The grid's last item, -1 when it has none.
template <class Grid>
int LastIndex(const Grid* grid) {
  // Five items give 4; an empty grid and a missing one both give -1, so a single test for >= 0
  // covers both cases in the helpers below.
  return grid ? grid->GetItemsCount() - 1 : -1;
}

template <class Grid>
void JumpToLast(Grid* grid) {
  if (LastIndex(grid) >= 0) grid->ScrollTo(LastIndex(grid));
}

template <class Grid>
void SweepToFirst(Grid* grid, float duration, bool interrupt) {
  if (LastIndex(grid) >= 0) grid->SmoothScrollTo(0, duration, interrupt);
}

}  // namespace

// --- DressUpManagerBase

void DressUpManagerBase::OnEnable() {
  // OnEvent is virtual, so this one subscription reaches the derived override. A derived class
  // that overrides OnEnable or OnDisable must call the base version, or it loses its subscription
  // or keeps it while disabled.
  platform::EventBus::Subscribe<DressUpEvent>(this, &DressUpManagerBase::OnEvent);
}

void DressUpManagerBase::OnDisable() { platform::EventBus::Unsubscribe<DressUpEvent>(this); }

// Only a plain base object logs this; the overrides below do not call it.
void DressUpManagerBase::OnEvent(const DressUpEvent& e) {
  Info(" Receive message: " + e.EventName);
}

// --- DressClass2Manager

namespace {
// A local static is created at first use, so it does not depend on the initialisation order of
// other globals.
platform::Ref<DressClass2Manager>& LatestPanel() {
  static platform::Ref<DressClass2Manager> latest;
  return latest;
}
}  // namespace

DressClass2Manager* DressClass2Manager::Instance() { return LatestPanel().get(); }

void DressClass2Manager::Awake() { LatestPanel() = platform::Ref<DressClass2Manager>(this); }

void DressClass2Manager::OnEvent(const DressUpEvent& e) {
  if (e.EventName != "ChangeType") return;
  // Comes before the type check so that choosing the current category again reopens a hidden panel
  // without listing its items anew.
  Show();
  if (e.dressType == dressType) return;
  // Has to be set before Display, which looks items up under this field and not under its
  // argument.
  dressType = e.dressType;
  Display(dressType);
}

void DressClass2Manager::Display(DressType type) {
  if (!dressClass2Data || !dressData) {
    Error("data is null!");
    return;
  }
  std::vector<DressDataItem> items;
  const DressClass2* row = nullptr;
  for (const DressClass2& r : dressClass2Data->dataList)
    if (r.type == type) {
      row = &r;
      break;
    }
  // No row is not an early exit: the empty list still goes to the grid and clears the previous
  // type's items.
  if (!row) {
    Warning("DressClass2Manager: no items of type " + std::string(DressTypeName(type)) + " on '" +
            gameObject()->name() + "'");
  } else {
    // Looked up under the panel's type, which is the type displayed for every caller.
    for (int id : row->dressItems)
      if (const DressDataItem* item = dressData->GetItemWithId(dressType, id))
        items.push_back(*item);
  }
  if (!gridAdapter) {
    Warning("DressClass2Manager: no item grid on '" + gameObject()->name() + "'");
    return;
  }
  // The items go in first, because the jump that follows takes its target from the new item count.
  gridAdapter->SetItems(std::move(items));
  ShowAllItem();
}

void DressClass2Manager::ShowAllItem() {
  JumpToLast(gridAdapter.get());
  Invoke("ToTopShow", kSweepDelay);
}

void DressClass2Manager::ToBottom() { JumpToLast(gridAdapter.get()); }

// Passing true lets this sweep cut off a scroll still under way.
void DressClass2Manager::ToTopShow() { SweepToFirst(gridAdapter.get(), kSweepTime, true); }

void DressClass2Manager::Show() {
  // `isShow` is the panel's own record and changes even without a ViewItemDisplay; a repeated call
  // does not trigger the view again.
  if (isShow) return;
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Show();
  isShow = true;
}

void DressClass2Manager::Hide() {
  if (!isShow) return;
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Hide();
  // `dressType` is kept, so a hidden panel still counts as having a type for the game controller.
  isShow = false;
}

// Calls Display directly, so it lists anew even when the type is already current, and it does not
// show a hidden panel.
void DressClass2Manager::Fun1() {
  dressType = DressType::Other1;
  Display(dressType);
}

void DressClass2Manager::Fun2() {
  dressType = DressType::Other2;
  Display(dressType);
}

void DressClass2Manager::TestShowAllItem() {
  JumpToLast(gridAdapter.get());
  Invoke("TestToTopShow", kSweepDelay);
}

void DressClass2Manager::TestToTopShow() { SweepToFirst(gridAdapter.get(), kTestSweepTime, true); }

// --- DressModelManager

void DressModelManager::Awake() {
  if (!dressUpEffectPos) dressUpEffectPos = transform();
}

void DressModelManager::OnEvent(const DressUpEvent& e) {
  if (e.EventName == "ChangeType") {
    dressType = e.dressType;
  } else if (e.EventName == "ChangeItem") {
    // Uses the type from the last "ChangeType". If no entity path has that type the model stays
    // unchanged, yet the sound still plays.
    ChangeDressUpItem(dressType, e.itemId, false);
    MyPlaySound::PlayDef(SoundName::ChangeItem);
  }
}

// The unnamed flag has no effect. Only the first path of the type is used, and its unset
// transforms are skipped.
void DressModelManager::ChangeDressUpItem(DressType type, int itemId, bool) {
  for (const EntityPath& path : entityPaths) {
    if (path.dressType != type) continue;
    for (const auto* tran : {&path.transform1, &path.transform2, &path.transform3})
      if (*tran) EntitySetDisplay(tran->get(), itemId);
    return;
  }
}

// Chooses by tag. With plain children tagged 0, 1 and 2 and item 1 chosen, child 1 is activated
// and 0 and 2 are hidden; children sharing the chosen tag all show.
void DressModelManager::EntitySetDisplay(platform::Transform* tran, int itemId) {
  if (!tran) return;
  for (platform::Transform* child : tran->children()) {
    GameObject* go = child->gameObject();
    const auto* tag = go->GetComponent<DataInt>();
    if (!tag) continue;
    auto* surface = go->GetComponent<ImageChange>();
    if (tag->TypeId == itemId) {
      // The chosen part: a rubbing surface starts hidden, to be rubbed into view.
      if (surface) {
        // Set before Init so that the surface restarts in the new mode. This also happens when the
        // item is already showing, so choosing it again starts its reveal over.
        surface->Hide2Display = true;
        surface->Init();
      }
      go->SetActive(true);
    } else if (go->activeSelf()) {
      if (!surface) {
        go->SetActive(false);
      } else if (surface->Hide2Display) {
        // Partly rubbed in: it stays, now to be rubbed away.
        if (surface->completion > 0) {
          surface->Hide2Display = false;
          surface->Init();
        }
        // Also reached with completion 0: such a surface stays active and in reveal mode.
        go->SetActive(true);
      } else if (surface->completion > 0) {
        // An erase surface goes once some of it has been rubbed away. A reveal surface with
        // completion above 0 thus turns into an erase surface at the next choice and, if rubbed
        // again, is hidden at the one after.
        go->SetActive(false);
      }
    }
  }
}

// --- ModelScaleController

void ModelScaleController::Awake() {
  if (!targetRect) targetRect = platform::RectOf(this);
}

bool ModelScaleController::IsZoomType(DressType type) {
  switch (type) {
    case DressType::Hair:
    case DressType::Eyebrow:
    case DressType::EyeShadow:
    case DressType::Eyelash:
    case DressType::Pupil:
    case DressType::Earring:
    case DressType::Necklace:
      return true;
    // Every type not listed, DressType::Error among them, brings the normal view back.
    default:
      return false;
  }
}

void ModelScaleController::OnEvent(const DressUpEvent& e) {
  if (e.EventName != "ChangeType") return;
  if (IsZoomType(e.dressType))
    ToZoom();
  else
    ToNormal();
}

void ModelScaleController::ToZoom() { TweenTo(zoomScale, zoomPos); }

void ModelScaleController::ToNormal() { TweenTo(normalScale, normalPos); }

void ModelScaleController::TweenTo(platform::Vector3 scale, platform::Vector3 pos) {
  platform::RectTransform* rect = targetRect.get();
  if (!rect) return;
  platform::Tweens::Scale(rect, scale, durationTime);
  // Scale and position run side by side over the same time; only x and y of the position are used.
  platform::Tweens::AnchorPos(rect, {pos.x, pos.y}, durationTime);
}

// --- DressClass1Manager

void DressClass1Manager::Start() { Invoke("DisplayInit", kInitDelay); }

void DressClass1Manager::DisplayInit() {
  if (!dressClass1Data) {
    Error("data is null!");
    return;
  }
  if (!gridAdapter) {
    Warning("DressClass1Manager: no category grid on '" + gameObject()->name() + "'");
    return;
  }
  // Ends at the last row; the sweep back to the first comes only from ShowAllItem.
  gridAdapter->SetItems(dressClass1Data->dataList);
  JumpToLast(gridAdapter.get());
}

void DressClass1Manager::ShowAllItem() {
  JumpToLast(gridAdapter.get());
  Invoke("ToTopShow", kSweepDelay);
}

void DressClass1Manager::ToBottomShow() { JumpToLast(gridAdapter.get()); }

// Passing false leaves a running scroll alone, unlike the item panel's sweep.
void DressClass1Manager::ToTopShow() { SweepToFirst(gridAdapter.get(), kSweepTime, false); }

void DressClass1Manager::AddBtn(const DressClass1& item) {
  GameObject* copy = GameObjectTools::CreateEntity(btnPrefab.get(), transform());
  if (!copy) return;
  // A template without the component still leaves its copy in the scene, just without a row.
  if (auto* btn = copy->GetComponent<Class1Btn>())
    btn->data = item;
  else
    Warning("DressClass1Manager: the button template has no Class1Btn");
}

void DressClass1Manager::SelectDefaultType() {
  if (dressClass1Data && dressClass1Data->GetDataCount() > 0 && gridAdapter)
    gridAdapter->ClickDefaultBtn();
}

// --- DressUpGameController

void DressUpGameController::Awake() {
  // Fields already set in the scene are kept; only empty ones are searched for below this object,
  // with T taken from the field's type.
  auto find = [this]<class T>(platform::Ref<T>& field) {
    if (!field) field = gameObject()->GetComponentInChildren<T>(true);
  };
  find(dressClass1Manager);
  find(class1Btn);
  find(dressClass2Manager);
  find(modelScaleController);
  if (BGSpaceBtn)
    BGSpaceBtn->onClick.AddListener(this, [this] {
      // Tested at each click, since the panel may be absent or already destroyed by then.
      if (dressClass2Manager) dressClass2Manager->Hide();
    });
}

bool DressUpGameController::PanelHasType() const {
  // Error is the panel's initial value and stands for "nothing chosen yet".
  return dressClass2Manager && dressClass2Manager->dressType != DressType::Error;
}

void DressUpGameController::Play() {
  // With a category grid the categories sweep at 1 s and the default follows at 1 + 2 = 3 s.
  // Without one, the single category button is clicked at 1 s.
  Invoke(dressClass1Manager ? "ShowAllClass1" : "ShowDefaultClass2_2", kPlayDelay);
}

void DressUpGameController::ShowAllClass1() {
  if (PanelHasType() || !dressClass1Manager) return;
  dressClass1Manager->ShowAllItem();
  Invoke("ShowDefaultClass2", kDefaultDelay);
}

void DressUpGameController::ShowDefaultClass2() {
  // Tested again because the player may have chosen a category during the delay; that choice is
  // then kept.
  if (!PanelHasType() && dressClass1Manager) dressClass1Manager->SelectDefaultType();
  if (nextStepBtn) nextStepBtn->Show();
}

void DressUpGameController::ShowDefaultClass2_2() {
  if (!PanelHasType() && class1Btn) class1Btn->BtnClick();
  // The next-step button appears whether or not a default had to be picked.
  if (nextStepBtn) nextStepBtn->Show();
}

}  // namespace game
