/*
 * Carries the truck level from fitting to the till as a chain of button clicks, delayed calls and
 * transition callbacks. In Awake the menu manager keeps one truck, whose CheCtrl the level manager
 * then reads through the menu manager whenever it needs the fitted variants. Before delivery each
 * mark request stores a fresh result and scores it. Delivery takes its own copy as the drive
 * starts, and check, payout, walk and job count follow, each step scheduling the next. Two flags
 * stop a second end button or a repeated payout event from running the chain again.
 */
#include "levels/food_truck/food_truck.h"

#include <algorithm>
#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/scene_loader.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/transform_tools.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/drag/drag_item.h"
#include "levels/food_truck/pen_se_game.h"
#include "levels/food_truck/she_bei_display.h"
#include "levels/food_truck/shou_kuan_game.h"
#include "levels/level_kit.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/io/store.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/controls/button.h"
#include "presentation/my_ugui.h"
#include "presentation/screens/transitions.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/coin_payout.h"
#include "progression/customer/end_views.h"
#include "progression/state/total_game_manager.h"

namespace game {

REGISTER_COMPONENT(Lv5ItemChangeDisplay, METHOD(ShowDisplay1), METHOD(ShowDisplay2))
REGISTER_COMPONENT(CheCtrl, METHOD(Clear))
REGISTER_COMPONENT(Lv5Class2Manager, METHOD(ChangeClass1), METHOD(ShowNextBtn),
                   METHOD(NextBtnClick), METHOD(Play), METHOD(ShowClass12), METHOD(HideClass12),
                   METHOD(Finish), METHOD(ChangeClass1ItemFin), METHOD(ChangeClass1_2ItemFin),
                   METHOD(Clear))
REGISTER_COMPONENT(Lv5Class1Btn, METHOD(Click))
REGISTER_COMPONENT(Lv5GameManager, METHOD(Play), METHOD(ShowRightMark), METHOD(UpdateScore),
                   METHOD(Part1End), METHOD(Part2Standby), METHOD(Part2), METHOD(JiaoFu),
                   METHOD(Game6Standby), METHOD(Game6), METHOD_NOARG(GameOver), METHOD(Finish))

namespace {

using platform::Transform;

// Works for a Ref to a component or a transform, since both reach their object through
// gameObject(). An empty ref is skipped, so optional scene parts need no check at the call.
template <class T>
void SetShown(const platform::Ref<T>& part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

// Prefers the button's own ViewItemDisplay; a button without one is simply switched on, so an exit
// still appears.
void ShowView(const platform::Ref<platform::Button>& button) {
  if (!button) return;
  if (auto* view = button->GetComponent<ViewItemDisplay>())
    view->Show();
  else
    SetShown(button, true);
}

}  // namespace

// --- Lv5ItemChangeDisplay

void Lv5ItemChangeDisplay::Start() {
  level_kit::FadeNow(display1, 1);
  level_kit::FadeNow(display2, 0);
}

// --- CheCtrl

std::vector<Transform*> CheCtrl::Slots() const {
  return {yanSeParent.get(),    lunTai.get(),    zhaoPai.get(),   dangBan.get(),
          jinShuJuanLian.get(), fanBuLian.get(), yinLiaoJi.get(), bingQiLinJi.get(),
          kaoTai.get(),         jianGuo.get(),   jiangLiao.get()};
}

// Builds one pair per set slot, in the order of Slots(). A set slot with nothing visible still
// gives a pair, with "" as its variant, while an unset slot gives none; with 11 slots of which 2
// are unset, the result has 9 pairs.
CheCtrl::Result CheCtrl::GetResult() const {
  Result result;
  for (Transform* slot : Slots()) {
    if (!slot) continue;
    const Transform* shown = TransformTools::GetActiveTran(slot);
    result.emplace_back(slot->objectName(), shown ? shown->objectName() : std::string());
  }
  return result;
}

void CheCtrl::Clear() {
  if (yanSe) yanSe->DisplayDef();
  if (lunTai)
    if (auto* tyres = lunTai->GetComponent<SheBeiDisplay3>()) tyres->ShowDef();
  for (const auto& slot : {zhaoPai, dangBan, jinShuJuanLian, fanBuLian}) {
    if (!slot) continue;
    // Variants are switched off, not destroyed, so the same child can be shown again by a later
    // fitting.
    for (Transform* child : slot->children()) child->gameObject()->SetActive(false);
  }
}

// Drops the slot order, which the comparison by slot name does not need; the pair list remains the
// form used for walking over the variants.
XuQiuResult ToXuQiuResult(const CheCtrl::Result& result) {
  XuQiuResult map;
  for (const auto& [slot, variant] : result) map.emplace(slot, variant);
  return map;
}

// --- Lv5Class2Manager

void Lv5Class2Manager::Awake() {
  // Before any slot's first frame, so only the kept truck's slots take the drag items.
  KeepTruck();
}

// Picks the truck by the served car's index and removes the rest. Without a game state the index
// is 0. An index outside the array and an empty array entry are treated alike: both log an error
// and fall back to truck 0.
void Lv5Class2Manager::KeepTruck() {
  const TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the served car");
  int car = tgm ? tgm->carIndex : 0;
  const auto truckAt = [this](int i) {
    return i >= 0 && i < static_cast<int>(cheCtrlArray.size()) ? cheCtrlArray[i].get() : nullptr;
  };
  if (!truckAt(car)) {
    level_kit::Error(this, "no truck for car " + std::to_string(car) + ", truck 0 kept");
    car = 0;
  }
  // Stored after the fallback, so it names the truck really chosen. If car 3 has no truck, this
  // becomes 0 and OfferDevices() limits the categories as for car 0.
  keptCar_ = car;
  for (int i = 0; i < static_cast<int>(cheCtrlArray.size()); ++i) {
    Transform* truck = cheCtrlArray[i].get();
    if (!truck) continue;
    if (i == car) {
      truck->gameObject()->SetActive(true);
      cheCtrl = truck->GetComponent<CheCtrl>();
    } else {
      // Off first: a destroyed truck's slots must not start and claim the drag items.
      truck->gameObject()->SetActive(false);
      platform::Destroy(truck->gameObject());
    }
  }
  if (!cheCtrl) level_kit::Error(this, "the kept truck has no CheCtrl");
}

// Relies on KeepTruck() having run in Awake, because the colour game gets its canvas and parent
// from the kept truck here.
void Lv5Class2Manager::Start() {
  if (penSeGame && cheCtrl) {
    penSeGame->yanSeParent = cheCtrl->yanSeParent;
    penSeGame->imageChange = cheCtrl->yanSe;
  }
  if (nextBtn) {
    nextBtn->onClick.AddListener(this, &Lv5Class2Manager::NextBtnClick);
    SetShown(nextBtn, false);
  }
  // No category is open at first; ChangeClass1() later switches on the one that matches the
  // clicked button.
  for (const auto& parent : dragItemParentArray) SetShown(parent, false);
  if (class1ItemPack) class1ItemPack->SetActive(true);
  if (class1_2ItemPack) class1_2ItemPack->SetActive(true);
  if (class1_2FinBtn)
    class1_2FinBtn->onClick.AddListener(this, &Lv5Class2Manager::FinishDecoration);
  if (clearBtn) clearBtn->onClick.AddListener(this, &Lv5Class2Manager::Clear);
  OfferDevices();
}

// Filters the category buttons by object name, for cars 0 and 1 only. Car 0 shows the three names
// of kCar0Devices and car 1 those plus kCar1Device, four in all; for cars 2 and 3 the buttons stay
// as the scene set them.
void Lv5Class2Manager::OfferDevices() {
  if (!class1ItemPack || keptCar_ > 1) return;
  for (Transform* child : class1ItemPack->transform()->children()) {
    const std::string& name = child->objectName();
    const bool offered = std::find(std::begin(kCar0Devices), std::end(kCar0Devices), name) !=
                             std::end(kCar0Devices) ||
                         (keptCar_ == 1 && name == kCar1Device);
    child->gameObject()->SetActive(offered);
  }
}

// The button is hidden at once so it can't be clicked again during the 0.5 s before delivery
// starts.
void Lv5Class2Manager::FinishDecoration() {
  SetShown(class1_2FinBtn, false);
  if (class1View) class1View->Show();
  MySuperInvoke::Run(kFinishDelay, {this, [] { Lv5GameManager::Instance()->Part1End(); }});
}

ViewItemDisplay* Lv5Class2Manager::Panel() { return GetComponent<ViewItemDisplay>(); }

// The type name must equal the parent's object name exactly. A name that matches no parent leaves
// every category closed, but the panel is still shown.
void Lv5Class2Manager::ChangeClass1(const std::string& typeName) {
  for (const auto& parent : dragItemParentArray)
    if (parent) parent->gameObject()->SetActive(parent->objectName() == typeName);
  SetShown(nextBtn, false);
  // Only a slot that has a first-time game and has not finished its first fitting is emptied.
  // Other slots keep their variant when the player changes category.
  if (SheBeiDisplay* waiting = currentSheBei.get();
      waiting && waiting->firstWithHandle && waiting->isFirst)
    waiting->AllItemDisable();
  if (ViewItemDisplay* panel = Panel()) panel->Show(true);
}

// Searches inactive objects too, because at most the open category is switched on and slots need
// the items of closed ones. An unknown name logs an error and gives an empty list, so callers can
// loop over the result unchecked.
std::vector<DragItem*> Lv5Class2Manager::GetDragItems(std::string_view parentName) const {
  for (const auto& parent : dragItemParentArray)
    if (parent && parent->objectName() == parentName)
      return parent->gameObject()->GetComponentsInChildren<DragItem>(true);
  platform::Log::Error(std::string(parentName) + " is null");
  return {};
}

void Lv5Class2Manager::ShowNextBtn() {
  SetShown(nextBtn, true);
  MyPlaySound::Play("泡泡");
}

void Lv5Class2Manager::SetCurrentSheBei(SheBeiDisplay* sheBeiDisplay) {
  currentSheBei = sheBeiDisplay;
}

void Lv5Class2Manager::NextBtnClick() {
  SetShown(nextBtn, false);
  nextBtnClickEvent.Invoke();
}

void Lv5Class2Manager::Play() {
  if (class1View) class1View->Show();
}

// Differs from Play() in bringing back the drag-item panel as well as the category view.
void Lv5Class2Manager::ShowClass12() {
  if (class1View) class1View->Show();
  if (ViewItemDisplay* panel = Panel()) panel->Show();
}

void Lv5Class2Manager::HideClass12() {
  if (class1View) class1View->Hide();
  if (ViewItemDisplay* panel = Panel()) panel->Hide();
}

void Lv5Class2Manager::ShowClass12InScene(bool shown) {
  Lv5Class2Manager* menus = FindInLoadedScenes();
  if (!menus) return;
  if (shown)
    menus->ShowClass12();
  else
    menus->HideClass12();
}

void Lv5Class2Manager::Clear() {
  if (!cheCtrl) return;
  cheCtrl->Clear();
  // The box still shows the score of what was fitted before.
  Lv5GameManager::Instance()->ShowRightMark();
}

// --- Lv5Class1Btn

void Lv5Class1Btn::Start() {
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener(this, &Lv5Class1Btn::Click);
  else
    level_kit::Error(this, "no button");
}

// The button's object name is the category key, so renaming the object in the scene breaks the
// link to its drag items.
void Lv5Class1Btn::Click() { Lv5Class2Manager::Instance()->ChangeClass1(objectName()); }

// --- Lv5GameManager

int Lv5GameManager::BaseOf(int carIndex) {
  switch (carIndex) {
    case 1:
      return 700;
    case 2:
      return 1000;
    case 3:
      return 1500;
    default:
      // Car 0 and any index without a case of its own get this base.
      return 500;
  }
}

void Lv5GameManager::Start() {
  if (lv5Pack) lv5Pack->SetActive(false);
  if (part1EndBtn) {
    SetShown(part1EndBtn, false);
    part1EndBtn->onClick.AddListener(this, [this] {
      SetShown(part1EndBtn, false);
      Part1End();
    });
  }
  if (!xuQiuKuangCtrl) xuQiuKuangCtrl = XuQiuKuangCtrl::Instance();
  xuQiuKuangCtrl->UpdateStarCount();
  if (nextBtn) nextBtn->onClick.AddListener(this, &Lv5GameManager::Game6);
  if (backBtn) backBtn->onClick.AddListener(this, [] { MySceneLoader::LoadScene("Map"); });
  if (game6Pack) game6Pack->SetActive(false);
  // Set again at start, so a value saved in the scene has no effect on the first score comparison.
  lastScore = kStartScore;
}

// Fetches the truck on each call instead of keeping a copy. It may return null after logging, so
// callers must check.
CheCtrl* Lv5GameManager::Truck() const {
  CheCtrl* truck = Lv5Class2Manager::Instance()->cheCtrl.get();
  if (!truck) level_kit::Error(this, "no truck");
  return truck;
}

void Lv5GameManager::Play() { Lv5Class2Manager::Instance()->Play(); }

// The short delay means the slots are read after the fitting or clearing that asked for the mark,
// not in the middle of it.
void Lv5GameManager::ShowRightMark() {
  MySuperInvoke::Run(kMarkDelay, {this, &Lv5GameManager::MarkNow});
}

// result_ must be refreshed before UpdateScore(), which scores that stored copy and does not read
// the truck itself.
void Lv5GameManager::MarkNow() {
  CheCtrl* truck = Truck();
  if (!truck || !xuQiuKuangCtrl) return;
  result_ = ToXuQiuResult(truck->GetResult());
  if (xuQiuKuangCtrl->ShowRightMark(result_)) SetShown(part1EndBtn, true);
  UpdateScore();
}

void Lv5GameManager::UpdateScore() {
  if (!xuQiuKuangCtrl) return;
  const int score = xuQiuKuangCtrl->UpdateScore(result_);
  xuQiuKuangCtrl->SetStarCount(score, true);
  // The second call is made only on a change. With lastScore at 20, a score of 20 makes just the
  // call above; a score of 35 makes both and is remembered.
  if (score != lastScore) {
    lastScore = score;
    xuQiuKuangCtrl->SetStarCount(score, false);
  }
}

void Lv5GameManager::Part1End() {
  // Two end buttons lead here; one truck is delivered once.
  if (delivering_) return;
  delivering_ = true;
  // The first callback rearranges the stage while the screen is dark; the second starts the drive
  // once it clears, so the player doesn't see the truck being moved.
  BlackViewTransition::Instance()->Play({this, &Lv5GameManager::DarkPoint},
                                        {this, &Lv5GameManager::Part2});
}

void Lv5GameManager::DarkPoint() {
  Part2Standby();
  if (!xuQiuKuangCtrl) return;
  if (xuQiuSlot2) {
    xuQiuKuangCtrl->transform()->SetParent(xuQiuSlot2.get(), false);
    xuQiuKuangCtrl->transform()->SetLocalPosition({0, 0, 0});
  }
  xuQiuKuangCtrl->HideAllRightMark();
  xuQiuKuangCtrl->ShowMenu3(false);
}

void Lv5GameManager::Part2Standby() {
  if (lv5Pack) lv5Pack->SetActive(true);
  if (xuQiuKuangCtrl) {
    MyUGUI::Ray(xuQiuKuangCtrl->transform(), false);
    xuQiuKuangCtrl->ShowMenu3(false);
  }
  if (car && carSlot) {
    // Keeps the world pose while changing parent; the world position is then replaced by the
    // off-screen point when one is set.
    car->SetParent(carSlot.get(), true);
    if (posOutScreen) car->SetPosition(posOutScreen->position());
  }
}

void Lv5GameManager::Part2() {
  // Only x is animated, so the truck keeps the height and depth it had at the off-screen point.
  if (car && carPos) platform::Tweens::MoveX(car.get(), carPos->position().x, kDriveTime);
  MyPlaySound::Play(kDriveSound);
  CheCtrl* truck = Truck();
  // The copy is taken as the drive starts and Check() uses it 4 s later, so the box judges exactly
  // the variants whose keys are deleted below. Without a truck it is empty.
  delivered_ = truck ? truck->GetResult() : CheCtrl::Result{};
  // A variant bought with coins is stored under its own name: it serves this delivery only.
  for (const auto& entry : delivered_) platform::Prefs::DeleteKey(entry.second);
  MySuperInvoke::Run(kCheckDelay, {this, &Lv5GameManager::Check});
}

void Lv5GameManager::Check() {
  if (xuQiuKuangCtrl) xuQiuKuangCtrl->CheckResult(ToXuQiuResult(delivered_));
  MySuperInvoke::Run(kPayoutDelay, {this, &Lv5GameManager::Pay});
}

// Hands the car's base and the box's star count to the payout view, with 0 stars if there is no
// box. The listener is added before Play() so the end of the payout can't be missed. Without a
// payout view the chain stops here.
void Lv5GameManager::Pay() {
  if (!jinBiJiaoFuAnim) {
    level_kit::Error(this, "no payout view");
    return;
  }
  const TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the payout base");
  jinBiJiaoFuAnim->startValue = BaseOf(tgm ? tgm->carIndex : 0);
  jinBiJiaoFuAnim->biLv = static_cast<float>(xuQiuKuangCtrl ? xuQiuKuangCtrl->starCount : 0);
  jinBiJiaoFuAnim->finEvent.AddListener(this, &Lv5GameManager::JiaoFu);
  jinBiJiaoFuAnim->Play();
}

// Also registered as a callable method, so it can be reached more than once; paid_ lets only the
// first call end the hire and schedule the walk.
void Lv5GameManager::JiaoFu() {
  if (paid_) return;
  paid_ = true;
  if (xuQiuKuangCtrl) xuQiuKuangCtrl->HideView1();
  if (const TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the hire's end")) {
    // A hired car serves one job.
    if (tgm->carIndex == 2) platform::Prefs::DeleteKey("car21Time");
    if (tgm->carIndex == 3) platform::Prefs::DeleteKey("car31Time");
  }
  MySuperInvoke::Run(kWalkDelay, {this, &Lv5GameManager::Walk});
}

void Lv5GameManager::Walk() {
  if (guKeMove) guKeMove->Move();
  MyPlaySound::Play(kWalkSound);
  MySuperInvoke::Run(kCountDelay, {this, &Lv5GameManager::Count});
}

void Lv5GameManager::Count() {
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "counting the job");
  if (!tgm) {
    Game6Standby();
    return;
  }
  // The level must be read before GameOver(), which counts the job and can raise it. Going from 4
  // to 5 plays the animation and delays the exits by 2 s; staying at 4 shows them at once.
  const int before = tgm->level();
  GameOver(0, 0);
  // The hire and price-tag deletions are stored already; the coins and the job must be too.
  tgm->Save();
  const int after = tgm->level();
  if (before == after || !levelUpAnim) {
    Game6Standby();
    return;
  }
  levelUpAnim->Anim(before, after);
  MySuperInvoke::Run(kLevelUpTime, {this, &Lv5GameManager::Game6Standby});
}

// Both exits appear together: nextBtn leads to the till through Game6(), backBtn loads the map.
void Lv5GameManager::Game6Standby() {
  ShowView(nextBtn);
  ShowView(backBtn);
}

void Lv5GameManager::Game6() {
  BlackViewTransition::Instance()->Play({this,
                                         [this] {
                                           if (game6Pack) game6Pack->SetActive(true);
                                           if (car && carGame6Slot) {
                                             // Takes the slot's space without keeping the world
                                             // pose; position and scale are then reset so the
                                             // truck sits exactly on the slot at the slot's own
                                             // size.
                                             car->SetParent(carGame6Slot.get(), false);
                                             car->SetLocalPosition({0, 0, 0});
                                             car->SetLocalScale({1, 1, 1});
                                           }
                                           if (CheCtrl* truck = Truck())
                                             SetShown(truck->dianYuan, true);
                                         }},
                                        {this, [this] {
                                           // The till game waits for the second callback, so it
                                           // doesn't start behind the dark screen.
                                           if (shouKuanGame) shouKuanGame->Play();
                                         }});
}

void Lv5GameManager::GameOver() {
  if (VictoryView* victory = VictoryView::Instance())
    victory->Victory();
  else
    level_kit::Error(this, "no victory view");
}

// Unlike the overload without arguments, this shows nothing; it passes the finished job to the
// game state, and Count() calls it with zeros for both numbers.
void Lv5GameManager::GameOver(int goldsSpend, int keRenNum) {
  if (TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "counting the job"))
    tgm->GameOver(true, true, goldsSpend, keRenNum);
}

}  // namespace game
