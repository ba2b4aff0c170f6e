// The advert manager: the one component that talks to the Android host plugin
// (host/adverts/ad_host.h) and holds the edition (`aDType`) and the brand (`companyType`) of the
// build.
//
// It lives in the first scene, "Start", first in hierarchy order and kept for the run by
// `DontDestoryGO`. At its creation it takes `MyADManager::Instance()` and the advert seam's
// slot (foundation/services/ad_seam.h), so the layers below reach it through the seam's statics; a
// second manager (the first scene opened again) destroys its own object and does nothing else.
//
// Start-up, by edition:
//   creation          the language and country of the overseas editions, "IsBannerReady"
//   before frame 1    lower-cased scene lists; Ambery's start report; Init() unless domestic
//   AmberyInitEnd()   (the privacy view, once consent is settled) login or permission asked
//                     once, then ADInitStart(): "UMengStart", 0.2 s later Init(), 0.1 s later
//                     "showOpen"
// The delays are game time, bound to the manager; a scene change cancels the pending ones.
//
// Every frame: W sets the time scale to 10 and S to 1; in Ambery a loaded video is reloaded
// after 480 s; five fingers held for 5 s ask for a rewarded video (test facilities that ship).
//
// The host answers through `MyADManagerReplies`, on a child object: it can call exactly the 20
// reply methods and nothing else of the manager.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/ad_seam.h"
#include "foundation/services/execution.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

// Names as written in settings and on the command line ("Quillon", "Pellory"); false for an
// unknown name (the value is left alone).
bool ParseADType(std::string_view name, AdSeam::ADType& out);
bool ParseCompanyType(std::string_view name, CompanyType& out);
std::string_view NameOf(AdSeam::ADType edition);
std::string_view NameOf(CompanyType brand);

class MyADManagerReplies;

class MyADManager : public AdSeam {
  COMPONENT(MyADManager, AdSeam)

 public:
  using ADType = AdSeam::ADType;

  // --- settings (set in the scene before creation; the rest are the seam's fields)
  std::vector<std::string> sceneNameList_juHeChaYe_ambery;  // lower-cased before frame 1
  std::string ChengShiID = "199";                           // app id of Ambery's start report
  bool IsGuanBiQuanXian = false;  // permissions off: no permission request after consent
  int InterIntervalTime1 = 40;    // least spacing of network interstitials, first 120 s
  int InterIntervalTime2 = 15;    // the same afterwards
  std::vector<std::string> sceneNameList_Inter_lunet;
  bool isFenwickGame = true;  // Fenwick: the store's games channel
  std::vector<std::string> sceneNameList_Inter_fenwick;
  std::vector<std::string> sceneNameList_Inter_ambery;
  std::vector<std::string> sceneNameList_InterJuhe_ambery;
  bool IsPingBiMoreGame = false;
  bool isStandbyShowInterAD = false;  // one-shot: the next scene change asks for one
  int HaiWaiInterADShowType = 0;

  // --- state
  bool isFirstStart = true;      // AmberyInitEnd acts only while this holds
  bool isPlaying = false;        // a domestic Init ran
  bool isHuoQuQuanXian = false;  // personalised adverts switched on in the privacy view
  bool IsInterStandBY = false;   // an interstitial is loaded
  bool isNativeADShowing = false;
  float lastADTime = 0;  // the time-over rotation's last stamp
  float timeOverInterval = 10;
  float lastAdmobInterShowTime = 0;
  float rewardStandByTime = 0;  // game time at which `isRewardStandBY` last became true
  float interStandByTime = 0;   // game time at which `IsInterStandBY` last became true
  float touchTime = 0;          // the five-finger hold so far
  int reviewCount = 0;          // store reviews asked for in this run
  float reviewRequestTime = 0;  // game time of the latest one

