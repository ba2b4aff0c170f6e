/*
 * Carries the host's texts (installed packages, parameters, country) through to filtered lists of
 * recommended games, in two variants that share the small helpers at the top. In both, a host text
 * is stored first, a routine fetches a list, the reply is read and checked, and then the member
 * lists are replaced and a button is told to show them. The domestic variant chains two fetches,
 * while the overseas one runs a single named request that a newer one replaces. Static calls reach
 * the live canvas through Instance() and have a fallback when there is none.
 */
#include "host/editions/start_canvases.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "foundation/language/app_language.h"
#include "foundation/services/ad_seam.h"
#include "foundation/services/execution.h"
#include "foundation/utilities/array_tools.h"
#include "foundation/utilities/culture_text.h"
#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "host/adverts/ad_manager.h"
#include "host/adverts/bw_inter_ad.h"
#include "host/more_games/more_games_buttons.h"
#include "host/more_games/publisher_http.h"
#include "host/more_games/recommendation_dialogs.h"
#include "platform/base/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/wall_clock.h"
#include "platform/core/world.h"
#include "platform/event/event_bus.h"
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
REGISTER_COMPONENT(Canvas_Start_Ambery_overseas, METHOD(SetAppList), METHOD(SetPara),
                   METHOD(GetAppList), METHOD(ShowMoreGameView1), METHOD(ShowMoreGameView2),
                   METHOD(ShowBanner), METHOD(UpdateValue), METHOD(ClearSave), METHOD(Start_Advert),
                   METHOD(Start_AdvertSuccess), METHOD(Start_ADClick), METHOD(Start_MoreClick),
                   METHOD(Start_CommentClick), METHOD(Start_Protocol))

namespace {

// Handed to the reader of both domestic lists; the address that is fetched comes from AppListUrl
// instead.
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
  // Without the null test first, a level opened directly would read through a null manager.
  return m && m->aDType == ADType::Lunet && !m->isLunetJuHe;
}

// How a list reply failed: an empty text (a failed request) or one that is no JSON object, a
// status other than success, or a field missing or malformed further in.
enum class Failure { NotParsed, Status, Field };
// The reader reports failures as text, so the kind is told from its first words: "status 500"
// gives Status, "not JSON..." gives NotParsed. A missing status member counts as Status, while
// another missing member falls through to Field. If the reader's wording changes, these prefixes
// must change with it.
Failure KindOf(const std::string& reason) {
  if (reason == "empty reply" || reason.starts_with("not JSON") ||
      reason.starts_with("not an object"))
    return Failure::NotParsed;
  if (reason.starts_with("status ") || reason.starts_with("missing member status"))
    return Failure::Status;
  return Failure::Field;
}

// Scene names are compared in lower case because both Start() methods lower-case the lists.
// Without an active scene the result is "", which the default lists do not contain.
std::string ActiveSceneLower() {
  const platform::Scene* scene = platform::World::Current().scenes().activeScene();
  return scene ? ToLower(scene->name()) : std::string();
}

// A child that is still alive (one destroyed this frame stays listed until the frame ends).
bool HasLiveChild(const Transform* slot) {
  // A slot that was not assigned, or is gone, counts as empty.
  if (!slot) return false;
  return std::ranges::any_of(slot->children(), [](const Transform* t) { return t && t->alive(); });
}

// The pieces of a text at ",", empty ones left out.
std::vector<std::string> SplitPackages(std::string_view text) {
  // "a,,b" gives "a" and "b", and "" gives no pieces. Pieces are not trimmed, so a space after a
  // comma stays part of the package and the later exact comparison would miss it.
  std::vector<std::string> out;
  while (true) {
    const auto comma = text.find(',');
    // On the last piece comma is npos, and substr then takes everything that is left.
    if (const std::string_view piece = text.substr(0, comma); !piece.empty())
      out.emplace_back(piece);
    if (comma == std::string_view::npos) return out;
    text.remove_prefix(comma + 1);
  }
}

// Works for a dialog type with a static Instance() and an isShowing(); a dialog that does not
// exist counts as not showing.
template <class Dialog>
bool Showing() {
  const Dialog* d = Dialog::Instance();
  return d && d->isShowing();
}

}  // namespace

// ------------------------------------------------------------------------------ instance

