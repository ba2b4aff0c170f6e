/*
 * Runs the menus and outfit changes of a dress-up model in which some types change by rubbing one
 * picture away and another into view. Opening a category goes through ChangeClass1, and choosing
 * an item through ChangeItem, which hands the type's parts to ChangeRubbing or ChangePlain before
 * the change event and the exclusion rules. Start has to come first, because it fills the list of
 * rubbing types that ChangeClass1 consults. Defaults and stored outfits take a shorter path
 * through ShowItemImmediate, without rate limit, event or rubbing. Between calls, each surface's
 * direction and completion tell ChangeRubbing which part is worn.
 */
#include "dressup/dress_up_system_create2.h"

#include <exception>

#include "dressup/dress_up_entity.h"
#include "dressup/dress_up_shared.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "interaction/canvas/image_change.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "presentation/buttons/item_select_effect.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/lists/sample_scroll_view2.h"
#include "presentation/my_ugui.h"
#include "presentation/views/scale_controller.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::Transform;
using platform::Log::Error;
using platform::Log::Info;

REGISTER_COMPONENT(DressUpSystemCreate2, METHOD(SaveData), METHOD(LoadData), METHOD(Play),
                   METHOD(HideClassAll), METHOD(ShowClass1), METHOD(HideClass2),
                   METHOD(ShowDisplay), METHOD(PlayEnd), METHOD(Finish), METHOD(ShowFinishBtn),
                   METHOD(SetDefModel), METHOD(FinishLastType))

namespace {

// The length test comes first because the subtraction is unsigned and would wrap for an ending
// longer than the text. An empty ending matches any text.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

const std::string& NameOf(const DressUpDataItem* part) { return part->gameObject()->name(); }

}  // namespace

// The blank record gives currentItemName something to point at before the first choice. Its empty
// type name makes ChangeClass1 treat the last choice as another type's, so the first rubbing
// category opened gets an item.
DressUpSystemCreate2::DressUpSystemCreate2() : blank_(DressUpDataItem::Detached({}, {})) {
  currentItemName = blank_.get();
}

// An empty type name counts as a rubbing type as soon as one tool exists, since every name ends
// with the empty text.
bool DressUpSystemCreate2::IsRubbingType(const std::string& typeName) const {
  for (const auto& tool : dragImageChangeTypes)
    if (tool && EndsWith(tool->gameObject()->name(), typeName)) return true;
  return false;
}

// --- set-up and menus

void DressUpSystemCreate2::Start() {
  // A display model takes no input, so it gets neither menus nor rubbing types, but it can still
  // load an outfit below.
  if (isDisplayModel) {
    gameObject()->GetOrAddComponent<platform::CanvasGroup>()->blocksRaycasts = false;
  } else {
    dress_up::SetUpMenus(this);
    specialTypeNames.clear();
    for (const auto& tool : dragImageChangeTypes) {
      // Every tool type is needed: without one the rest of the set-up would aim at nothing.
      if (!tool) {
        Error("DressUpSystemCreate2: a rubbing tool type is missing; set-up ended");
        // Leaving here also skips the automatic load and the page-change hook; the menus set up
        // above stay.
        return;
      }
      specialTypeNames.emplace_back(dress_up::AfterFirstUnderscore(tool->gameObject()->name()));
    }
  }
  if (autoLoad) LoadData();
  dress_up::HideClass2OnPageChange(gameObject(), Class1View.get());
}

void DressUpSystemCreate2::ShowDisplay() { dress_up::ShowWornParts(gameObject()); }

void DressUpSystemCreate2::Play() {
  if (classAllHideBtn) classAllHideBtn->gameObject()->GetOrAddComponent<ViewItemDisplay>()->Show();
  ShowClass1();
  dress_up::AimTools(dragItemParent.get(), dragImageChangeTypes, entityDataList);
}

