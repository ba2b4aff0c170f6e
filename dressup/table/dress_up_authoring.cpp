/*
 * Turns a scene hierarchy into the lists, data assets and components the dress-up runs on, and
 * separately exports a price table. Each builder step works on fields the previous one left: the
 * scan fills the two package lists, the data step derives the assets from them, the UI step hands
 * those assets to the managers, and the default choice needs the model manager made there. Child
 * position ties it together: child k of an icon parent becomes item id k, takes part k of each set
 * and tags it for the model. The price export reads item buttons and uses no scan result.
 */
#include "dressup/table/dress_up_authoring.h"

#include <string>

#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_system_create3.h"
#include "dressup/table/table_dress_up.h"
#include "dressup/table/table_dress_up_cells.h"
#include "foundation/data/display_savers.h"
#include "foundation/data/read_csv.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace game {

REGISTER_COMPONENT(DressUpSystemCreate, METHOD(SetFilePath), METHOD(CreateData), METHOD(AddUI),
                   METHOD(SetDefaultModel), METHOD(DisableGameObject), METHOD(SetRandomModel))
REGISTER_COMPONENT(MyDressUpManager, METHOD(SetFilePath))
REGISTER_COMPONENT(ItemInfo2CSV, METHOD(ToCsv))

using platform::Transform;
using platform::Log::Error;
using platform::Log::Info;
using platform::Log::Warning;

namespace {

std::string NameOf(const Transform* t) { return t->gameObject()->name(); }

// The type of the first custom name, in the map's order, that the name contains.
bool TypeIn(const DressTypeCorrespondence::Relationship& map, const std::string& name,
            DressType& type) {
  // A substring test, so map order decides when one custom name is contained in another: whichever
  // comes first wins. `type` is written only on a match, so callers must test the result before
  // reading it.
  for (const auto& [customName, mapped] : map)
    if (name.find(customName) != std::string::npos) {
      type = mapped;
      return true;
    }
  Warning("DressUpSystemCreate: '" + name + "' names no dress-up type; skipped");
  return false;
}

// With several packages of one type the first is returned. The pointer goes into the vector and
// holds only until that vector grows or is cleared.
DressUpResourcePackage* PackageOf(std::vector<DressUpResourcePackage>& packages, DressType type) {
  for (DressUpResourcePackage& package : packages)
    if (package.dressType == type) return &package;
  return nullptr;
}

// Child `index` of `set`, or none.
Transform* ChildAt(const platform::Ref<Transform>& set, int index) {
  // `index` must not be negative; only the upper end is checked. A set with fewer children than
  // there are items gives nullptr, which callers take as "no part here".
  return set && index < set->childCount() ? set->GetChild(index) : nullptr;
}

}  // namespace

void FindAllChildTransform(Transform* parentTran, std::string_view startName,
                           std::vector<Transform*>& resultList) {
  if (!parentTran) return;
  // A match does not end the descent, so a matching object nested under another one is collected
  // too, after its parent.
  if (NameOf(parentTran).starts_with(startName)) resultList.push_back(parentTran);
  for (Transform* child : parentTran->children())
    FindAllChildTransform(child, startName, resultList);
}

bool ScanDressUpHierarchy(Transform* root, std::shared_ptr<DressTypeCorrespondence>& correspondence,
                          std::vector<DressUpTypePackage>& typePackageList,
                          std::vector<DressUpResourcePackage>& PackageList) {
  // The loaded asset is written back through the reference, so the component keeps it and later
  // scans skip the load.
  if (!correspondence)
    correspondence = platform::World::Current().resources().Load<DressTypeCorrespondence>(
        DressUpSystemCreate::kCorrespondenceBase);
  if (!correspondence) {
    Error(std::string("找不到参照关系数据,请手动设置 ") + "\n" +
          " correspondence can't find,please manual setting");
    return false;
  }
  // Cleared only once a correspondence is at hand: a scan that fails before this point leaves the
  // earlier lists untouched.
  typePackageList.clear();
  PackageList.clear();
  const DressTypeCorrespondence::Relationship& map = correspondence->GetAllRelationship();
  // Collects the objects with the prefix, then gives each recognised one to `take`. An
  // unrecognised name is passed over; only a `take` that returns false ends the pass and makes
  // `each` false.
  auto each = [&](std::string_view prefix, auto&& take) {
    std::vector<Transform*> found;
    FindAllChildTransform(root, prefix, found);
    for (Transform* t : found) {
      // Left unset here; the && below runs `take` only after TypeIn has filled it.
      DressType type;
      if (TypeIn(map, NameOf(t), type) && !take(t, type)) return false;
    }
    return true;
  };
  each("Class1_", [&](Transform* t, DressType type) {
    typePackageList.push_back({type, t});
    return true;
  });
  // Must run before the entity passes, which look packages up by type and never add one. Two
  // "Class2_" objects of the same type make two packages, and the part sets then go to the first.
  each("Class2_", [&](Transform* t, DressType type) {
    PackageList.push_back({type, t, nullptr, nullptr, nullptr});
    return true;
  });
  each("Entity1_", [&](Transform* t, DressType type) {
    // A second "Entity1_" object of the same type replaces the set stored by the first.
    if (DressUpResourcePackage* package = PackageOf(PackageList, type))
      package->prefab1Package = t;
    else
      Error("dressUpResourcePackage is null:" + std::string(DressTypeName(type)));
    return true;
  });
  // The second and third sets belong to a package made for the first: without one the scan
  // cannot go on.
  for (const auto& [prefix, set] :
       {std::pair{"Entity2_", &DressUpResourcePackage::prefab2Package},
        std::pair{"Entity3_", &DressUpResourcePackage::prefab3Package}}) {
    // The init-capture gives the lambda its own copy of the member pointer, so one body fills
    // prefab2Package on the first turn and prefab3Package on the second.
    const bool whole = each(prefix, [&, set = set](Transform* t, DressType type) {
      DressUpResourcePackage* package = PackageOf(PackageList, type);
      if (!package) {
        Error("dressUpResourcePackage is null:" + std::string(DressTypeName(type)) + " for '" +
              NameOf(t) + "'; the scan ends");
        return false;
      }
      package->*set = t;
      return true;
    });
    // Ending here keeps what was already stored in both lists; when an "Entity2_" object stops the
    // scan, no "Entity3_" object is looked at.
    if (!whole) return false;
  }
  return true;
}