Canvas_Start_Ambery* Canvas_Start_Ambery::Instance() {
  // The reference turns empty when its object goes away, so the search runs again then, and also
  // on each call while no canvas exists.
  if (!domesticCanvas) domesticCanvas = platform::FindObjectOfType<Canvas_Start_Ambery>();
  return domesticCanvas.get();
}

void Canvas_Start_Ambery::Awake() {
  // The first canvas to wake keeps the place; a second one does not replace it while the first is
  // alive.
  if (!domesticCanvas) domesticCanvas = this;
}

void Canvas_Start_Ambery::Start() {
  // ActiveSceneLower() gives lower-case names, so an entry such as "Map" would not match without
  // this step.
  for (std::string& name : sceneNameList_NoBanner) name = ToLower(name);
  for (std::string& name : sceneNameList_ShowBWAD) name = ToLower(name);
}

// ------------------------------------------------------------------------------ host answers

void Canvas_Start_Ambery::SetPara(const std::string& value) {
  // Starts no fetch. The package is needed when a list reply is read, since TakeOwnFlag compares
  // against it; a text that arrives after the reply affects the flag only at the next fetch.
  paras.push_back(value);
  Log::Info("ADS Canvas_Start_Ambery SetZentariPara:" + value);
  appBag = value;
  Log::Info("ADS Canvas_Start_Ambery SetZentariPara end");
}

void Canvas_Start_Ambery::SetAppList(const std::string& appList) {
  appLists.push_back(appList);
  // Replaced before the fetch starts, so that the replies are filtered against the new packages.
  // Lists already held are not filtered again here.
  appNameList = SplitPackages(appList);
  // The limit is asked only in Lunet without aggregation, because && stops at the first false;
  // other editions fetch on every call.
  if (LunetWithoutAggregation() && !LimitExec::Instance()->IsUsable("TopViewInit", -1, this))
    return;
  StartRoutine(TopViewInit());
}

// ------------------------------------------------------------------------------ the lists

Routine Canvas_Start_Ambery::TopViewInit() {
  // Every failed path leaves before topAppDataList is assigned, so the old lists stay, the second
  // list is not asked for and the button is not told. The reply is held as text across the
  // one-frame wait and read in the next frame.
  Log::Info("获取数据 0");
  const std::string text = FetchCrossPromotion(AppListUrl("2", Edition()));
  Log::Info("获取数据 1");
  co_await NextFrame();
  Log::Info("获取数据 2");
  auto list = ReadPromotedList(text, kAppListPath, true);
  // Field is only a filler when the list was read; error() may be asked only when there is no
  // list, and each later use of the kind tests that again.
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
  // Takes the unfiltered entries on purpose: this build's own package may be among the installed
  // ones, and the filtered list would then no longer hold the entry that carries the flag.
  TakeOwnFlag(list->apps);
  StartRoutine(SubViewInit());
}

Routine Canvas_Start_Ambery::SubViewInit() {
  // Runs after the top list has been stored, so a failure here leaves a new top list beside the
  // old second list, and DataGetFinish is not reached.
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
  // Same order as for the top list; an own entry found here overrides the flag taken from the top
  // list.
  subAppDataList = GetJsonDataList(list->apps);
  TakeOwnFlag(list->apps);
  DataGetFinish();
}

std::vector<PromotedGame> Canvas_Start_Ambery::GetJsonDataList(
    const std::vector<PromotedGame>& apps) {
  // Static, so the installed packages come from the current canvas. With no packages known nothing
  // is dropped and the case is only logged. With "com.a" installed, an entry whose link gives
  // "com.a" is left out and the others keep their order.
  const Canvas_Start_Ambery* canvas = Instance();
  if (!canvas) return apps;
  const std::vector<std::string>& installed = canvas->appNameList;
  if (installed.empty()) Log::Info("GetJsonDataList 没有获取到本地安装的appNameList");
  std::vector<PromotedGame> kept;
  for (const PromotedGame& app : apps) {
    const std::string package = PackageOfLink(app.app_link);
    if (std::ranges::find(installed, package) != installed.end()) {
      Log::Info("GetJsonDataList 排除已经安装的app：" + package);
      continue;
    }
    kept.push_back(app);
  }
  return kept;
}

void Canvas_Start_Ambery::TakeOwnFlag(const std::vector<PromotedGame>& apps) {
  // With no package known, an entry whose link yields an empty package would otherwise match. If
  // no entry matches, ios_id keeps its earlier value.
  if (appBag.empty()) return;
  for (const PromotedGame& app : apps)
    if (PackageOfLink(app.app_link) == appBag) ios_id = DownloadFlagOfRecommend(app.is_recommend);
}

