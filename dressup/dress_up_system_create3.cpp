#include "dressup/dress_up_system_create3.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "dressup/dress_up_entity.h"
#include "foundation/execution.h"
#include "foundation/picture_files.h"
#include "foundation/pointer_down.h"
#include "foundation/read_csv.h"
#include "foundation/sounds.h"
#include "foundation/transform_tools.h"
#include "interaction/drag_item.h"
#include "interaction/follow_mouse.h"
#include "interaction/colouring_canvas.h"
#include "interaction/image_change.h"
#include "interaction/scroll_list_drags.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "presentation/item_select_effect.h"
#include "presentation/my_ugui.h"
#include "presentation/particle_manager.h"
#include "presentation/sample_scroll_view2.h"
#include "presentation/scale_controller.h"
#include "presentation/scroll_rect_table.h"
#include "presentation/view_item_display.h"

namespace game {

using platform::Transform;
using platform::Log::Error;
using platform::Log::Info;

REGISTER_COMPONENT(DressUpSystemCreate3, METHOD(SaveData), METHOD(LoadData), METHOD(Play),
                   METHOD(HideClassAll), METHOD(ShowClass1), METHOD(HideClass2),
                   METHOD(ShowDisplay), METHOD(PlayEnd), METHOD(Finish), METHOD(ShowFinishBtn),
                   METHOD(SetDefModel), METHOD(RandomShow))

namespace {

// A name after its first "_", or the whole name without one.
std::string_view AfterFirstUnderscore(std::string_view name) {
  const auto cut = name.find('_');
  return cut == name.npos ? name : name.substr(cut + 1);
}

bool HoldsOutfitMark(std::string_view name) { return name.find_first_of("{|}&") != name.npos; }

}  // namespace

std::vector<DressUpDataItem*> DressUpSystemCreate3::PartsOf(const std::string& typeName) const {
  std::vector<DressUpDataItem*> parts;
  for (const auto& part : entityDataList)
    if (part && part->typeName == typeName) parts.push_back(part.get());
  return parts;
}

void DressUpSystemCreate3::DressUpItemActive(Transform* childTran, bool value) {
  auto* ctrl = childTran ? childTran->GetComponent<DressUpEntityCtrl>() : nullptr;
  if (!ctrl) {
    Error("DressUpEntityCtrl missing on a worn part: " +
          (childTran ? childTran->gameObject()->name() : std::string("none")));
    return;
  }
  ctrl->Show(value);
}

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
  changing_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{changing_};

  currentSelectItem = currentItemName = dataItem;
  if (dataItem->gameObject())
    if (auto* highlight = ItemSelectEffectBG::Instance()) highlight->Show(dataItem->transform());
  const std::string type = dataItem->typeName, item = dataItem->itemName;

  if (ImageChange3* canvas = GetBrushType(type)) {
    auto* tool = canvas->dragItem ? canvas->dragItem->GetComponent<DressUpUseToolAnim>() : nullptr;
    if (tool)
      tool->Play();
    else
      Error("DressUpUseToolAnim 不存在:" + type);
    canvas->ChangeBrush(item);
    return;
  }

  ChangeFinish(type);
  for (const auto& drag : dragItemList) {
    auto* record = drag ? drag->GetComponent<DressUpDataItem>() : nullptr;
    if (!record || record->typeName != type) continue;
    if (auto* tool = drag->GetComponent<DressUpUseToolAnim>()) tool->Play();
    break;
  }
  for (DressUpDataItem* part : PartsOf(type)) {
    if (part->itemName == item) {
      Info("Display :" + item);
      DressUpItemActive(part->transform(), true);
      PlayChangeEffect(part);
    } else {
      DressUpItemActive(part->transform(), false);
    }
  }
  dressUpChangeEvent.Invoke(type, item);
  MutuallyExclusiveCheck(dataItem);
}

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
  for (const auto& canvas : brushChangeList)
    if (canvas && canvas->gameObject()->name() == dataItem->typeName) canvas->DisplayDef();
}

void DressUpSystemCreate3::MutuallyExclusiveCheck(DressUpDataItem* dataItem) {
  if (!dataItem) return;
  std::vector<std::string> same, dif;
  for (const MutuallyExclusiveDressUpItem& rule : MEList) {
    if (!rule.Contain(dataItem->typeName)) continue;
    rule.GetList(dataItem->typeName, same, dif);
    for (const auto& parent : entityParentList) {
      if (!parent) continue;
      const std::string_view group = AfterFirstUnderscore(parent->gameObject()->name());
      if (ListHolds(same, group))
        MyUGUI::FadeImmediate(parent.get(), 1);
      else if (ListHolds(dif, group))
        MyUGUI::FadeImmediate(parent.get(), 0);
    }
  }
}

