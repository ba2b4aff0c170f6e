/*
 * Draws a customer's demand, shows it as icons in a compact and a detail view, and scores what was
 * served against it. `Init` draws the icons and the star target, `Save` stores them in
 * `TotalGameManager` by name, and `Load` turns the names back into icons and has `UpdateDisplay`
 * place them. That fills `targetTranList` with the icons and `targetTranList2` with their detail
 * copies, which the scoring and marking methods walk, so a demand has to be loaded before a result
 * is checked. Each icon finds its entry in the result through `SlotKey`.
 */
#include "progression/customer/xu_qiu_kuang.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include "foundation/services/sounds.h"
#include "foundation/utilities/array_tools.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;

REGISTER_COMPONENT(XuQiuFenShuCtrl, METHOD(SetTargetScore), METHOD(SetScore),
                   METHOD(SetScoreWithAnim), METHOD(TestAdd), METHOD(TestAdd2))
REGISTER_COMPONENT(ZhengQueMark, METHOD(ShowZhengQue), METHOD(ShowCuoWu), METHOD(Hide))
REGISTER_COMPONENT(XuQiuKuangSlot)
REGISTER_COMPONENT(XuQiuKuangCtrl, METHOD(Init), METHOD(Save), METHOD(Load), METHOD(UpdateDisplay),
                   METHOD(ShowMenu3), METHOD(HideView1), METHOD(HideAllMenu),
                   METHOD(SetStarCountTarget), METHOD(ShowRightMark_Car), METHOD(UpdateStarCount),
                   METHOD(HideAllRightMark), METHOD(Finish))
REGISTER_COMPONENT(XuQiuInitTest)

namespace {

constexpr std::string_view kLogPrefix = "XuQiuKuangCtrl: ";

TotalGameManager* GameState() {
  TotalGameManager* tgm = TotalGameManager::Instance();
  if (!tgm)
    platform::Log::Error(std::string(kLogPrefix) +
                         "no TotalGameManager in the scene; the demand box stays empty");
  return tgm;
}

// Matches "def" in any letter case. The characters pass as unsigned because `std::tolower` is
// undefined for negative values other than EOF.
bool IsDefault(std::string_view value) {
  if (value.size() != 3) return false;
  std::string lower(value);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "def";
}

// An object without a `CanvasGroup` counts as fully visible, so `ShowSign` does not spring it.
float AlphaOf(const Transform* tran) {
  const auto* group = tran->gameObject()->GetComponent<platform::CanvasGroup>();
  return group ? group->alpha() : 1.0f;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}

std::vector<std::string> NamesOf(const std::vector<Ref<GameObject>>& items) {
  std::vector<std::string> names;
  for (const auto& item : items)
    if (item) names.push_back(item->name());
  return names;
}

// The slot count of a car's demand (foods + four parts); none outside the car range.
std::optional<int> SlotCountOf(int car) {
  // Follows the lists built in `Init`: car 0 asks for 2 foods and 4 parts, 6 slots, and car 3 for
  // 5 foods and 4 parts, 9 slots. A change to those lists has to be made here as well.
  if (car < 0 || car >= XuQiu::kCarCount) return std::nullopt;
  return car + 6;
}

}  // namespace

// --- shared helpers

