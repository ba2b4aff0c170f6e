// The advert manager as the lower layers see it, and the banner state they read.
//
// The advert manager (`MyADManager`, host layer) derives from `AdSeam` and puts itself in the
// seam's one slot at its creation (`SetInstance`). Everything below the host layer reaches it
// only through the statics and fields here:
//
//   if (AdSeam* ad = AdSeam::Instance(); ad && ad->aDType == AdSeam::ADType::Fenwick) ...
//   AdSeam::OnSceneLoadStart("Map");   // does nothing without a manager
//
// The slot is a handle: it reads none once the manager's object is destroyed, and every static
// operation then does nothing (`IsNativeADDisplayed` is false), so the lower layers run, and are
// tested, without the host layer. The fields are the manager's scene settings; their defaults
// are the manager's.
//
// `MyADEvent` is the advert services' record on the event bus; `MyADBannerManager` follows it
// and answers how much room the banner takes. `RewardBtnEvent` is the reward offers' record:
// every offer decides again whether it shows on "RefreshAll".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/execution.h"
#include "foundation/services/singleton.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

// The publishing brand (`all` matches every brand in display filters).
enum class CompanyType { Tandrel = 0, Pellory = 1, Corvane = 2, all = 3 };

class AdSeam : public platform::Behaviour {
  COMPONENT(AdSeam, platform::Behaviour)

 public:
  // The store edition of the build (`MyADManager.ADType`).
  enum class ADType {
    All = -1,
    Quillon = 0,
    Tovarin = 1,
    Ambery = 2,
    AmberyHaiWai = 3,
    Fenwick = 4,
    Lunet = 5
  };

  // --- scene settings and state the lower layers read
  ADType aDType = ADType::Quillon;
  CompanyType companyType = CompanyType::Pellory;  // the brand (skins of the advert pages)
  std::string StartSceneName = "Start";
  std::string MapSceneName = "Map";
  bool IsHideAllAD = false;      // no advert of any kind
  bool isNativeADReady = false;  // the host reported a native advert loaded
  // Lower-case scene names before which the native-advert loading page shows.
  std::vector<std::string> theNamesShowNativeAD{"map", "ditu", "地图"};
  // Lower-case scene names before which the store review is asked for (one empty text: none).
  std::vector<std::string> theNamesShowReview{""};
  bool isSkipAllNativeAD = false;    // Ambery: never the native loading page
  bool isSkipFirstNativeAD = false;  // Ambery: skip it once (the scene loader clears it)
  bool isLunetJuHe = true;           // Lunet: adverts through the aggregation channel
  bool IsAutoPassLoading = true;     // the native loading page passes on by itself
  // The editions that show native adverts.
  std::vector<ADType> showNativeADList{ADType::Quillon, ADType::Ambery, ADType::AmberyHaiWai};
  // Rewarded videos: the host reported one loaded (read through `IsRewardStandBY()`); editions
  // whose reward offers stay hidden until then; a video-unlocked item also unlocks the reward
  // locks of its type (read through `IsRewardUnlockSameType()`).
  bool isRewardStandBY = false;
  std::vector<ADType> hideRewardADList{ADType::Ambery};
  bool isRewardUnlockSameType = true;

  // --- the slot
  // The advert manager of the run; none when there is none (or its object is gone).
  static AdSeam* Instance();
  // Called by the manager at its creation (none clears the slot).
  static void SetInstance(AdSeam* manager);

  // False without a manager; else whether its edition is in `showNativeADList`.
  static bool IsNativeADDisplayed();
  // False without a manager; else whether its edition is in `hideRewardADList`, or is Lunet
  // with `isLunetJuHe` (reward offers then show only while a video is loaded).
  static bool IsHideReward();
  // False without a manager; else whether a rewarded video is loaded.
  static bool IsRewardStandBY();
  // False without a manager; else its `isRewardUnlockSameType`.
  static bool IsRewardUnlockSameType();