// --- DressUpSystemCreate

void DressUpSystemCreate::Start() { Info("DressUpSystemCreate on " + gameObject()->name()); }

void DressUpSystemCreate::SetFilePath() {
  ScanDressUpHierarchy(transform(), correspondence, typePackageList, PackageList);
}

DressUpResourcePackage* DressUpSystemCreate::GetDressUpResourcePackage(DressType dressType) {
  return PackageOf(PackageList, dressType);
}

// Expects the lists of a finished SetFilePath; with empty lists the assets come out empty.
void DressUpSystemCreate::CreateData() {
  if (path.empty()) {
    Info("Path is empty");
    return;
  }
  Info("Start CreateDressClass1Data");
  dressClass1Data = CreateDressClass1Data();
  Info("Start CreateDressClass2Data");
  // The main data is built first because the second table is only an extract of it. CreateMainData
  // creates `dressData` when it is missing, so the dereferenced pointer is not null.
  dressClass2Data = CreateDressClass2Data(*CreateMainData());
  Info("Finish");
}

std::shared_ptr<DressClass1Data> DressUpSystemCreate::CreateDressClass1Data() const {
  auto rows = std::make_shared<DressClass1Data>();
  for (const DressUpTypePackage& package : typePackageList)
    rows->AddItem(
        {package.dressType, package.spriteTran ? package.spriteTran->gameObject() : nullptr});
  return rows;
}

// Keeps just type and ids per row; the item panel later turns each id back into an item through
// DressData.
std::shared_ptr<DressClass2Data> DressUpSystemCreate::CreateDressClass2Data(
    const DressData& data) const {
  auto rows = std::make_shared<DressClass2Data>();
  for (const DressDataList& list : data.dataList) {
    DressClass2 row{list.type, {}};
    for (const DressDataItem& item : list.dressItems) row.dressItems.push_back(item.id);
    rows->AddItem(std::move(row));
  }
  return rows;
}

DressDataList DressUpSystemCreate::CreateDataList(DressType type, Transform* iconPackage,
                                                  Transform*, Transform*, Transform*) {
  DressDataList list{type, {}};
  // The icons alone set the number of items: with 3 icons and 5 parts the ids are 0, 1, 2, and
  // parts 3 and 4 belong to no item. Without an icon parent the list is empty.
  const int count = iconPackage ? iconPackage->childCount() : 0;
  for (int id = 0; id < count; ++id) list.dressItems.emplace_back(id, nullptr);
  return list;
}

std::shared_ptr<DressData> DressUpSystemCreate::CreateMainData() {
  // An existing asset is emptied and refilled, not replaced, so managers that already share the
  // pointer see the new content. The two row tables, in contrast, are new objects on each
  // CreateData.
  if (!dressData) dressData = std::make_shared<DressData>();
  dressData->Clear();
  for (const DressUpResourcePackage& package : PackageList) {
    DressDataList list =
        CreateDataList(package.dressType, package.iconPackage.get(), package.prefab1Package.get(),
                       package.prefab2Package.get(), package.prefab3Package.get());
    // Item k: icon k and part k of each set, each part tagged k for the model to find.
    for (DressDataItem& item : list.dressItems) {
      const int k = item.id;
      if (Transform* icon = ChildAt(package.iconPackage, k)) item.iconPrefab = icon->gameObject();
      // Two parallel arrays: field s of the item is filled from set s of the package.
      platform::Ref<GameObject>* parts[] = {&item.prefab, &item.prefab2, &item.prefab3};
      const platform::Ref<Transform>* sets[] = {&package.prefab1Package, &package.prefab2Package,
                                                &package.prefab3Package};
      for (int s = 0; s < 3; ++s) {
        Transform* part = ChildAt(*sets[s], k);
        if (!part) continue;
        *parts[s] = part->gameObject();
        // A tag already present is kept, so a second run adds no duplicate and an id set by hand
        // survives. The model finds parts by this tag, not by their position.
        if (!part->GetComponent<DataInt>()) part->gameObject()->AddComponent<DataInt>()->TypeId = k;
      }
    }
    // The list is moved away, so it has to be complete by now.
    dressData->AddItem(std::move(list));
  }
  return dressData;
}