  // Every network interstitial request of the run: its operation ("ShowAdmobInterstitial",
  // "ShowAdmobInterstitial2", "ShowChartBoostInterstitial", "ShowJuHeInterstitial"), game time
  // and outcome.
  enum class InterOutcome { Sent, Hidden, Spacing, Review, Native, Edition, Scene };
  struct InterRequest {
    std::string name;
    float time = 0;
    InterOutcome outcome = InterOutcome::Sent;
  };
  std::vector<InterRequest> interRequests;

  // --- shared values of the run (of the current world)
  struct Shared {
    float bannerCloseTime = std::numeric_limits<float>::lowest();  // the player closed one
    // Of the latest rewarded-video request that reached the host; the host's report of the
    // video's end takes them out before running them.
    Action rewardFinish, rewardClose;
  };
  static Shared& shared();

  // The manager of the run; none when there is none or its object is gone.
  static MyADManager* Instance();

  // Ambery, Fenwick and Lunet (a fixed list, not a setting).
  bool IsGuoNei() const;
  bool NextRewardIsInterView() const { return false; }

  // --- start-up
  void AmberyInitEnd();
  void ShowAuthority();
  void ADInitStart();
  void Init();
  void ShowOpenAD();
  void GetAppList();  // Quillon: an empty list at once, without asking the host
  void GetCountry();
  void GetZentariPara();

  // --- banner, native adverts, videos
  void ShowBanner();
  void HideBanner() override;
  void showNative() override;
  void closeNative() override;
  void IsNativeReady() override;
  // Quillon's store review, once per run; interstitials and the Quillon banner wait while it
  // shows (`isReviewShowing`).
  void showReview() override;
  // True for 5 s of game time after the review was asked for. A clock, not a delayed reset, so
  // a scene change in between cannot leave it on.
  bool isReviewShowing() const;
  // With `IsHideAllAD` the finish action runs at once. Otherwise, at most once a second: when
  // the edition has a video ready the host plays it (the waiting view covers the first 2 s,
  // outside Ambery), else the notice shows and the host is asked to load one (the actions are
  // dropped).
  void ShowRewardVideo(Action finishAction, Action closeAction) override;
  void IsRewardReady();
  void WaitViewHide();
  void AddFirebaseInfo(std::string_view text);  // Quillon only
  // Set the flag; true also stamps its time.
  void SetRewardIsStandBY(bool value);
  void SetInterIsStandBY(bool value);

  // --- calls by name (host/adverts/ad_manager_calls.cpp)
  void AddFirebaseLevel(int level);  // Quillon only: the level in decimal
  void MoreGame();                   // Fenwick with its games channel only
  void LunetExit();                  // the host's own exit dialog
  void YinSi();                      // the host's privacy policy page
  // A promoted game's store page ("onApp") or its download ("onDownApp"), with or without a
  // manager; links `IsAllowedStoreLink` refuses are dropped with a log line.
  static void ShowNewGame(std::string_view url);
  static void DownloadNewGame(std::string_view url);

  // --- operations without a caller: for scene controls, test runs and tools, called in code
  // (the host cannot reach them)
  void HideAD() { IsHideAllAD = true; }
  void ShowSplashView();
  void ShowOpenBackAD();
  void IsInterReady();  // the host answers "ADInterIsReady" when one is loaded
  // The stored music volume ("BGMVol") to 0 and the music paused; to 1 and the music resumed.
  void CloseMusic();
  void OpenMusic();
  void RewardLoadSuccessTest();  // as the host's "RewardSuccess"
  void RewardLoadFailedTest();   // no video loaded; every reward offer decides again
  void PingBiRewardTest();       // as the host's "PingBiReward"
  void ResetTimeOver() { StaticResetTimeOver(); }
  // The stored review count "ReviewIOSJiShu": one more (needs no manager), and read (0 when
  // absent).
  static void StaticShowReviewIOS();
  static int ReviewIOSJiShu();
  void ClearSave();  // deletes every stored setting
  // Switches to Lunet without aggregation and turns the privacy view's policy page off.
  void LunetGameSet();
  // Stands in for the host in a run without one (see the .cpp for what each edition gets).
  void EditorInit();

