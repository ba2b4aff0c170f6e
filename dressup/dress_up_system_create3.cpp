/*
 * Runs a dress-up model whose types change in one of two ways: on a brush canvas, or by showing
 * one part and hiding the type's others. ChangeItem looks for a canvas named after the type; a
 * brush choice ends once the tool and brush are set, while a plain one goes on to the effect, the
 * change event and the exclusion rules. Play hooks up the tools so that starting to drag one opens
 * its category. The last selection is shared with ChangeClass1 and with ShowParticleForPart, which
 * can send it through ChangeItem again, and a flag keeps that from looping.
 */
#include "dressup/dress_up_system_create3.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "dressup/dress_up_entity.h"
#include "dressup/dress_up_shared.h"
#include "foundation/data/picture_files.h"
#include "foundation/data/read_csv.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/transform_tools.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/canvas/image_change.h"
#include "interaction/drag/drag_item.h"
#include "interaction/lists/scroll_list_drags.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "presentation/buttons/item_select_effect.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/lists/sample_scroll_view2.h"
#include "presentation/lists/scroll_rect_table.h"
#include "presentation/my_ugui.h"
#include "presentation/views/scale_controller.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::Transform;
using platform::Log::Error;
using platform::Log::Info;

REGISTER_COMPONENT(DressUpSystemCreate3, METHOD(SaveData), METHOD(LoadData), METHOD(Play),
                   METHOD(HideClassAll), METHOD(ShowClass1), METHOD(HideClass2),
                   METHOD(ShowDisplay), METHOD(PlayEnd), METHOD(Finish), METHOD(ShowFinishBtn),
                   METHOD(SetDefModel), METHOD(RandomShow))

std::vector<DressUpDataItem*> DressUpSystemCreate3::PartsOf(const std::string& typeName) const {
  return dress_up::PartsOf(entityDataList, typeName);
}

void DressUpSystemCreate3::DressUpItemActive(Transform* childTran, bool value) {
  dress_up::ShowPart(childTran, value);
}

// Null means a plain type. The first match in list order wins, and a canvas named "yanying" also
// serves the type "yanying2".
ImageChange3* DressUpSystemCreate3::GetBrushType(const std::string& typeName) const {
  for (const auto& canvas : brushChangeList) {
    if (!canvas) continue;
    const std::string& name = canvas->gameObject()->name();
    if (name == typeName || (typeName == "yanying2" && name == "yanying")) return canvas.get();
  }
  return nullptr;
}

void DressUpSystemCreate3::ChangeItem(DressUpDataItem* dataItem, bool /*displayAnim*/) {
  if (!dataItem) return;
  // While this is set, a ShowParticleForPart call does not start ChangeItem again.
  changing_ = true;
  // The destructor clears the flag on every way out, including the early return for brush types
  // and an exception.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{changing_};

  // Recorded ahead of the brush branch, so a brush choice also counts as the last selection when
  // ChangeClass1 decides whether a type needs an item.
  currentSelectItem = currentItemName = dataItem;
  if (dataItem->gameObject())
    if (auto* highlight = ItemSelectEffectBG::Instance()) highlight->Show(dataItem->transform());
  const std::string type = dataItem->typeName, item = dataItem->itemName;

  if (ImageChange3* canvas = GetBrushType(type)) {
    auto* tool = canvas->dragItem ? canvas->dragItem->GetComponent<DressUpUseToolAnim>() : nullptr;
    // A missing animation is only logged; the brush changes all the same.
    if (tool)
      tool->Play();
    else
      Error("DressUpUseToolAnim 不存在:" + type);
    canvas->ChangeBrush(item);
    // No part is switched for a brush type, and the effect, the change event and the exclusion
    // rules below are skipped.
    return;
  }

  ChangeFinish(type);
  // The first tool recorded for the type plays, and the search stops there. A type without a tool
  // is still changed.
  for (const auto& drag : dragItemList) {
    auto* record = drag ? drag->GetComponent<DressUpDataItem>() : nullptr;
    if (!record || record->typeName != type) continue;
    if (auto* tool = drag->GetComponent<DressUpUseToolAnim>()) tool->Play();
    break;
  }
  // An item that matches no part leads to hiding all parts of the type, and no effect is played.
  for (DressUpDataItem* part : PartsOf(type)) {
    if (part->itemName == item) {
      Info("Display :" + item);
      DressUpItemActive(part->transform(), true);
      // Asked for once per matching part. For a type without a special entry, the interval in
      // ShowParticle keeps two parts of the same item from giving two effects at once.
      PlayChangeEffect(part);
    } else {
      DressUpItemActive(part->transform(), false);
    }
  }
  dressUpChangeEvent.Invoke(type, item);
  MutuallyExclusiveCheck(dataItem);
}