void DressUpSystemCreate2::ChangeClass1(DressUpDataItem* dataItem) {
  if (!dataItem) return;
  // Shown before the same-type test, so that choosing the open category again brings back a list
  // that HideClass2 has put away.
  if (class2View) class2View->Show();
  const std::string type = dataItem->typeName;
  if (type == currentTypeName) return;
  currentTypeName = type;
  dress_up::ZoomFor(scaleController1.get(), scale1TypeNames, scaleController2.get(),
                    scale2TypeNames, type);
  for (const auto& button : class2DataList)
    if (button) button->gameObject()->SetActive(button->typeName == type);
  if (class2View) class2View->ToTop();
  const DressUpDataItem* last = currentItemName.get();
  // With Hair's h1 chosen last, opening Hair again keeps it. With a shoe or Hair's "Clear" chosen
  // last, the first Hair button other than "Clear" is applied, without the tool's hop.
  if (ListHolds(specialTypeNames, type) &&
      (!last || last->typeName != type || last->itemName == "Clear")) {
    for (const auto& button : class2DataList) {
      if (!button || button->typeName != type || button->itemName == "Clear") continue;
      ChangeItem(button.get(), false);
      break;
    }
  }
}

void DressUpSystemCreate2::HideClassAll() { dress_up::HideClassAll(this); }

void DressUpSystemCreate2::ShowClass1() { dress_up::ShowClass1(this); }

void DressUpSystemCreate2::HideClass2() {
  if (class2View) class2View->Hide();
}

void DressUpSystemCreate2::PlayEnd() {
  dress_up::HideMenus(this);
  SaveData();
}

// PlayEnd stores the outfit before finMsg and finEvent go out, so listeners can already read it.
void DressUpSystemCreate2::Finish() {
  MyPlaySound::Play("变身音效");
  PlayEnd();
  dress_up::HideMenusAgain(this);
  auto* view = finishBtn ? finishBtn->GetComponent<ViewItemDisplay>() : nullptr;
  // By now the menus are hidden and the outfit is saved. Ending here means that no finish message
  // or event is sent and that the raycast setting stays as it was.
  if (!view) {
    Error("DressUpSystemCreate2: the finish button has no ViewItemDisplay; finish ended");
    return;
  }
  view->Hide();
  finMsg.SendMessage();
  finEvent.Invoke();
  gameObject()->GetOrAddComponent<platform::CanvasGroup>()->blocksRaycasts = false;
}

void DressUpSystemCreate2::ShowFinishBtn() { dress_up::ShowFinishBtn(this); }

// --- changes

void DressUpSystemCreate2::DressUpItemActive(Transform* childTran, bool value) {
  dress_up::ShowPart(childTran, value);
}

void DressUpSystemCreate2::ChangeItem(DressUpDataItem* dataItem, bool displayAnim) {
  if (!dataItem) return;
  // Asked before anything is changed, so a refused call leaves the selection and the highlight
  // where they were.
  if (!LimitExec::Instance()->IsUsable("ChangeItem", kChangeInterval, this)) return;
  currentItemName = dataItem;
  if (dataItem->gameObject())
    if (auto* highlight = ItemSelectEffectBG::Instance()) highlight->Show(dataItem->transform());
  // Copies keep the names steady while listeners of the change event run.
  const std::string type = dataItem->typeName, item = dataItem->itemName;
  const std::vector<DressUpDataItem*> parts = dress_up::PartsOf(entityDataList, type);
  if (IsRubbingType(type)) {
    // A failed rubbing change raises no event and applies no exclusion rules, although the
    // selection and the highlight have already moved.
    if (!ChangeRubbing(parts, item)) return;
  } else {
    ChangePlain(parts, item);
  }
  dressUpChangeEvent.Invoke(type, item);
  MutuallyExclusiveCheck(dataItem);
  if (!displayAnim) return;
  for (const auto& tool : dragImageChangeTypes) {
    if (!tool || !EndsWith(tool->gameObject()->name(), type)) continue;
    if (auto* hop = tool->GetComponent<DressUpUseToolAnim>()) hop->Play();
  }
}

