/*
 * Turns the host's installed-app text into two filtered cross-promotion lists and serves random
 * entries, the more-games view, download links and the banner decision from them. SetAppList
 * stores the package names first and then starts TopViewInit, which starts SubViewInit once its
 * own list is read; that one ends in DataGetFinish, and a failed reply stops the chain where it
 * stands. Filtering reads the names from the canvas that Instance returns, and the download flag
 * is found by comparing links with appBag, so SetPara's text has to be there before a reply is
 * read. Instance and Awake share one stored canvas.
 */
#include "host/start_canvases.h"

#include <algorithm>

#include "foundation/ad_seam.h"
#include "foundation/array_tools.h"
#include "foundation/culture_text.h"
#include "foundation/execution.h"
#include "foundation/object_tools.h"
#include "foundation/transform_tools.h"
#include "host/ad_manager.h"
#include "host/recommendation_dialogs.h"
#include "platform/base/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/io/store.h"

namespace game {

namespace Log = platform::Log;
using platform::NextFrame;
using platform::Routine;
using platform::Transform;
using ADType = AdSeam::ADType;

REGISTER_COMPONENT(Canvas_Start_Ambery, METHOD(SetAppList), METHOD(SetPara),
                   METHOD(ShowMoreGameView1), METHOD(ShowMoreGameView2), METHOD(ShowBanner),
                   METHOD(DataGetFinish), METHOD(ClearSave))
REGISTER_COMPONENT(Canvas_Start_Ambery_overseas, METHOD(SetAppList), METHOD(SetPara))

namespace {

constexpr std::string_view kAppListPath = "/port/api/appList";

platform::Ref<Canvas_Start_Ambery> domesticCanvas;  // none once its object is gone

// The edition of the run; without a manager one without a source id.
ADType Edition() {
  const AdSeam* m = AdSeam::Instance();
  return m ? m->aDType : ADType::Ambery;
}

// Lunet on its own channel: no aggregation. Read at each call (no manager: no).
bool LunetWithoutAggregation() {
  const AdSeam* m = AdSeam::Instance();
  return m && m->aDType == ADType::Lunet && !m->isLunetJuHe;
}

// How a list reply failed: an empty text (a failed request) or one that is no JSON object, a
// status other than success, or a field missing or malformed further in.
enum class Failure { NotParsed, Status, Field };
// Sorts by the opening words of the error text, so rewording a message in the reader moves it to
// Field without any compile error. "status 3" gives Status, and so does a reply with no status
// member at all; a member missing inside an entry gives Field.
Failure KindOf(const std::string& reason) {
  if (reason == "empty reply" || reason.starts_with("not JSON") ||
      reason.starts_with("not an object"))
    return Failure::NotParsed;
  if (reason.starts_with("status ") || reason.starts_with("missing member status"))
    return Failure::Status;
  return Failure::Field;
}

// Lower case to match the scene lists, which Start lowers too; with no active scene the result is
// "", which a list matches only if it holds an empty entry.
std::string ActiveSceneLower() {
  const platform::Scene* scene = platform::World::Current().scenes().activeScene();
  return scene ? ToLower(scene->name()) : std::string();
}

// A child that is still alive (one destroyed this frame stays listed until the frame ends).
bool HasLiveChild(const Transform* slot) {
  if (!slot) return false;
  return std::ranges::any_of(slot->children(), [](const Transform* t) { return t && t->alive(); });
}

template <class Dialog>
bool Showing() {
  const Dialog* d = Dialog::Instance();
  return d && d->isShowing;
}

}  // namespace

// ------------------------------------------------------------------------------ instance

Canvas_Start_Ambery* Canvas_Start_Ambery::Instance() {
  // The stored reference empties when its object is destroyed, so the search runs again then, and
  // at each call while no canvas exists.
  if (!domesticCanvas) domesticCanvas = platform::FindObjectOfType<Canvas_Start_Ambery>();
  return domesticCanvas.get();
}

// The first canvas to wake or to be found stays the stored one; a second canvas does not replace
// it while it lives.
void Canvas_Start_Ambery::Awake() {
  if (!domesticCanvas) domesticCanvas = this;
}

// Lowered once here, because scene names are compared in lower case. An entry added later has to
// be lower case already or it never matches.
void Canvas_Start_Ambery::Start() {
  for (std::string& name : sceneNameList_NoBanner) name = ToLower(name);
  for (std::string& name : sceneNameList_ShowBWAD) name = ToLower(name);
}

// ------------------------------------------------------------------------------ host answers

void Canvas_Start_Ambery::SetPara(const std::string& value) {
  paras.push_back(value);
  Log::Info("ADS Canvas_Start_Ambery SetZentariPara:" + value);
  // Replaces the former package but does not look through lists already read; ios_id follows at
  // the next fetch.
  appBag = value;
  Log::Info("ADS Canvas_Start_Ambery SetZentariPara end");
}

void Canvas_Start_Ambery::SetAppList(const std::string& appList) {
  appLists.push_back(appList);
  appNameList.clear();
  std::string_view rest = appList;
  // Cuts at each comma and drops empty pieces: "a.b,,c.d," gives "a.b" and "c.d". The last piece
  // has no comma, so find returns npos, substr takes the whole rest and the loop ends. Blanks are
  // not trimmed, so " c.d" would not equal "c.d" in the filter.
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    if (!piece.empty()) appNameList.emplace_back(piece);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // Stands after the parsing, so appNameList is renewed even when this return skips the fetch and
  // the two lists keep their earlier filtering.
  if (LunetWithoutAggregation() && !LimitExec::Instance()->IsUsable("TopViewInit", -1, this))
    return;
  StartRoutine(TopViewInit());
}

// ------------------------------------------------------------------------------ the lists

Routine Canvas_Start_Ambery::TopViewInit() {
  Log::Info("获取数据 0");
  // The reply comes back as a plain string, so the request is over before the routine first
  // yields; reading it is left to the next frame.
  const std::string text = FetchCrossPromotion(AppListUrl("2", Edition()));
  Log::Info("获取数据 1");
  co_await NextFrame();
  Log::Info("获取数据 2");
  auto list = ReadPromotedList(text, kAppListPath, true);
  // Field is only a filler when the list was read; each test below therefore checks the list as
  // well.
  const Failure failure = list ? Failure::Field : KindOf(list.error());
  if (!list && failure == Failure::NotParsed) {
    Log::Error("获取数据Error " + list.error());
    co_return;
  }
  Log::Info("获取数据 3");
  if (!list && failure == Failure::Status) {
    Log::Info("获取moreGameList数据 失败");
    co_return;
  }
  Log::Info("获取moreGameList数据 成功");
  if (!list) {
    Log::Error("获取数据Error " + list.error());
    co_return;
  }
  topAppDataList = GetJsonDataList(list->apps);
  // Takes the unfiltered reply: this build's own package can be among the installed ones, and then
  // its entry is already gone from topAppDataList.
  TakeOwnFlag(list->apps);
  // Started only after the top list was read, so a failed top fetch leaves the second list and the
  // button untouched as well.
  StartRoutine(SubViewInit());
}

Routine Canvas_Start_Ambery::SubViewInit() {
  const std::string text = FetchCrossPromotion(AppListUrl("5", Edition()));
  co_await NextFrame();
  auto list = ReadPromotedList(text, kAppListPath, true);
  if (!list) {
    if (KindOf(list.error()) == Failure::Status)
      Log::Info("获取数据失败");
    else
      Log::Error("获取数据Error " + list.error());
    co_return;
  }
  subAppDataList = GetJsonDataList(list->apps);
  TakeOwnFlag(list->apps);
  DataGetFinish();
}

std::vector<PromotedGame> Canvas_Start_Ambery::GetJsonDataList(
    const std::vector<PromotedGame>& apps) {
  const Canvas_Start_Ambery* canvas = Instance();
  if (!canvas) return apps;
  const std::vector<std::string>& installed = canvas->appNameList;
  if (installed.empty()) Log::Info("GetJsonDataList 没有获取到本地安装的appNameList");
  std::vector<PromotedGame> kept;
  for (const PromotedGame& app : apps) {
    const std::string package = PackageOfLink(app.app_link);
    // Whole-string, case-sensitive comparison. With no installed names nothing is dropped and the
    // reply is kept in full.
    if (std::ranges::find(installed, package) != installed.end()) {
      Log::Info("GetJsonDataList 排除已经安装的app：" + package);
      continue;
    }
    kept.push_back(app);
  }
  return kept;
}

// Without a matching entry ios_id keeps its value, so a reply that lacks this build does not clear
// the flag. The second list is read after the top one, so its entry wins when both have one. The
// empty check keeps an unset appBag from equalling a link that yields no package.
void Canvas_Start_Ambery::TakeOwnFlag(const std::vector<PromotedGame>& apps) {
  if (appBag.empty()) return;
  for (const PromotedGame& app : apps)
    if (PackageOfLink(app.app_link) == appBag) ios_id = DownloadFlagOfRecommend(app.is_recommend);
}

void Canvas_Start_Ambery::DataGetFinish() {
  if (LunetWithoutAggregation()) return;
  if (MoreGameBtnAnim_guoNei* button = MoreGameBtnAnim_guoNei::Instance()) button->ShowItem();
}

// ------------------------------------------------------------------------------ draws

std::optional<PromotedGame> Canvas_Start_Ambery::GetRandomAppData() const {
  // The range holds 50 even and 50 odd numbers, so both lists are equally likely whatever their
  // lengths; a draw of 37 is odd and picks the second list.
  const bool second = platform::Random::Range(0, 100) % 2 == 1;
  const std::vector<PromotedGame>& list = second ? subAppDataList : topAppDataList;
  if (list.empty()) return std::nullopt;
  return ArrayTools::GetRandomItem(list);
}

std::vector<PromotedGame> Canvas_Start_Ambery::GetRandomAppData(int dataCount) const {
  std::vector<PromotedGame> out;
  if (dataCount != 3) return out;
  if (!topAppDataList.empty()) out.push_back(ArrayTools::GetRandomItem(topAppDataList));
  // This method is const, so the drawn entries are copies and moving them out leaves
  // subAppDataList intact. With four top entries and one second entry the result has two items, so
  // callers must check the size.
  for (PromotedGame& app : ArrayTools::GetRandomItem(subAppDataList, 2))
    out.push_back(std::move(app));
  return out;
}

std::vector<PromotedGame> Canvas_Start_Ambery::GetRandomJsonData(
    const std::vector<PromotedGame>& jsonDataAll, int dataCount) {
  return ArrayTools::GetRandomItem(jsonDataAll, dataCount);
}

// ------------------------------------------------------------------------------ view, banner

void Canvas_Start_Ambery::ShowMoreGameView(Transform* slot) {
  // Returns before the slot is emptied or the banner hidden, so without data the screen stays as
  // it was.
  if (topAppDataList.empty()) return;
  if (!slot) {
    Log::Warning("Canvas_Start_Ambery: no more-games slot on '" + objectName() + "'");
  } else if (!moreGameViewPrefab) {
    // The slot is emptied even without a template, so an old view does not stay open.
    MethodExtensionForTransform::DestoryAllChild(slot);
    Log::Warning("Canvas_Start_Ambery: no more-games view template on '" + objectName() + "'");
  } else {
    MethodExtensionForTransform::DestoryAllChild(slot);
    platform::GameObject* view = GameObjectTools::CreateEntity(moreGameViewPrefab.get(), slot);
    // A view without the controller is only logged and stays in the slot, where IsCanShowBanner
    // still counts it as open.
    if (auto* ctrl = view ? view->GetComponent<RecommendedGameListCtrl>() : nullptr)
      ctrl->Show();
    else if (view)
      Log::Warning("Canvas_Start_Ambery: the more-games view '" + view->name() +
                   "' has no RecommendedGameListCtrl");
  }
  // Reached by all three branches above: the banner goes even when no view could be made.
  AdSeam::StaticHideBanner();
}

void Canvas_Start_Ambery::ShowBanner() { StartRoutine(DelayedBanner()); }

Routine Canvas_Start_Ambery::DelayedBanner() {
  // The banner is requested after the wait without asking IsCanShowBanner here.
  co_await platform::WaitForSeconds(0.2);
  AdSeam::StaticShowBanner();
}

bool Canvas_Start_Ambery::IsCanShowBanner() const {
  // Any one of the three checks is enough to refuse. Scene names must match whole: "Map" is
  // lowered to "map" and refused by the default list, while "map2" passes.
  if (HasLiveChild(moreGameViewSlot.get()) || HasLiveChild(moreGameViewSlot2.get())) return false;
  if (Showing<ExitWithRecommendedGame>() || Showing<GameOverWithRecommendedGame>()) return false;
  const std::string scene = ActiveSceneLower();
  return std::ranges::find(sceneNameList_NoBanner, scene) == sceneNameList_NoBanner.end();
}

// ------------------------------------------------------------------------------ links

void Canvas_Start_Ambery::ClickNewGameIcon(std::string_view url) { MyADManager::ShowNewGame(url); }

// ios_id is empty until this build's own entry has been read, so until then, as without a canvas,
// the link goes to the store page.
void Canvas_Start_Ambery::DownloadGame(std::string_view url) {
  const Canvas_Start_Ambery* canvas = Instance();
  if (canvas && canvas->ios_id == "2")
    MyADManager::DownloadNewGame(url);
  else
    ClickNewGameIcon(url);
}

std::string Canvas_Start_Ambery::StaticGetAppBag() {
  const Canvas_Start_Ambery* canvas = Instance();
  return canvas ? canvas->appBag : std::string();
}

// Clears what is stored, not what is in memory: the lists, appBag and ios_id of this run remain.
void Canvas_Start_Ambery::ClearSave() { platform::Prefs::DeleteAll(); }

// ------------------------------------------------------------------------------ overseas

void Canvas_Start_Ambery_overseas::SetCountry(const std::string& value, bool withRefresh) {
  (void)withRefresh;
  countries.push_back(value);
}

}  // namespace game