  // --- interstitials (host/adverts/ad_pacing.cpp). Each network request first passes the spacing
  // rule: nothing with `IsHideAllAD`; nothing while now <= `lastAdmobInterShowTime` +
  // `InterIntervalTime()`; else the attempt is stamped, also when a later test stops it.
  // Then a review prompt or a native advert up stops it (ChartBoost: also in Fenwick, and in
  // Quillon in a native-advert scene; the aggregation network: the Quillon scene test too).
  // Admob and ChartBoost clear `IsInterStandBY`.
  float InterIntervalTime() const;  // the second interval once now is above 120 s
  void ShowAdmobInterstitial();
  void ShowAdmobInterstitial2();  // no further test
  void ShowChartBoostInterstitial();
  void ShowJuHeInterstitial();
  // The rotation: a step needs more than `timeOverInterval` s since the last one and stamps
  // `lastADTime`; then the stored count "ShowADTime" + 1 picks Admob, or the partner on every
  // fifth step, and is stored (also when the request was refused). The three forms returning
  // bool say whether they stepped.
  void ShowADWhenTimeOver();  // the partner: ChartBoost
  // Counts, chooses and stores without the 10 s test or the stamp.
  void ShowInterstitial();
  bool ShowADWhenTimeOver_haiWai();   // the partner: the house interstitial (when one exists)
  bool ShowADWhenTimeOver_guoNei();   // the partner: the game-over dialog (when one exists)
  bool ShowADWhenTimeOver_Fenwick();  // always Admob; the count is neither read nor written

  // --- statics (each does nothing, or returns false, without a manager)
  static void StaticResetTimeOver();
  static void StaticRateUs() {}
  static void StaticRateUsWithAlert() {}
  static void StaticShowAdmobInterstitial();
  static void StaticShowAdmobInterstitial2();
  static void StaticShowJuHeInterstitial();
  static void StaticShowChartBoostInterstitial();
  // By edition: Ambery and Lunet the domestic form, Fenwick its own, AmberyHaiWai the overseas
  // one, every other edition `ShowADWhenTimeOver`.
  static void StaticShowADWhenTimeOver();
  static bool StaticShowADWhenTimeOver_guoNei();
  static bool StaticShowADWhenTimeOver_Fenwick();
  static bool StaticShowADWhenTimeOver_haiWai();

  // --- the host's replies (reached by name only through `MyADManagerReplies`); each logs
  // "ADS " + name + value first
  void SetAppList(const std::string& value);
  void SetZentariPara(const std::string& value);
  void SetCountry(const std::string& value);
  void getBannerHeight(const std::string& value);
  void onOpenSuccess(const std::string& value);
  void onOpenFail(const std::string& value);
  void onOpenEnd(const std::string& value);
  void LunetLoginEnd(const std::string& value);  // also run by AmberyInitEnd in Lunet
  void CloseBanner(const std::string& value);
  void HideBanner(const std::string& value);
  void RewardSuccess(const std::string& value);
  void RewardFailed(const std::string& value);
  void RewardFailed_TopOn(const std::string& value);
  void PingBiReward(const std::string& value);
  void ADInterIsReady(const std::string& value);
  void RewardFinish(const std::string& value);
  void RewardClose(const std::string& value);
  void onNativeClose(const std::string& value);
  void onNativeSuccess(const std::string& value);
  void ZentariInterFinish(const std::string& value);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void SceneLoadStart(std::string_view sceneName) override;
  void SceneLoadEnd() override;
  // The banner rule (host/adverts/banner.cpp).
  void ShowBannerWhenAllowed() override;