namespace XuQiu {

// A missing entry, an empty one and "def" all count as not served and give null. The pointer leads
// into `result`, so it must not be used after that map is changed or gone.
const std::string* SatisfiedValue(const XuQiuResult& result, std::string_view key) {
  auto it = result.find(key);
  if (it == result.end() || it->second.empty() || IsDefault(it->second)) return nullptr;
  return &it->second;
}

// Takes the text between the first and the second underscore: "a_3_b" and "a_3" both hand "3" to
// `ToInt`. A value without an underscore has no grade.
std::optional<int> Grade(std::string_view value) {
  const auto first = value.find('_');
  if (first == std::string_view::npos) return std::nullopt;
  std::string_view rest = value.substr(first + 1);
  return ArrayTools::ToInt(rest.substr(0, rest.find('_')));
}

// The full 10 points need grade 4 for the three keys named below and grade 3 for the others, so
// grade 3 earns 5 for "颜色" but 10 for a food. Grades below 1 and ungraded values earn 0.
int GradePoints(std::string_view key, std::string_view value) {
  const std::optional<int> grade = Grade(value);
  if (!grade) return 0;
  const int threshold = key == "轮胎" || key == "颜色" || key == "招牌" ? 4 : 3;
  if (*grade >= threshold) return 10;
  return *grade >= 1 ? 5 : 0;
}

std::string_view SlotKey(const Transform* icon) {
  if (!icon || icon->childCount() < 2) return {};
  return icon->children()[1]->gameObject()->name();
}

// Keeps one random child of the icon's second child. The others are gathered first and destroyed
// together, so the indices stay valid while the children are being read.
void KeepOneVariant(Transform* tran) {
  if (!Live(tran) || tran->childCount() < 2) return;
  Transform* variants = tran->children()[1];
  const int count = variants->childCount();
  if (count == 0) return;
  const int kept = platform::Random::Range(0, count);
  std::vector<Transform*> others;
  for (int i = 0; i < count; ++i)
    if (i != kept) others.push_back(variants->children()[i]);
  GameObjectTools::Destroy(others);
}

Transform* PackAt(const std::vector<Ref<Transform>>& packs, int index) {
  if (index < 0 || index >= static_cast<int>(packs.size())) return nullptr;
  return packs[index].get();
}

void ShowCar(const std::vector<Ref<Transform>>& carPacks, int index) {
  for (const auto& pack : carPacks) {
    if (!pack) continue;
    const auto& cars = pack->children();
    for (int i = 0; i < static_cast<int>(cars.size()); ++i)
      GameObjectTools::SetActive(cars[i]->gameObject(), i == index);
  }
}

void PlaceItems(Transform* compact, Transform* detail, const std::vector<Ref<GameObject>>& foods,
                const std::vector<Ref<GameObject>>& parts, std::vector<Ref<Transform>>* copies) {
  std::size_t food = 0, part = 0;
  const std::vector<Transform*> slots = compact->children();  // items join them as we go
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Slots named "0" take foods and the rest take parts, each kind in its own order: slots "0",
    // "1", "0" receive foods[0], parts[0] and foods[1]. Slots beyond the end of a list stay empty.
    const bool isFood = slots[i]->gameObject()->name() == "0";
    const std::size_t n = isFood ? food++ : part++;
    const auto& items = isFood ? foods : parts;
    GameObject* item = n < items.size() ? items[n].get() : nullptr;
    if (!item) continue;
    // The icon itself moves into the compact slot and only the detail view gets a copy. Position
    // and scale are reset because the parent change keeps the old local values.
    item->transform()->SetParent(slots[i], false);
    item->transform()->SetLocalPosition({0, 0, 0});
    item->transform()->SetLocalScale({1, 1, 1});
    // The detail slot is found by the compact slot's index, so both packs must list their slots in
    // the same order. Without one the icon still shows in the compact view.
    Transform* target =
        detail && static_cast<int>(i) < detail->childCount() ? detail->children()[i] : nullptr;
    if (!target) {
      platform::Log::Error(std::string(kLogPrefix) + "no detail slot " + std::to_string(i) +
                           " for " + item->name());
      continue;
    }
    GameObject* copy = GameObjectTools::CreateEntity(item, target);
    if (copy && copies) copies->push_back(copy->transform());
  }
}

// Callers pass the slot, not the icon, because the mark sits beside the icon under the same
// parent. Inactive marks are found too.
ZhengQueMark* MarkUnder(Transform* tran) {
  if (!Live(tran)) return nullptr;
  return tran->gameObject()->GetComponentInChildren<ZhengQueMark>(true);
}

void ShowMark(ZhengQueMark* mark, bool isRight) {
  if (!mark) return;
  // Icons join a slot as its last child and would be drawn over the mark, so the mark is moved
  // behind them in the child order.
  mark->transform()->SetAsLastSibling();
  if (isRight)
    mark->ShowZhengQue();
  else
    mark->ShowCuoWu();
}

void ShowScore(const std::vector<Ref<XuQiuFenShuCtrl>>& displays, int value, bool withAnim) {
  for (const auto& display : displays) {
    if (!display) continue;
    if (withAnim)
      display->SetScoreWithAnim(value);
    else
      display->SetScore(value);
  }
}

