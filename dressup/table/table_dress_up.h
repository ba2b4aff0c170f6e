// The table-driven dress-up: a category grid, an item panel and a model joined by the bus
// record `DressUpEvent` (dressup/table/table_dress_up_data.h).
//
//   category cell --"ChangeType"--> DressClass2Manager (lists the type's items)
//                                   DressModelManager (remembers the type)
//                                   ModelScaleController (zooms in for head and face types)
//   item cell     --"ChangeItem"--> DressModelManager (shows the item's parts)
//
// - `DressUpManagerBase`: hears the bus while enabled; its `OnEvent` only logs
//   " Receive message: " + the name. A disabled manager hears nothing.
// - `DressClass2Manager`, the item panel: "ChangeType" shows it (its `ViewItemDisplay`, if any)
//   and, for a type it does not show yet, lists the type's items (the first `DressClass2` row of
//   the type; ids without an item are skipped), jumping to the last item and sweeping back to the
//   first from 0.1 s on over 0.8 s. `Instance()`: the latest made, none once destroyed.
// - `DressModelManager`, the model: under each transform of the type's first entity path every
//   child tagged with a `DataInt` is an item (`TypeId` = id); the chosen one shows, the others
//   hide, except rubbing surfaces: a partly revealed one turns into an erase surface and stays,
//   an untouched erase surface stays. Inactive children are left alone.
// - `ModelScaleController`: tweens `targetRect` to the zoom or normal scale and position over
//   `durationTime` on every "ChangeType".
// - `DressClass1Manager`, the category grid: 0.1 s after its first frame it lists the rows and
//   jumps to the last; `ShowAllItem` sweeps back over 1 s (not interrupting a running scroll).
// - `DressUpGameController`: `Play()` opens the categories 1 s later and picks the first one 2 s
//   after that unless a type was chosen meanwhile; `BGSpaceBtn` hides the item panel.
// Everything waits on game time, by named calls that die with their component.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dressup/table/table_dress_up_data.h"
#include "platform/base/math.h"
#include "platform/core/game_object.h"

namespace platform {
class Button;
class RectTransform;
}  // namespace platform

namespace game {

class BasicGridAdapter;
class Class1Btn;
class List1GridAdapter;
class ViewItemDisplay;

class DressUpManagerBase : public platform::Behaviour {
  COMPONENT(DressUpManagerBase, platform::Behaviour)
 public:
  virtual void OnEvent(const DressUpEvent& e);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class DressClass2Manager : public DressUpManagerBase {
  COMPONENT(DressClass2Manager, DressUpManagerBase)
 public:
  static constexpr float kSweepDelay = 0.1f;
  static constexpr float kSweepTime = 0.8f;
  static constexpr float kTestSweepTime = 6;

  std::shared_ptr<DressClass2Data> dressClass2Data;
  std::shared_ptr<DressData> dressData;
  platform::Ref<platform::GameObject> btnPrefab;  // scene data
  platform::Ref<platform::Transform> Content;     // scene data
  DressType dressType = DressType::Error;
  bool Horizontal = false;  // scene data
  bool Vertical = true;     // scene data
  platform::Ref<BasicGridAdapter> gridAdapter;
  bool isShow = false;

  // The latest made; none once it is destroyed.
  static DressClass2Manager* Instance();

  void OnEvent(const DressUpEvent& e) override;
  void Display(DressType type);
  void ShowAllItem();
  void ToBottom();
  void ToTopShow();
  void Show();
  void Hide();
  // Test entries: `Other1`, `Other2` displayed; the sweep over 6 s.
  void Fun1();
  void Fun2();
  void TestShowAllItem();
  void TestToTopShow();

 protected:
  void Awake() override;
};

class DressModelManager : public DressUpManagerBase {
  COMPONENT(DressModelManager, DressUpManagerBase)
 public:
  struct EntityPath {
    DressType dressType = DressType::Error;
    platform::Ref<platform::Transform> transform1, transform2, transform3;
  };

  std::shared_ptr<DressData> dressData;
  DressType dressType = DressType::Error;
  std::vector<EntityPath> entityPaths;
  // Scene data no operation reads.
  bool ShowParticle = true;
  platform::Ref<platform::Transform> dressUpEffectPos;  // own transform when unset
  platform::Ref<platform::GameObject> particlePrefab;

  void OnEvent(const DressUpEvent& e) override;
  void ChangeDressUpItem(DressType type, int itemId, bool showParticle);
  void EntitySetDisplay(platform::Transform* tran, int itemId);
  void Save(std::string) {}
  void Load(std::string) {}
  void SaveTest() {}
  void LoadTest() {}

 protected:
  void Awake() override;
};

class ModelScaleController : public DressUpManagerBase {
  COMPONENT(ModelScaleController, DressUpManagerBase)
 public:
  platform::Vector3 normalScale{1, 1, 1};
  platform::Vector3 zoomScale{1, 1, 1};
  platform::Vector3 normalPos{0, 0, 0};
  platform::Vector3 zoomPos{0, 0, 0};
  platform::Ref<platform::RectTransform> targetRect;  // own rect when unset
  float durationTime = 1;

  // Types worn on the head and face, which the model is zoomed in for.
  static bool IsZoomType(DressType type);

  void OnEvent(const DressUpEvent& e) override;
  void ToZoom();
  void ToNormal();

 protected:
  void Awake() override;

 private:
  void TweenTo(platform::Vector3 scale, platform::Vector3 pos);
};

class DressClass1Manager : public platform::Behaviour {
  COMPONENT(DressClass1Manager, platform::Behaviour)
 public:
  static constexpr float kInitDelay = 0.1f;
  static constexpr float kSweepDelay = 0.1f;
  static constexpr float kSweepTime = 1;

  std::shared_ptr<DressClass1Data> dressClass1Data;
  platform::Ref<platform::GameObject> btnPrefab;
  platform::Ref<List1GridAdapter> gridAdapter;

  void DisplayInit();
  void ShowAllItem();
  void ToBottomShow();
  void ToTopShow();
  // A copy of `btnPrefab` under this object whose `Class1Btn` gets the row.
  void AddBtn(const DressClass1& item);
  // With rows: the first category cell shown is clicked.
  void SelectDefaultType();

 protected:
  void Start() override;
};

class DressUpGameController : public platform::Behaviour {
  COMPONENT(DressUpGameController, platform::Behaviour)
 public:
  static constexpr float kPlayDelay = 1;
  static constexpr float kDefaultDelay = 2;

  platform::Ref<DressClass1Manager> dressClass1Manager;
  platform::Ref<Class1Btn> class1Btn;
  platform::Ref<DressClass2Manager> dressClass2Manager;
  platform::Ref<ModelScaleController> modelScaleController;
  platform::Ref<platform::Button> BGSpaceBtn;
  platform::Ref<ViewItemDisplay> nextStepBtn;

  void Play();
  void ShowAllClass1();
  void ShowDefaultClass2();
  void ShowDefaultClass2_2();

 protected:
  void Awake() override;

 private:
  // The item panel shows a type already.
  bool PanelHasType() const;
};

}  // namespace game