// The first entry for the type decides, and its own particle objects take precedence over its
// positions. This path does not pass through ShowParticle, so neither isShowParticle nor the
// interval holds it back.
void DressUpSystemCreate3::PlayChangeEffect(DressUpDataItem* part) {
  for (const SpeicalLiZi& special : speicalLiZiNameArray) {
    if (special.typeName != part->typeName) continue;
    if (!special.liZiArray.empty()) {
      for (const auto& liZi : special.liZiArray)
        if (liZi) ParticleManager::Play(liZi.get());
    } else if (auto* particles = ParticleManager::Instance()) {
      for (const auto& at : special.liZiPos)
        if (at) particles->Show(at->position(), special.liZiName);
    }
    // Reached even when the entry lists neither particles nor positions, which leaves the sound
    // alone.
    MyPlaySound::Play(huanZhuangSoundName);
    return;
  }
  ShowParticle(part->transform());
}

void DressUpSystemCreate3::ClearType(DressUpDataItem* dataItem) {
  if (!dataItem) return;
  for (DressUpDataItem* part : PartsOf(dataItem->typeName)) {
    if (auto* ctrl = part->GetComponent<DressUpEntityCtrl>())
      ctrl->Clear();
    else
      Error("DressUpEntityCtrl missing on a worn part: " + part->gameObject()->name());
  }
  // The look of a brush type lives on its canvas and not in parts, so clearing the parts would not
  // be enough.
  for (const auto& canvas : brushChangeList)
    if (canvas && canvas->gameObject()->name() == dataItem->typeName) canvas->DisplayDef();
}

void DressUpSystemCreate3::MutuallyExclusiveCheck(DressUpDataItem* dataItem) {
  if (dataItem) dress_up::ApplyExclusions(MEList, entityParentList, dataItem->typeName);
}

void DressUpSystemCreate3::ShowItemImmediate(DressUpDataItem* dataItem) {
  if (!dataItem) return;
  // Serves defaults and stored outfits, so it leaves the selection, the highlight and the change
  // event alone. An exception is logged and ends this item only; the caller can go on with the
  // next.
  try {
    for (DressUpDataItem* part : PartsOf(dataItem->typeName)) {
      // Parts are shown and hidden through ImageDisplay here, not by their active state, and a
      // part without one is given one.
      auto* display = part->gameObject()->GetOrAddComponent<ImageDisplay>();
      if (part->itemName == dataItem->itemName) {
        // The picture is put in full before the part shows, so a half-rubbed state does not carry
        // over.
        if (auto* surface = part->GetComponent<ImageChange>()) surface->DisplayOriginColor();
        display->Show();
      } else {
        display->Hide();
      }
    }
    MutuallyExclusiveCheck(dataItem);
  } catch (const std::exception& e) {
    Error(std::string("ShowItemImmediate: ") + e.what());
  }
}

// Applies the selected item once more when its part carries a rubbing surface, then plays the
// effect at the target. The target is not compared with the selected part.
void DressUpSystemCreate3::ShowParticleForPart(Transform* targetTran) {
  // A call that arrives from within ChangeItem must not enter it again, or the two could call each
  // other without end.
  if (!changing_ && currentSelectItem) {
    for (DressUpDataItem* part : PartsOf(currentSelectItem->typeName)) {
      if (part->itemName != currentSelectItem->itemName) continue;
      if (part->GetComponent<ImageChange>()) ChangeItem(currentSelectItem.get(), false);
      break;
    }
  }
  // When the ChangeItem above has just gone through ShowParticle, the interval refuses this second
  // effect.
  ShowParticle(targetTran);
}