// With h1 fully revealed and h2 chosen, h1 becomes an erase surface and h2 a reveal surface, both
// at 0. If h3 is chosen before any rubbing, h1 (erase, 0 > -1) still counts as worn, h2 (reveal, 0
// < 1) does not and goes inactive, and h3 starts at 0 beside h1. Choosing h1 instead restores it
// in full and drops h2.
bool DressUpSystemCreate2::ChangeRubbing(const std::vector<DressUpDataItem*>& parts,
                                         const std::string& item) {
  // All parts are checked before the first change, so a missing surface leaves the type as it was,
  // and the code below can use each surface without a null test.
  for (DressUpDataItem* part : parts) {
    if (part->GetComponent<ImageChange>()) continue;
    Error("DressUpSystemCreate2: a rubbing part has no ImageChange: " + NameOf(part));
    return false;
  }
  // The chosen part (the last of that item, else the type's first) and the one worn so far:
  // a finished reveal, else the erase surface rubbed least. Any other active part goes.
  targetItem = nullptr;
  currentDisplayItem = nullptr;
  // Starts below 0 so that an erase surface with completion 0 still qualifies.
  float best = -1;
  for (DressUpDataItem* part : parts) {
    // The first part is taken provisionally and replaced by each later match, so an item without a
    // part falls back to the first one.
    if (!targetItem || part->itemName == item) targetItem = part;
    if (!part->gameObject()->activeSelf()) continue;
    const auto* surface = part->GetComponent<ImageChange>();
    if (surface->Hide2Display) {
      // A reveal short of 1 is a change left unfinished, so it does not count as worn.
      if (surface->completion >= 1) currentDisplayItem = part;
    } else if (surface->completion > best) {
      best = surface->completion;
      currentDisplayItem = part;
    }
    if (part != targetItem.get() && part != currentDisplayItem.get())
      part->gameObject()->SetActive(false);
  }
  DressUpDataItem* target = targetItem.get();
  if (!target) return true;  // a type without parts
  DressUpDataItem* worn = currentDisplayItem.get();
  target->gameObject()->SetActive(true);
  auto* reveal = target->GetComponent<ImageChange>();
  reveal->Hide2Display = true;
  if (target == worn) {
    // Nothing is left to rub. Setting 1 here lets the next change recognise this part as a
    // finished reveal.
    reveal->completion = 1;
    reveal->DisplayOriginColor();
  } else {
    reveal->completion = 0;
    reveal->Init();
    // Without a worn part the target stands alone as a hidden picture, with nothing to rub away.
    if (worn) {
      auto* rub = worn->GetComponent<ImageChange>();
      rub->completion = 0;
      rub->Hide2Display = false;
      rub->Init();
    }
  }
  // The search above spares a part that is target or worn only for the moment. With h1 listed
  // first and h3 chosen, h1 is still the target when it is visited and stays active, so it has to
  // be switched off here.
  for (DressUpDataItem* part : parts)
    if (part != target && part != worn) part->gameObject()->SetActive(false);
  return true;
}

// An item that matches no part hides every part that can be hidden, so it takes the type off.
void DressUpSystemCreate2::ChangePlain(const std::vector<DressUpDataItem*>& parts,
                                       const std::string& item) {
  for (DressUpDataItem* part : parts) {
    auto* ctrl = part->GetComponent<DressUpEntityCtrl>();
    // A hidden part is cleared before and after, so its surface and picture start over.
    const auto clearHidden = [&] {
      // The active state is read anew at each call: the first catches parts that were hidden
      // already, the second those that have become inactive through the line between.
      if (ctrl && !part->gameObject()->activeSelf() && NameOf(part) != "Clear") ctrl->Clear();
    };
    clearHidden();
    DressUpItemActive(part->transform(), part->itemName == item);
    clearHidden();
  }
}

// Inactive parts are left out of ChangeRubbing's search for the worn part. Parts of the given item
// are not touched at all.
void DressUpSystemCreate2::ResetOthers(const std::string& typeName, const std::string& item) {
  for (DressUpDataItem* part : dress_up::PartsOf(entityDataList, typeName)) {
    if (part->itemName == item) continue;
    if (auto* surface = part->GetComponent<ImageChange>()) {
      surface->Hide2Display = true;
      surface->Init();
    }
    part->gameObject()->SetActive(false);
  }
}

void DressUpSystemCreate2::ClearType(DressUpDataItem* dataItem) {
  if (!dataItem) return;
  // The test is on the object passed in, so a menu button without a surface skips the reset even
  // when the type's parts carry surfaces.
  if (dataItem->GetComponent<ImageChange>()) ResetOthers(dataItem->typeName, dataItem->itemName);
  for (DressUpDataItem* part : dress_up::PartsOf(entityDataList, dataItem->typeName)) {
    if (auto* ctrl = part->GetComponent<DressUpEntityCtrl>())
      ctrl->Clear();
    else
      Error("DressUpEntityCtrl missing on a worn part: " + NameOf(part));
  }
}