void ShowTarget(const std::vector<Ref<XuQiuFenShuCtrl>>& displays, int value) {
  for (const auto& display : displays)
    if (display) display->SetTargetScore(value);
}

void ShowCompact(ViewItemDisplay* compact, ViewItemDisplay* detail, Transform* bg1, Transform* bg3,
                 bool withAnim) {
  if (compact) {
    if (withAnim)
      compact->Show();
    else
      compact->ShowImmediately();
  }
  if (detail) detail->HideImmediately();
  GameObjectTools::SetActive(bg1, false);
  GameObjectTools::SetActive(bg3, true);
}

void HideViews(ViewItemDisplay* compact, ViewItemDisplay* detail) {
  if (compact) compact->HideImmediately();
  if (detail) detail->HideImmediately();
}

}  // namespace XuQiu

// --- XuQiuFenShuCtrl

void XuQiuFenShuCtrl::SetTargetScore(int value) {
  if (targetScoreTxt) targetScoreTxt->SetText("/" + std::to_string(value));
}

void XuQiuFenShuCtrl::SetScore(int value) {
  currentScore = value;
  ShowScore(value);
}

void XuQiuFenShuCtrl::SetScoreWithAnim(int value) { StartRoutine(ChangeValueAnim(value)); }

void XuQiuFenShuCtrl::ShowScore(int value) {
  if (currentScoreTxt) currentScoreTxt->SetText(std::to_string(value));
}

// Going from 10 to 30 writes 10, 11, up to 29 at steps of 0.015 s, then 30. The loop stops one
// step short, so the last line is what makes the text exact. `currentScore` takes the new value
// before the first wait, so a later call starts from that target and not from the number on
// screen.
platform::Routine XuQiuFenShuCtrl::ChangeValueAnim(int value) {
  constexpr int kSteps = 20;
  constexpr double kDuration = 0.3;
  const int start = currentScore;
  currentScore = value;
  for (int i = 0; i < kSteps; ++i) {
    ShowScore(static_cast<int>(std::floor(start + (value - start) * i / double(kSteps))));
    co_await platform::WaitForSeconds(kDuration / kSteps);
  }
  ShowScore(value);
}

// --- ZhengQueMark

void ZhengQueMark::ShowZhengQue() { ShowSign(zhengQue.get(), cuoWu.get()); }
void ZhengQueMark::ShowCuoWu() { ShowSign(cuoWu.get(), zhengQue.get()); }

void ZhengQueMark::ShowSign(Transform* shown, Transform* hidden) {
  // The alpha has to be read before the fade below sets it to 1. A sign that is already visible is
  // not sprung again, though the sound still plays.
  if (shown && AlphaOf(shown) < 0.5f) MyUGUI::Spring(shown, 0.5f);
  MyPlaySound::Play("泡泡");
  MyUGUI::FadeImmediate(shown, 1);
  MyUGUI::FadeImmediate(hidden, 0);
}

// Works through alpha and leaves the objects active; the alpha of 0 is also what lets `ShowSign`
// spring the sign next time.
void ZhengQueMark::Hide() {
  MyUGUI::FadeImmediate(zhengQue.get(), 0);
  MyUGUI::FadeImmediate(cuoWu.get(), 0);
}

// --- XuQiuKuangCtrl: the demand

std::array<GameObject*, 11> XuQiuKuangCtrl::Icons() const {
  return {yinLiaoPrefab.get(),        bingQiLinPrefab.get(), kaoTaiPrefab.get(),
          jianGuoPrefab.get(),        jiangLiaoPrefab.get(), yanSePrefab.get(),
          lunTaiPrefab.get(),         zhaoPaiPrefab.get(),   dangBanPrefab.get(),
          jinShuJuanLianPrefab.get(), fanBuLianPrefab.get()};
}

void XuQiuKuangCtrl::starCountTarget(int value) {
  m_starCountTarget = value;
  SetStarCountTarget(value);
}

