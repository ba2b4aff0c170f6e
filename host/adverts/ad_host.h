// What the game and the Android host plugin say to each other, spelt once.
//
// The host class `ADManager` takes calls by name, without an argument or with one text, and
// answers later by calling a method with one text on the advert manager's object (platform/
// device/host.h carries both ways). Every call the game makes names one of the constants here;
// the type of the constant says whether the call takes a text:
//
//   ADManager::Send(ADManager::kShowBanner);
//   ADManager::Send(ADManager::kAddFirebaseInfo, "SceneLoadEnd:Map");
//
// `Send` also notes the call in the world's `HostTraffic` (what the check scenes list).
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace game {

// A host call without an argument.
struct HostCallName {
  std::string_view name;
};
// A host call with one text.
struct HostTextCallName {
  std::string_view name;
};
// A call the host answers with a reply.
struct HostCallPair {
  HostCallName call;
  std::string_view reply;
};

namespace ADManager {

inline constexpr HostCallName kIsBannerReady{"IsBannerReady"};
inline constexpr HostCallName kGetCountry{"GetCountry"};
inline constexpr HostCallName kGetPara{"GetPara"};
inline constexpr HostCallName kGetAppList{"GetAppList"};
inline constexpr HostCallName kUMengStart{"UMengStart"};
inline constexpr HostCallName kInitLogin{"initLogin"};
inline constexpr HostCallName kShowAuthority{"showAuthority"};
inline constexpr HostCallName kGetQuanXian{"GetQuanXian"};
inline constexpr HostCallName kShowOpen{"showOpen"};
inline constexpr HostCallName kShowOpenBack{"showOpenBack"};
inline constexpr HostCallName kShowBanner{"ShowBanner"};
inline constexpr HostCallName kHideBanner{"HideBanner"};
inline constexpr HostCallName kShowAdmobInterstitial{"ShowAdmobInterstitial"};
inline constexpr HostCallName kShowChartBoostInterstitial{"ShowChartBoostInterstitial"};
inline constexpr HostCallName kShowInterstitialJuHe{"ShowInterstitialJuHe"};
inline constexpr HostCallName kIsInterViewReady{"IsInterViewReady"};
inline constexpr HostCallName kShowRewardVideo{"ShowRewardVideo"};
inline constexpr HostCallName kIsRewardVideoReady{"IsRewardVideoReady"};
inline constexpr HostCallName kRewardReload{"RewardReload"};
inline constexpr HostCallName kShowNative{"showNative"};
inline constexpr HostCallName kCloseNative{"closeNative"};
inline constexpr HostCallName kIsNativeReady{"IsNativeReady"};
inline constexpr HostCallName kShowReview{"showReview"};
inline constexpr HostCallName kShowSplash{"ShowSplash"};
inline constexpr HostCallName kShowYinSi{"ShowYinSi"};
inline constexpr HostCallName kMoreGameBtnClick{"MoreGameBtnClick"};
inline constexpr HostCallName kOnLunetExitDialog{"onLunetExitDialog"};
inline constexpr HostCallName kRateUs{"RateUs"};
inline constexpr HostCallName kShowCommon{"ShowCommon"};
inline constexpr HostCallName kShowExit{"ShowExit"};
inline constexpr HostCallName kExitGame{"ExitGame"};

inline constexpr HostTextCallName kAddFirebaseInfo{"addFirebaseInfo"};    // an analytics text
inline constexpr HostTextCallName kAddFirebaseLevel{"addFirebaseLevel"};  // a level in decimal
inline constexpr HostTextCallName kOnApp{"onApp"};              // store page of a promoted game
inline constexpr HostTextCallName kOnDownApp{"onDownApp"};      // download a promoted game
inline constexpr HostTextCallName kShowNewGame{"ShowNewGame"};  // the overseas game tile

inline constexpr std::array<HostCallName, 31> kCalls{kIsBannerReady,
                                                     kGetCountry,
                                                     kGetPara,
                                                     kGetAppList,
                                                     kUMengStart,
                                                     kInitLogin,
                                                     kShowAuthority,
                                                     kGetQuanXian,
                                                     kShowOpen,
                                                     kShowOpenBack,
                                                     kShowBanner,
                                                     kHideBanner,
                                                     kShowAdmobInterstitial,
                                                     kShowChartBoostInterstitial,
                                                     kShowInterstitialJuHe,
                                                     kIsInterViewReady,
                                                     kShowRewardVideo,
                                                     kIsRewardVideoReady,
                                                     kRewardReload,
                                                     kShowNative,
                                                     kCloseNative,
                                                     kIsNativeReady,
                                                     kShowReview,
                                                     kShowSplash,
                                                     kShowYinSi,
                                                     kMoreGameBtnClick,
                                                     kOnLunetExitDialog,
                                                     kRateUs,
                                                     kShowCommon,
                                                     kShowExit,
                                                     kExitGame};
inline constexpr std::array<HostTextCallName, 5> kTextCalls{kAddFirebaseInfo, kAddFirebaseLevel,
                                                            kOnApp, kOnDownApp, kShowNewGame};

// The replies: methods with one text on the advert manager's object. Only the texts of
// "SetAppList" (package ids joined by ","), "SetZentariPara" (app code "|" package id),
// "SetCountry" (a two-letter code) and "getBannerHeight" (pixels, decimal) carry anything.
inline constexpr std::array<std::string_view, 20> kReplies{
    "SetAppList",         "SetZentariPara", "SetCountry",      "getBannerHeight",
    "onOpenSuccess",      "onOpenFail",     "onOpenEnd",       "LunetLoginEnd",
    "CloseBanner",        "HideBanner",     "RewardSuccess",   "RewardFailed",
    "RewardFailed_TopOn", "PingBiReward",   "ADInterIsReady",  "RewardFinish",
    "RewardClose",        "onNativeClose",  "onNativeSuccess", "ZentariInterFinish"};

// Calls the host answers with one reply.
inline constexpr std::array<HostCallPair, 7> kPairs{{{kGetCountry, "SetCountry"},
                                                     {kGetPara, "SetZentariPara"},
                                                     {kGetAppList, "SetAppList"},
                                                     {kInitLogin, "LunetLoginEnd"},
                                                     {kIsNativeReady, "onNativeSuccess"},
                                                     {kIsRewardVideoReady, "RewardSuccess"},
                                                     {kIsInterViewReady, "ADInterIsReady"}}};

// Whether `name` is one of the 36 calls (with or without a text), or one of the 20 replies.
bool IsCall(std::string_view name);
bool IsReply(std::string_view name);

// Asks the host (platform::Host::Call) and notes the call in the world's traffic.
void Send(HostCallName call);
void Send(HostTextCallName call, std::string_view text);

// Sends a store link (of "onApp", "onDownApp", "ShowNewGame") only when `IsAllowedStoreLink`
// passes it; otherwise logs a warning and calls nothing. True when sent.
bool SendStoreLink(HostTextCallName call, std::string_view url);

}  // namespace ADManager

// Whether a link from the servers may reach the host's store calls: it must start with the
// scheme "market:" or "https:" (any case, nothing before it) and hold no control character. The
// host opens what it is given, so anything else (plain http, intents, files, scripts, the empty
// link) is refused.
bool IsAllowedStoreLink(std::string_view url);

// The latest host calls and replies of the world, with their game times, for check scenes and
// logs. It keeps the last `kCapacity` entries.
class HostTraffic {
 public:
  static constexpr std::size_t kCapacity = 64;
  struct Entry {
    bool reply = false;  // false: a call from the game
    std::string name;
    std::string text;
    float time = 0;  // game time
    long long frame = 0;
  };

  // The world's record (made on first use).
  static HostTraffic& Get();

  void NoteCall(std::string_view name, std::string_view text);
  void NoteReply(std::string_view name, std::string_view text);
  const std::deque<Entry>& entries() const { return entries_; }
  // Every entry ever noted, also those no longer kept: the list changed when this did.
  std::size_t total() const { return total_; }

 private:
  void Note(bool reply, std::string_view name, std::string_view text);
  std::deque<Entry> entries_;
  std::size_t total_ = 0;
};

}  // namespace game
