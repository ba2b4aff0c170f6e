/*
 * Runs the advert start-up, the banner and native requests and the host's replies for the edition
 * in aDType. Awake claims the instance and registers the reply relay before the first host call;
 * Start runs Init for editions outside IsGuoNei, while the domestic ones reach it from
 * AmberyInitEnd through ADInitStart. Requests leave through ADManager::Send. Answers come back
 * through MyADManagerReplies::Pass to handlers that log and note them before they change flags
 * such as isRewardStandBY, which later requests and Update read. Values that must outlive the
 * manager sit in the world's SharedService.
 */
#include "host/adverts/ad_manager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/language/app_language.h"
#include "foundation/utilities/culture_text.h"
#include "host/adverts/ad_host.h"
#include "host/adverts/loading_anim.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/publisher_http.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/io/store.h"
#include "platform/ui/input/input.h"

namespace game {

namespace Log = platform::Log;

REGISTER_COMPONENT(MyADManager, METHOD(AmberyInitEnd), METHOD(ShowAuthority), METHOD(ADInitStart),
                   METHOD(Init), METHOD(ShowOpenAD), METHOD(GetAppList), METHOD(GetCountry),
                   METHOD(GetZentariPara), METHOD(ShowBanner), METHOD_NOARG(HideBanner),
                   METHOD(MoreGame), METHOD(LunetExit), METHOD(YinSi), METHOD(WaitViewHide))
REGISTER_COMPONENT(MyADManagerReplies, METHOD(SetAppList), METHOD(SetZentariPara),
                   METHOD(SetCountry), METHOD(getBannerHeight), METHOD(onOpenSuccess),
                   METHOD(onOpenFail), METHOD(onOpenEnd), METHOD(LunetLoginEnd),
                   METHOD(CloseBanner), METHOD(HideBanner), METHOD(RewardSuccess),
                   METHOD(RewardFailed), METHOD(RewardFailed_TopOn), METHOD(PingBiReward),
                   METHOD(ADInterIsReady), METHOD(RewardFinish), METHOD(RewardClose),
                   METHOD(onNativeClose), METHOD(onNativeSuccess), METHOD(ZentariInterFinish))

// ------------------------------------------------------------------------------ names

namespace {

constexpr std::array<std::pair<AdSeam::ADType, std::string_view>, 7> kEditions{{
    {AdSeam::ADType::All, "All"},
    {AdSeam::ADType::Quillon, "Quillon"},
    {AdSeam::ADType::Tovarin, "Tovarin"},
    {AdSeam::ADType::Ambery, "Ambery"},
    {AdSeam::ADType::AmberyHaiWai, "AmberyHaiWai"},
    {AdSeam::ADType::Fenwick, "Fenwick"},
    {AdSeam::ADType::Lunet, "Lunet"},
}};
constexpr std::array<std::pair<CompanyType, std::string_view>, 4> kBrands{{
    {CompanyType::Tandrel, "Tandrel"},
    {CompanyType::Pellory, "Pellory"},
    {CompanyType::Corvane, "Corvane"},
    {CompanyType::all, "all"},
}};

template <class T, std::size_t N>
bool Parse(const std::array<std::pair<T, std::string_view>, N>& names, std::string_view name,
           T& out) {
  // The comparison is exact, case included: "Ambery" is found, "ambery" is not, and then out keeps
  // the value the caller gave it.
  for (const auto& [value, n] : names) {
    if (n != name) continue;
    out = value;
    return true;
  }
  return false;
}

template <class T, std::size_t N>
std::string_view Name(const std::array<std::pair<T, std::string_view>, N>& names, T value) {
  for (const auto& [v, n] : names)
    if (v == value) return n;
  return "?";
}

// Stored once the request was made: later runs do not ask again.
constexpr std::string_view kAuthorityKey = "权限获取";
// Kept apart from kAuthorityKey because they guard different host calls: this one "GetQuanXian",
// the other "showAuthority". Having made one request does not suppress the other.
constexpr std::string_view kPermissionKey = "权限获取GetQuanXian";

constexpr float kRewardReloadSeconds = 480;
constexpr float kBannerClosedSeconds = 60;  // Ambery: no banner this long after a close
constexpr int kHoldFingers = 5;
constexpr float kHoldSeconds = 5;

float Now() { return platform::Time::time(); }

platform::Ref<MyADManager> instance;  // a handle: none once the manager's object is gone

// Held by the world rather than by the manager, so the banner's close time and the pending reward
// actions do not go away with the manager's object.
struct SharedService {
  MyADManager::Shared shared;
};

}  // namespace

bool ParseADType(std::string_view name, AdSeam::ADType& out) { return Parse(kEditions, name, out); }
bool ParseCompanyType(std::string_view name, CompanyType& out) { return Parse(kBrands, name, out); }
std::string_view NameOf(AdSeam::ADType edition) { return Name(kEditions, edition); }
std::string_view NameOf(CompanyType brand) { return Name(kBrands, brand); }

// ------------------------------------------------------------------------------ instance

MyADManager::Shared& MyADManager::shared() {
  return platform::World::Current().Service<SharedService>().shared;
}

MyADManager* MyADManager::Instance() { return instance.get(); }

// Decides in Start who waits: for these three editions Init is left to the path through
// AmberyInitEnd, and the others run it at once.
bool MyADManager::IsGuoNei() const {
  return aDType == ADType::Ambery || aDType == ADType::Fenwick || aDType == ADType::Lunet;
}

void MyADManager::Awake() {
  if (instance) {
    // The first scene opened again: the manager of the run stays as it is.
    platform::Destroy(gameObject());
    return;
  }
  instance = this;
  SetInstance(this);
  auto* relay = platform::GameObject::Create("MyADManagerReplies", transform());
  replies_ = relay->AddComponent<MyADManagerReplies>();
  // The relay needs its manager before it becomes the receiver, since Pass drops every reply while
  // this reference is empty. Both steps come before the first Send below, so even an immediate
  // answer finds its way.
  replies_->manager = this;
  platform::Host::SetReceiver(relay);

  if (aDType == ADType::Quillon || aDType == ADType::AmberyHaiWai) {
    // The default is written only when no language is stored, so a choice made in an earlier run
    // stays.
    if (!platform::Prefs::HasKey(MyAppLanguage::kKey))
      platform::Prefs::SetInt(MyAppLanguage::kKey, static_cast<int>(MyAppLanguageType::English));
    if (aDType == ADType::Quillon)
      SetCountry("US");  // as if the host had answered
    else
      GetCountry();
  }
  ADManager::Send(ADManager::kIsBannerReady);
}

void MyADManager::Start() {
  LowerSceneLists();
  if (aDType == ADType::Ambery) SendStartReport();
  // Runs after Awake has set up the relay, so the host calls made by Init can already be answered.
  if (!IsGuoNei()) Init();
}

void MyADManager::LowerSceneLists() {
  for (auto* list :
       {&sceneNameList_juHeChaYe_ambery, &sceneNameList_Inter_lunet, &sceneNameList_Inter_fenwick,
        &sceneNameList_Inter_ambery, &sceneNameList_InterJuhe_ambery})
    for (std::string& name : *list) name = ToLower(name);
}

// The start report of the Ambery edition: a blocking form POST with an empty body to the
// cross-promotion server. Its reply means nothing to the game; a failure (logged, time-outs
// included) or a refused base address changes nothing.
void MyADManager::SendStartReport() {
  const std::string& base = PublisherServers::Current().CrossPromotion();
  if (base.empty()) return;
  // With the default ChengShiID the query ends in "app_id=199". Encoding keeps a character such as
  // '&' in another id from starting a new parameter.
  HttpPostAndGet::HttpPost(base + "/port/api/setIp?app_id=" + platform::PercentEncode(ChengShiID),
                           "", "");
}

void MyADManager::After(float delay, void (MyADManager::*step)()) {
  MySuperInvoke::Run(delay, Action(this, step));
}

// ------------------------------------------------------------------------------ start-up

void MyADManager::AmberyInitEnd() {
  // The flag is cleared before any work, so a second call, or one made after the timer in Init has
  // cleared it, returns here and does not repeat the start-up.
  if (!isFirstStart) return;
  isFirstStart = false;
  switch (aDType) {
    case ADType::Lunet:
      if (isLunetJuHe) {
        // With isLunetJuHe set no login is asked for; the reply handler is run directly and
        // carries the start-up on.
        LunetLoginEnd("");
      } else {
        // The host's own answer to "initLogin" may come as well: each arrival starts again.
        const float delay = 0.5f * platform::Time::timeScale();
        // The delay runs in game time, so it is multiplied by the time scale to stay near half a
        // real second: at scale 10 it is 5 game seconds. It is queued whether or not the host
        // answers "initLogin", so start-up does not hang on that answer.
        MySuperInvoke::Run(delay, Action(this, [this] { LunetLoginEnd(""); }));
        ADManager::Send(ADManager::kInitLogin);
      }
      return;
    case ADType::Fenwick:
      if (!isFenwickGame) {
        // This path ends after the permission request and reaches neither ADInitStart nor Init.
        ShowAuthority();  // this channel starts no adverts
      } else if (!platform::Prefs::HasKey(kAuthorityKey)) {
        // Only the run that makes the request waits 0.5 s before starting the adverts; later runs
        // find the key and start at once. The key says that the request was made, not that it was
        // granted.
        ADManager::Send(ADManager::kShowAuthority);
        platform::Prefs::SetInt(kAuthorityKey, 1);
        After(0.5f, &MyADManager::ADInitStart);
      } else {
        ADInitStart();
      }
      return;
    default:
      break;
  }
  // Reached by the editions without a case above, though only Ambery can send the request. The key
  // is stored only together with the request, so a run with isHuoQuQuanXian off leaves it open for
  // a later run. ADInitStart follows in either case.
  if (!IsGuanBiQuanXian && !platform::Prefs::HasKey(kPermissionKey)) {
    if (aDType == ADType::Ambery && isHuoQuQuanXian) {
      ADManager::Send(ADManager::kGetQuanXian);
      Log::Info("获取权限");
      platform::Prefs::SetInt(kPermissionKey, 1);
    } else {
      Log::Info("不获取权限");
    }
  }
  ADInitStart();
}

void MyADManager::ShowAuthority() {
  if (platform::Prefs::HasKey(kAuthorityKey)) return;
  ADManager::Send(ADManager::kShowAuthority);
  platform::Prefs::SetInt(kAuthorityKey, 1);
}

void MyADManager::ADInitStart() {
  ADManager::Send(ADManager::kUMengStart);
  // The second delay begins only when Init has returned, so "showOpen" leaves about 0.3 s of game
  // time after "UMengStart".
  MySuperInvoke::Run(0.2f, Action(this, [this] {
                       Init();
                       After(0.1f, &MyADManager::ShowOpenAD);
                     }));
}

void MyADManager::Init() {
  Log::Info("Init MyADManager");
  switch (aDType) {
    case ADType::Quillon:
      ShowOpenAD();
      After(0.1f, &MyADManager::ShowBanner);
      GetZentariPara();
      GetAppList();
      // One game second after Init the start counts as done, and from then on AmberyInitEnd
      // returns without doing anything.
      MySuperInvoke::Run(1, Action(this, [this] { isFirstStart = false; }));
      break;
    case ADType::AmberyHaiWai:
      ShowOpenAD();
      GetZentariPara();
      GetAppList();
      MySuperInvoke::Run(1, Action(this, [this] { isFirstStart = false; }));
      break;
    case ADType::Tovarin:
      break;
    default:  // the domestic editions
      HideLoadingAnim();
      GetZentariPara();
      GetAppList();
      // Lets RewardReload act, which until then returns at once in Ambery.
      isPlaying = true;
      break;
  }
}

void MyADManager::HideLoadingAnim() {
  // The loading view may be absent; that is only logged, and Init goes on with its requests.
  if (LoadingAnim* loading = LoadingAnim::Instance())
    loading->gameObject()->SetActive(false);
  else
    Log::Info("MyADManager: no LoadingAnim to hide");
}

void MyADManager::ShowOpenAD() { ADManager::Send(ADManager::kShowOpen); }

void MyADManager::GetAppList() {
  // The direct call takes the same way as a host reply, so the log and HostTraffic show a
  // "SetAppList" reply with no "GetAppList" call before it.
  if (aDType == ADType::Quillon)
    SetAppList("");
  else
    ADManager::Send(ADManager::kGetAppList);
}

void MyADManager::GetCountry() { ADManager::Send(ADManager::kGetCountry); }

void MyADManager::GetZentariPara() { ADManager::Send(ADManager::kGetPara); }

// ------------------------------------------------------------------------------ every frame

void MyADManager::Update() {
  DebugKeys();
  RewardReload();
  FiveFingerHold();
}

void MyADManager::DebugKeys() {
  if (platform::Input::GetKeyDown(platform::KeyCode::W)) platform::Time::SetTimeScale(10);
  if (platform::Input::GetKeyDown(platform::KeyCode::S)) platform::Time::SetTimeScale(1);
}

void MyADManager::RewardReload() {
  if (aDType != ADType::Ambery || !isPlaying || !isRewardStandBY) return;
  // A video loaded at 100 s is left alone up to and including 580 s; the first frame after that
  // asks for a fresh one.
  if (Now() <= rewardStandByTime + kRewardReloadSeconds) return;
  // Clearing the flag limits this to one request per loaded video: nothing more is sent until the
  // flag is set again.
  isRewardStandBY = false;
  rewardStandByTime = Now();
  ADManager::Send(ADManager::kRewardReload);
}

void MyADManager::FiveFingerHold() {
  // Needs exactly five touches. A single frame with four or six starts the count again, so
  // separate short holds do not add up.
  if (platform::Input::touchCount() != kHoldFingers) {
    touchTime = 0;
    return;
  }
  touchTime += platform::Time::deltaTime();
  Log::Debug("MyADManager: five fingers held " + std::to_string(touchTime) + " s");
  if (touchTime < kHoldSeconds) return;
  // Reset before asking, so fingers that stay down ask again only after another 5 s. The empty
  // actions mean that nothing is run for the player when the video ends.
  touchTime = 0;
  ShowRewardVideo({}, {});
}

// ------------------------------------------------------------------------------ adverts

void MyADManager::ShowBanner() {
  if (IsHideAllAD) return;
  // A banner closed at 100 s keeps this returning until the clock reads 160 s. Before any close
  // the stamp is the lowest float, which makes the difference huge and lets the first banner
  // through.
  if (aDType == ADType::Ambery && Now() - shared().bannerCloseTime < kBannerClosedSeconds) return;
  Log::Info("MyADManager: ShowBanner");
  MyADEvent::ShowBanner();
  MyADEvent::UpdateHeight();
  ADManager::Send(ADManager::kShowBanner);
}

void MyADManager::HideBanner() {
  // Has none of the early returns of ShowBanner, so a banner already up can still be taken down
  // with IsHideAllAD set.
  MyADEvent::HideBanner();
  MyADEvent::UpdateHeight();
  ADManager::Send(ADManager::kHideBanner);
}

void MyADManager::showNative() {
  if (IsHideAllAD) return;
  isNativeADShowing = true;
  // The loaded advert is used up by showing it; onNativeSuccess sets the flag again when the host
  // reports another.
  isNativeADReady = false;
  ADManager::Send(ADManager::kShowNative);
}

void MyADManager::closeNative() {
  isNativeADShowing = false;
  Log::Info("MyADManager: closeNative");
  ADManager::Send(ADManager::kCloseNative);
}

void MyADManager::IsNativeReady() { ADManager::Send(ADManager::kIsNativeReady); }

void MyADManager::AddFirebaseInfo(std::string_view text) {
  if (aDType == ADType::Quillon) ADManager::Send(ADManager::kAddFirebaseInfo, text);
}

void MyADManager::SetRewardIsStandBY(bool value) {
  // Setting false leaves rewardStandByTime as it was; RewardReload reads the stamp only while the
  // flag is true.
  isRewardStandBY = value;
  if (value) rewardStandByTime = Now();
}

void MyADManager::SetInterIsStandBY(bool value) {
  IsInterStandBY = value;
  if (value) interStandByTime = Now();
}

// ------------------------------------------------------------------------------ statics

void MyADManager::StaticResetTimeOver() {
  if (MyADManager* m = Instance()) m->lastADTime = Now();
}

// ------------------------------------------------------------------------------ replies

void MyADManager::Arrived(std::string_view reply, const std::string& value) {
  // Handlers call this first, so the reply is on record even when it then changes nothing. Replies
  // the game makes itself, such as the "US" country of Quillon, are noted the same way and look
  // like host answers.
  Log::Info("ADS " + std::string(reply) + value);
  HostTraffic::Get().NoteReply(reply, value);
}

void MyADManager::SetAppList(const std::string& value) {
  Arrived("SetAppList", value);
  // Hands the text to whichever start canvases exist now. It is not stored here, so a reply that
  // arrives with neither canvas present is only logged and noted.
  if (auto* c = platform::FindObjectOfType<Canvas_Start_Ambery_overseas>()) c->SetAppList(value);
  if (auto* c = platform::FindObjectOfType<Canvas_Start_Ambery>()) c->SetAppList(value);
}

void MyADManager::SetZentariPara(const std::string& value) {
  Arrived("SetZentariPara", value);
  if (auto* c = platform::FindObjectOfType<Canvas_Start_Ambery_overseas>()) c->SetPara(value);
  if (auto* c = platform::FindObjectOfType<Canvas_Start_Ambery>()) c->SetPara(value);
}

void MyADManager::SetCountry(const std::string& value) {
  Arrived("SetCountry", value);
  if (auto* c = platform::FindObjectOfType<Canvas_Start_Ambery_overseas>())
    c->SetCountry(value, true);
}

void MyADManager::onOpenSuccess(const std::string& value) { Arrived("onOpenSuccess", value); }
void MyADManager::onOpenFail(const std::string& value) { Arrived("onOpenFail", value); }
void MyADManager::onOpenEnd(const std::string& value) { Arrived("onOpenEnd", value); }

void MyADManager::LunetLoginEnd(const std::string& value) {
  Arrived("LunetLoginEnd", value);
  // ShowAuthority returns once its key is stored, so when both the timer and the host's answer
  // arrive here, the permission is asked for only once.
  if (isHuoQuQuanXian) ShowAuthority();
  platform::Time::SetTimeScale(1);
  ADInitStart();
}

void MyADManager::CloseBanner(const std::string& value) {
  Arrived("CloseBanner", value);
  // Stamped only for a close the host reports through "CloseBanner"; the "HideBanner" reply hides
  // the banner without starting Ambery's 60 s pause.
  shared().bannerCloseTime = Now();
  HideBanner();
}

void MyADManager::HideBanner(const std::string& value) {
  Arrived("HideBanner", value);
  HideBanner();
}

void MyADManager::RewardFailed_TopOn(const std::string& value) {
  Arrived("RewardFailed_TopOn", value);
}

void MyADManager::PingBiReward(const std::string& value) {
  Arrived("PingBiReward", value);
  // The reply can come more than once in a run; the search keeps the edition from being listed
  // twice.
  if (std::find(hideRewardADList.begin(), hideRewardADList.end(), aDType) == hideRewardADList.end())
    hideRewardADList.push_back(aDType);
  isRewardStandBY = false;
  // Comes last so that the reward buttons refresh against the updated list and flag.
  RewardBtnEvent::RefreshAll();
}

void MyADManager::ADInterIsReady(const std::string& value) {
  Arrived("ADInterIsReady", value);
  IsInterStandBY = true;
}

void MyADManager::onNativeClose(const std::string& value) { Arrived("onNativeClose", value); }

void MyADManager::onNativeSuccess(const std::string& value) {
  Arrived("onNativeSuccess", value);
  isNativeADReady = true;
}

void MyADManager::ZentariInterFinish(const std::string& value) {
  Arrived("ZentariInterFinish", value);
  StaticShowBanner();
}

void MyADManagerReplies::Pass(void (MyADManager::*reply)(const std::string&),
                              const std::string& value) {
  // The reference is empty once the manager's object is gone; a late reply is then dropped without
  // a log line or a note.
  if (MyADManager* m = manager.get()) (m->*reply)(value);
}

}  // namespace game
