// The data of the table-driven dress-up: three assets describing the categories, the items of
// each category and the items' templates, and the bus record its parts talk through.
//
//   auto data = std::make_shared<DressData>();
//   data->AddItem({DressType::Hair, {{0, icon0, part0}, {1, icon1, part1}}});
//   world.resources().Add<DressData>("DressUp/Data", data);   // assets live as resources
//   DressUpEvent::ChangeType(DressType::Hair);   // the category buttons
//   DressUpEvent::ChangeItem(1);                 // the item buttons
//
// Assets are built in code (they have no file form); their templates are handles, so an asset
// outliving a template reads it as none. `GetItem` is checked: an index outside the list throws
// std::out_of_range, which the engine guard logs.
//
// `DressUpEvent` travels on the typed event bus. All senders share one record per world, zero at
// first: `ChangeType` writes only the type, `ChangeItem` only the item id and `Trigger` only the
// name, so the other fields carry what was last sent.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dressup/dress_up_data_item.h"
#include "platform/core/game_object.h"

namespace game {

// A list of rows with the operations the assets share.
template <class Row>
class DressDataAsset {
 public:
  std::vector<Row> dataList;

  int GetDataCount() const { return static_cast<int>(dataList.size()); }
  void AddItem(Row row) { dataList.push_back(std::move(row)); }
  const Row& GetItem(int index) const { return dataList.at(static_cast<std::size_t>(index)); }
};

// One category of the category bar.
struct DressClass1 {
  DressType type = DressType::Error;
  platform::Ref<platform::GameObject> iconPrefab;  // the category's icon
};
class DressClass1Data : public DressDataAsset<DressClass1> {};

// The item ids one category's panel lists, in order.
struct DressClass2 {
  DressType type = DressType::Error;
  std::vector<int> dressItems;
};
class DressClass2Data : public DressDataAsset<DressClass2> {};

// One item: its icon and up to three model parts.
struct DressDataItem {
  DressDataItem() = default;
  DressDataItem(int itemId, platform::Ref<platform::GameObject> icon,
                platform::Ref<platform::GameObject> part = nullptr,
                platform::Ref<platform::GameObject> part2 = nullptr,
                platform::Ref<platform::GameObject> part3 = nullptr)
      : id(itemId),
        iconPrefab(std::move(icon)),
        prefab(std::move(part)),
        prefab2(std::move(part2)),
        prefab3(std::move(part3)) {}

  int id = 0;
  platform::Ref<platform::GameObject> iconPrefab;
  platform::Ref<platform::GameObject> prefab, prefab2, prefab3;
};
struct DressDataList {
  DressType type = DressType::Error;
  std::vector<DressDataItem> dressItems;
};

class DressData : public DressDataAsset<DressDataList> {
 public:
  void Clear() { dataList.clear(); }
  // The first item `id` in the first list of `type` holding one; none, with the log
  // "dressItem is not exist", when no list of the type holds it.
  const DressDataItem* GetItemWithId(DressType type, int id) const;
};

// The words by which authoring recognises each type in object names ("头发" for `Hair`).
class DressTypeCorrespondence {
 public:
  struct DressTypeCorrespondenceItem {
    DressType dressType = DressType::Error;
    std::vector<std::string> customNameList;
  };
  // Custom names to types, in the order the rows list them.
  using Relationship = std::vector<std::pair<std::string, DressType>>;

  std::vector<DressTypeCorrespondenceItem> dataList;
  Relationship result;

  // With no rows, writes the default rows: (Coat, "衣服"), (Earring, "耳环"), (Eyebrow, "眉毛"),
  // (Eyelash, "睫毛"), (EyeShadow, "眼影"), (Hair, "头发"), (Necklace, "项链"), (Pants, "裤子"),
  // (Pupil, "美瞳"), (Shoe, "鞋"). Whoever makes or loads the asset calls it.
  void OnEnable();
  // The type of the first row listing the name; `Error` when none does.
  DressType GetDress(std::string_view customName) const;
  // `result` built anew: every name of every row, in order, to its row's type. A name listed
  // again logs "定义错误，有重复的customName:" + name + ",dressType1:" + the first type +
  // ",dressType2:" + this row's type, and keeps the first.
  const Relationship& GetAllRelationship();
};

struct DressUpEvent {
  std::string EventName;
  DressType dressType = DressType::Error;
  int itemId = 0;

  // A record of that name for `Coat`, item 0.
  static DressUpEvent Named(std::string name) { return {std::move(name), DressType::Coat, 0}; }

  // The shared record of the current world.
  static DressUpEvent& e();
  // Each writes its fields into the shared record and publishes it.
  static void Trigger(std::string name);
  static void ChangeType(DressType type);  // "ChangeType"
  static void ChangeItem(int newItemId);   // "ChangeItem"
};

}  // namespace game