void Canvas_Start_Ambery::DataGetFinish() {
  // In Lunet without aggregation the lists are still stored, but the button is not asked to show
  // them.
  if (LunetWithoutAggregation()) return;
  if (MoreGameBtnAnim_guoNei* button = MoreGameBtnAnim_guoNei::Instance()) button->ShowItem();
}

// ------------------------------------------------------------------------------ draws

std::optional<PromotedGame> Canvas_Start_Ambery::GetRandomAppData() const {
  // A draw of 37 is odd and picks the second list, 40 picks the top list; the hundred values split
  // into fifty each.
  const bool second = platform::Random::Range(0, 100) % 2 == 1;
  const std::vector<PromotedGame>& list = second ? subAppDataList : topAppDataList;
  if (list.empty()) return std::nullopt;
  return ArrayTools::GetRandomItem(list);
}

std::vector<PromotedGame> Canvas_Start_Ambery::GetRandomAppData(int dataCount) const {
  std::vector<PromotedGame> out;
  // Only a request for three is served. With an empty top list the result has at most the two
  // second-list entries, so callers must check the size.
  if (dataCount != 3) return out;
  if (!topAppDataList.empty()) out.push_back(ArrayTools::GetRandomItem(topAppDataList));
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
  // With no top entries the slot and the banner are left as they are. Otherwise the old view is
  // removed before the new one is created, so a slot does not stack views. A missing template
  // still empties the slot, while a missing slot only logs.
  if (topAppDataList.empty()) return;
  if (!slot) {
    Log::Warning("Canvas_Start_Ambery: no more-games slot on '" + objectName() + "'");
  } else if (!moreGameViewPrefab) {
    MethodExtensionForTransform::DestoryAllChild(slot);
    Log::Warning("Canvas_Start_Ambery: no more-games view template on '" + objectName() + "'");
  } else {
    MethodExtensionForTransform::DestoryAllChild(slot);
    platform::GameObject* view = GameObjectTools::CreateEntity(moreGameViewPrefab.get(), slot);
    if (auto* ctrl = view ? view->GetComponent<RecommendedGameListCtrl>() : nullptr)
      ctrl->Show();
    else if (view)
      Log::Warning("Canvas_Start_Ambery: the more-games view '" + view->name() +
                   "' has no RecommendedGameListCtrl");
  }
  // Reached after the warnings too, so the banner is hidden even when no view could be opened.
  AdSeam::StaticHideBanner();
}

void Canvas_Start_Ambery::ShowBanner() { StartRoutine(DelayedBanner()); }

// The wait is a routine of its own, so ShowBanner() returns at once. IsCanShowBanner() is not
// consulted here.
Routine Canvas_Start_Ambery::DelayedBanner() {
  co_await platform::WaitForSeconds(0.2);
  AdSeam::StaticShowBanner();
}

// Open views and dialogs are tested before the scene name. With the default list a scene named
// "Map" becomes "map", is found, and gives false.
bool Canvas_Start_Ambery::IsCanShowBanner() const {
  if (HasLiveChild(moreGameViewSlot.get()) || HasLiveChild(moreGameViewSlot2.get())) return false;
  if (Showing<ExitWithRecommendedGame>() || Showing<GameOverWithRecommendedGame>()) return false;
  const std::string scene = ActiveSceneLower();
  return std::ranges::find(sceneNameList_NoBanner, scene) == sceneNameList_NoBanner.end();
}

// ------------------------------------------------------------------------------ links

void Canvas_Start_Ambery::ClickNewGameIcon(std::string_view url) { MyADManager::ShowNewGame(url); }

void Canvas_Start_Ambery::DownloadGame(std::string_view url) {
  const Canvas_Start_Ambery* canvas = Instance();
  // The flag is the one from the last list replies. Before any reply it is empty, which leads to
  // the store page.
  if (canvas && canvas->ios_id == "2")
    MyADManager::DownloadNewGame(url);
  else
    ClickNewGameIcon(url);
}

std::string Canvas_Start_Ambery::StaticGetAppBag() {
  const Canvas_Start_Ambery* canvas = Instance();
  return canvas ? canvas->appBag : std::string();
}

void Canvas_Start_Ambery::ClearSave() { platform::Prefs::DeleteAll(); }

// ------------------------------------------------------------------------------ overseas