void XuQiuKuangCtrl::Init() {
  TotalGameManager* tgm = GameState();
  if (!tgm) return;
  carIndex = tgm->carIndex_need;
  // Leaves before anything is drawn or saved, so the demand already stored in the game state stays
  // as it was.
  if (!SlotCountOf(carIndex)) {
    platform::Log::Error(std::string(kLogPrefix) + "no demand for car " + std::to_string(carIndex));
    return;
  }
  const auto oneOf = [](std::initializer_list<Ref<GameObject>> items) {
    return items.begin()[platform::Random::Range(0, static_cast<int>(items.size()))];
  };
  switch (carIndex) {
    case 0:
      type0Array = {yinLiaoPrefab, oneOf({kaoTaiPrefab, jianGuoPrefab})};
      break;
    case 1:
      type0Array = {yinLiaoPrefab, bingQiLinPrefab, oneOf({kaoTaiPrefab, jianGuoPrefab})};
      break;
    case 2:
      type0Array = {yinLiaoPrefab, bingQiLinPrefab, jiangLiaoPrefab,
                    oneOf({kaoTaiPrefab, jianGuoPrefab})};
      break;
    default:
      type0Array = {yinLiaoPrefab, bingQiLinPrefab, kaoTaiPrefab, jianGuoPrefab, jiangLiaoPrefab};
  }
  type1Array = {yanSePrefab, lunTaiPrefab, zhaoPaiPrefab,
                oneOf({dangBanPrefab, jinShuJuanLianPrefab, fanBuLianPrefab})};
  // For car 0 there are 6 icons, so x = 2 x 6 + 5 = 17 and the target is drawn between 8.5 and
  // 15.3, then rounded. It is worked out before unset icons are dropped, so a missing icon does
  // not lower the target.
  const float x = 2.0f * static_cast<float>(type0Array.size() + type1Array.size()) + 5;
  starCountTarget(platform::mathf::RoundToInt(platform::Random::Range(0.5f * x, 0.9f * x)));
  for (auto* list : {&type0Array, &type1Array}) {
    const std::size_t unset = std::erase_if(*list, [](const auto& icon) { return !icon; });
    if (unset != 0)
      platform::Log::Error(std::string(kLogPrefix) + std::to_string(unset) +
                           " demanded icon(s) not set; skipped");
  }
  // A new demand is shown by the same path as a stored one. `Load` rebuilds the lists in the order
  // of `Icons`, so that order, not the one above, decides which slot an icon gets: for car 2
  // `kaoTaiPrefab` moves ahead of `jiangLiaoPrefab`.
  Save();
  Load();
}

void XuQiuKuangCtrl::Save() {
  TotalGameManager* tgm = GameState();
  if (!tgm) return;
  // Names are all that is stored, so every demanded icon needs a name of its own for `Load` to
  // find the right one.
  tgm->xuQiuType0Value = NamesOf(type0Array);
  tgm->xuQiuType1Value = NamesOf(type1Array);
  tgm->starCountTarget = m_starCountTarget;
}

void XuQiuKuangCtrl::Load() {
  TotalGameManager* tgm = GameState();
  if (!tgm) return;
  type0Array.clear();
  type1Array.clear();
  for (GameObject* icon : Icons()) {
    if (!icon) continue;
    if (Contains(tgm->xuQiuType0Value, icon->name())) type0Array.push_back(icon);
    if (Contains(tgm->xuQiuType1Value, icon->name())) type1Array.push_back(icon);
  }
  UpdateDisplay();
  starCountTarget(tgm->starCountTarget);
}

void XuQiuKuangCtrl::UpdateDisplay() {
  TotalGameManager* tgm = GameState();
  if (!tgm) return;
  carIndex = tgm->carIndex_need;
  Transform* compact = XuQiu::PackAt(posPack1Array, carIndex);
  Transform* detail = XuQiu::PackAt(posPack2Array, carIndex);
  // Checked before any list or icon is touched, so a car without packs leaves the lists and the
  // placed icons unchanged.
  if (!SlotCountOf(carIndex) || !compact || !detail) {
    platform::Log::Error(std::string(kLogPrefix) + "no slot packs for car " +
                         std::to_string(carIndex) + "; the box stays empty");
    return;
  }
  XuQiu::ShowCar(carPacks, carIndex);
  targetTranList2.clear();
  XuQiu::PlaceItems(compact, detail, type0Array, type1Array, &targetTranList2);
  for (const auto* list : {&type0Array, &type1Array})
    for (const auto& item : *list)
      if (item) targetTranList.push_back(item->transform());
}

