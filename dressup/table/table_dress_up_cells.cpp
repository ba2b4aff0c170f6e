/*
 * Binds rows of dress-up data to plain buttons and recycled grid cells, and turns clicks into
 * events sent through DressUpEvent. A grid makes one holder for a cell copy and later binds it
 * again to other rows, so what a cell shows and sends comes from its last bind. In the item grid a
 * click runs from the cell's button to OnCellClicked, then to the cell's BtnClick, then to
 * Refresh, and binding reads selectedIndex to light the chosen cell. The category grid keeps no
 * selection.
 */
#include "dressup/table/table_dress_up_cells.h"

#include <algorithm>

#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas/layout_element.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/particle_manager.h"

namespace game {

REGISTER_COMPONENT(Class1Btn, METHOD(BtnClick))
REGISTER_COMPONENT(Class1GridAdapterItem, METHOD(BtnClick))
REGISTER_COMPONENT(Class2Btn, METHOD(BtnClick), METHOD(UpdateBtnSize))
REGISTER_COMPONENT(Class2GridAdapterItem, METHOD(BtnClick), METHOD(UpdateBtnSize))
REGISTER_COMPONENT(List1GridAdapter, METHOD(ClickDefaultBtn))
REGISTER_COMPONENT(BasicGridAdapter)

using platform::RectTransform;
using platform::Vector2;

namespace {

constexpr const char* kClickSound = "click_btn";

// The size of an object's rect; zero without one.
Vector2 SizeOf(const GameObject* go) {
  // A null object is caught before RectOf, so callers may pass a ref that holds nothing.
  const RectTransform* rect = go ? platform::RectOf(go) : nullptr;
  return rect ? rect->rect().size() : Vector2{0, 0};
}

// True when `cell` shows inside `view`. A cell that only touches the view's edge (the spare line
// the grid keeps just outside it) is not shown: the overlap must exceed a thousandth of the cell.
bool Crosses(const platform::Rect& cell, const platform::Rect& view) {
  // The threshold grows with the cell: one 200 wide and 100 high must overlap by more than 0.2
  // across and 0.1 along.
  constexpr float kSliver = 1e-3f;
  // Separate spans give a negative overlap: a cell at 0..100 against a view at 150..400 gives 100
  // - 150 = -50, which fails the test below.
  const float across = std::min(cell.xMax(), view.xMax()) - std::max(cell.xMin(), view.xMin());
  const float along = std::min(cell.yMax(), view.yMax()) - std::max(cell.yMin(), view.yMin());
  return across > kSliver * cell.width && along > kSliver * cell.height;
}

}  // namespace

GameObject* SetPrefab(Transform* tran, const GameObject* prefab) {
  if (!tran) return nullptr;
  RectTransform* slot = MethodExtensionForTransform::FindOrAddChildRect(tran, "slot");
  // Emptying comes before the template check, so binding a row without a template still removes
  // the icon of the row the cell showed before.
  MethodExtensionForTransform::DestoryAllChild(slot);
  if (!prefab) return nullptr;
  GameObject* icon = GameObjectTools::CreateEntity(prefab, slot);
  // Position and scale are written on the copy, so icons sit alike in their slots whatever offset
  // or scale the template carries.
  if (RectTransform* rect = platform::EnsureRect(icon)) {
    rect->SetAnchoredPosition({0, 0});
    rect->SetLocalScale({1, 1, 1});
  }
  return icon;
}

// --- Class1Btn

void Class1Btn::Awake() {
  // The click is wired here in code, and the button component is made when missing.
  // Class1GridAdapterItem has no such step and depends on wiring from outside.
  gameObject()->GetOrAddComponent<platform::Button>()->onClick.AddListener(this,
                                                                           &Class1Btn::BtnClick);
}

void Class1Btn::BtnClick() {
  DressUpEvent::ChangeType(data.type);
  MyPlaySound::Play(kClickSound);
  ParticleManager::Instance()->Show(transform()->position(), "Star");
}

void Class1Btn::SetIcon(std::shared_ptr<platform::Sprite> sprite) {
  if (!iconImg) return;
  iconImg->SetSprite(std::move(sprite));
  // The native size is taken from the sprite now set, so this has to follow SetSprite.
  iconImg->SetNativeSize();
}

// --- Class1GridAdapterItem

void Class1GridAdapterItem::SetData(const DressClass1& row) {
  // The row is kept because BtnClick reads its type later; a recycled cell must send the type it
  // was last bound to.
  data = row;
  SetPrefab(transform(), row.iconPrefab.get());
}

void Class1GridAdapterItem::SetPrefab(Transform* tran, const GameObject* prefab) {
  // The game:: prefix selects the free function; the bare name would find this member, which
  // returns nothing.
  if (GameObject* icon = game::SetPrefab(tran, prefab)) iconEntity = icon;
}

void Class1GridAdapterItem::BtnClick() {
  // A cell without an effect still sends its type.
  if (effectPrefab) GameObjectTools::CreateEntity(effectPrefab.get(), transform());
  DressUpEvent::ChangeType(data.type);
}

// --- Class2Btn

void Class2Btn::Awake() {
  gameObject()->GetOrAddComponent<platform::Button>()->onClick.AddListener(this,
                                                                           &Class2Btn::BtnClick);
}

void Class2Btn::BtnClick() { DressUpEvent::ChangeItem(itemId); }

// Only the id is taken from the item. The icon image is left as it is, and its rect alone decides
// the size.
void Class2Btn::SetData(const DressDataItem& item) {
  itemId = item.id;
  UpdateBtnSize();
}

void Class2Btn::UpdateBtnSize() {
  // A missing image counts as 0 x 0 and leaves the minimums. With both minimums at 50, an 80 x 30
  // icon gives a button of 80 x 50.
  const Vector2 icon = iconImg ? SizeOf(iconImg->gameObject()) : Vector2{0, 0};
  RectTransform* own = platform::EnsureRect(gameObject());
  own->SetWidth(std::max(minWidth, icon.x));
  own->SetHeight(std::max(minHeight, icon.y));
}

// --- Class2GridAdapterItem

void Class2GridAdapterItem::SetData(const DressDataItem& item) {
  itemId = item.id;
  SetPrefab(transform(), item.iconPrefab.get());
  // Has to follow SetPrefab, because the size is measured from the icon copy just made.
  UpdateBtnSize();
}

void Class2GridAdapterItem::SetData(const DressDataItem& item, bool isSelected, Action call) {
  SetData(item);
  // Set in both directions, as a recycled cell may still be lit from the item it showed before.
  if (selectedLightGO) selectedLightGO->SetActive(isSelected);
  auto& onClick = gameObject()->GetOrAddComponent<platform::Button>()->onClick;
  // Without this, each bind would add one more listener: after three binds a single click would
  // run three callbacks, two of them with outdated indices.
  onClick.RemoveAllListeners();
  onClick.AddListener([call = std::move(call)] { call(); });
}

void Class2GridAdapterItem::SetPrefab(Transform* tran, const GameObject* prefab) {
  // Without a template iconEntity is not written. It still refers to the copy destroyed with the
  // slot's children, reads as none, and UpdateBtnSize falls back to the minimums.
  if (GameObject* icon = game::SetPrefab(tran, prefab)) iconEntity = icon;
}

void Class2GridAdapterItem::UpdateBtnSize() {
  // With minimums of 50, marginX 10 and marginY 6, a 120 x 40 icon gives a height of 50 + 10 = 60
  // and a width of 120 + 6 = 126.
  const Vector2 icon = SizeOf(iconEntity.get());
  // The size is given as a preference for the layout to apply, where Class2Btn writes its own rect
  // directly.
  auto* element = gameObject()->GetOrAddComponent<platform::LayoutElement>();
  // The X margin goes to the height and the Y margin to the width, as the cells are laid out.
  element->preferredHeight = std::max(minHeight, icon.y) + marginX;
  element->preferredWidth = std::max(minWidth, icon.x) + marginY;
}

void Class2GridAdapterItem::BtnClick() {
  // Sent first, so a failure to place the effect below costs only the effect and the sound, not
  // the item change.
  DressUpEvent::ChangeItem(itemId);
  if (effectPrefab) {
    // Four levels up, over the whole list, so the effect is not clipped by the cell.
    Transform* over = transform();
    // The loop stops at a missing parent and leaves `over` null. For root > a > b > c > cell, four
    // steps end at root; one level less ends at null.
    for (int level = 0; level < 4 && over; ++level) over = over->parent();
    if (!over) {
      platform::Log::Error("Class2GridAdapterItem: '" + gameObject()->name() +
                           "' has fewer than four ancestors for its effect");
      return;
    }
    GameObject* effect = GameObjectTools::CreateEntity(effectPrefab.get(), over);
    // The copy is off while it moves and is switched on at the cell's position, so whatever it
    // does on enabling starts from there.
    effect->SetActive(false);
    effect->transform()->SetPosition(transform()->position());
    effect->SetActive(true);
  }
  MyPlaySound::Play(kClickSound);
}

// --- List1GridAdapter

std::unique_ptr<platform::RecyclingGrid::ViewsHolder> List1GridAdapter::CreateViewsHolder(
    GameObject* cell) {
  auto holder = std::make_unique<MyGridItemViewsHolder<Class1GridAdapterItem>>();
  // The search includes inactive objects, so the cell component is found even on a copy that is
  // switched off. The result is stored, and binds need no further search.
  holder->item = cell->GetComponentInChildren<Class1GridAdapterItem>(true);
  return holder;
}

void List1GridAdapter::UpdateViewsHolder(ViewsHolder& holder) {
  // The cast holds because CreateViewsHolder makes this grid's holders with exactly this type.
  auto& cell = static_cast<MyGridItemViewsHolder<Class1GridAdapterItem>&>(holder);
  if (cell.item) cell.item->SetData(Data[holder.itemIndex]);
}

void List1GridAdapter::AddItemsAt(int index, std::vector<DressClass1> items) {
  Data.InsertItems(index, std::move(items));
}

void List1GridAdapter::RemoveItemsFrom(int index, int count) { Data.RemoveItems(index, count); }

void List1GridAdapter::ClickDefaultBtn() {
  // Calls the cell's BtnClick directly, not through its button. A null holder stays null through
  // the cast, so nothing happens when no cell shows.
  if (auto* holder = static_cast<MyGridItemViewsHolder<Class1GridAdapterItem>*>(FirstShown()))
    if (holder->item) holder->item->BtnClick();
}

platform::RecyclingGrid::ViewsHolder* List1GridAdapter::FirstShown() const {
  // The grid keeps cells for a line beyond the view as well: the lowest item with a cell may lie
  // just outside it, so each cell's rect is held against the view's.
  auto* scroll = GetComponent<platform::ScrollRect>();
  const RectTransform* view = scroll ? scroll->view() : nullptr;
  if (!view) return nullptr;
  // Both boxes are taken in world space, so they compare correctly although the cell and the view
  // have different parents.
  const platform::Rect shown = view->worldBox();
  // With three cells to a line, if items 3 to 5 lie on the spare line and the view starts at item
  // 6, the first three overlap by 0 and item 6 is returned.
  for (ViewsHolder* holder : VisibleHolders())
    if (holder->root && Crosses(holder->root->worldBox(), shown)) return holder;
  return nullptr;
}

// --- BasicGridAdapter

std::unique_ptr<platform::RecyclingGrid::ViewsHolder> BasicGridAdapter::CreateViewsHolder(
    GameObject* cell) {
  auto holder = std::make_unique<MyGridItemViewsHolder<Class2GridAdapterItem>>();
  holder->item = cell->GetComponentInChildren<Class2GridAdapterItem>(true);
  return holder;
}

void BasicGridAdapter::UpdateViewsHolder(ViewsHolder& holder) {
  auto& cell = static_cast<MyGridItemViewsHolder<Class2GridAdapterItem>&>(holder);
  // Copied for the callback: by the time of a click the holder itself may have been bound to
  // another item.
  const int index = holder.itemIndex;
  if (cell.item)
    cell.item->SetData(Data[index], index == selectedIndex,
                       Action(this, [this, index] { OnCellClicked(index); }));
}

void BasicGridAdapter::OnCellClicked(int itemIndex) {
  // Must be set before Refresh, since UpdateViewsHolder compares each index with it to switch the
  // lights.
  selectedIndex = itemIndex;
  auto* holder = static_cast<MyGridItemViewsHolder<Class2GridAdapterItem>*>(
      GetItemViewsHolderIfVisible(itemIndex));
  // Runs before Refresh, while the holder is still bound to the clicked item. If the item has no
  // visible holder, the selection moves but no event is sent.
  if (holder && holder->item) holder->item->BtnClick();
  Refresh();
}

void BasicGridAdapter::SetItems(std::vector<DressDataItem> items) {
  if (!items.empty()) {
    // Cells as high as the first icon.
    if (cellTemplate && items.front().iconPrefab)
      cellTemplate->gameObject()->GetOrAddComponent<platform::LayoutElement>()->preferredHeight =
          SizeOf(items.front().iconPrefab.get()).y;
    // The grid is emptied between the change of height and the new list. An empty list skips this
    // block, and the template keeps its height.
    ResetItems(0);
  }
  // Cleared before the new rows arrive; otherwise, with item 2 selected in the old list, item 2 of
  // the new one would come up lit.
  selectedIndex = -1;
  Data.ResetItems(std::move(items));
}

void BasicGridAdapter::AddItemsAt(int index, std::vector<DressDataItem> items) {
  Data.InsertItems(index, std::move(items));
}

void BasicGridAdapter::RemoveItemsFrom(int index, int count) { Data.RemoveItems(index, count); }

}  // namespace game
