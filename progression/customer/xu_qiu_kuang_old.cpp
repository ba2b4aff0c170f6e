/*
 * Draws a random customer demand for the wanted car, lays it out in a compact and a detail view,
 * and later marks the served truck against it. `Start` wires the view buttons, then runs `Init`,
 * which picks the icons, trims each to one variant and places them. `targetTranList` links the two
 * halves: `Init` fills it and `CheckSlots` walks it at delivery, so `CheckResult` has slots to
 * mark only after a successful `Init`. `Init` destroys unpicked candidates and only appends to
 * that list, so it is a one-time step.
 */
#include "progression/customer/xu_qiu_kuang_old.h"

#include <algorithm>
#include <string>

#include "foundation/utilities/array_tools.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/controls/button.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;

REGISTER_COMPONENT(XuQiuKuangCtrl_old, METHOD(Init), METHOD(HideAllMenu), METHOD(ShowMenu3),
                   METHOD(SetStarCountTarget), METHOD(Play), METHOD(Finish))

namespace {

constexpr std::string_view kLogPrefix = "XuQiuKuangCtrl_old: ";

// `count` distinct live candidates at random; every other candidate is destroyed.
std::vector<Ref<GameObject>> PickAndDropRest(const std::vector<Ref<GameObject>>& candidates,
                                             int count) {
  // Empty references are dropped here because every entry left over is dereferenced below for its
  // transform.
  std::vector<GameObject*> live;
  for (const auto& c : candidates)
    if (c) live.push_back(c.get());
  const std::vector<GameObject*> picked = ArrayTools::GetRandomDistinctItem(live, count);
  std::vector<GameObject*> rest;
  for (GameObject* c : live)
    if (std::ranges::find(picked, c) == picked.end()) rest.push_back(c);
  std::vector<Component*> restComponents;
  for (GameObject* c : rest) restComponents.push_back(c->transform());
  GameObjectTools::Destroy(restComponents);  // out of the child lists at once
  return {picked.begin(), picked.end()};
}

}  // namespace

void XuQiuKuangCtrl_old::Start() {
  if (view2ShowBtn)
    view2ShowBtn->onClick.AddListener(this, [this] {
      if (view1) view1->HideImmediately();
      if (view2) view2->Show();
    });
  if (view2CloseBtn)
    view2CloseBtn->onClick.AddListener(this, [this] {
      if (view2) view2->Hide();
      // The compact view returns 0.3 s after the detail view starts to hide; opening has no such
      // delay.
      MySuperInvoke::Run(kCloseDelay, {this, [this] {
                                         if (view1) view1->Show();
                                       }});
    });
  Init();
}

void XuQiuKuangCtrl_old::Init() {
  TotalGameManager* tgm = TotalGameManager::Instance();
  if (!tgm) {
    platform::Log::Error(std::string(kLogPrefix) + "no TotalGameManager; the box stays empty");
    return;
  }
  carIndex = tgm->carIndex_need;
  Transform* compact = XuQiu::PackAt(posPack1Array, carIndex);
  // An early return leaves `targetTranList` unfilled, so a later check marks the car but no slots.
  if (carIndex < 0 || carIndex >= XuQiu::kCarCount || !compact) {
    platform::Log::Error(std::string(kLogPrefix) + "no slot pack for car " +
                         std::to_string(carIndex) + "; the box stays empty");
    return;
  }
  XuQiu::ShowCar(carPacks, carIndex);
  const auto& slots = compact->children();
  // The slot's name decides its kind: a pack of five children with two named "0" asks for two
  // foods and three parts.
  const int foodSlots = static_cast<int>(std::ranges::count_if(
      slots, [](const Transform* s) { return s->gameObject()->name() == "0"; }));
  const int partSlots = static_cast<int>(slots.size()) - foodSlots;

  // Only listed candidates can be picked or destroyed. Car 0 leaves the ice-cream and sauce icons
  // untouched, and cars 1 and 2 leave all five food icons.
  std::vector<Ref<GameObject>> foodCandidates;
  if (carIndex == 3)
    foodCandidates = {yinLiaoPrefab, bingQiLinPrefab, kaoTaiPrefab, jianGuoPrefab, jiangLiaoPrefab};
  else if (carIndex == 0)
    foodCandidates = {yinLiaoPrefab, kaoTaiPrefab, jianGuoPrefab};
  const std::vector<Ref<GameObject>> partCandidates = {yanSePrefab,          lunTaiPrefab,
                                                       zhaoPaiPrefab,        dangBanPrefab,
                                                       jinShuJuanLianPrefab, fanBuLianPrefab};
  const auto foods = PickAndDropRest(foodCandidates, foodSlots);
  const auto parts = PickAndDropRest(partCandidates, partSlots);
  // Trimming must precede placement, so that the detail copy carries the same single variant as
  // the compact icon.
  for (const auto* list : {&foods, &parts})
    for (const auto& item : *list) ShaiXuan(item->transform());

  XuQiu::PlaceItems(compact, XuQiu::PackAt(posPack2Array, carIndex), foods, parts, nullptr);
  for (const auto* list : {&foods, &parts})
    for (const auto& item : *list) targetTranList.push_back(item->transform());
}

void XuQiuKuangCtrl_old::CheckResult(const XuQiuResult& result) {
  const TotalGameManager* tgm = TotalGameManager::Instance();
  if (carRightMark) {
    if (tgm && tgm->carIndex == tgm->carIndex_need)
      carRightMark->ShowZhengQue();
    else
      carRightMark->ShowCuoWu();
  }
  // The map is captured by value because the caller's reference may be gone when the delayed call
  // runs.
  MySuperInvoke::Run(kCheckStep, {this, [this, result] { StartRoutine(CheckSlots(result)); }});
}

platform::Routine XuQiuKuangCtrl_old::CheckSlots(XuQiuResult result) {
  for (std::size_t i = 0; i < targetTranList.size(); ++i) {
    if (Transform* icon = targetTranList[i].get()) {
      const std::string_view key = XuQiu::SlotKey(icon);
      Transform* variants = icon->childCount() > 1 ? icon->GetChild(1) : nullptr;
      const auto it = result.find(key);
      // Only the exact name counts, not the grade: with "a_2" kept, a fitted "a_3" is wrong, as is
      // a missing key.
      const bool right = variants && variants->childCount() > 0 && it != result.end() &&
                         it->second == variants->GetChild(0)->gameObject()->name();
      XuQiu::ShowMark(XuQiu::MarkUnder(icon->parent()), right);
    }
    // The wait sits outside the null check, so a vanished icon still uses up its second; three
    // entries fall at 1, 2 and 3 s.
    co_await platform::WaitForSeconds(kCheckStep);
  }
}

void XuQiuKuangCtrl_old::HideAllMenu() { XuQiu::HideViews(view1.get(), view2.get()); }

void XuQiuKuangCtrl_old::ShowMenu3(bool withAnim) {
  XuQiu::ShowCompact(view1.get(), view2.get(), xuQiuBG1.get(), xuQiuBG3.get(), withAnim);
}

}  // namespace game
