// The advert manager's calls by name (what buttons and other components ask of the host) and
// its operations without a caller in the game: switches for scene controls, test runs and
// tools. None of these is reachable by the host, whose replies end at `MyADManagerReplies`.
#include <string>

#include "host/adverts/ad_host.h"
#include "host/adverts/ad_manager.h"
#include "host/privacy/privacy_policy_view.h"
#include "platform/audio/music_manager.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/io/store.h"

namespace game {

namespace Log = platform::Log;

namespace {
constexpr std::string_view kReviewCountKey = "ReviewIOSJiShu";
// The test parameter of runs without a host: an app code and a package id joined by "|".
constexpr std::string_view kEditorPara = "testapp|com.example.test";
}  // namespace

// ------------------------------------------------------------------------------ calls by name

void MyADManager::AddFirebaseLevel(int level) {
  if (aDType == ADType::Quillon)
    ADManager::Send(ADManager::kAddFirebaseLevel, std::to_string(level));
}

void MyADManager::MoreGame() {
  if (aDType == ADType::Fenwick && isFenwickGame) ADManager::Send(ADManager::kMoreGameBtnClick);
}

void MyADManager::LunetExit() {
  Log::Info("onLunetExitDialog");
  ADManager::Send(ADManager::kOnLunetExitDialog);
}

void MyADManager::YinSi() { ADManager::Send(ADManager::kShowYinSi); }

void MyADManager::ShowNewGame(std::string_view url) {
  Log::Info("ADS ShowNewGame");
  ADManager::SendStoreLink(ADManager::kOnApp, url);
}

void MyADManager::DownloadNewGame(std::string_view url) {
  Log::Info("ADS DownloadNewGame");
  ADManager::SendStoreLink(ADManager::kOnDownApp, url);
}

// ------------------------------------------------------------------------------ without a caller

void MyADManager::ShowSplashView() { ADManager::Send(ADManager::kShowSplash); }
void MyADManager::ShowOpenBackAD() { ADManager::Send(ADManager::kShowOpenBack); }
void MyADManager::IsInterReady() { ADManager::Send(ADManager::kIsInterViewReady); }

void MyADManager::CloseMusic() {
  platform::MusicManager& music = platform::MusicManager::Get();
  music.SetMusicVolume(0);
  music.Save();
  // Paused rather than stopped, so OpenMusic brings the same clip back.
  music.PauseMusic();
}

void MyADManager::OpenMusic() {
  platform::MusicManager& music = platform::MusicManager::Get();
  music.SetMusicVolume(1);
  music.Save();
  music.ResumeMusic();
}

void MyADManager::RewardLoadSuccessTest() { RewardSuccess(""); }

void MyADManager::RewardLoadFailedTest() {
  isRewardStandBY = false;
  RewardBtnEvent::RefreshAll();
}

void MyADManager::PingBiRewardTest() { PingBiReward(""); }

void MyADManager::StaticShowReviewIOS() {
  platform::Prefs::SetInt(kReviewCountKey, ReviewIOSJiShu() + 1);
}

int MyADManager::ReviewIOSJiShu() { return platform::Prefs::GetInt(kReviewCountKey, 0); }

void MyADManager::ClearSave() { platform::Prefs::DeleteAll(); }

void MyADManager::LunetGameSet() {
  isLunetJuHe = false;
  IsAutoPassLoading = true;
  aDType = ADType::Lunet;
  if (auto* view = platform::FindObjectOfType<PrivacyPolicyView>())
    view->isUsePrivacyPolicy = false;
  else
    Log::Error("缺失 PrivacyPolicyView");
}

// Domestic editions: the loading overlay away, an empty installed-app list, a video and an
// interstitial loaded. Quillon and AmberyHaiWai: the test parameter, the country "US" and an
// empty installed-app list. Tovarin: nothing.
void MyADManager::EditorInit() {
  if (IsGuoNei()) {
    HideLoadingAnim();
    SetAppList("");
    SetRewardIsStandBY(true);
    SetInterIsStandBY(true);
  } else if (aDType == ADType::Quillon || aDType == ADType::AmberyHaiWai) {
    SetZentariPara(std::string(kEditorPara));
    SetCountry("US");
    SetAppList("");
  }
}

}  // namespace game