namespace {

platform::Ref<Canvas_Start_Ambery_overseas> overseasCanvas;  // none once its object is gone

// The views point at string literals, which live for the whole run. CountryLocale takes the first
// match, and each code stands in one row, so row order does not matter now; a code added to a
// second row would be hidden by the earlier one.
struct TaggedCodes {
  std::string_view tag;
  std::vector<std::string_view> codes;
};
// Language tag and the country codes written tag + "-" + code.
const std::vector<TaggedCodes> kTaggedCodes{{
    {"zh", {"CN", "TW", "HK", "MO"}},
    {"sq", {"AL"}},
    {"ar",
     {"DZ", "BH", "EG", "IQ", "JO", "KW", "LB", "LY", "MA", "OM", "QA", "SA", "TN", "AE", "YE"}},
    {"hy", {"AM"}},
    {"be", {"BY"}},
    {"bg", {"BG"}},
    {"bn", {"BD"}},
    {"hr", {"HR"}},
    {"cs", {"CZ"}},
    {"da", {"DK"}},
    {"div", {"MV"}},
    {"nl", {"NL"}},
    {"en", {"AU", "BZ", "CB", "IE", "JM", "NZ", "PH", "TT", "GB", "US", "ZW"}},
    {"et", {"EE"}},
    {"fo", {"FO"}},
    {"fa", {"IR"}},
    {"fr", {"FR", "MC"}},
    {"ka", {"GE"}},
    {"de", {"AT", "DE", "LI"}},
    {"el", {"GR"}},
    {"he", {"IL"}},
    {"hu", {"HU"}},
    {"is", {"IS"}},
    {"id", {"ID"}},
    {"it", {"IT"}},
    {"ja", {"JP"}},
    {"ko", {"KR"}},
    {"lv", {"LV"}},
    {"lt", {"LT"}},
    {"mk", {"MK"}},
    {"ms", {"BN", "MY"}},
    {"mn", {"MN"}},
    {"pl", {"PL"}},
    {"pt", {"BR", "PT"}},
    {"ro", {"RO"}},
    {"sk", {"SK"}},
    {"sl", {"SI"}},
    {"es",
     {"AR", "BO", "CL", "CO", "CR", "DO", "EC", "SV", "GT", "HN", "MX", "NI", "PA", "PY", "PE",
      "PR", "ES", "UY", "VE"}},
    {"sw", {"KE"}},
    {"sv", {"SE"}},
    {"th", {"TH"}},
    {"tr", {"TR"}},
    {"uk", {"UA"}},
    {"ur", {"PK"}},
    {"uz", {"UZ"}},
    {"vi", {"VN"}},
}};
// Codes that are their own locale.
constexpr std::array<std::string_view, 12> kBareCodes{"SG", "IN", "ZA", "SY", "BE", "CA",
                                                      "FI", "LU", "CH", "KZ", "NO", "RU"};

// One constant for the request, the logged address and the reader, so the three stay in step.
constexpr std::string_view kStatisticsListPath = "/v1/api/appList";

}  // namespace

// "MV" gives "div-MV", "CH" gives "CH", and "cn" gives "other". "AF" is answered first because its
// form has an underscore, which the table's joining with "-" cannot produce.
std::string CountryLocale(std::string_view code) {
  if (code == "AF") return "fa_AF";
  for (const TaggedCodes& row : kTaggedCodes)
    for (std::string_view c : row.codes)
      if (c == code) return std::string(row.tag) + "-" + std::string(code);
  if (std::ranges::find(kBareCodes, code) != kBareCodes.end()) return std::string(code);
  return "other";
}

Canvas_Start_Ambery_overseas* Canvas_Start_Ambery_overseas::Instance() {
  if (!overseasCanvas) overseasCanvas = platform::FindObjectOfType<Canvas_Start_Ambery_overseas>();
  return overseasCanvas.get();
}

void Canvas_Start_Ambery_overseas::Awake() {
  if (!overseasCanvas) overseasCanvas = this;
  // The handler calls a static method, so a click is reported through the canvas that Instance()
  // gives at that moment.
  AdSeam::SetCommentClickHook(Action(this, [] { StaticCommentClick(); }));
}

void Canvas_Start_Ambery_overseas::OnEnable() {
  // Subscribed under this canvas as the key, which OnDisable() uses to remove it. The lambda holds
  // a raw pointer to the canvas, so the two calls must stay paired. While disabled, the canvas
  // misses language changes.
  platform::EventBus::Subscribe<MyLanguageEvent>(
      this, [this](const MyLanguageEvent& e) { OnBusEvent(e.EventName); });
}

