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

#include "host/publisher_protocol.h"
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

class Canvas_Start_Ambery_overseas : public platform::Behaviour {
  COMPONENT(Canvas_Start_Ambery_overseas, platform::Behaviour)

 public:
  std::vector<std::string> appLists;
  std::vector<std::string> paras;
  std::vector<std::string> countries;               // every country given to SetCountry
  std::vector<std::string> sceneNameList_NoBanner;  // scenes without a banner
  std::vector<std::string> sceneNameList_ShowBWAD;  // scenes whose load ends in the house
                                                    // interstitial
  bool canShowBanner = true;  // the answer of IsCanShowBanner, until the canvas decides itself

  bool IsCanShowBanner() const { return canShowBanner; }

  void SetAppList(const std::string& value) { appLists.push_back(value); }
  void SetPara(const std::string& value) { paras.push_back(value); }
  // A two-letter country code; `withRefresh`: lay the language out again at once.
  void SetCountry(const std::string& value, bool withRefresh);
};

}  // namespace game
