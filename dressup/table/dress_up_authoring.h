// The authoring tools of the table-driven dress-up (dressup/table/table_dress_up.h): a builder that
// reads a model hierarchy named by convention and wires the dress-up onto it, the scan alone, and
// the price table export.
//
//   Authoring                     (DressUpSystemCreate)
//     Class1_头发                  a category picture of the type whose custom name it holds
//     Class2_头发 / icon, icon …   the parent of that type's item icons (one item per child)
//     Entity1_头发 / part, part …  the first set of model parts, child k for item k
//     Entity2_头发, Entity3_头发   the second and third sets
//
//   creator->SetFilePath();   // the scan: typePackageList, PackageList
//   creator->CreateData();    // the three assets from the packages
//   creator->AddUI();         // model manager, category buttons, item grid
//   creator->SetDefaultModel();
//
// - Types are recognised by the custom names of the `correspondence` asset (without one, the
//   resource "BaseData/DressTypeCorrespondenceBase"): the first name, in the correspondence's
//   order, contained in the object's name. An object whose name holds none is skipped with a
//   warning.
// - An "Entity1_" set whose type has no "Class2_" package is skipped with the error
//   "dressUpResourcePackage is null:" + the type; an "Entity2_" or "Entity3_" set without one
//   ends the scan with an error.
// - `CreateData` fills the assets as the dress-up reads them: item k of a type has icon k and part
//   k of each set, and each part without a `DataInt` gets one tagged k.
// - `AddUI` makes the grids from the templates "DressUp/Class1Grid" (with `CreateList1`),
//   "DressUp/Class1Btn", "DressUp/Class2Grid" and "DressUp/Class2Btn"; a missing one logs
//   "不存在的prefab" and ends that step.
// Nothing is saved as files: the data live as the builder's assets and scene objects, used by the
// dress-up at once. `ItemInfo2CSV::ToCsv` writes the one file, the price table.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dressup/table/table_dress_up_data.h"
#include "platform/core/game_object.h"

namespace game {

class DressModelManager;
class DressUpSystemCreate3;

// A category picture of a type.
struct DressUpTypePackage {
  DressType dressType = DressType::Error;
  platform::Ref<platform::Transform> spriteTran;
};

// The icons and up to three part sets of a type.
struct DressUpResourcePackage {
  DressType dressType = DressType::Error;
  platform::Ref<platform::Transform> iconPackage;
  platform::Ref<platform::Transform> prefab1Package, prefab2Package, prefab3Package;
};

// Appends `parentTran` (when its name begins with `startName`) and every descendant whose name
// does, depth first, each parent before its children.
void FindAllChildTransform(platform::Transform* parentTran, std::string_view startName,
                           std::vector<platform::Transform*>& resultList);

// The scan both builders share; false when it stopped early.
bool ScanDressUpHierarchy(platform::Transform* root,
                          std::shared_ptr<DressTypeCorrespondence>& correspondence,
                          std::vector<DressUpTypePackage>& typePackageList,
                          std::vector<DressUpResourcePackage>& PackageList);

class DressUpSystemCreate : public platform::Behaviour {
  COMPONENT(DressUpSystemCreate, platform::Behaviour)
 public:
  static constexpr const char* kCorrespondenceBase = "BaseData/DressTypeCorrespondenceBase";
  static constexpr const char* kClass1Grid = "DressUp/Class1Grid";
  static constexpr const char* kClass1Btn = "DressUp/Class1Btn";
  static constexpr const char* kClass2Grid = "DressUp/Class2Grid";
  static constexpr const char* kClass2Btn = "DressUp/Class2Btn";

  std::string path = "Assets/DressUpSystem/TempPath/Resources/DressUpData";  // tested for ""
  bool CreateList1 = false;      // make the category grid
  bool CreateAllButton1 = true;  // make every category picture a button
  std::vector<DressUpTypePackage> typePackageList;
  std::vector<DressUpResourcePackage> PackageList;
  std::shared_ptr<DressTypeCorrespondence> correspondence;
  std::shared_ptr<DressData> dressData;
  std::shared_ptr<DressClass1Data> dressClass1Data;
  std::shared_ptr<DressClass2Data> dressClass2Data;
  platform::Ref<platform::GameObject> spriteToParticlesPrefab;  // not read

  void SetFilePath();
  // The type's first package, or none.
  DressUpResourcePackage* GetDressUpResourcePackage(DressType dressType);

  void CreateData();
  std::shared_ptr<DressClass1Data> CreateDressClass1Data() const;
  std::shared_ptr<DressClass2Data> CreateDressClass2Data(const DressData& data) const;
  std::shared_ptr<DressData> CreateMainData();
  // One item per child of `iconPackage`, ids 0, 1, 2 … in child order, templates unset.
  static DressDataList CreateDataList(DressType type, platform::Transform* iconPackage,
                                      platform::Transform* prefabPackage1,
                                      platform::Transform* prefabPackage2,
                                      platform::Transform* prefabPackage3);

  void AddUI();
  DressModelManager* CreateModelManager(std::shared_ptr<DressData> data);
  void AddList(std::shared_ptr<DressData> data, std::shared_ptr<DressClass2Data> class2Data);
  void SetDefaultModel();
  void DisableGameObject(platform::GameObject* go);
  // The editor's template makers: nothing to make here.
  platform::GameObject* CreatePrefab() { return nullptr; }
  platform::GameObject* CreateEntityPrefab() { return nullptr; }
  platform::GameObject* CreateClass1IconPrefab() { return nullptr; }
  void SetRandomModel() {}

 protected:
  void Start() override;
};

class MyDressUpManager : public platform::Behaviour {
  COMPONENT(MyDressUpManager, platform::Behaviour)
 public:
  std::vector<DressUpTypePackage> typePackageList;
  std::vector<DressUpResourcePackage> PackageList;
  std::shared_ptr<DressTypeCorrespondence> correspondence;

  void SetFilePath();
};

// Writes the price table "/ConstData/fuzhuangprice.csv" in the assets folder from the item
// buttons of the controllers, a random price per item from its type's range.
class ItemInfo2CSV : public platform::Behaviour {
  COMPONENT(ItemInfo2CSV, platform::Behaviour)
 public:
  struct ItemPriceRange {
    std::string typeName;
    int priceMin = 0;
    int priceMax = 0;
  };
  static constexpr const char* kFilePath = "/ConstData/fuzhuangprice.csv";
  static constexpr const char* kHeader = "typeName,itemName,描述,价格";

  std::vector<platform::Ref<DressUpSystemCreate3>> dressUpSystemCreates;
  std::vector<ItemPriceRange> itemInfoList;

  // The header, then per controller and item button: type, item, item (the description),
  // price; each field written so the table reader reads it back. The first range of the type
  // gives a price from priceMin up to priceMax - 1 (priceMin when they are equal); none: 0.
  void ToCsv();
};

}  // namespace game
