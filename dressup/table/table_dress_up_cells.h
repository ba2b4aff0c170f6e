// The buttons and grid cells of the table-driven dress-up, and the two grid adapters.
//
// - `Class1Btn`: a plain category button; its click sends "ChangeType" with its row's type, with
//   the sound "click_btn" and the "Star" particle at the button.
// - `Class1GridAdapterItem`: a category cell of the category grid (`List1GridAdapter`); shows
//   its row's icon; `BtnClick` (wire the cell's button to it) makes the click effect, when it has
//   one, and sends "ChangeType".
// - `Class2Btn`: a plain item button; its click sends "ChangeItem" with its id.
// - `Class2GridAdapterItem`: an item cell of the item grid (`BasicGridAdapter`): the item's icon,
//   the selection light, a size from the icon; its click sends "ChangeItem", makes the effect
//   four levels up (over the whole list) and plays "click_btn".
// Cells show their icon as a copy of the row's icon template in their child "slot" (made when
// missing), which each bind empties at once first.
//
// The adapters are grids (platform/ui/controls/recycling_grid.h) over their `Data`; each finds its
// cell component on the cell copy when the cell is made (`MyGridItemViewsHolder`). The item grid
// sizes its cells from the first item's icon template each time it gets a new list.
#pragma once

#include <vector>

#include "dressup/table/table_dress_up_data.h"
#include "foundation/services/execution.h"
#include "platform/core/game_object.h"
#include "platform/ui/controls/recycling_grid.h"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

namespace game {

// Empties the child "slot" of `tran` (made when missing: a rect at 0, scale 1) at once and, with
// a template, puts a copy of it there at 0, scale 1, which it returns; none without a template.
platform::GameObject* SetPrefab(platform::Transform* tran, const platform::GameObject* prefab);

class Class1Btn : public platform::Behaviour {
  COMPONENT(Class1Btn, platform::Behaviour)
 public:
  platform::Ref<platform::Image> iconImg;
  DressClass1 data;

  void BtnClick();
  // The icon image shows the sprite at its native size.
  void SetIcon(std::shared_ptr<platform::Sprite> sprite);
  void SetData(const DressClass1& row) { data = row; }

 protected:
  void Awake() override;
};

class Class1GridAdapterItem : public platform::Behaviour {
  COMPONENT(Class1GridAdapterItem, platform::Behaviour)
 public:
  platform::Ref<platform::Image> iconImg;
  DressClass1 data;
  platform::Ref<platform::GameObject> iconEntity;
  platform::Ref<platform::GameObject> effectPrefab;  // the click effect; none: no effect

  void SetData(const DressClass1& row);
  void BtnClick();
  void SetPrefab(platform::Transform* tran, const platform::GameObject* prefab);
};

class Class2Btn : public platform::Behaviour {
  COMPONENT(Class2Btn, platform::Behaviour)
 public:
  platform::Ref<platform::Image> iconImg;
  int itemId = 0;
  float minHeight = 50;
  float minWidth = 50;

  void BtnClick();
  void SetData(const DressDataItem& item);
  // Its own rect: (max(minWidth, icon width), max(minHeight, icon height)).
  void UpdateBtnSize();

 protected:
  void Awake() override;
};

class Class2GridAdapterItem : public platform::Behaviour {
  COMPONENT(Class2GridAdapterItem, platform::Behaviour)
 public:
  int itemId = 0;
  float minHeight = 50;
  float minWidth = 50;
  float marginX = 0;  // added to the height
  float marginY = 0;  // added to the width
  platform::Ref<platform::GameObject> iconEntity;
  platform::Ref<platform::GameObject> selectedLightGO;
  platform::Ref<platform::GameObject> effectPrefab;

  void SetData(const DressDataItem& item);
  // The same; the light on exactly when selected; `call` the button's only code listener.
  void SetData(const DressDataItem& item, bool isSelected, Action call);
  // The cell's layout element: preferred height max(minHeight, icon height) + marginX, preferred
  // width max(minWidth, icon width) + marginY.
  void UpdateBtnSize();
  // "ChangeItem"; the effect copy four levels up (an error when the cell sits less deep), then
  // the sound.
  void BtnClick();
  void SetPrefab(platform::Transform* tran, const platform::GameObject* prefab);
};

// A grid cell's holder: the cell component of type T found on the copy.
template <class T>
struct MyGridItemViewsHolder : platform::RecyclingGrid::ViewsHolder {
  platform::Ref<T> item;
};

class List1GridAdapter : public platform::RecyclingGrid {
  COMPONENT(List1GridAdapter, platform::RecyclingGrid)
 public:
  platform::GridData<DressClass1> Data{this};

  void SetItems(std::vector<DressClass1> items) { Data.ResetItems(std::move(items)); }
  void AddItemsAt(int index, std::vector<DressClass1> items);
  void RemoveItemsFrom(int index, int count);
  // `BtnClick` of the first cell shown: the lowest item whose cell's rect crosses the view.
  void ClickDefaultBtn();

 protected:
  std::unique_ptr<ViewsHolder> CreateViewsHolder(platform::GameObject* cell) override;
  void UpdateViewsHolder(ViewsHolder& holder) override;

 private:
  // The holder of that cell; none when no cell shows.
  ViewsHolder* FirstShown() const;
};

class BasicGridAdapter : public platform::RecyclingGrid {
  COMPONENT(BasicGridAdapter, platform::RecyclingGrid)
 public:
  platform::GridData<DressDataItem> Data{this};
  int selectedIndex = -1;

  // A new list: the cells take the first icon's height, nothing is selected.
  void SetItems(std::vector<DressDataItem> items);
  void AddItemsAt(int index, std::vector<DressDataItem> items);
  void RemoveItemsFrom(int index, int count);

 protected:
  std::unique_ptr<ViewsHolder> CreateViewsHolder(platform::GameObject* cell) override;
  void UpdateViewsHolder(ViewsHolder& holder) override;

 private:
  void OnCellClicked(int itemIndex);
};

}  // namespace game