void DressUpSystemCreate3::ShowItemImmediate(DressUpDataItem* dataItem) {
  if (!dataItem) return;
  try {
    for (DressUpDataItem* part : PartsOf(dataItem->typeName)) {
      auto* display = part->gameObject()->GetOrAddComponent<ImageDisplay>();
      if (part->itemName == dataItem->itemName) {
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

void DressUpSystemCreate3::ShowParticleForPart(Transform* targetTran) {
  if (!changing_ && currentSelectItem) {
    for (DressUpDataItem* part : PartsOf(currentSelectItem->typeName)) {
      if (part->itemName != currentSelectItem->itemName) continue;
      if (part->GetComponent<ImageChange>()) ChangeItem(currentSelectItem.get(), false);
      break;
    }
  }
  ShowParticle(targetTran);
}

void DressUpSystemCreate3::ShowParticle(Transform* targetTran) {
  if (!isShowParticle || !targetTran) return;
  if (!LimitExec::Instance()->IsUsable("ShowParticle", kParticleInterval, this)) return;
  if (liZiPrefab) {
    platform::GameObject* copy = platform::Instantiate(*liZiPrefab, transform());
    copy->transform()->SetPosition(targetTran->position());
  } else {
    ParticleManager::Success(targetTran->position());
  }
  MyPlaySound::Play(huanZhuangSoundName);
}

void DressUpSystemCreate3::SaveData() {
  std::string outfit;
  for (const auto& part : entityDataList) {
    if (!part || (!saveTypes.empty() && !ListHolds(saveTypes, part->typeName))) continue;
    auto* ctrl = part->GetComponent<DressUpEntityCtrl>();
    if (!ctrl || !ctrl->IsShowing()) continue;
    if (HoldsOutfitMark(part->typeName) || HoldsOutfitMark(part->itemName)) {
      Error("DressUpData: not saved, a name holds one of {|}&: " + part->FullKey());
      continue;
    }
    outfit += part->ToJsonData() + "&";
  }
  platform::Prefs::SetString(DataKey, outfit);
  for (const auto& canvas : brushChangeList)
    if (canvas) canvas->Save();
}

void DressUpSystemCreate3::LoadData() {
  const std::string outfit = platform::Prefs::GetString(LoadDataKey);
  std::vector<std::string_view> pieces;
  for (std::string_view rest = outfit; !rest.empty();) {
    const auto cut = rest.find('&');
    const std::string_view piece = rest.substr(0, cut);
    if (!piece.empty()) pieces.push_back(piece);
    rest = cut == rest.npos ? std::string_view{} : rest.substr(cut + 1);
  }
  if (pieces.empty()) {
    Info("没有服装存档,使用默认服装");
  } else {
    // One scratch record for all pieces: a malformed piece leaves the previous names in it.
    const std::unique_ptr<DressUpDataItem> scratch = DressUpDataItem::Detached({}, {});
    for (std::string_view piece : pieces) {
      scratch->FromJsonData(piece);
      if (scratch->typeName.empty() || scratch->itemName.empty()) continue;
      if (isDisplayModel || loadTypes.empty() || ListHolds(loadTypes, scratch->typeName))
        ShowItemImmediate(scratch.get());
    }
  }
  for (Texture2DSL* picture : gameObject()->GetComponentsInChildren<Texture2DSL>(true))
    picture->LoadTexture();
}

// --- set-up and menus

void DressUpSystemCreate3::Start() {
  if (isDisplayModel) {
    gameObject()->GetOrAddComponent<platform::CanvasGroup>()->blocksRaycasts = false;
    for (platform::Component* part : std::initializer_list<platform::Component*>{
             Class1View.get(), class2View.get(), class1ShowBtnView.get(), classAllHideBtn.get(),
             finishBtn.get()})
      if (part) part->gameObject()->SetActive(false);
  } else {
    if (classAllHideBtn)
      classAllHideBtn->gameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener(
          this, &DressUpSystemCreate3::HideClassAll);
    else
      Info("缺少classAllHideBtn");
    if (class1ShowBtn)
      class1ShowBtn->onClick.AddListener(this, [this] {
        ShowClass1();
        if (class1ShowBtnView) class1ShowBtnView->Hide();
      });
    else
      Info("缺少class1ShowBtn");
    if (finishBtn)
      MethodExtensionForEvents::AddListener1Time(
          finishBtn->gameObject()->GetOrAddComponent<platform::Button>()->onClick, this,
          &DressUpSystemCreate3::Finish);
    else
      Info("FinishBtn is null");
    MySuperInvoke::SkipFrame({this, &DressUpSystemCreate3::ShowDisplay});
    specialTypeNames.clear();
    for (const auto& entity : brushChangeEntityArray) {
      if (!entity) {
        Info("缺失item");
        continue;
      }
      specialTypeNames.emplace_back(AfterFirstUnderscore(entity->gameObject()->name()));
    }
  }
  if (autoLoad) LoadData();
  if (auto* carousel = Carousel())
    carousel->changeIndexMsg = MyMessage(gameObject(), "HideClass2", "", nullptr);
}

ScrollRectTable* DressUpSystemCreate3::Carousel() const {
  return Class1View ? Class1View->gameObject()->GetComponentInChildren<ScrollRectTable>() : nullptr;
}

void DressUpSystemCreate3::ShowDisplay() {
  for (DressUpEntityCtrl* part : gameObject()->GetComponentsInChildren<DressUpEntityCtrl>())
    part->ShowImmediate();
}

void DressUpSystemCreate3::Play() {
  if (classAllHideBtn) classAllHideBtn->gameObject()->GetOrAddComponent<ViewItemDisplay>()->Show();
  ShowClass1();
  if (ScrollRectTable* carousel = Carousel(); carousel && ShowAllClass1) {
    carousel->ShowAllItemStandBy();
    platform::Ref<ScrollRectTable> still = carousel;
    MySuperInvoke::Run(kSweepDelay, Action(this, [still] {
                         if (still) still->ShowAllItem();
                       }));
  }
  AimTools();
  for (const auto& canvas : brushChangeList) {
    if (!canvas) continue;
    canvas->Play();
    DragItem* drag = canvas->dragItem.get();
    if (drag && std::find(dragItemList.begin(), dragItemList.end(), drag) == dragItemList.end())
      OpenOnDrag(drag);
  }
  for (const auto& drag : dragItemList)
    if (drag) OpenOnDrag(drag.get());
}

void DressUpSystemCreate3::AimTools() {
  if (!brushDragItemParent) return;
  for (const auto& entity : brushChangeEntityArray) {
    if (!entity) continue;
    const std::string& name = entity->gameObject()->name();
    const auto cut = name.find('_');
    if (cut == name.npos) continue;
    const auto end = name.find('_', cut + 1);
    const std::string type = name.substr(cut + 1, end == name.npos ? name.npos : end - cut - 1);
    std::vector<platform::Ref<Transform>> targets;
    for (DressUpDataItem* part : PartsOf(type)) targets.push_back(part->transform());
    for (Transform* child : brushDragItemParent->children()) {
      if (child->gameObject()->name().rfind(name, 0) != 0) continue;
      if (auto* tool = child->gameObject()->GetComponentInChildren<FollowMouse>(true))
        tool->targetTriggers = targets;
      break;
    }
  }
}

void DressUpSystemCreate3::OpenOnDrag(DragItem* drag) {
  auto* record = drag->GetComponent<DressUpDataItem>();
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
  currentTypeName = typeName;
  if (ListHolds(scale1TypeNames, typeName)) {
    if (scaleController1) scaleController1->ToZoom();
  } else if (ListHolds(scale2TypeNames, typeName)) {
    if (scaleController2) scaleController2->ToZoom();
  } else if (scaleController1) {
    scaleController1->ToNormal();
  }
  for (const auto& button : class2DataList) {
    if (!button) continue;
    const bool mine = button->typeName == typeName;
    button->gameObject()->SetActive(mine);
    if (auto* display = button->GetComponent<ImageDisplay>())
      mine ? display->Show() : display->Hide();
  }
  if (ListHolds(specialTypeNames, typeName) &&
      (!currentItemName || currentItemName->typeName != typeName ||
       currentItemName->itemName == "Clear")) {
    for (const auto& button : class2DataList) {
      if (!button || button->typeName != typeName || button->itemName == "Clear") continue;
      ChangeItem(button.get(), false);
      break;
    }
  }
  dressUpClassChangeEvent.Invoke(typeName);
}

void DressUpSystemCreate3::HideClassAll() {
  const float now = platform::Time::time();
  if (now < lastClickTime + kHideAllInterval) return;
  lastClickTime = now;
  if (Class1View && Class1View->isShowing()) Class1View->Hide();
  if (class2View) class2View->Hide();
  if (class1ShowBtnView && !class1ShowBtnView->isShowing()) class1ShowBtnView->Show();
}

void DressUpSystemCreate3::ShowClass1() {
  if (Class1View && !Class1View->isShowing()) Class1View->Show();
}

void DressUpSystemCreate3::HideClass2() {
  if (class2View) class2View->Hide();
  if (class1MoveAnim) class1MoveAnim->ToNormal();
}

void DressUpSystemCreate3::PlayEnd() {
  if (Class1View && Class1View->isShowing()) Class1View->Hide();
  if (class2View) class2View->Hide();
  if (class1ShowBtnView && class1ShowBtnView->isShowing()) class1ShowBtnView->Hide();
  SaveData();
}

void DressUpSystemCreate3::Finish() {
  MyPlaySound::Play("变身音效");
  PlayEnd();
  if (Class1View && Class1View->isShowing()) Class1View->Hide();
  if (class2View) class2View->Hide();
  if (class1ShowBtnView) class1ShowBtnView->Hide();
  if (auto* view = finishBtn ? finishBtn->GetComponent<ViewItemDisplay>() : nullptr) view->Hide();
  finMsg.SendMessage();
  finEvent.Invoke();
  gameObject()->GetOrAddComponent<platform::CanvasGroup>()->blocksRaycasts = false;
}

void DressUpSystemCreate3::ShowFinishBtn() {
  if (isfinishBtnShow) return;
  isfinishBtnShow = true;
  if (auto* view = finishBtn ? finishBtn->GetComponent<ViewItemDisplay>() : nullptr) view->Show();
}

// --- helpers

void DressUpSystemCreate3::SetDefModel() {
  if (!DefItemList.empty()) {
    for (const auto& part : entityDataList) {
      if (!part) {
        Info("item is null");
        continue;
      }
      auto* display = part->gameObject()->GetOrAddComponent<ImageDisplay>();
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
    return;
  }
  std::vector<std::string> done;
  for (const auto& button : class2DataList) {
    if (!button || ListHolds(done, button->typeName)) continue;
    done.push_back(button->typeName);
    ShowItemImmediate(button.get());
  }
}

void DressUpSystemCreate3::RandomShow() {
  for (const std::string& type : loadTypes) RandomShowItem(type);
}

void DressUpSystemCreate3::RandomShowItem(const std::string& typeName) {
  const std::vector<DressUpDataItem*> parts = PartsOf(typeName);
  if (parts.empty()) return;
  const int chosen = platform::Random::Range(0, static_cast<int>(parts.size()));
  for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
    auto* ctrl = parts[i]->GetComponent<DressUpEntityCtrl>();
    if (!ctrl) continue;
    if (i == chosen)
      ctrl->ShowImmediate();
    else
      ctrl->Show(false);
  }
}

std::string DressUpSystemCreate3::GetDisplayItemName(const std::string& typeName) const {
  for (const auto& canvas : brushChangeList)
    if (canvas && canvas->gameObject()->name() == typeName) return canvas->currentItemName;
  for (DressUpDataItem* part : PartsOf(typeName))
    if (TransformTools::IsActiveTran(part->transform())) return part->itemName;
  return {};
}

std::vector<DressUpDataItem*> DressUpSystemCreate3::GetCurrentDressUp() const {
  std::vector<DressUpDataItem*> showing;
  for (const auto& part : entityDataList) {
    auto* ctrl = part ? part->GetComponent<DressUpEntityCtrl>() : nullptr;
    if (ctrl && ctrl->IsShowing()) showing.push_back(part.get());
  }
  return showing;
}

bool DressUpSystemCreate3::Class2ToCsv() const {
  std::vector<std::string> lines = {"typeName,itemName,描述,价格"};
  for (const auto& button : class2DataList)
    if (button) lines.push_back(button->typeName + "," + button->itemName);
  return MyReadCSV::WriteCsv(lines, kPriceTablePath);
}

}  // namespace game