void DressUpSystemCreate3::ShowParticle(Transform* targetTran) {
  // Tested before the limiter, so a call that would show nothing does not reach it.
  if (!isShowParticle || !targetTran) return;
  if (!LimitExec::Instance()->IsUsable("ShowParticle", kParticleInterval, this)) return;
  // The copy is created under the controller but placed at the target's position, so it does not
  // depend on the target staying active.
  if (liZiPrefab) {
    platform::GameObject* copy = platform::Instantiate(*liZiPrefab, transform());
    copy->transform()->SetPosition(targetTran->position());
  } else {
    ParticleManager::Success(targetTran->position());
  }
  MyPlaySound::Play(huanZhuangSoundName);
}

void DressUpSystemCreate3::SaveData() {
  // saveTypes narrows this text only; the canvases below are saved whatever it holds.
  platform::Prefs::SetString(DataKey, dress_up::OutfitText(entityDataList, saveTypes));
  for (const auto& canvas : brushChangeList)
    if (canvas) canvas->Save();
}

void DressUpSystemCreate3::LoadData() {
  // No default outfit goes on first: a type missing from the stored text keeps what it is showing.
  const bool any = dress_up::ReadOutfit(
      platform::Prefs::GetString(LoadDataKey),
      [this](const std::string& type) {
        // A display model accepts every stored type, whatever loadTypes holds.
        return isDisplayModel || loadTypes.empty() || ListHolds(loadTypes, type);
      },
      [this](DressUpDataItem* item) { ShowItemImmediate(item); });
  if (!any) Info("没有服装存档,使用默认服装");
  // Runs whether or not an outfit was found, since the pictures are loaded separately from the
  // outfit text.
  for (Texture2DSL* picture : gameObject()->GetComponentsInChildren<Texture2DSL>(true))
    picture->LoadTexture();
}

// --- set-up and menus

void DressUpSystemCreate3::Start() {
  if (isDisplayModel) {
    gameObject()->GetOrAddComponent<platform::CanvasGroup>()->blocksRaycasts = false;
    // A display model shows the outfit only, so whichever of its menu objects are present are
    // switched off.
    for (platform::Component* part : std::initializer_list<platform::Component*>{
             Class1View.get(), class2View.get(), class1ShowBtnView.get(), classAllHideBtn.get(),
             finishBtn.get()})
      if (part) part->gameObject()->SetActive(false);
  } else {
    dress_up::SetUpMenus(this);
    specialTypeNames.clear();
    for (const auto& entity : brushChangeEntityArray) {
      // A gap in the list is skipped and set-up goes on, so the automatic load and the page-change
      // hook still follow.
      if (!entity) {
        Info("缺失item");
        continue;
      }
      specialTypeNames.emplace_back(dress_up::AfterFirstUnderscore(entity->gameObject()->name()));
    }
  }
  if (autoLoad) LoadData();
  dress_up::HideClass2OnPageChange(gameObject(), Class1View.get());
}

ScrollRectTable* DressUpSystemCreate3::Carousel() const {
  return dress_up::Carousel(Class1View.get());
}

void DressUpSystemCreate3::ShowDisplay() { dress_up::ShowWornParts(gameObject()); }

void DressUpSystemCreate3::Play() {
  if (classAllHideBtn) classAllHideBtn->gameObject()->GetOrAddComponent<ViewItemDisplay>()->Show();
  ShowClass1();
  if (ScrollRectTable* carousel = Carousel(); carousel && ShowAllClass1) {
    carousel->ShowAllItemStandBy();
    // The carousel may be gone when the delay ends, so the action keeps a reference that it can
    // test instead of the raw pointer.
    platform::Ref<ScrollRectTable> still = carousel;
    MySuperInvoke::Run(kSweepDelay, Action(this, [still] {
                         if (still) still->ShowAllItem();
                       }));
  }
  dress_up::AimTools(brushDragItemParent.get(), brushChangeEntityArray, entityDataList);
  for (const auto& canvas : brushChangeList) {
    if (!canvas) continue;
    canvas->Play();
    DragItem* drag = canvas->dragItem.get();
    // A tool that is also in dragItemList is hooked up by the loop below. Doing it here too would
    // make one drag open the category twice.
    if (drag && std::find(dragItemList.begin(), dragItemList.end(), drag) == dragItemList.end())
      OpenOnDrag(drag);
  }
  for (const auto& drag : dragItemList)
    if (drag) OpenOnDrag(drag.get());
}