 private:
  void Arrived(std::string_view reply, const std::string& value);
  void After(float delay, void (MyADManager::*step)());
  void LowerSceneLists();
  void SendStartReport();
  // The spacing rule; false (noted with its reason) when it stops the request.
  bool PassSpacing(std::string_view name);
  // Notes the outcome and, when nothing stopped the request, asks the host.
  void SendInterstitial(std::string_view name, InterOutcome outcome, bool clearsStandBy);
  void NoteInter(std::string_view name, InterOutcome outcome);
  InterOutcome OverlayUp() const;  // Review, Native or Sent
  bool InNativeSceneOfQuillon() const;
  bool RotationDue();
  // Counts the step in "ShowADTime": Admob, or `partner` on every fifth.
  void RotationStep(void (*partner)(MyADManager&));
  void ShowHouseInterstitialLater();
  void DebugKeys();
  void RewardReload();
  void FiveFingerHold();
  void HideLoadingAnim();
  bool RewardVideoReady() const;  // by edition
  // The host's report that the video ended: hides the waiting view and the notice, then runs
  // the pending pair's finish (when `watched`) and close, taking the pair out first.
  void RewardEnded(bool watched);

  platform::Ref<MyADManagerReplies> replies_;
};

// "sent", or the reason of a refusal: "hidden", "spacing", "review", "native", "edition", "scene".
std::string_view NameOf(MyADManager::InterOutcome outcome);

// The host's way in: a component alone on a child object of the manager, whose methods callable
// by name are exactly the 20 replies. Each passes its text unchanged to the manager.
class MyADManagerReplies : public platform::Behaviour {
  COMPONENT(MyADManagerReplies, platform::Behaviour)

 public:
  platform::Ref<MyADManager> manager;

  void SetAppList(const std::string& v) { Pass(&MyADManager::SetAppList, v); }
  void SetZentariPara(const std::string& v) { Pass(&MyADManager::SetZentariPara, v); }
  void SetCountry(const std::string& v) { Pass(&MyADManager::SetCountry, v); }
  void getBannerHeight(const std::string& v) { Pass(&MyADManager::getBannerHeight, v); }
  void onOpenSuccess(const std::string& v) { Pass(&MyADManager::onOpenSuccess, v); }
  void onOpenFail(const std::string& v) { Pass(&MyADManager::onOpenFail, v); }
  void onOpenEnd(const std::string& v) { Pass(&MyADManager::onOpenEnd, v); }
  void LunetLoginEnd(const std::string& v) { Pass(&MyADManager::LunetLoginEnd, v); }
  void CloseBanner(const std::string& v) { Pass(&MyADManager::CloseBanner, v); }
  void HideBanner(const std::string& v) {
    Pass(static_cast<void (MyADManager::*)(const std::string&)>(&MyADManager::HideBanner), v);
  }
  void RewardSuccess(const std::string& v) { Pass(&MyADManager::RewardSuccess, v); }
  void RewardFailed(const std::string& v) { Pass(&MyADManager::RewardFailed, v); }
  void RewardFailed_TopOn(const std::string& v) { Pass(&MyADManager::RewardFailed_TopOn, v); }
  void PingBiReward(const std::string& v) { Pass(&MyADManager::PingBiReward, v); }
  void ADInterIsReady(const std::string& v) { Pass(&MyADManager::ADInterIsReady, v); }
  void RewardFinish(const std::string& v) { Pass(&MyADManager::RewardFinish, v); }
  void RewardClose(const std::string& v) { Pass(&MyADManager::RewardClose, v); }
  void onNativeClose(const std::string& v) { Pass(&MyADManager::onNativeClose, v); }
  void onNativeSuccess(const std::string& v) { Pass(&MyADManager::onNativeSuccess, v); }
  void ZentariInterFinish(const std::string& v) { Pass(&MyADManager::ZentariInterFinish, v); }

 private:
  void Pass(void (MyADManager::*reply)(const std::string&), const std::string& value);
};

}  // namespace game
