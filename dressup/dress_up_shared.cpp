/*
 * Carries out the steps both controllers share, on lists and pointers the caller passes in,
 * keeping no state between calls. Type names tie everything together: they are matched exactly
 * against the parts' records and against pieces of object names split at "_". An outfit leaves
 * through OutfitText and returns through ReadOutfit, which hands each record to the caller's
 * callbacks instead of touching parts itself.
 */
#include "dressup/dress_up_shared.h"

#include <memory>

#include "dressup/dress_up_entity.h"
#include "interaction/steps/follow_mouse.h"
#include "presentation/lists/scroll_rect_table.h"
#include "presentation/my_ugui.h"
#include "presentation/views/scale_controller.h"

namespace game::dress_up {

using platform::Transform;

namespace {

bool HoldsOutfitMark(std::string_view name) { return name.find_first_of("{|}&") != name.npos; }

}  // namespace

std::string_view AfterFirstUnderscore(std::string_view name) {
  // Only the first "_" cuts, so "p_Hair_2" gives "Hair_2", not "Hair".
  const auto cut = name.find('_');
  return cut == name.npos ? name : name.substr(cut + 1);
}

std::vector<DressUpDataItem*> PartsOf(const std::vector<platform::Ref<DressUpDataItem>>& parts,
                                      std::string_view typeName) {
  std::vector<DressUpDataItem*> found;
  for (const auto& part : parts)
    if (part && part->typeName == typeName) found.push_back(part.get());
  return found;
}

void ApplyExclusions(const std::vector<MutuallyExclusiveDressUpItem>& rules,
                     const std::vector<platform::Ref<Transform>>& parents,
                     std::string_view typeName) {
  std::vector<std::string> same, dif;
  // With the groups [Dress] and [Coat, Pants], choosing Coat shows the parents "p_Coat" and
  // "p_Pants" and hides "p_Dress". Parents in neither group keep their alpha. Rules apply one
  // after another, so a later rule wins over an earlier one on the same parent.
  for (const MutuallyExclusiveDressUpItem& rule : rules) {
    if (!rule.Contain(typeName)) continue;
    rule.GetList(typeName, same, dif);
    for (const auto& parent : parents) {
      if (!parent) continue;
      const std::string_view group = AfterFirstUnderscore(parent->gameObject()->name());
      if (ListHolds(same, group))
        MyUGUI::FadeImmediate(parent.get(), 1);
      else if (ListHolds(dif, group))
        MyUGUI::FadeImmediate(parent.get(), 0);
    }
  }
}

std::string OutfitText(const std::vector<platform::Ref<DressUpDataItem>>& parts,
                       const std::vector<std::string>& saveTypes) {
  std::string outfit;
  for (const auto& part : parts) {
    if (!part || (!saveTypes.empty() && !ListHolds(saveTypes, part->typeName))) continue;
    auto* ctrl = part->GetComponent<DressUpEntityCtrl>();
    if (!ctrl || !ctrl->IsShowing()) continue;
    // Tested after the showing check, so the error is logged only for a part that would otherwise
    // have been saved.
    if (HoldsOutfitMark(part->typeName) || HoldsOutfitMark(part->itemName)) {
      platform::Log::Error("DressUpData: not saved, a name holds one of {|}&: " + part->FullKey());
      continue;
    }
    // Every piece ends in "&", the last one too; ReadOutfit drops the empty rest this leaves.
    outfit += part->ToJsonData() + "&";
  }
  return outfit;
}

bool ReadOutfit(std::string_view text, const std::function<bool(const std::string&)>& accept,
                const std::function<void(DressUpDataItem*)>& apply) {
  std::vector<std::string_view> pieces;
  // "{Hair|h1}&{Coat|c2}&" yields two pieces. The pieces are views into the text, so the callbacks
  // must not change its storage while they run.
  for (std::string_view rest = text; !rest.empty();) {
    const auto cut = rest.find('&');
    const std::string_view piece = rest.substr(0, cut);
    if (!piece.empty()) pieces.push_back(piece);
    rest = cut == rest.npos ? std::string_view{} : rest.substr(cut + 1);
  }
  if (pieces.empty()) return false;
  // One scratch record for all pieces: a malformed piece leaves the previous names in it.
  const std::unique_ptr<DressUpDataItem> scratch = DressUpDataItem::Detached({}, {});
  for (std::string_view piece : pieces) {
    scratch->FromJsonData(piece);
    // Covers a malformed first piece, when no earlier names exist, and pieces such as "{Hair|}".
    // The record passed to apply is reused and then destroyed, so apply must not keep the pointer.
    if (scratch->typeName.empty() || scratch->itemName.empty()) continue;
    if (accept(scratch->typeName)) apply(scratch.get());
  }
  return true;
}

void AimTools(Transform* toolParent, const std::vector<platform::Ref<Transform>>& tools,
              const std::vector<platform::Ref<DressUpDataItem>>& parts) {
  if (!toolParent) return;
  for (const auto& entity : tools) {
    if (!entity) continue;
    const std::string& name = entity->gameObject()->name();
    const auto cut = name.find('_');
    if (cut == name.npos) continue;
    const auto end = name.find('_', cut + 1);
    // In "hand_Hair_2" the underscores stand at 4 and 9, so 4 characters from index 5 give "Hair".
    // Without a second "_" the type runs to the end of the name. AfterFirstUnderscore would keep
    // the "_2" and match no part of type Hair.
    const std::string type = name.substr(cut + 1, end == name.npos ? name.npos : end - cut - 1);
    std::vector<platform::Ref<Transform>> targets;
    for (DressUpDataItem* part : PartsOf(parts, type)) targets.push_back(part->transform());
    for (Transform* child : toolParent->children()) {
      // A search pinned to position 0 is a prefix test. The first matching child ends the search
      // even when it holds no FollowMouse, so the order of the children matters where several
      // names share a prefix.
      if (child->gameObject()->name().rfind(name, 0) != 0) continue;
      if (auto* tool = child->gameObject()->GetComponentInChildren<FollowMouse>(true))
        tool->targetTriggers = targets;
      break;
    }
  }
}

void ZoomFor(ScaleController* first, const std::vector<std::string>& firstTypes,
             ScaleController* second, const std::vector<std::string>& secondTypes,
             std::string_view typeName) {
  // The first list wins for a type in both. A missing first controller does not pass the type on
  // to the second.
  if (ListHolds(firstTypes, typeName)) {
    if (first) first->ToZoom();
  } else if (ListHolds(secondTypes, typeName)) {
    if (second) second->ToZoom();
  } else if (first) {
    first->ToNormal();
  }
}

void ShowPart(Transform* part, bool value) {
  auto* ctrl = part ? part->GetComponent<DressUpEntityCtrl>() : nullptr;
  if (!ctrl) {
    platform::Log::Error("DressUpEntityCtrl missing on a worn part: " +
                         (part ? part->gameObject()->name() : std::string("none")));
    return;
  }
  ctrl->Show(value);
}

void ShowWornParts(platform::GameObject* model) {
  // The model must not be null. ShowImmediate also completes rubbing surfaces and default make-up,
  // which Show(true) would leave as they are.
  for (DressUpEntityCtrl* part : model->GetComponentsInChildren<DressUpEntityCtrl>())
    part->ShowImmediate();
}

ScrollRectTable* Carousel(const ViewItemDisplay* class1View) {
  return class1View ? class1View->gameObject()->GetComponentInChildren<ScrollRectTable>() : nullptr;
}

void HideClass2OnPageChange(platform::GameObject* controller, const ViewItemDisplay* class1View) {
  if (ScrollRectTable* carousel = Carousel(class1View))
    carousel->changeIndexMsg = MyMessage(controller, "HideClass2", "", nullptr);
}

}  // namespace game::dress_up