void Canvas_Start_Ambery_overseas::OnDisable() {
  platform::EventBus::Unsubscribe<MyLanguageEvent>(this);
}

void Canvas_Start_Ambery_overseas::Start() {
  for (std::string& name : sceneNameList_NoBanner) name = ToLower(name);
  for (std::string& name : sceneNameList_ShowBWAD) name = ToLower(name);
}

// ------------------------------------------------------------------------------ language

void Canvas_Start_Ambery_overseas::SetCountry(const std::string& value, bool withRefresh) {
  // The language is set before the event is raised because UpdateValue() reads it back. On an
  // enabled canvas the refresh then replaces the detailed locale: "FR" gives "fr-FR" first and
  // "en-US" after the event. Without the refresh "fr-FR" stays, and no list is asked for here.
  countries.push_back(value);
  Log::Info("SetCountry Start:" + value);
  _country = CountryLocale(value);
  Log::Info("SetCountry 1");
  // Only mainland "CN" selects Chinese; "TW" gives "zh-TW" and therefore English.
  MyAppLanguage::Instance()->Set(_country == "zh-CN" ? MyAppLanguageType::Chinese
                                                     : MyAppLanguageType::English);
  Log::Info("SetCountry 2");
  if (withRefresh) MyLanguageEvent::UpdateValue();
  Log::Info("SetCountry Start:" + value + ",_country:" + _country);
  Log::Info("SetCountry End");
}

void Canvas_Start_Ambery_overseas::OnBusEvent(const std::string& eventName) {
  // Other event names are only logged.
  if (eventName == MyLanguageEvent::kUpdateValue) UpdateValue();
  Log::Info(" Receive message: " + eventName);
}

void Canvas_Start_Ambery_overseas::UpdateValue() {
  _country = MyAppLanguage::Instance()->IsChinese() ? "zh-CN" : "en-US";
  GetAppList();
}

// ------------------------------------------------------------------------------ host answers

void Canvas_Start_Ambery_overseas::SetPara(const std::string& value) {
  // Recorded before the empty test, so empty texts appear in the history too.
  paras.push_back(value);
  if (value.empty()) return;
  Log::Info("ADS Canvas_Start_Ambery_overseas SetZentariPara:" + value);
  const auto bar = value.find('|');
  // "A1|com.x|z" gives code "A1" and package "com.x". Without a bar, npos makes substr take the
  // whole text as the code.
  appCode = value.substr(0, bar);
  if (bar == std::string::npos) {
    // An old package must not stay beside a new code; the empty one also makes GetAppList() stop
    // early.
    appBag.clear();
  } else {
    const std::string rest = value.substr(bar + 1);
    appBag = rest.substr(0, rest.find('|'));  // pieces past the second are ignored
  }
  GetAppList();
  Log::Info("ADS Canvas_Start_Ambery_overseas SetZentariPara end");
  // Sent whether or not GetAppList() started a request, and after both values are stored, since
  // the report reads them.
  CheckCode();
}

void Canvas_Start_Ambery_overseas::SetAppList(const std::string& appList) {
  appLists.push_back(appList);
  // ShowItem() reads these packages when a reply lands, so a request already running is filtered
  // with the new ones even if the limit refuses another.
  appNameList = SplitPackages(appList);
  GetAppList();
}

void Canvas_Start_Ambery_overseas::GetAppList() {
  Log::Info("GetAppList:" + _country + "|" + appBag);
  // Tested before the limit, so a call that comes too early does not use up the allowance of that
  // second. The locale starts as "zh-CN", so a fresh canvas waits just for the package.
  if (_country.empty() || appBag.empty()) return;
  if (!LimitExec::Instance()->IsUsable("IEGetAppList", 1, this)) return;
  // Stop and start must use the same name, or the older request would go on and its reply could
  // land after the newer one.
  StopRoutine("IEGetAppList");
  StartRoutine("IEGetAppList", IEGetAppList());
  // The house interstitial refreshes its data under the same conditions and limit as the list.
  if (auto* house = BWInterAD::Instance()) house->GetData();
}