  // --- what the manager does (the host layer fills these in)
  // Asks the host whether a native advert is ready; the answer sets `isNativeADReady` later.
  virtual void IsNativeReady() = 0;
  // Raises "HideBanner" and "UpdateHeight" and asks the host to hide the banner.
  virtual void HideBanner() = 0;
  virtual void showNative() = 0;
  virtual void closeNative() = 0;
  virtual void showReview() = 0;
  // Plays a rewarded video: `finishAction` when it was watched to the end, then `closeAction`
  // (alone when it was closed early). Either may be empty.
  virtual void ShowRewardVideo(Action finishAction, Action closeAction) = 0;

  // --- statics: each does nothing without a manager
  // Quillon only: the store's review prompt.
  static void StaticShowReview();
  // The scene loader's report at the start of a change (target name; empty for a reload by
  // build index) and after the new scene became active.
  static void OnSceneLoadStart(std::string_view sceneName);
  static void OnSceneLoadEnd();
  static void StaticHideBanner();
  // Shows the banner when the edition's banner rules allow it now.
  static void StaticShowBanner();
  static void StaticShowNative();
  // Only in the editions that show native adverts.
  static void StaticCloseNative();
  // Without a manager nothing happens and neither action runs.
  static void StaticShowRewardVideo(Action finishAction, Action closeAction);

  // --- the comment-click report of the rate and like buttons, set by the start canvas that
  // sends it (an owner-bound action is dropped with its owner). None by default.
  static void SetCommentClickHook(Action hook);
  // Runs the hook when one is set and its owner lives; true if it ran.
  static bool RunCommentClickHook();

 protected:
  AdSeam() = default;
  AdSeam(const AdSeam&) = default;

  // The manager's side of the statics above.
  virtual void SceneLoadStart(std::string_view sceneName) = 0;
  virtual void SceneLoadEnd() = 0;
  virtual void ShowBannerWhenAllowed() = 0;
};

// The advert services' record on the event bus: "ShowBanner" (a banner was asked for),
// "HideBanner", "UpdateHeight" (lay out again for the current banner height).
struct MyADEvent {
  std::string EventName;

  static void Trigger(std::string_view name);
  static void ShowBanner() { Trigger("ShowBanner"); }
  static void HideBanner() { Trigger("HideBanner"); }
  static void UpdateHeight() { Trigger("UpdateHeight"); }
};

// The reward offers' record on the bus: "RefreshAll" (decide again whether to show),
// "FinishReward" (a video unlocked `rewardKey`, pressed on `clickGO`) and any other name.
// The statics fill one shared record of the world and publish it, so a "RefreshAll" after a
// "FinishReward" still carries that key and object.
struct RewardBtnEvent {
  std::string EventName;
  std::string rewardKey;
  platform::Ref<platform::GameObject> clickGO;

  static void RefreshAll() { Trigger("RefreshAll"); }
  static void FinishReward(std::string_view key, platform::GameObject* go);
  static void Trigger(std::string_view name);
};

// The screen edge the host draws the banner at.
enum class UIPosition { Top = 0, Bottom = 1 };

// What the game believes about the banner: whether one shows and how tall it is (canvas units).
// Found or made like any singleton, it keeps itself across scene loads from its first frame.
// While enabled it follows "ShowBanner" and "HideBanner" on the bus.
class MyADBannerManager : public Singleton<MyADBannerManager> {
  COMPONENT(MyADBannerManager, Singleton<MyADBannerManager>)

 public:
  UIPosition BannerPos = UIPosition::Bottom;
  bool IsBannerShowing = false;  // the game's belief, not the host's
  int BannerHeight = 0;          // 0: not known yet

  // The height while a banner shows, else 0.
  int GetBannerHeight() const { return IsBannerShowing ? BannerHeight : 0; }
  // The room banner-aware views keep free: height + 15 while a banner shows with a known
  // height, else 0.
  int GetBannerWithOtherHeight() const;
  // Takes the first height above 0 and raises "UpdateHeight"; later reports change nothing.
  // A report of 0 or below is ignored, so a later usable one still counts.
  void SetBannerHeight(int value);
  // Asks the advert manager for the banner (its rules apply).
  void Show() { AdSeam::StaticShowBanner(); }
  void ShowBanner() { IsBannerShowing = true; }
  void HideBanner() { IsBannerShowing = false; }
  // The bus listener while enabled: "ShowBanner" and "HideBanner"; other names are ignored.
  void OnBusEvent(const MyADEvent& e);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};

}  // namespace game