void DressUpSystemCreate2::ShowParticle(Transform* targetTran) {
  if (!targetTran) return;
  // A finished reveal: its part stays the type's only one.
  if (auto* record = targetTran->GetComponent<DressUpDataItem>();
      record && targetTran->GetComponent<ImageChange>())
    ResetOthers(record->typeName, record->itemName);
  // The clean-up above comes before this test and the interval, so the rubbed-away part goes even
  // when no effect is played.
  if (!isShowParticle) return;
  if (!LimitExec::Instance()->IsUsable("ShowParticle", kParticleInterval, this)) return;
  PlayEffect(targetTran);
  MyPlaySound::Play(huanZhuangSoundName);
}

void DressUpSystemCreate2::PlayEffect(Transform* targetTran) {
  if (liZiPrefab) {
    platform::GameObject* copy = platform::Instantiate(*liZiPrefab, transform());
    copy->transform()->SetPosition(targetTran->position());
    return;
  }
  const platform::RectTransform* rect = platform::RectOf(targetTran);
  // Either side strictly above the limit is enough: 201 by 50 is large, 200 by 200 is small, and
  // so is a target without a rectangle.
  const bool large = rect && (rect->width() > kLargeTarget || rect->height() > kLargeTarget);
  if (large)
    ParticleManager::Success(targetTran->position());
  else
    ParticleManager::SmallSuccess(targetTran->position());
}

void DressUpSystemCreate2::MutuallyExclusiveCheck(DressUpDataItem* dataItem) {
  if (dataItem) dress_up::ApplyExclusions(MEList, entityParentList, dataItem->typeName);
}

// --- outfit

void DressUpSystemCreate2::ShowItemImmediate(DressUpDataItem* dataItem) {
  if (!dataItem) return;
  // The selection, the highlight and the change event are left alone here. Catching the error lets
  // a caller go on with the other types.
  try {
    for (DressUpDataItem* part : dress_up::PartsOf(entityDataList, dataItem->typeName)) {
      const bool chosen = part->itemName == dataItem->itemName;
      part->gameObject()->SetActive(chosen);
      if (!chosen) continue;
      if (auto* surface = part->GetComponent<ImageChange>()) {
        // The surface may still be an erase surface from an earlier rubbing change, so it is
        // turned back into a reveal.
        surface->Hide2Display = true;
        surface->DisplayOriginColor();
      }
    }
    MutuallyExclusiveCheck(dataItem);
  } catch (const std::exception& e) {
    Error(std::string("ShowItemImmediate: ") + e.what());
  }
}

void DressUpSystemCreate2::SetDefModel() {
  if (!DefItemList.empty()) {
    // ShowItemImmediate switches the parts of one type only, so without this sweep a type that has
    // no default would keep its old part.
    for (const auto& part : entityDataList) {
      if (part)
        part->gameObject()->SetActive(false);
      else
        Info("item is null");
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
  // The whole list is checked before any item is applied, so a missing button leaves the outfit
  // untouched instead of half set.
  for (const auto& button : class2DataList) {
    if (button) continue;
    Error("DressUpSystemCreate2: an item button is missing; no default outfit");
    return;
  }
  std::vector<std::string> done;
  // The first button of a type decides: Hair h1, Hair h2, Shoe s1 gives h1 and s1.
  for (const auto& button : class2DataList) {
    if (ListHolds(done, button->typeName)) continue;
    done.push_back(button->typeName);
    ShowItemImmediate(button.get());
  }
}

void DressUpSystemCreate2::SaveData() {
  platform::Prefs::SetString(DataKey, dress_up::OutfitText(entityDataList, saveTypes));
}

void DressUpSystemCreate2::LoadData() {
  // Defaults go on first, so a type that is absent from the stored text or refused by loadTypes
  // still has its default look.
  SetDefModel();
  const bool any = dress_up::ReadOutfit(
      platform::Prefs::GetString(LoadDataKey),
      [this](const std::string& type) { return loadTypes.empty() || ListHolds(loadTypes, type); },
      [this](DressUpDataItem* item) { ShowItemImmediate(item); });
  if (!any) Info("没有服装存档,使用默认服装");
}

}  // namespace game