Routine Canvas_Start_Ambery_overseas::IEGetAppList() {
  // In this routine the edition and brand serve only the logged id; without a manager they fall
  // back to Quillon and Pellory.
  const MyADManager* manager = MyADManager::Instance();
  const ADType edition = manager ? manager->aDType : ADType::Quillon;
  const CompanyType brand = manager ? manager->companyType : CompanyType::Pellory;
  const std::string& base = PublisherServers::Current().Statistics();
  Log::Info("IEGetAppList start");
  Log::Info("获取数据 url:" +
            (base.empty() ? std::string() : base + std::string(kStatisticsListPath)));
  Log::Info("获取数据 country:" + _country);
  Log::Info("获取数据 id:" + std::string(AppListId(edition, brand)));
  Log::Info("获取数据 limit:" + std::string(kAppListLimit));
  // Values() is taken when the request is made, so a later change of country or package needs a
  // new request.
  Routine post = PostStatisticsLogged(std::string(kStatisticsListPath), Values(),
                                      [this](const std::string& body) { ShowItem(body); });
  // Awaited inside the named routine, so that stopping "IEGetAppList" also ends the wait for the
  // reply.
  co_await post;
}

void Canvas_Start_Ambery_overseas::ShowItem(const std::string& jsonValue) {
  Log::Info("获取数据 jsonValue:" + jsonValue);
  // Cleared before the reply is read, so a failed reply also drops the flag and DownloadGame()
  // goes to the store page. The game lists, in contrast, change only after a successful read.
  ios_id.clear();
  auto list = ReadStatisticsList(jsonValue, kStatisticsListPath);
  if (!list) {
    if (KindOf(list.error()) == Failure::Field)
      Log::Info("获取数据失败 catch:" + list.error());
    else
      Log::Info("获取数据失败");
    return;
  }
  appInfoNum = static_cast<int>(list->size());
  appInfosAll = *list;
  appInfos.clear();
  // Walks the unfiltered entries, since this build's own entry carries the flag but must not be
  // offered. Of five entries with one installed and one of this build, appInfoNum is 5 and
  // appInfos holds 3. If several entries match this build, the last one sets the flag.
  for (const StatisticsGame& app : appInfosAll) {
    const bool installed = std::ranges::find(appNameList, app.app_bag) != appNameList.end();
    if (!installed && app.app_bag != appBag) appInfos.push_back(app);
    if (app.app_bag == appBag) ios_id = app.tag_name;
  }
  Log::Info("ADS GetAppList ShowItem");
  MoreGameBtnAnim::Instance()->ShowItem(appInfos);
}

// ------------------------------------------------------------------------------ reads

std::optional<StatisticsGame> Canvas_Start_Ambery_overseas::GetRandomAppData() const {
  if (appInfos.empty()) return std::nullopt;
  return ArrayTools::GetRandomItem(appInfos);
}

const std::vector<StatisticsGame>* Canvas_Start_Ambery_overseas::GetAppDataList() const {
  // The count is from before filtering, so a reply whose games are all installed gives an empty
  // list, not null; a later reply with no entries gives null again. The pointer leads into the
  // canvas, and its content changes with the next reply.
  return appInfoNum <= 0 ? nullptr : &appInfos;
}

std::string Canvas_Start_Ambery_overseas::GetMacIp() {
  // A stored code wins, so the clock is read only the first time, or after the settings were
  // deleted.
  if (platform::Prefs::HasKey(kMacIpKey)) return platform::Prefs::GetString(kMacIpKey, "");
  using namespace std::chrono;
  const local_days epoch = local_days{year{1900} / January / 1};
  const double ms = duration<double, std::milli>(platform::WallClock::Now() - epoch).count();
  char text[64];
  // Present-day values have 13 digits before the point, which leaves two decimals:
  // 3976000000123.25 becomes "397600000012325". %g drops trailing zeros, so a whole millisecond
  // gives just 13 digits.
  std::snprintf(text, sizeof text, "%.15g", ms);
  std::string code;
  for (const char* c = text; *c; ++c)
    if (*c != '.') code += *c;
  platform::Prefs::SetString(kMacIpKey, code);
  return code;
}

// ------------------------------------------------------------------------------ view, banner

