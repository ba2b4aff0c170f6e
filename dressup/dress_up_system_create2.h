// The second controller of one dress-up model, for scenes whose types change by rubbing: a
// rubbing type's newly chosen part starts as a hidden picture that the player reveals with a
// tool while the part worn so far is rubbed away. It has no make-up canvases, no special effects
// per type, no random outfit and no queries; its menus, exclusion rules, outfit text (key
// "DressUpData") and finish work as the first controller's (dressup/dress_up_shared.h).
//
//   auto* model = root->AddComponent<DressUpSystemCreate2>();
//   model->entityDataList = {hairH1, hairH2, shoeS1};   // hair parts carry rubbing surfaces
//   model->dragImageChangeTypes = {toolHair};           // "tool_Hair": Hair is a rubbing type
//   model->dragItemParent = tools;                      // its child "tool_Hair..." holds the
//                                                       // FollowMouse aimed at the hair parts
//   model->ChangeItem(h2Button, true);                  // h2 hidden to reveal, h1 to rub away
//
// A type is a rubbing type when the name of some element of `dragImageChangeTypes` ends with it
// (as written: "tool_Hair" makes "air" one too). Every worn part of a rubbing type carries an
// `ImageChange`; a change of that type finding one without logs an error and ends that call.
//
// Choosing a rubbing type's item:
//   - the part already worn (a reveal surface done, or the erase surface rubbed least) is chosen
//     again: shown in full, alone;
//   - another part: exactly two stay active, the chosen one (`targetItem`, a reveal surface at 0)
//     and the worn one (`currentDisplayItem`, an erase surface at 0, shown until rubbed away).
// The finished reveal asks for `ShowParticle`, which leaves the revealed part the type's only
// one and plays the change effect.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dressup/dress_up_data_item.h"
#include "foundation/services/messages.h"
#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class GameObject;
class Transform;
}  // namespace platform

namespace game {

class SampleScrollView2;
class ScaleController;
class ViewItemDisplay;

class DressUpSystemCreate2 : public platform::Behaviour {
  COMPONENT(DressUpSystemCreate2, platform::Behaviour)
 public:
  static constexpr float kChangeInterval = 0.1f;     // "ChangeItem" gate, per controller
  static constexpr float kParticleInterval = 0.25f;  // "ShowParticle" gate, per controller
  static constexpr float kLargeTarget = 200;  // canvas units: a wider or taller part gets the
                                              // large success particle

  platform::Ref<ViewItemDisplay> Class1View;
  platform::Ref<SampleScrollView2> class2View;
  platform::Ref<platform::Transform> classAllHideBtn;
  platform::Ref<ViewItemDisplay> class1ShowBtnView;
  platform::Ref<platform::Button> class1ShowBtn;
  platform::Ref<ScaleController> scaleController1;
  std::vector<std::string> scale1TypeNames;
  platform::Ref<ScaleController> scaleController2;
  std::vector<std::string> scale2TypeNames;
  std::vector<MutuallyExclusiveDressUpItem> MEList;
  std::vector<platform::Ref<DressUpDataItem>> DefItemList;
  std::vector<platform::Ref<platform::Transform>> DefTypeList;
  platform::Ref<platform::GameObject> liZiPrefab;
  std::string huanZhuangSoundName = "换装小件";
  platform::Ref<platform::Transform> finishBtn;  // with a ViewItemDisplay
  DressUpChangeEvent dressUpChangeEvent;
  bool isDisplayModel = false;
  MyMessage finMsg;
  platform::Event<> finEvent;
  bool isShowParticle = true;
  std::string DataKey = "DressUpData";
  std::string LoadDataKey = "DressUpData";
  std::vector<std::string> saveTypes;  // empty: every type
  std::vector<std::string> loadTypes;  // empty: every type
  bool autoLoad = false;
  std::vector<std::string> specialTypeNames;          // filled at set-up from dragImageChangeTypes
  platform::Ref<platform::Transform> dragItemParent;  // parent of the rubbing tools
  // One per rubbing type, named prefix + "_" + type, each with a DressUpUseToolAnim.
  std::vector<platform::Ref<platform::Transform>> dragImageChangeTypes;
  std::vector<platform::Ref<platform::Transform>> clearTypes;    // scene data
  std::vector<platform::Ref<DressUpDataItem>> clearDressUpItem;  // scene data
  std::vector<platform::Ref<DressUpDataItem>> class1DataList;
  std::vector<platform::Ref<DressUpDataItem>> class2DataList;
  std::vector<platform::Ref<DressUpDataItem>> entityDataList;
  std::vector<platform::Ref<platform::Transform>> entityParentList;
  bool AddDefaultFinishCheck = true;  // scene data
  float lastClickTime = 0;
  std::string currentTypeName;
  // The last item applied; at first a blank record of no object (both names empty).
  platform::Ref<DressUpDataItem> currentItemName;
  std::unordered_map<std::string, std::string> lastItemDic;  // read by no operation
  // The part being revealed and the part being rubbed away in the latest rubbing change.
  platform::Ref<DressUpDataItem> targetItem;
  platform::Ref<DressUpDataItem> currentDisplayItem;
  bool isfinishBtnShow = false;