// Needs CreateData first: the managers receive whatever the asset fields hold at this moment, null
// included.
void DressUpSystemCreate::AddUI() {
  CreateModelManager(dressData);
  AddList(dressData, dressClass2Data);
}

DressModelManager* DressUpSystemCreate::CreateModelManager(std::shared_ptr<DressData> data) {
  auto* model = gameObject()->GetOrAddComponent<DressModelManager>();
  // ChangeDressUpItem stops at the first path of a type, so paths left from an earlier run would
  // hide the new ones.
  model->entityPaths.clear();
  for (const DressUpResourcePackage& package : PackageList)
    model->entityPaths.push_back({package.dressType, package.prefab1Package, package.prefab2Package,
                                  package.prefab3Package});
  model->dressData = std::move(data);
  return model;
}

void DressUpSystemCreate::AddList(std::shared_ptr<DressData> data,
                                  std::shared_ptr<DressClass2Data> class2Data) {
  platform::Resources& res = platform::World::Current().resources();
  if (CreateList1) {
    if (GameObject* grid = GameObjectTools::CreateEntity(kClass1Grid, transform())) {
      if (auto* manager = grid->GetComponentInChildren<DressClass1Manager>(true)) {
        manager->dressClass1Data = dressClass1Data;
        manager->btnPrefab = res.LoadTemplate(kClass1Btn);
      }
    }
  }
  if (CreateAllButton1)
    for (const DressUpTypePackage& package : typePackageList) {
      if (!package.spriteTran) continue;
      auto* button = package.spriteTran->gameObject()->GetOrAddComponent<Class1Btn>();
      // The row carries only the type; its second field, where CreateDressClass1Data puts the
      // picture object, stays null.
      button->data = DressClass1{package.dressType, nullptr};
    }
  if (GameObject* grid = GameObjectTools::CreateEntity(kClass2Grid, transform())) {
    if (auto* manager = grid->GetComponentInChildren<DressClass2Manager>(true)) {
      manager->dressClass2Data = std::move(class2Data);
      manager->dressData = std::move(data);
      manager->btnPrefab = res.LoadTemplate(kClass2Btn);
    }
  }
}

void DressUpSystemCreate::SetDefaultModel() {
  // The model manager comes from AddUI and the data from CreateData, so both must have run.
  auto* model = GetComponent<DressModelManager>();
  if (!model || !dressData) {
    Warning("DressUpSystemCreate: no model built on '" + gameObject()->name() + "'");
    return;
  }
  // Ids count up from 0, so a list that is not empty has an item 0. Types without items are left
  // as they are.
  for (const DressDataList& list : dressData->dataList)
    if (!list.dressItems.empty()) model->ChangeDressUpItem(list.type, 0, false);
}

void DressUpSystemCreate::DisableGameObject(GameObject* go) {
  if (go) go->SetActive(false);
}

// --- MyDressUpManager

void MyDressUpManager::SetFilePath() {
  ScanDressUpHierarchy(transform(), correspondence, typePackageList, PackageList);
}

// --- ItemInfo2CSV

void ItemInfo2CSV::ToCsv() {
  // Starting with the header means a file is written even when there are no controllers or
  // buttons.
  std::vector<std::string> lines{kHeader};
  for (const auto& controller : dressUpSystemCreates) {
    if (!controller) continue;
    for (const auto& button : controller->class2DataList) {
      if (!button) continue;
      // Reset for each button, so a type without a range gets 0 and not the previous price.
      int price = 0;
      for (const ItemPriceRange& range : itemInfoList)
        if (range.typeName == button->typeName) {
          // For a range of 10 to 20 the price is one of 10 to 19. Prices are drawn anew on each
          // call, so two exports of the same items can differ.
          price = platform::Random::Range(range.priceMin, range.priceMax);
          break;
        }
      // Each field quoted where it must be, so a name holding "," keeps the columns.
      lines.push_back(MyReadCSV::GetCSVFormat(button->typeName) + "," +
                      MyReadCSV::GetCSVFormat(button->itemName) + "," +
                      MyReadCSV::GetCSVFormat(button->itemName) + "," + std::to_string(price));
    }
  }
  MyReadCSV::WriteCsv(lines, kFilePath);
}

}  // namespace game
