/*
 * Runs the map scene: the wanted car, the shop owner, the level display, the decoration menu and
 * the walking figures. `MapCtrl2::Awake` settles the game state first, then `Start` plays the
 * entrance and, after a delay, `Greet` brings up the owner's greeting, the demand box and the
 * start button's panel. Decoration choices live in `Prefs`, one entry per group;
 * `MapBGDisplayCtrl` writes and shows them, and `MapCtrl2` reads them to mark the selected
 * entries. Most parts ask for `TotalGameManager` through `GameState`, so without it they log an
 * error and skip their step while the rest of the scene goes on.
 */
#include "progression/map/map_hub.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "foundation/services/execution.h"
#include "foundation/services/scene_loader.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/io/store.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/lists/group_btn.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/ui_move_path.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/xu_qiu_kuang.h"
#include "progression/map/zhuang_shi.h"
#include "progression/state/total_game_manager.h"

namespace game {

namespace Log = platform::Log;
using platform::Ref;
using platform::Transform;

// `MoveTo` and `Move` are used here by other components or timers as well as by name, so
// signatures and this list have to change together.
REGISTER_COMPONENT(MapCtrl2, METHOD(Play), METHOD(HuanZhuangBtnInit), METHOD(HuanZhuangBtnClick),
                   METHOD(HuanZhuangCloseBtnClick), METHOD(HuanZhuangPackDisplay))
REGISTER_COMPONENT(MapBGDisplayCtrl)
REGISTER_COMPONENT(NanGuKeDisplay, METHOD(Hi))
REGISTER_COMPONENT(GuKeCtrl, METHOD(Move), METHOD(Click))
REGISTER_COMPONENT(PathMovementItem, METHOD(MoveTo), METHOD(MoveTest), METHOD_NOARG(Play),
                   METHOD(MoveToImmediate))
REGISTER_COMPONENT(DisplayWithCarIndex)

namespace {

// The central game state, or none with an error line saying what is skipped without it.
TotalGameManager* GameState(std::string_view who, std::string_view skipped) {
  // `skipped` ends in its verb, as in "the level change is", because the log line adds " skipped"
  // after it.
  TotalGameManager* tgm = TotalGameManager::Instance();
  if (!tgm)
    Log::Error(std::string(who) +
               ": no TotalGameManager in the scene (opened without \"Start\"); " +
               std::string(skipped) + " skipped");
  return tgm;
}

// x mod n in 0 .. n - 1, also for a negative x (n > 0).
int Mod(std::int64_t x, int n) { return static_cast<int>(((x % n) + n) % n); }

// Exactly the children of `group` named `name` active; the last of them, or none.
Transform* ShowChild(Transform* group, std::string_view name) {
  // `name` is compared with the children's object names, so a stored choice is found only while
  // the scene object keeps its name.
  return TransformTools::SetActiveTran(MethodExtensionForTransform::GetAllChild(group), name);
}

// The first-visit choices of the decoration groups, in the order they are stored.
constexpr std::pair<std::string_view, std::string_view> kFirstChoices[] = {
    {"gongzuojia", "gongzuojia_1"}, {"gongzuotai", "gongzuotai_1"}, {"diban", "diban_0"}};
constexpr std::string_view kFloorGroup = "diban";

}  // namespace

// ----------------------------------------------------------------------------------
// MapCtrl2

int MapCtrl2::NextCarIndex(int last, int add, int maxCarIndex) {
  // Below 1 there is no other car to choose, so the answer is car 0.
  if (maxCarIndex < 1) return 0;
  // Cars run from 0 to `maxCarIndex`, hence the modulo by one more: last 3, add 2, max 4 gives 5
  // mod 5 = 0. The sum is made in 64 bits so that a large stored index cannot overflow.
  return Mod(std::int64_t(last) + add, maxCarIndex + 1);
}

void MapCtrl2::Awake() {
  TotalGameManager* tgm = GameState(
      "MapCtrl2", "the progress save, the wanted car, the shop owner and the level display are");
  // The new car and owner are drawn before `PrepareDemandBox` initialises the box and before
  // anything is displayed, so the later steps find the values of this visit.
  if (tgm) {
    tgm->Save();
    DrawWantedCar();
    NextShopOwner();
  }
  PrepareDemandBox();
  GameObjectTools::SetActive(huanZhuangPack.get(), false);
  GameObjectTools::SetActive(UIPack.get(), true);
  if (huanZhuangBtn) huanZhuangBtn->onClick.AddListener(this, &MapCtrl2::HuanZhuangBtnClick);
  if (huanZhuangCloseBtn)
    huanZhuangCloseBtn->onClick.AddListener(this, &MapCtrl2::HuanZhuangCloseBtnClick);
  if (tgm) ShowLevel();
  if (dengJiBtn)
    dengJiBtn->onClick.AddListener(this, [this] {
      if (dengJiView) dengJiView->Show();
    });
  if (dengJiCloseBtn)
    dengJiCloseBtn->onClick.AddListener(this, [this] {
      if (dengJiView) dengJiView->Hide();
    });
  BindTestButtons();
  // Delayed, so the decoration entries are marked some time after this setup and not as part of
  // it.
  MySuperInvoke::Run(kDecorationInitDelay, {this, &MapCtrl2::HuanZhuangBtnInit});
}

void MapCtrl2::DrawWantedCar() {
  TotalGameManager* tgm = TotalGameManager::Instance();
  const int maxCar = tgm->GetMaxCarIndex();
  if (maxCar == 0) return;  // no job passed yet: the scene's wanted car stands
  int last = platform::Prefs::GetInt(kLastCarKey, 0);
  if (last < 0) {
    Log::Warning("MapCtrl2: the stored " + std::string(kLastCarKey) + " " + std::to_string(last) +
                 " is negative; read as 0");
    last = 0;
  }
  // The upper bound is exclusive, so `add` is 1 to `maxCar`. That is less than a full round of
  // `maxCar + 1` cars, so a stored car within the range is never drawn twice in a row.
  const int add = platform::Random::Range(1, maxCar + 1);
  const int need = NextCarIndex(last, add, maxCar);
  Log::Info("lastCarIndex:" + std::to_string(last) + ",addIndex:" + std::to_string(add) +
            ",carIndex_need:" + std::to_string(need));
  // Stored for the next visit, which counts on from this car.
  platform::Prefs::SetInt(kLastCarKey, need);
  tgm->carIndex_need = need;
}

void MapCtrl2::NextShopOwner() {
  TotalGameManager* tgm = TotalGameManager::Instance();
  // Also guards the modulo below, which needs a divisor above 0. With a single figure the result
  // is 0 whatever the step is.
  if (laoBanIndexMax < 1) {
    Log::Error("MapCtrl2: laoBanIndexMax is " + std::to_string(laoBanIndexMax) +
               " (at least 1 figure is needed); the shop owner stays " +
               std::to_string(tgm->laoBanIndex));
    return;
  }
  // 1 .. max - 1 figures on, so the owner always changes when there are several.
  const int step = platform::Random::Range(1, laoBanIndexMax);
  // With 4 figures, owner 3 and step 2 give 5 mod 4 = 1.
  tgm->laoBanIndex = Mod(std::int64_t(tgm->laoBanIndex) + step, laoBanIndexMax);
}

void MapCtrl2::PrepareDemandBox() {
  XuQiuKuangCtrl* box = XuQiuKuangCtrl::Instance();
  // The box is initialised only with a game state, but its menu and `xingXingPack` are hidden
  // either way; `Greet` shows the menu later.
  if (TotalGameManager::Instance()) box->Init();
  box->ShowMenu3(false);
  GameObjectTools::SetActive(box->xingXingPack.get(), false);
}

void MapCtrl2::ShowLevel() {
  // Used without a check: `Awake` calls this only when the game state exists.
  const TotalGameManager* tgm = TotalGameManager::Instance();
  const int level = tgm->level();
  TransformTools::SetActiveTran(dengJiImageArray, level);
  TransformTools::SetActiveTran(dengJiDisplayArray, level);
  if (dengJiJinDu) dengJiJinDu->SetFillAmount(tgm->levelJinDu());
  // At the top level the button is disabled, so the level view no longer opens from it.
  if (dengJiBtn && level == TotalGameManager::kMaxLevel) dengJiBtn->SetEnabled(false);
}

void MapCtrl2::BindTestButtons() {
  // `change` is a pointer to the method to run, so both buttons share one handler. The game state
  // is looked up at the press, not at binding time.
  const auto bind = [this](const Ref<platform::Button>& button,
                           void (TotalGameManager::*change)()) {
    if (!button) return;
    button->onClick.AddListener(this, [change] {
      TotalGameManager* tgm = GameState("MapCtrl2", "the level change is");
      if (!tgm) return;
      (tgm->*change)();
      // The scene is loaded again because the level is displayed only from `Awake`.
      MySceneLoader::ReStart();
    });
  };
  bind(levelUpBtn, &TotalGameManager::LevelUp);
  bind(levelReduceBtn, &TotalGameManager::LevelReduce);
}

void MapCtrl2::Start() {
  if (btn) btn->onClick.AddListener(this, [] { MySceneLoader::LoadScene("Lv1"); });
  if (collectionBtn)
    collectionBtn->onClick.AddListener(this, [] { MySceneLoader::LoadScene("Collection"); });
  // Hides the menus before `Play` starts the clock for `Greet`, which opens the third one.
  XuQiuKuangCtrl::Instance()->HideAllMenu();
  Play();
}

void MapCtrl2::Play() {
  if (renView) renView->Show();
  MySuperInvoke::Run(kSoundDelay, Action(this, [] { MyPlaySound::Play("daojuchuxian"); }));
  MySuperInvoke::Run(kGreetDelay, {this, &MapCtrl2::Greet});
}

void MapCtrl2::Greet() {
  // `Hi` picks its sound by the figure that is active, so `kGreetDelay` has to leave
  // `NanGuKeDisplay::ShowOwner` time to run first.
  if (renView)
    if (auto* owner = renView->gameObject()->GetComponentInChildren<NanGuKeDisplay>(true))
      owner->Hi();
  XuQiuKuangCtrl::Instance()->ShowMenu3(true);
  // The panel to show sits on the parent of `btn`; without a button, parent or `ViewItemDisplay`
  // this step is left out.
  Transform* btnParent = btn ? btn->transform()->parent() : nullptr;
  if (auto* view = btnParent ? btnParent->gameObject()->GetComponent<ViewItemDisplay>() : nullptr)
    view->Show();
}

void MapCtrl2::HuanZhuangBtnInit() {
  // Fills in only groups with nothing stored, so a player's choice is kept. It runs before the
  // loop below, which reads the store, so on a first visit the defaults are already marked as
  // selected.
  for (const auto& [group, item] : kFirstChoices)
    if (MapBGDisplayCtrl::Load(group).empty()) MapBGDisplayCtrl::Save(group, item);
  if (!huanZhuangBtnPack) return;
  for (ZhuangShiBuyItem* entry :
       huanZhuangBtnPack->GetComponentsInChildren<ZhuangShiBuyItem>(true)) {
    auto* groupBtn = entry->selectBtn ? entry->selectBtn->GetComponent<GroupBtn>() : nullptr;
    if (!groupBtn) {
      Log::Warning("MapCtrl2: the decoration entry '" + entry->objectName() +
                   "' has no select button with a GroupBtn");
      continue;
    }
    groupBtn->SetSelected(MapBGDisplayCtrl::IsSelected(entry->typeName, entry->itemName));
  }
}

void MapCtrl2::HuanZhuangBtnClick() {
  // View i hides after i times `kControlStep`, one after the other. Each lambda holds its own copy
  // of the reference, so it does not depend on the array later.
  for (std::size_t i = 0; i < ScaleAnimArray.size(); ++i)
    MySuperInvoke::Run(kControlStep * static_cast<float>(i),
                       Action(this, [view = ScaleAnimArray[i]] {
                         if (view) view->Hide();
                       }));
  MyPlaySound::Play("daojuchuxian");
  MySuperInvoke::Run(kPackSwitchDelay, Action(this, [this] {
                       GameObjectTools::SetActive(huanZhuangPack.get(), true);
                       GameObjectTools::SetActive(UIPack.get(), false);
                       // Started under the name that `HuanZhuangCloseBtnClick` stops, so the two
                       // strings have to stay equal.
                       StartRoutine("ShowItems", ShowItems(ScaleAnimArray2));
                     }));
}

void MapCtrl2::HuanZhuangCloseBtnClick() {
  MyPlaySound::Play("收起");
  StopRoutine("ShowItems");  // an entry still to come must not show on the way out
  // The entries leave all at once, unlike the opening, where `ShowItems` brings them one by one.
  HuanZhuangPackDisplay(false);
  // `huanZhuangPack` stays active until the delay is over, which gives the hide animations time to
  // be seen; then the controls of the main panel return in steps.
  MySuperInvoke::Run(kPackSwitchDelay, Action(this, [this] {
                       GameObjectTools::SetActive(huanZhuangPack.get(), false);
                       GameObjectTools::SetActive(UIPack.get(), true);
                       for (std::size_t i = 0; i < ScaleAnimArray.size(); ++i)
                         MySuperInvoke::Run(kControlStep * static_cast<float>(i),
                                            Action(this, [view = ScaleAnimArray[i]] {
                                              if (view) view->Show();
                                            }));
                     }));
}

void MapCtrl2::HuanZhuangPackDisplay(bool isDisplay) {
  for (const Ref<ViewItemDisplay>& view : ScaleAnimArray2) {
    if (!view) continue;
    if (isDisplay)
      view->Show();
    else
      view->Hide();
  }
}

// The list is taken by value because the routine goes on after its caller has returned; a
// reference could dangle at the first wait.
platform::Routine MapCtrl2::ShowItems(std::vector<Ref<ViewItemDisplay>> items) {
  for (const Ref<ViewItemDisplay>& item : items) {
    if (item) item->Show();
    // An empty entry waits as well, so it leaves a gap of one step in the sequence.
    co_await platform::WaitForSeconds(kPanelStep);
  }
}

// ----------------------------------------------------------------------------------
// MapBGDisplayCtrl

void MapBGDisplayCtrl::Start() {
  // `ChangeDisplay` searches this list, so a call before `Start` finds no group and does nothing.
  tranList = {diBanParent, haiBaoParent, gongJuXiangParent, gongZuoJiaParent, gongZuoTaiParent};
  for (const Ref<Transform>& group : tranList) {
    if (!group) continue;
    // The group's object name is its key in the store. Renaming the object in the scene cuts it
    // off from the saved choice.
    const std::string stored = Load(group->objectName());
    // Without a stored choice the group keeps the children as the scene has them.
    if (!stored.empty()) ShowChild(group.get(), stored);
  }
}

void MapBGDisplayCtrl::ChangeDisplay(const std::string& typeName, const std::string& itemName) {
  const auto found = std::find_if(tranList.begin(), tranList.end(), [&](const Ref<Transform>& t) {
    return t && t->objectName() == typeName;
  });
  if (found == tranList.end()) return;
  Transform* group = found->get();
  Transform* child = ShowChild(group, itemName);
  if (!child)
    Log::Warning("MapBGDisplayCtrl: the group '" + typeName + "' has no choice '" + itemName +
                 "'; it shows none");
  Save(typeName, itemName);
  // The floor gets the large effect; other groups twinkle at the chosen child, or at the group
  // itself when no child matched.
  if (typeName == kFloorGroup)
    ParticleManager::BigSuccess();
  else
    ParticleManager::Instance()->Show((child ? child : group)->position(), kTwinkle);
  MyPlaySound::Play("完成");
}

void MapBGDisplayCtrl::Save(std::string_view typeName, std::string_view itemName) {
  platform::Prefs::SetString(std::string(kKeyPrefix) + std::string(typeName), itemName);
}

std::string MapBGDisplayCtrl::Load(std::string_view typeName) {
  // An empty result means that nothing was chosen yet; `Start` and `HuanZhuangBtnInit` both rely
  // on that.
  return platform::Prefs::GetString(std::string(kKeyPrefix) + std::string(typeName));
}

bool MapBGDisplayCtrl::IsSelected(std::string_view typeName, std::string_view itemName) {
  return Load(typeName) == itemName;
}

// ----------------------------------------------------------------------------------
// NanGuKeDisplay

void NanGuKeDisplay::Start() { MySuperInvoke::Run(kShowDelay, {this, &NanGuKeDisplay::ShowOwner}); }

void NanGuKeDisplay::ShowOwner() {
  const TotalGameManager* tgm = GameState("NanGuKeDisplay", "the shop owner's figure is");
  // `laoBanIndex` is used as the position in `displayArray`, so the order of the figures there
  // decides who is shown.
  if (tgm) TransformTools::SetActiveTran(displayArray, tgm->laoBanIndex);
}

void NanGuKeDisplay::Hi() {
  // Reads the figure from the scene and not from the game state, so the greeting matches what is
  // on screen. A negative index means that none is active.
  const int shown = TransformTools::GetActiveTranIndex(displayArray);
  if (shown < 0) {
    Log::Warning("NanGuKeDisplay on '" + objectName() + "': no figure shown; no greeting");
    return;
  }
  // The voice depends on the order of `displayArray`: figures up to and including
  // `kLastMaleFigure` say "hi", those after it use the other sound.
  MyPlaySound::Play(shown > kLastMaleFigure ? "打招呼_女" : "hi");
}

// ----------------------------------------------------------------------------------
// GuKeCtrl

void GuKeCtrl::Start() {
  if (btn) {
    GameObjectTools::SetActive(btn.get(), false);
    btn->onClick.AddListener(this, &GuKeCtrl::Click);
  }
  MyUGUI::FadeImmediate(display1.get(), 1);
  MyUGUI::FadeImmediate(display2.get(), 0);
  // The whole figure starts invisible and stays so until `Move` is called.
  MyUGUI::FadeImmediate(transform(), 0);
}

void GuKeCtrl::Move() {
  Transform* self = transform();
  // Ends tweens still running on this transform, such as an earlier walk, which would pull against
  // the new one.
  platform::Tweens::Kill(self);
  // A fade longer than the walk is cut to the walk's length, and a negative one counts as 0. At 0
  // the figure is simply there at once.
  const float fade = std::clamp(fadeTime, 0.0f, kWalkTime);
  MyUGUI::FadeImmediate(self, fade > 0 ? 0 : 1);
  if (fade > 0) MyUGUI::Fade(self, 1, fade);
  if (startPos) self->SetPosition(startPos->position());
  if (movePos) platform::Tweens::Move(self, movePos->position(), kWalkTime);
  // The button appears when the walk ends, so the customer can be clicked only after arriving.
  MySuperInvoke::Run(kWalkTime,
                     Action(this, [this] { GameObjectTools::SetActive(btn.get(), true); }));
}

void GuKeCtrl::Click() {
  MyUGUI::Fade(display1.get(), 0, kLookChange);
  MyUGUI::Fade(display2.get(), 1, kLookChange);
  GameObjectTools::SetActive(btn.get(), false);
  // Counts the clicks, and only the first one schedules another `Move`. The customer therefore
  // comes back once, and a second click ends the visits.
  ++playTime;
  MySuperInvoke::Run(kWalkTime, {this, &GuKeCtrl::Leave});
  if (playTime == 1)
    MySuperInvoke::Run(platform::Random::Range(kReturnMin, kReturnMax), {this, &GuKeCtrl::Move});
}

void GuKeCtrl::Leave() {
  if (endPos) platform::Tweens::Move(transform(), endPos->position(), kWalkTime);
  // The fade is delayed so that it ends together with the walk: for a walk of 2 s and a fade of
  // 0.5 s it would start at 1.5 s.
  if (const float fade = std::clamp(fadeTime, 0.0f, kWalkTime); fade > 0)
    MyUGUI::Fade(transform(), 0, fade).SetDelay(kWalkTime - fade);
  if (TotalGameManager* tgm = GameState("GuKeCtrl", "the customer's pay is")) tgm->GoldAdd(kPay);
  // Sets the final state when the walk is over, which also covers a `fadeTime` of 0, where no fade
  // runs.
  MySuperInvoke::Run(kWalkTime, Action(this, [this] { MyUGUI::FadeImmediate(transform(), 0); }));
}

// ----------------------------------------------------------------------------------
// PathMovementItem

void PathMovementItem::MoveTo(int posIndex) {
  if (posIndex == currentPathIndex) return;
  const int count = static_cast<int>(pathPackArray.size());
  // Segment i leads from position i to position i + 1, so `count` segments join the positions 0 to
  // `count`, and `count` itself is a valid end.
  const int from = std::clamp(currentPathIndex, 0, count);
  const int to = std::clamp(posIndex, 0, count);
  // The requested index is kept unclamped. With 3 segments, going to 5 walks to position 3 but
  // stores 5; the next call clamps it to 3 again as its start.
  currentPathIndex = posIndex;
  std::vector<Ref<Transform>> points;
  // From 1 to 3 this collects the points of segments 1 and 2. From 3 to 1 it collects the same
  // points in the same order, and the reversal below turns them into the way back.
  for (int segment = std::min(from, to); segment < std::max(from, to); ++segment)
    for (Transform* point : MethodExtensionForTransform::GetAllChild(pathPackArray[segment].get()))
      points.emplace_back(point);
  if (to < from) std::reverse(points.begin(), points.end());
  if (points.empty()) return;  // nothing between the two (clamped) positions
  if (!movePath) {
    Log::Error("PathMovementItem on '" + objectName() + "': no movePath; the marker stays");
    return;
  }
  // The points are moved into the path, so `points` must not be used after this line.
  movePath->SetPoints(std::move(points));
  movePath->Move();
}

// ----------------------------------------------------------------------------------
// DisplayWithCarIndex

void DisplayWithCarIndex::Start() {
  // The picture is chosen once, at the start, by `carIndex` and not by the wanted `carIndex_need`.
  // The order of the children has to follow the car numbers.
  if (const TotalGameManager* tgm = GameState("DisplayWithCarIndex", "the car picture is"))
    TransformTools::SetActiveTran(MethodExtensionForTransform::GetAllChild(transform()),
                                  tgm->carIndex);
}

}  // namespace game