void DressUpSystemCreate3::OpenOnDrag(DragItem* drag) {
  auto* record = drag->GetComponent<DressUpDataItem>();
  // The type is copied into the listener, which then no longer needs the record. A tool without a
  // record opens the empty type, for which only buttons with an empty type name stay active.
  const std::string type = record ? record->typeName : std::string();
  auto* creater = drag->gameObject()->GetOrAddComponent<DragItemWithScrollRectCreater>();
  creater->dragStartEvent.AddListener(this, [this, type] { ChangeClass1(type); });
  creater->Init();
}

void DressUpSystemCreate3::ChangeClass1(DressUpDataItem* dataItem) {
  if (dataItem) ChangeClass1(dataItem->typeName);
}

void DressUpSystemCreate3::ChangeClass1(const std::string& typeName) {
  if (class2View) {
    // A closed list opens and goes to its top after a delay, while an open one jumps there at once
    // and only for another type. Dragging a Hair tool with the Hair list open therefore keeps the
    // scroll position.
    if (!class2View->isShowing()) {
      class2View->Show();
      if (class1MoveAnim) class1MoveAnim->ToZoom();
      platform::Ref<SampleScrollView2> list = class2View;
      MySuperInvoke::Run(kToTopDelay, Action(this, [list] {
                           if (list) list->ToTop();
                         }));
    } else if (currentTypeName != typeName) {
      class2View->ToTop();
    }
  }
  // Set only now because the branch above compares against the previous type. The steps below run
  // even when the type is unchanged.
  currentTypeName = typeName;
  dress_up::ZoomFor(scaleController1.get(), scale1TypeNames, scaleController2.get(),
                    scale2TypeNames, typeName);
  for (const auto& button : class2DataList) {
    if (!button) continue;
    const bool mine = button->typeName == typeName;
    button->gameObject()->SetActive(mine);
    if (auto* display = button->GetComponent<ImageDisplay>())
      mine ? display->Show() : display->Hide();
  }
  // With no selection yet, or one of another type or "Clear", the first button of this type other
  // than "Clear" is applied. An earlier choice of this type is kept.
  if (ListHolds(specialTypeNames, typeName) &&
      (!currentItemName || currentItemName->typeName != typeName ||
       currentItemName->itemName == "Clear")) {
    for (const auto& button : class2DataList) {
      if (!button || button->typeName != typeName || button->itemName == "Clear") continue;
      ChangeItem(button.get(), false);
      break;
    }
  }
  // Raised last, once the buttons are filtered and any automatic choice is made, and raised again
  // when the same category is reopened.
  dressUpClassChangeEvent.Invoke(typeName);
}

void DressUpSystemCreate3::HideClassAll() { dress_up::HideClassAll(this); }

void DressUpSystemCreate3::ShowClass1() { dress_up::ShowClass1(this); }

void DressUpSystemCreate3::HideClass2() {
  if (class2View) class2View->Hide();
  // Counterpart of the ToZoom call made when ChangeClass1 opens the list.
  if (class1MoveAnim) class1MoveAnim->ToNormal();
}

void DressUpSystemCreate3::PlayEnd() {
  dress_up::HideMenus(this);
  SaveData();
}

// PlayEnd saves before the message and the event go out, so listeners find the outfit stored. A
// finish button without a view does not hold up the rest, and raycasts are switched off last.
void DressUpSystemCreate3::Finish() {
  MyPlaySound::Play("变身音效");
  PlayEnd();
  dress_up::HideMenusAgain(this);
  if (auto* view = finishBtn ? finishBtn->GetComponent<ViewItemDisplay>() : nullptr) view->Hide();
  finMsg.SendMessage();
  finEvent.Invoke();
  gameObject()->GetOrAddComponent<platform::CanvasGroup>()->blocksRaycasts = false;
}

