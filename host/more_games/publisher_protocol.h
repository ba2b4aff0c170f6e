// What goes to the publisher's two servers and what their replies mean: the request values,
// the addresses and fields of every request, the report routine, and the readers of the
// replies. The bases come from `PublisherServers` (host/more_games/publisher_http.h).
//
//   // Cross-promotion lists: one blocking GET per fetch.
//   const std::string url = AppListUrl("2", edition);
//   auto list = ReadPromotedList(url.empty() ? "" : HttpPostAndGet::HttpGet(url, ""),
//                                "/port/api/appList", true);
//   if (!list) Log::Warning("...");  // the reader logged "publisher reply <path>: <reason>"
//
//   // Statistics and adverts: asynchronous form posts, fields in the server's order.
//   HttpRequest r = PostStatistics("/v1/api/appList", values, edition, brand);
//   StartRoutine(PublisherReport(PublisherReportKind::ADClick, values));  // logs the outcome
//
// Replies are JSON objects with "status" and "data": success is the status text "success" on
// the cross-promotion server and "200" (a number or a text) on the statistics server. Readers
// take the reply text and the request's path (named in their warning) and never throw: they
// give the records, or a failure whose reason says where, after one warning
// "publisher reply <path>: <reason>". A reply with one bad entry fails whole; only "app_code" may
// be missing (the record marks it absent). A JSON null counts as missing; values are read in
// their text form (7 gives "7"; an array or object its JSON text). Links are passed on as read:
// they reach the host only through `IsAllowedStoreLink` (host/adverts/ad_host.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/ad_seam.h"
#include "host/adverts/ad_manager.h"
#include "platform/base/result.h"
#include "platform/core/routine.h"
#include "platform/io/http.h"

namespace game {

using PublisherEdition = AdSeam::ADType;

// ------------------------------------------------------------------------------ request values

// The values the statistics requests send, filled by the caller (empty ones go as empty fields).
struct PublisherValues {
  std::string country;    // locale text, e.g. "zh-CN"
  std::string app_code;   // this build's app code
  std::string app_bag;    // this build's package
  std::string mac_ip;     // the device code
  std::string advert_id;  // of the last house advert; empty before the first
};

// "&source_id=3" in Fenwick, "&source_id=4" in Lunet, "" otherwise.
std::string_view EditionSourceId(PublisherEdition edition);
// "id" of the statistics app list: "3", or in Quillon by brand: Pellory "2", Corvane "11",
// Tandrel and all "10".
std::string_view AppListId(PublisherEdition edition, CompanyType brand);
inline constexpr std::string_view kAppListLimit = "1000";
// "/v1/api/protocolCorvane" for Corvane, else "/v1/api/protocolPellory".
std::string_view PrivacyPath(CompanyType brand);

// ------------------------------------------------------------------------------ cross-promotion

// base + "/port/api/appList?type=" + type + the edition's source id; type "2" top list, "5"
// second list, "1" the exit and game-over dialogs. "" when the base is refused.
std::string AppListUrl(std::string_view type, PublisherEdition edition);
// base + "/port/api/protocal?p_type=1"; "" when the base is refused.
std::string PrivacyUrl();
// One blocking GET of the url ("" for an empty url, without a request).
std::string FetchCrossPromotion(const std::string& url);

// ------------------------------------------------------------------------------ statistics

// The form of a statistics path, fields in the server's order; none (logged) for a path the
// server does not have.
std::optional<platform::HttpFields> StatisticsFields(std::string_view path,
                                                     const PublisherValues& values,
                                                     PublisherEdition edition, CompanyType brand);
// Starts the post. An empty handle (valid() false) when the base is refused or the path
// unknown: nothing was sent.
platform::HttpRequest PostStatistics(std::string_view path, const PublisherValues& values,
                                     PublisherEdition edition, CompanyType brand);

// The reports whose replies are only logged.
enum class PublisherReportKind {
  Advert,         // "/v1/api/Advert"
  AdvertSuccess,  // "/v1/api/AdvertSuccess"
  ADClick,        // "/v1/api/Click"
  MoreClick,      // "/v1/api/MoreClick"
  CommentClick,   // "/v1/api/CommentClick"
  Protocol,       // "/v1/api/Protocol"
  CheckCode,      // "/v1/api/checkCode"
};
std::string_view ReportPath(PublisherReportKind kind);

// A routine (start it on the owner: it ends with it, without a line): posts the report, waits
// across frames, then logs the request's error text, the response code and the reply text, one
// line each. Nothing else; nothing is retried. The edition and brand are the advert manager's.
platform::Routine PublisherReport(PublisherReportKind kind, PublisherValues values);
// The same for any statistics path; the reply text (empty when nothing was sent) then goes to
// `reply` when one is given.
platform::Routine PostStatisticsLogged(std::string path, PublisherValues values,
                                       std::function<void(const std::string&)> reply = {});

// ------------------------------------------------------------------------------ replies

// Element of "data"."apps" of the cross-promotion list.
struct PromotedGame {
  std::string app_name, app_image, app_link, is_recommend;
  bool operator==(const PromotedGame&) const = default;
};
struct PromotedList {
  std::vector<PromotedGame> apps;  // in server order
  long long num = 0;               // "data"."num" when read
  bool operator==(const PromotedList&) const = default;
};

// Element of "data"."apps" of the statistics list.
struct StatisticsGame {
  std::string app_bag, tag_name, app_name, app_image, app_url;
  std::optional<std::string> app_code;  // absent when the entry has none
  bool operator==(const StatisticsGame&) const = default;
};

// "data" of the house advert reply.
struct HouseAdvertData {
  std::string landscape_image, portrait_image, advert_bag, ios_id, advert_id;
  bool operator==(const HouseAdvertData&) const = default;
};

// Cross-promotion app list; with `readNum` "data"."num" must be a whole number.
platform::Result<PromotedList> ReadPromotedList(std::string_view text, std::string_view path,
                                                bool readNum);
platform::Result<std::vector<StatisticsGame>> ReadStatisticsList(std::string_view text,
                                                                 std::string_view path);
platform::Result<HouseAdvertData> ReadHouseAdvert(std::string_view text, std::string_view path);
// "data"."p_content" (status "success") for a cross-promotion path ("/port/..."), else
// "data"."content" (status "200").
platform::Result<std::string> ReadPrivacyText(std::string_view text, std::string_view path);

// The package of a store link: the text after its first "=", or the whole link without one.
std::string PackageOfLink(std::string_view app_link);
// A tile's download flag from "is_recommend": "1" becomes "2", anything else stays.
std::string DownloadFlagOfRecommend(std::string_view is_recommend);

}  // namespace game
