#include "dressup/dress_up_system_create3.h"

#include <exception>
#include <memory>
#include <string_view>

#include "dressup/dress_up_entity.h"
#include "foundation/execution.h"
#include "foundation/picture_files.h"
#include "foundation/sounds.h"
#include "interaction/drag_item.h"
#include "interaction/image_change.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/scene2d/particles.h"
#include "presentation/item_select_effect.h"
#include "presentation/my_ugui.h"
#include "presentation/particle_manager.h"

namespace game {

using platform::Transform;
using platform::Log::Error;
using platform::Log::Info;

REGISTER_COMPONENT(DressUpSystemCreate3, METHOD(SaveData), METHOD(LoadData))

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

}  // namespace game
