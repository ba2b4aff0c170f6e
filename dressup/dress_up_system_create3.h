// The controller of one dress-up or make-up model: it applies the player's choices to the worn
// parts (one part of a type shown, the type's others hidden) or to a make-up canvas (the brush),
// keeps mutually exclusive types apart, shows the change effect, and saves the worn outfit as text
// in the stored settings and restores it.
//
//   auto* model = root->AddComponent<DressUpSystemCreate3>();
//   model->entityDataList = {hairH1, hairH2, shoeS1};        // worn parts, in saving order
//   model->entityParentList = {pDress, pTop};                // named prefix + "_" + type
//   model->MEList = {{{"Dress"}, {"Top"}}};                  // a dress or a top, never both
//   model->ChangeItem(button, false);                        // shows the part named like it
//   model->SaveData();                                       // "{Hair|h2}&{Shoe|s1}&"
//
// The stored outfit (key `DataKey`, read under `LoadDataKey`) is one piece per worn part that
// counts as showing, in `entityDataList` order: "{" + type + "|" + item + "}" + "&". Reading
// splits at "&" and drops empty pieces. A part whose names hold one of those marks is not saved
// (an error line): its piece could not be read back.
//
// A worn part whose reveal surface finishes asks for the change effect (`ShowParticleForPart`);
// while the player's current choice is a part with such a surface, that request first applies the
// choice again. Inside `ChangeItem` the effect never does, so the two never call each other
// without end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dressup/dress_up_data_item.h"
#include "foundation/services/dress_up_seam.h"
#include "foundation/services/messages.h"
#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace game {

class DragItem;
class ImageChange3;
class SampleScrollView2;
class ScaleController;
class ScrollRectTable;
class ViewItemDisplay;

class DressUpSystemCreate3 : public DressUpChangeRecorder {
  COMPONENT(DressUpSystemCreate3, DressUpChangeRecorder)
 public:
  // Special change effects of one type.
  struct SpeicalLiZi {
    std::string typeName;
    std::vector<platform::Ref<platform::ParticleSystem>> liZiArray;  // played when any
    std::string liZiName;  // else this particle at each of liZiPos
    std::vector<platform::Ref<platform::Transform>> liZiPos;
  };

  static constexpr float kParticleInterval = 0.25f;

  bool ShowAllClass1 = false;
  platform::Ref<ViewItemDisplay> Class1View;
  platform::Ref<ScaleController> class1MoveAnim;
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
  std::vector<SpeicalLiZi> speicalLiZiNameArray;
  platform::Ref<platform::Transform> finishBtn;
  StringEvent dressUpClassChangeEvent;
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
  std::vector<std::string> specialTypeNames;
  platform::Ref<platform::Transform> brushDragItemParent;
  std::vector<platform::Ref<platform::Transform>> brushChangeEntityArray;
  std::vector<platform::Ref<ImageChange3>> brushChangeList;
  std::vector<platform::Ref<DragItem>> dragItemList;
  std::vector<platform::Ref<platform::Transform>> clearTypes;
  std::vector<platform::Ref<DressUpDataItem>> clearDressUpItem;
  std::vector<platform::Ref<DressUpDataItem>> class1DataList;
  std::vector<platform::Ref<DressUpDataItem>> class2DataList;
  std::vector<platform::Ref<DressUpDataItem>> entityDataList;
  std::vector<platform::Ref<platform::Transform>> entityParentList;
  bool AddDefaultFinishCheck = true;
  float lastClickTime = 0;
  std::string currentTypeName;
  // The last item applied; none stands for the blank record of a model with no choice yet.
  platform::Ref<DressUpDataItem> currentItemName;
  platform::Ref<DressUpDataItem> currentSelectItem;
  bool isfinishBtnShow = false;

  // The worn part's DressUpEntityCtrl Show(value); a part without one is skipped (logged).
  void DressUpItemActive(platform::Transform* childTran, bool value);
  // The first canvas of brushChangeList named like the type ("yanying2" also takes "yanying").
  ImageChange3* GetBrushType(const std::string& typeName) const;
  // Applies an item: a make-up type changes its canvas's brush only; a worn-part type shows the
  // part named like the item, hides the type's others, plays the effect, raises
  // dressUpChangeEvent and applies the exclusion rules. `displayAnim` has no effect here.
  void ChangeItem(DressUpDataItem* dataItem, bool displayAnim);
  // Every worn part of the type clears; every canvas named exactly like the type shows its
  // default picture. No event.
  void ClearType(DressUpDataItem* dataItem);
  // Every rule holding the type, in order: the parents of its own group shown (alpha 1), those of
  // the other group hidden (alpha 0); a parent's group is its name after the first "_".
  void MutuallyExclusiveCheck(DressUpDataItem* dataItem);
  // Shows the type's part named like the item in full and hides the others, without event,
  // sound or particle; then the exclusion rules.
  void ShowItemImmediate(DressUpDataItem* dataItem);
  // The change effect at a target: at most once per 0.25 s and only with isShowParticle, a copy
  // of liZiPrefab under the controller (else the shared success particle) and the change sound.
  void ShowParticle(platform::Transform* targetTran);
  // A worn part's request: while the current choice's first part carries a rubbing surface, the
  // choice is applied again first; then ShowParticle.
  void ShowParticleForPart(platform::Transform* targetTran);
  void SaveData();
  void LoadData();

  static constexpr float kSweepDelay = 0.8f;
  static constexpr float kToTopDelay = 0.5f;
  static constexpr std::string_view kPriceTablePath = "/ConstData/fuzhuangprice.csv";

  // Opens the salon: the hide-all area and the categories shown, the carousel swept, the tools
  // aimed at their types' parts and the drag items opening their categories when dragged out.
  void Play();
  // Opens a category: the item list shown (scrolled to its top), the model zoomed for the type,
  // the type's item buttons shown and the others hidden, a tool type given an item.
  void ChangeClass1(const std::string& typeName);
  void ChangeClass1(DressUpDataItem* dataItem);
  // Hides the menus and shows the button that brings them back; once per second of game time.
  void HideClassAll();
  void ShowClass1();
  void HideClass2();
  // Every active worn part below shown in full.
  void ShowDisplay();
  // Menus hidden, the outfit saved.
  void PlayEnd();
  // Ends the salon: "变身音效", PlayEnd, menus and buttons hidden, finMsg, finEvent, input let
  // through.
  void Finish();
  // Shows the finish button once.
  void ShowFinishBtn();
  void SetDefModel();
  void RandomShow();
  void RandomShowItem(const std::string& typeName);
  // A canvas named like the type gives its brush; else the item of the type's first part that
  // counts as active; else "".
  std::string GetDisplayItemName(const std::string& typeName) const;
  std::vector<DressUpDataItem*> GetCurrentDressUp() const;
  // Writes the price table's skeleton: its header and one "type,item" row per item button.
  bool Class2ToCsv() const;

 protected:
  void Start() override;

 private:
  ScrollRectTable* Carousel() const;
  void OpenOnDrag(DragItem* drag);
  bool changing_ = false;  // inside ChangeItem
  // The worn parts of entityDataList of a type, list order, missing ones skipped.
  std::vector<DressUpDataItem*> PartsOf(const std::string& typeName) const;
  void PlayChangeEffect(DressUpDataItem* part);
};

}  // namespace game