// --- XuQiuKuangCtrl: scores and marks

bool XuQiuKuangCtrl::RightCarServed() const {
  const TotalGameManager* tgm = TotalGameManager::Instance();
  return tgm && tgm->carIndex == tgm->carIndex_need;
}

void XuQiuKuangCtrl::SetStarCount(int value, bool withAnim) {
  XuQiu::ShowScore(xuQiuFenShuCtrls, value, withAnim);
}

void XuQiuKuangCtrl::SetStarCountTarget(int value) { XuQiu::ShowTarget(xuQiuFenShuCtrls, value); }

void XuQiuKuangCtrl::ShowRightMark_Car(bool isRight) {
  for (const auto& mark : {rightMark_Car, rightMark_Car2}) {
    if (!mark) continue;
    if (isRight)
      mark->ShowZhengQue();
    else
      mark->ShowCuoWu();
  }
}

void XuQiuKuangCtrl::UpdateStarCount() {
  if (RightCarServed()) starCount += XuQiu::kRightCarBonus;
  SetStarCount(starCount, false);
}

int XuQiuKuangCtrl::UpdateScore(const XuQiuResult& result) {
  // Starts over from the car bonus, so scoring a second result replaces the first score instead of
  // adding to it.
  starCount = RightCarServed() ? XuQiu::kRightCarBonus : 0;
  int filled = 0;
  for (const auto& icon : targetTranList) {
    if (!icon) continue;
    const std::string_view key = XuQiu::SlotKey(icon.get());
    const auto it = result.find(key);
    platform::Log::Info(std::string(kLogPrefix) + std::string(key) + " = " +
                        (it == result.end() ? std::string("(none)") : it->second));
    if (const std::string* value = XuQiu::SatisfiedValue(result, key)) {
      ++filled;
      starCount += XuQiu::GradePoints(key, *value);
    }
  }
  const TotalGameManager* tgm = TotalGameManager::Instance();
  const std::optional<int> slots = tgm ? SlotCountOf(tgm->carIndex) : std::nullopt;
  if (!slots) {
    platform::Log::Error(std::string(kLogPrefix) + "served car " +
                         (tgm ? std::to_string(tgm->carIndex) : std::string("(none)")) +
                         " unknown; no filled share");
    return starCount;
  }
  // The share is measured against the slots of the served car, not the demanded one: 6 filled
  // icons on car 3 earn 6 / 9 of `kFilledShare`. The casts matter, as dividing the ints would give
  // 0 for any part-filled car.
  starCount += platform::mathf::RoundToInt(static_cast<float>(filled) / static_cast<float>(*slots) *
                                           XuQiu::kFilledShare);
  return starCount;
}

bool XuQiuKuangCtrl::ShowRightMark(const XuQiuResult& result) {
  starCount = RightCarServed() ? XuQiu::kRightCarBonus : 0;
  bool allRight = true;
  for (std::size_t i = 0; i < targetTranList.size(); ++i) {
    Transform* icon = targetTranList[i].get();
    if (!icon) continue;
    // Icon and copy are paired by index. The icons are listed foods first and the copies in slot
    // order, so the pairs match as long as the food slots come first and no copy is missing.
    Transform* copy = i < targetTranList2.size() ? targetTranList2[i].get() : nullptr;
    const std::string_view key = XuQiu::SlotKey(icon);
    const std::string* value = XuQiu::SatisfiedValue(result, key);
    ZhengQueMark* compactMark = XuQiu::MarkUnder(icon->parent());
    ZhengQueMark* detailMark = copy ? XuQiu::MarkUnder(copy->parent()) : nullptr;
    if (value) {
      starCount += XuQiu::GradePoints(key, *value);
      for (ZhengQueMark* mark : {compactMark, detailMark}) {
        if (!mark) continue;
        mark->transform()->SetAsLastSibling();
        mark->ShowZhengQue();
        // Restores the alpha of the whole mark, which an earlier unmet check may have set to 0 in
        // the branch below; `ShowZhengQue` changes just the two signs inside it.
        MyUGUI::FadeImmediate(mark->transform(), 1);
      }
    } else if (compactMark) {
      for (ZhengQueMark* mark : {compactMark, detailMark}) {
        if (!mark) continue;
        mark->transform()->SetAsLastSibling();
        MyUGUI::FadeImmediate(mark->transform(), 0);
      }
      allRight = false;
    } else {
      platform::Log::Error(std::string(kMissingMarkLog) + icon->gameObject()->name());
    }
  }
  return allRight;
}

