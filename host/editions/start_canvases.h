// The start canvases that take the host's answers: `Canvas_Start_Ambery` in the domestic
// editions, `Canvas_Start_Ambery_overseas` in the overseas and `Quillon` editions. Each lives in
// the first scene beside the advert manager and is kept for the whole run (a `DontDestoryGO` on
// its object); the advert manager finds them by type among the loaded scenes, kept objects
// included, and forwards the host's installed-app list, app parameters and country.
//
// The domestic canvas keeps the host's parameter text whole as this build's package, fetches the
// two cross-promotion lists (top list "type=2", second list "type=5") whenever the installed-app
// list arrives and keeps them without the installed games, learns from this build's own entry
// whether recommended games may be downloaded directly (`ios_id` "2"), opens the more-games view
// in one of two slots and answers whether the banner may show:
//
//   if (auto* c = Canvas_Start_Ambery::Instance()) c->ShowMoreGameView1();
//   Canvas_Start_Ambery::DownloadGame(entry.app_link);  // direct download or the store page
//
// A list (and the flag) changes only when its reply was read whole; a failed fetch keeps the
// last lists and logs why. Its statics do nothing, or give "", without a canvas.
//
// Their scene lists (lower-case scene names, exact matches) are read by the advert manager's
// scene rules; a canvas that does not exist counts as empty lists.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/more_games/publisher_protocol.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace game {

class Canvas_Start_Ambery : public platform::Behaviour {
  COMPONENT(Canvas_Start_Ambery, platform::Behaviour)

 public:
  // --- settings (lower-cased before the first frame)
  std::vector<std::string> sceneNameList_NoBanner{"start", "map"};  // scenes without a banner
  // Scenes after which the game-over recommendation shows (kept as data: no rule reads it).
  std::vector<std::string> sceneNameList_ShowBWAD;
  // The more-games view (its root carries a `RecommendedGameListCtrl`) and its two parents.
  platform::Ref<platform::GameObject> moreGameViewPrefab;
  platform::Ref<platform::Transform> moreGameViewSlot, moreGameViewSlot2;

  // --- state
  std::string ios_id;                        // "2": recommended games download directly
  std::string appBag;                        // this build's package, as the host sent it
  std::vector<std::string> appNameList;      // the installed packages
  std::vector<PromotedGame> topAppDataList;  // the top list without installed games
  std::vector<PromotedGame> subAppDataList;  // the second list without installed games
  // Every text the host sent, in order (the check scenes show them).
  std::vector<std::string> appLists, paras;

  // The stored canvas, else the first found among the loaded scenes (then stored); none when
  // there is none.
  static Canvas_Start_Ambery* Instance();

  // The host's parameter text: this build's package, kept whole.
  void SetPara(const std::string& value);
  // Installed package ids joined by ","; fetches both lists again (in Lunet without the
  // aggregation channel only on the first call in a scene).
  void SetAppList(const std::string& appList);

  // The fetch chain: top list, one frame, read; then the second list alike, then DataGetFinish.
  platform::Routine TopViewInit();
  platform::Routine SubViewInit();
  // The entries whose package is not installed, in server order (every entry without a canvas).
  static std::vector<PromotedGame> GetJsonDataList(const std::vector<PromotedGame>& apps);
  // Both lists are in: the domestic more-games button shows its tiles.
  void DataGetFinish();

  // An even draw of [0, 100) picks the top list, an odd one the second; none when that list is
  // empty (the other is not tried).
  std::optional<PromotedGame> GetRandomAppData() const;
  // For 3: one top entry, then two distinct second-list entries (fewer when a list is shorter);
  // empty for any other count.
  std::vector<PromotedGame> GetRandomAppData(int dataCount) const;
  // Up to dataCount distinct random entries of the array.
  static std::vector<PromotedGame> GetRandomJsonData(const std::vector<PromotedGame>& jsonDataAll,
                                                     int dataCount);

  // The more-games view in slot 1 or 2, in place of what the slot held, and the banner hidden;
  // nothing while the top list is empty.
  void ShowMoreGameView1() { ShowMoreGameView(moreGameViewSlot.get()); }
  void ShowMoreGameView2() { ShowMoreGameView(moreGameViewSlot2.get()); }

  // Asks for the banner 0.2 s of game time later.
  void ShowBanner();
  // False while a more-games view is open or a recommendation dialog shows, or in a listed scene.
  bool IsCanShowBanner() const;

  // The store page of a recommended game.
  static void ClickNewGameIcon(std::string_view url);
  // A direct download when the canvas's flag is "2", else the store page.
  static void DownloadGame(std::string_view url);

  static std::string StaticGetAppBag();
  const std::string& GetAppBag() const { return appBag; }
  void ClearSave();  // every stored setting deleted (a debug operation)

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowMoreGameView(platform::Transform* slot);
  // This build's own entries set the download flag; later ones win.
  void TakeOwnFlag(const std::vector<PromotedGame>& apps);
  platform::Routine DelayedBanner();
};

// The locale of a country code the host reports: 97 codes give language tag + "-" + code
// ("CN" gives "zh-CN"), 12 the code itself ("RU"), "AF" gives "fa_AF", anything else "other".
// Codes compare exactly (upper case, no trimming).
std::string CountryLocale(std::string_view code);