void Canvas_Start_Ambery_overseas::ShowMoreGameView(Transform* slot) {
  // Comes before the list test, so the manager's own more-games action works even when no game is
  // listed.
  if (MyADManager* m = MyADManager::Instance(); m && m->IsPingBiMoreGame) {
    m->MoreGame();
    return;
  }
  if (appInfos.empty()) return;
  if (!slot) {
    Log::Warning("Canvas_Start_Ambery_overseas: no more-games slot on '" + objectName() + "'");
    return;
  }
  // The slot is emptied before the template test, so a missing template leaves it empty. Unlike
  // the domestic variant, this one does not hide the banner itself.
  MethodExtensionForTransform::DestoryAllChild(slot);
  if (!moreGameViewPrefab) {
    Log::Warning("Canvas_Start_Ambery_overseas: no more-games view template on '" + objectName() +
                 "'");
    return;
  }
  platform::GameObject* view = GameObjectTools::CreateEntity(moreGameViewPrefab.get(), slot);
  if (auto* ctrl = view ? view->GetComponent<RecommendedGameListCtrl_AmberyOverseas>() : nullptr)
    ctrl->Show();
  else if (view)
    Log::Warning("Canvas_Start_Ambery_overseas: the more-games view '" + view->name() +
                 "' has no RecommendedGameListCtrl_AmberyOverseas");
}

void Canvas_Start_Ambery_overseas::ShowBanner() { StartRoutine(DelayedBanner()); }

Routine Canvas_Start_Ambery_overseas::DelayedBanner() {
  co_await platform::WaitForSeconds(0.2);
  AdSeam::StaticShowBanner();
}

bool Canvas_Start_Ambery_overseas::IsCanShowBanner() const {
  // Destroyed views stay listed until the frame ends, so the test is for live children, not for a
  // child count.
  if (HasLiveChild(moreGameViewSlot.get()) || HasLiveChild(moreGameViewSlot2.get())) return false;
  if (Showing<ExitWithRecommendedGame_AmberyOverseas>()) return false;
  const std::string scene = ActiveSceneLower();
  return std::ranges::find(sceneNameList_NoBanner, scene) == sceneNameList_NoBanner.end();
}

// ------------------------------------------------------------------------------ links, reports

void Canvas_Start_Ambery_overseas::ClickNewGameIcon(std::string_view url) {
  // The report runs as its own routine and is not waited for, so the page opens without delay.
  StaticMoreClick();
  MyADManager::ShowNewGame(url);
}

void Canvas_Start_Ambery_overseas::DownloadGame(std::string_view url) {
  const Canvas_Start_Ambery_overseas* canvas = Instance();
  // The store-page route reports the click inside ClickNewGameIcon(), so the report below belongs
  // to the direct download alone and each route sends one.
  if (!canvas || canvas->ios_id != "2") return ClickNewGameIcon(url);
  StaticMoreClick();
  MyADManager::DownloadNewGame(url);
}

std::string Canvas_Start_Ambery_overseas::StaticGetCountry() {
  const auto* c = Instance();
  return c ? c->_country : std::string("zh-CN");
}
std::string Canvas_Start_Ambery_overseas::StaticGetAppCode() {
  const auto* c = Instance();
  return c ? c->appCode : std::string();
}
std::string Canvas_Start_Ambery_overseas::StaticGetAppBag() {
  const auto* c = Instance();
  return c ? c->appBag : std::string();
}
std::string Canvas_Start_Ambery_overseas::StaticGetAdvertId() {
  const auto* c = Instance();
  return c ? c->advertId : std::string();
}
std::string Canvas_Start_Ambery_overseas::StaticGetMacIp() {
  auto* c = Instance();
  // Not a plain read: the first call may create the device code and store it. Without a canvas
  // nothing is created.
  return c ? c->GetMacIp() : std::string();
}

// This removes the stored device code as well, so the next GetMacIp() makes a new one.
void Canvas_Start_Ambery_overseas::ClearSave() { platform::Prefs::DeleteAll(); }

PublisherValues Canvas_Start_Ambery_overseas::Values() {
  // Filled by position, so the order must match PublisherValues: locale, code, package, device
  // code, advert id. Not const, because GetMacIp() may store a code.
  return {_country, appCode, appBag, GetMacIp(), advertId};
}

void Canvas_Start_Ambery_overseas::Report(PublisherReportKind kind) {
  // The values are gathered when the report starts, so later changes do not alter it. Reports have
  // no shared name and do not stop one another.
  StartRoutine(PublisherReport(kind, Values()));
}

void Canvas_Start_Ambery_overseas::StaticReport(PublisherReportKind kind) {
  if (Canvas_Start_Ambery_overseas* c = Instance()) c->Report(kind);
}

}  // namespace game