void XuQiuKuangCtrl::CheckResult(const XuQiuResult& result) {
  if (carRightMark) {
    if (RightCarServed())
      carRightMark->ShowZhengQue();
    else
      carRightMark->ShowCuoWu();
  }
  // The result is captured by value, since the caller's map may be gone when the delay ends.
  MySuperInvoke::Run(kCheckStep, {this, [this, result] { StartRoutine(CheckSlots(result)); }});
}

platform::Routine XuQiuKuangCtrl::CheckSlots(XuQiuResult result) {
  int right = 0, wrong = 0;
  const auto markSlot = [&](Transform* icon) {
    if (!icon) return;
    const bool ok = XuQiu::SatisfiedValue(result, XuQiu::SlotKey(icon)) != nullptr;
    ++(ok ? right : wrong);
    XuQiu::ShowMark(XuQiu::MarkUnder(icon->parent()), ok);
  };
  // Goes by index and reads the size again after each wait, because the list may change while the
  // routine is suspended. The compact slots are marked one per `kCheckStep` and the detail copies
  // together at the end, so the counts cover both: 6 icons with 6 copies add up to 12.
  for (std::size_t i = 0; i < targetTranList.size(); ++i) {
    markSlot(targetTranList[i].get());
    co_await platform::WaitForSeconds(kCheckStep);
  }
  for (const auto& copy : targetTranList2) markSlot(copy.get());
  platform::Log::Debug(std::string(kLogPrefix) + "checked: " + std::to_string(right) + " right, " +
                       std::to_string(wrong) + " wrong");
}

void XuQiuKuangCtrl::HideAllRightMark() {
  for (ZhengQueMark* mark : gameObject()->GetComponentsInChildren<ZhengQueMark>(false))
    mark->Hide();
}

// --- XuQiuKuangCtrl: views

void XuQiuKuangCtrl::Start() {
  if (view2ShowBtn) view2ShowBtn->onClick.AddListener(this, &XuQiuKuangCtrl::OpenDetail);
  for (const auto& button : {view2CloseBtn, view2CloseBtn2})
    if (button) button->onClick.AddListener(this, &XuQiuKuangCtrl::CloseDetail);
  if (isAutoLoad) Load();
}

void XuQiuKuangCtrl::ShowMenu3(bool withAnim) {
  if (withAnim) MyPlaySound::Play("按钮弹出");
  XuQiu::ShowCompact(view1.get(), view2.get(), xuQiuBG1.get(), xuQiuBG3.get(), withAnim);
  if (scaleAnim) scaleAnim->Play();
}

void XuQiuKuangCtrl::HideView1() {
  if (view1) view1->Hide();
}

void XuQiuKuangCtrl::HideAllMenu() { XuQiu::HideViews(view1.get(), view2.get()); }

void XuQiuKuangCtrl::OpenDetail() {
  // Opening and closing pass the same key to the limiter, each with its own interval, so the two
  // buttons share one limit.
  if (!LimitExec::Instance()->IsUsable(kShowBtnKey, kShowInterval, this)) return;
  if (view1) {
    view1->Hide();
    view1->gameObject()->SetActive(false);
  }
  // `view2` is tested when the delay ends, not when the button is pressed, as it may have been
  // destroyed in between.
  MySuperInvoke::Run(kShowDelay, {this, [this] {
                                    if (view2) view2->Show();
                                  }});
}

void XuQiuKuangCtrl::CloseDetail() {
  if (!LimitExec::Instance()->IsUsable(kShowBtnKey, kCloseInterval, this)) return;
  if (view2) view2->Hide();
  MySuperInvoke::Run(kCloseDelay, {this, [this] {
                                     if (!view1) return;
                                     // `OpenDetail` switched this object off as well as hiding the
                                     // view, so it has to be active again before `Show`.
                                     view1->gameObject()->SetActive(true);
                                     view1->Show();
                                   }});
}

void XuQiuInitTest::Start() { XuQiuKuangCtrl::Instance()->Init(); }

}  // namespace game