  DressUpSystemCreate2();

  // A type ends the name of some element of dragImageChangeTypes.
  bool IsRubbingType(const std::string& typeName) const;

  // Opens the salon: the hide-all area and the categories shown, each rubbing tool aimed at its
  // type's parts.
  void Play();
  // Opens a category: the item list shown; for another type than the open one, the model
  // zoomed, the type's item buttons alone active, the list at its top at once, and a rubbing
  // type given its first item when the last choice is another type's or "Clear".
  void ChangeClass1(DressUpDataItem* dataItem);
  // Applies an item (at most once per 0.1 s; a refused call does nothing): a rubbing type sets
  // up the reveal, any other shows the part named like the item and hides the rest; then
  // dressUpChangeEvent and the exclusion rules; with displayAnim the type's tool hops.
  void ChangeItem(DressUpDataItem* dataItem, bool displayAnim);
  // Every worn part of the type clears; when the item's own object carries a rubbing surface,
  // the type's parts of other items are first turned back into hidden reveal surfaces.
  void ClearType(DressUpDataItem* dataItem);
  // The change effect at a target: a finished reveal first leaves its part the type's only one;
  // then, at most once per 0.25 s and only with isShowParticle, a copy of liZiPrefab under the
  // controller (else the success particle, large above 200 canvas units, small otherwise) and
  // the change sound.
  void ShowParticle(platform::Transform* targetTran);
  // The worn part's DressUpEntityCtrl Show(value); a part without one is skipped (logged).
  void DressUpItemActive(platform::Transform* childTran, bool value);
  void MutuallyExclusiveCheck(DressUpDataItem* dataItem);
  // The type's part named like the item active (its surface revealed in full), the others
  // inactive; then the exclusion rules. An error ends the call (logged).
  void ShowItemImmediate(DressUpDataItem* dataItem);
  // With DefItemList: every part off, the defaults applied, DefTypeList faded out; else each
  // type's first item button applied.
  void SetDefModel();
  // The outfit text under DataKey.
  void SaveData();
  // The default outfit, then the stored one (types outside a non-empty loadTypes skipped).
  void LoadData();
  void FinishLastType(std::string) {}

  void HideClassAll();
  void ShowClass1();
  void HideClass2();
  // Every active worn part below shown in full.
  void ShowDisplay();
  void PlayEnd();
  void Finish();
  void ShowFinishBtn();

 protected:
  void Start() override;

 private:
  // A rubbing type's change; false when a part lacks its surface (logged, nothing changed).
  bool ChangeRubbing(const std::vector<DressUpDataItem*>& parts, const std::string& item);
  void ChangePlain(const std::vector<DressUpDataItem*>& parts, const std::string& item);
  // The type's parts of other items than `item` back to hidden reveal surfaces, inactive.
  void ResetOthers(const std::string& typeName, const std::string& item);
  void PlayEffect(platform::Transform* targetTran);

  // What currentItemName starts on; shared by copies, never changed.
  std::shared_ptr<DressUpDataItem> blank_;
};

}  // namespace game