// The overseas canvas (AmberyHaiWai, Quillon): the country's locale and the app language, this
// build's app code and package from the host's "code|package", the device code, the statistics
// server's game list without installed games and this build, and every report of that server.
//
//   Canvas_Start_Ambery_overseas::StaticMoreClick();           // nothing without a canvas
//   std::string locale = Canvas_Start_Ambery_overseas::StaticGetCountry();  // "zh-CN" without
//
// While enabled it follows the language event: the locale becomes "zh-CN" or "en-US" and the
// list is asked for again. The list is asked for once both the locale and the package are known,
// at most once a second of game time; a new request stops the running one, so a stale reply
// never lands. A reply applies only when read whole; any reply resets the download flag.
class Canvas_Start_Ambery_overseas : public platform::Behaviour {
  COMPONENT(Canvas_Start_Ambery_overseas, platform::Behaviour)

 public:
  static constexpr std::string_view kMacIpKey = "BWAD_MacIp";  // the stored device code

  // --- settings (lower-cased before the first frame)
  std::vector<std::string> sceneNameList_NoBanner{"start", "map"};
  std::vector<std::string> sceneNameList_ShowBWAD;  // scenes whose load ends in the house
                                                    // interstitial
  // The more-games view (its root carries a `RecommendedGameListCtrl_AmberyOverseas`).
  platform::Ref<platform::GameObject> moreGameViewPrefab;
  platform::Ref<platform::Transform> moreGameViewSlot, moreGameViewSlot2;

  // --- state
  std::string ios_id;              // "2": direct downloads; emptied at each list reply
  std::string _country = "zh-CN";  // the locale sent as "country"
  std::string appCode, appBag;     // this build's, from the host's parameter text
  std::string advertId;            // of the last house advert
  int appInfoNum = 0;              // entries of the last reply read whole, before filtering
  std::vector<StatisticsGame> appInfosAll;  // that reply's entries
  std::vector<StatisticsGame> appInfos;     // neither installed nor this build
  std::vector<std::string> appNameList;     // the installed packages
  // Every text the host sent, in order (the check scenes show them).
  std::vector<std::string> appLists, paras, countries;

  static Canvas_Start_Ambery_overseas* Instance();

  // A two-letter country code: the locale and the stored app language (Chinese exactly for
  // "zh-CN"); `withRefresh` raises the language event at once.
  void SetCountry(const std::string& value, bool withRefresh);
  void OnBusEvent(const std::string& eventName);
  // The language changed: locale "zh-CN" or "en-US", and the list asked for again.
  void UpdateValue();
  // "code|package": both kept, the list asked for, the checkCode report sent. "" does nothing.
  void SetPara(const std::string& value);
  // Installed package ids joined by ","; the list asked for again.
  void SetAppList(const std::string& appList);
  void GetAppList();
  platform::Routine IEGetAppList();
  // A list reply: applied when read whole (status "200").
  void ShowItem(const std::string& jsonValue);

  std::optional<StatisticsGame> GetRandomAppData() const;
  // None before a reply listed any game; else `appInfos` (maybe empty).
  const std::vector<StatisticsGame>* GetAppDataList() const;
  // The stored device code, made once: milliseconds from 1900-01-01 00:00 to the local now,
  // 15 significant digits without the ".".
  std::string GetMacIp();

  void ShowMoreGameView1() { ShowMoreGameView(moreGameViewSlot.get()); }
  void ShowMoreGameView2() { ShowMoreGameView(moreGameViewSlot2.get()); }
  void ShowBanner();
  bool IsCanShowBanner() const;

  // The MoreClick report and the store page.
  static void ClickNewGameIcon(std::string_view url);
  // Flag "2": the MoreClick report and a direct download; else the store page.
  static void DownloadGame(std::string_view url);

  static std::string StaticGetCountry();  // "zh-CN" without a canvas
  static std::string StaticGetAppCode();
  static std::string StaticGetAppBag();
  static std::string StaticGetAdvertId();
  static std::string StaticGetMacIp();  // "" without a canvas
  const std::string& GetCountry() const { return _country; }
  const std::string& GetAppCode() const { return appCode; }
  const std::string& GetAppBag() const { return appBag; }
  const std::string& GetAdvertId() const { return advertId; }
  void SetAdvertId(const std::string& value) { advertId = value; }
  void ClearSave();  // every stored setting deleted (a debug operation)

  // Reports of the statistics server with the current values; replies are only logged.
  static void StaticAdvert() { StaticReport(PublisherReportKind::Advert); }
  static void StaticAdvertSuccess() { StaticReport(PublisherReportKind::AdvertSuccess); }
  static void StaticADClick() { StaticReport(PublisherReportKind::ADClick); }
  static void StaticMoreClick() { StaticReport(PublisherReportKind::MoreClick); }
  static void StaticCommentClick() { StaticReport(PublisherReportKind::CommentClick); }
  static void StaticProtocol() { StaticReport(PublisherReportKind::Protocol); }
  void Start_Advert() { Report(PublisherReportKind::Advert); }
  void Start_AdvertSuccess() { Report(PublisherReportKind::AdvertSuccess); }
  void Start_ADClick() { Report(PublisherReportKind::ADClick); }
  void Start_MoreClick() { Report(PublisherReportKind::MoreClick); }
  void Start_CommentClick() { Report(PublisherReportKind::CommentClick); }
  void Start_Protocol() { Report(PublisherReportKind::Protocol); }
  void CheckCode() { Report(PublisherReportKind::CheckCode); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  static void StaticReport(PublisherReportKind kind);
  void Report(PublisherReportKind kind);
  PublisherValues Values();
  void ShowMoreGameView(platform::Transform* slot);
  platform::Routine DelayedBanner();
};

}  // namespace game