void DressUpSystemCreate3::ShowFinishBtn() { dress_up::ShowFinishBtn(this); }

// --- helpers

void DressUpSystemCreate3::SetDefModel() {
  if (!DefItemList.empty()) {
    // Hides every part first, because ShowItemImmediate handles one type only and a type without a
    // default would otherwise stay visible.
    for (const auto& part : entityDataList) {
      if (!part) {
        Info("item is null");
        continue;
      }
      auto* display = part->gameObject()->GetOrAddComponent<ImageDisplay>();
      // Comes before Hide because the display may have been added just now.
      display->EditorInit();
      display->Hide();
    }
    for (const auto& item : DefItemList) {
      if (item)
        ShowItemImmediate(item.get());
      else
        Info("dataItem is null");
    }
    for (const auto& parent : DefTypeList)
      if (parent) MyUGUI::FadeImmediate(parent.get(), 0);
    // A non-empty DefItemList rules out the fallback below, even if all its entries are missing.
    return;
  }
  std::vector<std::string> done;
  // The first existing button of each type decides: a missing one, Hair h1, Hair h2, Shoe s1 gives
  // h1 and s1.
  for (const auto& button : class2DataList) {
    if (!button || ListHolds(done, button->typeName)) continue;
    done.push_back(button->typeName);
    ShowItemImmediate(button.get());
  }
}

void DressUpSystemCreate3::RandomShow() {
  // An empty loadTypes changes nothing here, whereas LoadData takes it to mean every type.
  for (const std::string& type : loadTypes) RandomShowItem(type);
}

// Works on the parts directly, so the selection, the change event and the exclusion rules play no
// role.
void DressUpSystemCreate3::RandomShowItem(const std::string& typeName) {
  const std::vector<DressUpDataItem*> parts = PartsOf(typeName);
  // Without parts there is no index to draw.
  if (parts.empty()) return;
  const int chosen = platform::Random::Range(0, static_cast<int>(parts.size()));
  for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
    auto* ctrl = parts[i]->GetComponent<DressUpEntityCtrl>();
    // A part without this component keeps its present state.
    if (!ctrl) continue;
    if (i == chosen)
      ctrl->ShowImmediate();
    else
      ctrl->Show(false);
  }
}

std::string DressUpSystemCreate3::GetDisplayItemName(const std::string& typeName) const {
  // For a brush type the canvas gives the answer, even when parts of that type are active.
  // Otherwise the first active part in list order does, and the result is empty when nothing
  // shows.
  for (const auto& canvas : brushChangeList)
    if (canvas && canvas->gameObject()->name() == typeName) return canvas->currentItemName;
  for (DressUpDataItem* part : PartsOf(typeName))
    if (TransformTools::IsActiveTran(part->transform())) return part->itemName;
  return {};
}

// The pointers are borrowed from entityDataList and come in its order. A part without a
// DressUpEntityCtrl is left out even if it is visible.
std::vector<DressUpDataItem*> DressUpSystemCreate3::GetCurrentDressUp() const {
  std::vector<DressUpDataItem*> showing;
  for (const auto& part : entityDataList) {
    auto* ctrl = part ? part->GetComponent<DressUpEntityCtrl>() : nullptr;
    if (ctrl && ctrl->IsShowing()) showing.push_back(part.get());
  }
  return showing;
}

// Each button gives a row such as "Hair,h1", which fills the first two of the four columns. The
// names are joined without quoting, so they must not contain a comma.
bool DressUpSystemCreate3::Class2ToCsv() const {
  std::vector<std::string> lines = {"typeName,itemName,描述,价格"};
  for (const auto& button : class2DataList)
    if (button) lines.push_back(button->typeName + "," + button->itemName);
  return MyReadCSV::WriteCsv(lines, kPriceTablePath);
}

}  // namespace game
