// The advert manager's interstitial pacing: the spacing rule of the network interstitials, the
// rotation that gives every fifth step to a partner, and the rules of both scene-change hooks
// per edition. Times are the game clock, so a slowed game (the house interstitial) nearly
// stops them.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/services/execution.h"
#include "foundation/utilities/culture_text.h"
#include "host/adverts/ad_host.h"
#include "host/adverts/ad_manager.h"
#include "host/adverts/bw_inter_ad.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/recommendation_dialogs.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/io/store.h"

namespace game {

namespace Log = platform::Log;
using InterOutcome = MyADManager::InterOutcome;

namespace {

// The stored count moves whether or not a step's advert was let through.
constexpr std::string_view kShowADTimeKey = "ShowADTime";  // rotation steps, kept across runs
constexpr float kLongRunSeconds = 120;  // the second, shorter spacing applies after this
constexpr int kPartnerEvery = 5;
constexpr float kHouseInterDelay = 0.6f;

float Now() { return platform::Time::time(); }

std::string ActiveSceneName() {
  const platform::Scene* scene = platform::World::Current().scenes().activeScene();
  return scene ? scene->name() : std::string();
}

// The match is exact and every caller passes a lower-cased scene name, so a list entry with a
// capital letter would not match.
bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The overseas start canvas's lists; empty without the canvas.
const std::vector<std::string>& OverseasList(
    std::vector<std::string> Canvas_Start_Ambery_overseas::*list) {
  // Static because the function returns a reference, which must outlive the call when there is no
  // canvas.
  static const std::vector<std::string> kNone;
  const auto* canvas = platform::FindObjectOfType<Canvas_Start_Ambery_overseas>();
  return canvas ? canvas->*list : kNone;
}

void ShowHouseInterstitial() {
  if (auto* inter = BWInterAD::Instance()) inter->Show();
}

}  // namespace

std::string_view NameOf(InterOutcome outcome) {
  switch (outcome) {
    case InterOutcome::Sent:
      return "sent";
    case InterOutcome::Hidden:
      return "hidden";
    case InterOutcome::Spacing:
      return "spacing";
    case InterOutcome::Review:
      return "review";
    case InterOutcome::Native:
      return "native";
    case InterOutcome::Edition:
      return "edition";
    case InterOutcome::Scene:
      return "scene";
  }
  return "?";
}

// ------------------------------------------------------------------------------ spacing

float MyADManager::InterIntervalTime() const {
  // At exactly 120 seconds the first spacing still holds, as the comparison is strict.
  return static_cast<float>(Now() > kLongRunSeconds ? InterIntervalTime2 : InterIntervalTime1);
}

// Refused requests are recorded as well as sent ones, each with its reason and the game time.
void MyADManager::NoteInter(std::string_view name, InterOutcome outcome) {
  Log::Debug("MyADManager: " + std::string(name) + " " + std::string(NameOf(outcome)));
  interRequests.push_back({std::string(name), Now(), outcome});
}

// Tests the spacing and claims the slot in one step. A request that passes restarts the spacing
// even if its caller then refuses it for an overlay, an edition or a scene, while one refused here
// leaves the time alone. With a spacing of 30 and the last pass at 100, a request at 130 is
// refused and one at 131 passes.
bool MyADManager::PassSpacing(std::string_view name) {
  if (IsHideAllAD) {
    NoteInter(name, InterOutcome::Hidden);
    return false;
  }
  if (Now() <= lastAdmobInterShowTime + InterIntervalTime()) {
    NoteInter(name, InterOutcome::Spacing);
    return false;
  }
  lastAdmobInterShowTime = Now();
  return true;
}

// Sent here means that no overlay stands in the way. A review showing is reported ahead of a
// native advert when both are up.
InterOutcome MyADManager::OverlayUp() const {
  if (isReviewShowing()) return InterOutcome::Review;
  if (isNativeADShowing) return InterOutcome::Native;
  return InterOutcome::Sent;
}

bool MyADManager::InNativeSceneOfQuillon() const {
  return aDType == ADType::Quillon && Contains(theNamesShowNativeAD, ToLower(ActiveSceneName()));
}

// Notes the outcome in every case, but only Sent reaches the host. The name also picks the host
// message, so it must match the two literals below exactly. Any other name, ShowAdmobInterstitial2
// included, goes out as the Admob request.
void MyADManager::SendInterstitial(std::string_view name, InterOutcome outcome,
                                   bool clearsStandBy) {
  NoteInter(name, outcome);
  if (outcome != InterOutcome::Sent) return;
  // Cleared before the send, so a standby set while Send runs is not overwritten.
  if (clearsStandBy) IsInterStandBY = false;
  ADManager::Send(name == "ShowJuHeInterstitial"         ? ADManager::kShowInterstitialJuHe
                  : name == "ShowChartBoostInterstitial" ? ADManager::kShowChartBoostInterstitial
                                                         : ADManager::kShowAdmobInterstitial);
}

void MyADManager::ShowAdmobInterstitial() {
  if (!PassSpacing("ShowAdmobInterstitial")) return;
  SendInterstitial("ShowAdmobInterstitial", OverlayUp(), true);
}

// Skips the overlay test, so it can go out over a review or native advert, yet it obeys and
// restarts the same spacing as the other requests.
void MyADManager::ShowAdmobInterstitial2() {
  if (!PassSpacing("ShowAdmobInterstitial2")) return;
  SendInterstitial("ShowAdmobInterstitial2", InterOutcome::Sent, true);
}

void MyADManager::ShowChartBoostInterstitial() {
  constexpr std::string_view name = "ShowChartBoostInterstitial";
  if (!PassSpacing(name)) return;
  // The edition is tested after PassSpacing, so a request refused in Fenwick still uses up the
  // spacing.
  InterOutcome outcome = aDType == ADType::Fenwick ? InterOutcome::Edition : OverlayUp();
  // The scene is looked at only when nothing has refused yet, which keeps the first reason in the
  // record.
  if (outcome == InterOutcome::Sent && InNativeSceneOfQuillon()) outcome = InterOutcome::Scene;
  SendInterstitial(name, outcome, true);
}

// Unlike the Admob and ChartBoost requests, this one leaves IsInterStandBY as it was.
void MyADManager::ShowJuHeInterstitial() {
  constexpr std::string_view name = "ShowJuHeInterstitial";
  if (!PassSpacing(name)) return;
  InterOutcome outcome = OverlayUp();
  if (outcome == InterOutcome::Sent && InNativeSceneOfQuillon()) outcome = InterOutcome::Scene;
  SendInterstitial(name, outcome, false);
}

// ------------------------------------------------------------------------------ rotation

bool MyADManager::RotationDue() {
  // This timer is separate from the spacing in PassSpacing. It restarts as soon as a step is due,
  // so an advert that the spacing then refuses still costs a full timeOverInterval.
  if (Now() - lastADTime <= timeOverInterval) return false;
  lastADTime = Now();
  return true;
}

// Takes one step without asking RotationDue, so callers that want the timer must test it first.
// The partner is a plain function pointer, so the lambdas passed in cannot capture and get the
// manager as an argument.
void MyADManager::RotationStep(void (*partner)(MyADManager&)) {
  const int n = platform::Prefs::GetInt(kShowADTimeKey, 0);
  // Stored counts 0 to 3 give 1 to 4 here and ask for Admob. Count 4 gives 5, which divides
  // evenly, so the fifth step goes to the partner, as does the one at count 9.
  if ((n + 1) % kPartnerEvery != 0)
    ShowAdmobInterstitial();
  else
    partner(*this);
  // Written from the n read before the advert ran, so a partner that stepped the rotation itself
  // would have its step overwritten.
  platform::Prefs::SetInt(kShowADTimeKey, n + 1);  // durable at once
}

void MyADManager::ShowADWhenTimeOver() {
  if (RotationDue()) ShowInterstitial();
}

// Steps the rotation at once, without the timer that ShowADWhenTimeOver puts in front of it.
void MyADManager::ShowInterstitial() {
  RotationStep([](MyADManager& m) { m.ShowChartBoostInterstitial(); });
}

// True means that a step was due and taken, not that an advert appeared. SceneLoadEnd relies on
// this to leave out the banner.
bool MyADManager::ShowADWhenTimeOver_haiWai() {
  if (!RotationDue()) return false;
  RotationStep([](MyADManager&) { ShowHouseInterstitial(); });
  return true;
}

bool MyADManager::ShowADWhenTimeOver_guoNei() {
  if (!RotationDue()) return false;
  RotationStep([](MyADManager&) {
    // Without a dialog instance nothing is shown, but the step still counts.
    if (GameOverWithRecommendedGame* dialog = GameOverWithRecommendedGame::Instance())
      dialog->Show();
  });
  return true;
}

// Uses the shared timer but not the rotation, so the stored count stays put and no partner gets a
// turn.
bool MyADManager::ShowADWhenTimeOver_Fenwick() {
  if (!RotationDue()) return false;
  ShowAdmobInterstitial();
  return true;
}

// ------------------------------------------------------------------------------ statics

void MyADManager::StaticShowAdmobInterstitial() {
  if (MyADManager* m = Instance()) m->ShowAdmobInterstitial();
}

void MyADManager::StaticShowAdmobInterstitial2() {
  if (MyADManager* m = Instance()) m->ShowAdmobInterstitial2();
}

void MyADManager::StaticShowJuHeInterstitial() {
  if (MyADManager* m = Instance()) m->ShowJuHeInterstitial();
}

void MyADManager::StaticShowChartBoostInterstitial() {
  if (MyADManager* m = Instance()) m->ShowChartBoostInterstitial();
}

// Picks the timed rule by edition and drops its result. Editions not named here, Quillon among
// them, take the ChartBoost rotation.
void MyADManager::StaticShowADWhenTimeOver() {
  MyADManager* m = Instance();
  if (!m) return;
  switch (m->aDType) {
    case ADType::Ambery:
    case ADType::Lunet:
      m->ShowADWhenTimeOver_guoNei();
      break;
    case ADType::Fenwick:
      m->ShowADWhenTimeOver_Fenwick();
      break;
    case ADType::AmberyHaiWai:
      m->ShowADWhenTimeOver_haiWai();
      break;
    default:
      m->ShowADWhenTimeOver();
      break;
  }
}

// False covers both a missing manager and a step that is not yet due.
bool MyADManager::StaticShowADWhenTimeOver_guoNei() {
  MyADManager* m = Instance();
  return m && m->ShowADWhenTimeOver_guoNei();
}

bool MyADManager::StaticShowADWhenTimeOver_Fenwick() {
  MyADManager* m = Instance();
  return m && m->ShowADWhenTimeOver_Fenwick();
}

bool MyADManager::StaticShowADWhenTimeOver_haiWai() {
  MyADManager* m = Instance();
  return m && m->ShowADWhenTimeOver_haiWai();
}

// ------------------------------------------------------------------------------ scene changes

void MyADManager::SceneLoadStart(std::string_view sceneName) {
  StaticHideBanner();
  const std::string s = ToLower(sceneName);
  // A pending standby request comes before every edition rule and works once. The flag is dropped
  // before asking, so a refusal by the spacing does not carry it over to the next scene.
  if (isStandbyShowInterAD) {
    isStandbyShowInterAD = false;
    StaticShowAdmobInterstitial();
    return;
  }
  const bool nativeScene = Contains(theNamesShowNativeAD, s);
  switch (aDType) {
    case ADType::Fenwick:
      if (!nativeScene && Contains(sceneNameList_Inter_fenwick, s)) StaticShowAdmobInterstitial();
      break;
    case ADType::Lunet:
      if (!nativeScene && Contains(sceneNameList_Inter_lunet, s)) StaticShowAdmobInterstitial();
      break;
    case ADType::Ambery: {
      if (nativeScene) break;
      const bool admob = Contains(sceneNameList_Inter_ambery, s);
      const bool juHe = Contains(sceneNameList_InterJuhe_ambery, s);
      // A scene on both lists alternates through the rotation, four Admob steps to one JuHe, with
      // no timer check. It moves the same stored count as the timed rules.
      if (admob && juHe)
        RotationStep([](MyADManager&) { StaticShowJuHeInterstitial(); });
      else if (admob)
        StaticShowAdmobInterstitial();
      else if (juHe)
        StaticShowJuHeInterstitial();
      break;
    }
    case ADType::Quillon:
    case ADType::AmberyHaiWai:
      // No interstitial is asked for here in these two editions. AmberyHaiWai makes its choice in
      // SceneLoadEnd.
      Log::Info("OnSceneLoadStart:" + ActiveSceneName());
      break;
    default:
      StaticShowADWhenTimeOver();
      break;
  }
}

void MyADManager::SceneLoadEnd() {
  const std::string active = ActiveSceneName();
  AddFirebaseInfo("SceneLoadEnd:" + active);
  StaticCloseNative();
  if (aDType != ADType::AmberyHaiWai) {
    StaticShowBanner();
    return;
  }
  const std::string s = ToLower(active);
  // A quiet scene gets neither the Admob interstitial nor the banner below.
  const bool quiet =
      Contains(OverseasList(&Canvas_Start_Ambery_overseas::sceneNameList_NoBanner), s) ||
      Contains(theNamesShowNativeAD, s);
  // With type 0 this hook shows no banner. The house interstitial list is tested first, so a scene
  // on it gets that advert even when it is also quiet.
  if (HaiWaiInterADShowType == 0) {
    if (Contains(OverseasList(&Canvas_Start_Ambery_overseas::sceneNameList_ShowBWAD), s))
      ShowHouseInterstitialLater();
    else if (!quiet)
      StaticShowAdmobInterstitial();
    return;
  }
  // The order matters: in a quiet scene the timer is not asked, so no rotation step is spent
  // there. Elsewhere a step that was due replaces the banner, and the banner is requested only
  // when none was.
  if (quiet || StaticShowADWhenTimeOver_haiWai()) return;
  StaticShowBanner();
}

void MyADManager::ShowHouseInterstitialLater() {
  // Bound to the manager; the instance is looked up when it runs.
  MySuperInvoke::Run(kHouseInterDelay, Action(this, [] { ShowHouseInterstitial(); }));
}

}  // namespace game
