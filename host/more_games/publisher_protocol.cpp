/*
 * Turns game values into addresses and form fields for the publisher's two servers, and turns
 * reply text back into typed records. A cross-promotion exchange runs in one go: build the url,
 * fetch it with a blocking GET, hand the text to a reader. A statistics exchange spans frames: the
 * routine takes edition and brand from the advert manager, the base is checked, the path selects
 * its form, and the reply text is logged and passed on once the post is done. Anything not sent
 * travels on as an empty url, empty handle or empty text, which the readers report as "empty
 * reply".
 */
#include "host/more_games/publisher_protocol.h"

#include <utility>

#include "host/more_games/publisher_http.h"
#include "platform/base/log.h"
#include "platform/core/http_service.h"
#include "platform/io/json.h"

namespace game {

namespace Log = platform::Log;
using platform::HttpFields;
using platform::Json;
using platform::Result;
using ADType = AdSeam::ADType;

// ------------------------------------------------------------------------------ request values

std::string_view EditionSourceId(PublisherEdition edition) {
  // The result is appended straight after the type in the query, so it carries its own "&".
  // Editions not named here add nothing to the address.
  switch (edition) {
    case ADType::Fenwick:
      return "&source_id=3";
    case ADType::Lunet:
      return "&source_id=4";
    default:
      return "";
  }
}

std::string_view AppListId(PublisherEdition edition, CompanyType brand) {
  // The edition is tested first, so brand matters only in Quillon: Lunet with Corvane gives "3",
  // Quillon with Corvane gives "11".
  if (edition != ADType::Quillon) return "3";
  switch (brand) {
    case CompanyType::Pellory:
      return "2";
    case CompanyType::Corvane:
      return "11";
    default:
      return "10";  // Tandrel and all
  }
}

std::string_view PrivacyPath(CompanyType brand) {
  // The brands are not checked one by one: each brand other than Corvane shares the Pellory text.
  return brand == CompanyType::Corvane ? "/v1/api/protocolCorvane" : "/v1/api/protocolPellory";
}

// ------------------------------------------------------------------------------ cross-promotion

std::string AppListUrl(std::string_view type, PublisherEdition edition) {
  // An unusable base arrives as "", and returning "" here keeps a bare path from being requested.
  // With a good base, type "2" in Fenwick gives base + "/port/api/appList?type=2&source_id=3".
  const std::string& base = PublisherServers::Current().CrossPromotion();
  if (base.empty()) return {};
  return base + "/port/api/appList?type=" + std::string(type) +
         std::string(EditionSourceId(edition));
}

std::string PrivacyUrl() {
  const std::string& base = PublisherServers::Current().CrossPromotion();
  return base.empty() ? std::string() : base + "/port/api/protocal?p_type=1";
}

std::string FetchCrossPromotion(const std::string& url) {
  // The url already holds its whole query, so the data argument stays empty and no second "?" is
  // appended.
  return url.empty() ? std::string() : HttpPostAndGet::HttpGet(url, "");
}

// ------------------------------------------------------------------------------ statistics

std::optional<HttpFields> StatisticsFields(std::string_view path, const PublisherValues& v,
                                           PublisherEdition edition, CompanyType brand) {
  // Paths are compared exactly, case included, and each branch lists precisely the fields that
  // path is sent with. Edition and brand are used only here, to select the list id.
  if (path == "/v1/api/appList")
    return HttpFields{{"country", v.country},
                      {"id", std::string(AppListId(edition, brand))},
                      {"limit", std::string(kAppListLimit)}};
  // Both spellings are in use: reports send "/v1/api/Advert", and the lower-case form gets the
  // same fields.
  if (path == "/v1/api/advert" || path == "/v1/api/Advert")
    return HttpFields{{"country", v.country}, {"app_code", v.app_code}, {"mac_ip", v.mac_ip}};
  if (path == "/v1/api/AdvertSuccess")
    return HttpFields{{"country", v.country},
                      {"app_code", v.app_code},
                      {"mac_ip", v.mac_ip},
                      {"advert_id", v.advert_id}};
  if (path == "/v1/api/Click")
    return HttpFields{{"country", v.country}, {"app_code", v.app_code}, {"advert_id", v.advert_id}};
  if (path == "/v1/api/MoreClick" || path == "/v1/api/CommentClick")
    return HttpFields{{"country", v.country}, {"app_code", v.app_code}};
  if (path == "/v1/api/Protocol" || path == "/v1/api/protocolPellory" ||
      path == "/v1/api/protocolCorvane")
    return HttpFields{{"country", v.country}};
  if (path == "/v1/api/checkCode")
    return HttpFields{{"app_code", v.app_code}, {"app_bag", v.app_bag}};
  // An empty path also ends here, as it matches no branch above. The caller turns the missing form
  // into an empty handle, so nothing is posted.
  Log::Warning("Publisher request: the statistics server has no path " + std::string(path));
  return std::nullopt;
}

platform::HttpRequest PostStatistics(std::string_view path, const PublisherValues& values,
                                     PublisherEdition edition, CompanyType brand) {
  const std::string& base = PublisherServers::Current().Statistics();
  // The base is checked before the path, so with a refused base an unknown path is not logged as
  // well.
  if (base.empty()) return {};
  auto fields = StatisticsFields(path, values, edition, brand);
  if (!fields) return {};
  return platform::Http().PostFormAsync(base + std::string(path), *fields);
}

std::string_view ReportPath(PublisherReportKind kind) {
  // The switch has no default and names each enumerator; a new report kind needs a case here and a
  // matching form in StatisticsFields, otherwise it is logged and not sent.
  switch (kind) {
    case PublisherReportKind::Advert:
      return "/v1/api/Advert";
    case PublisherReportKind::AdvertSuccess:
      return "/v1/api/AdvertSuccess";
    case PublisherReportKind::ADClick:
      return "/v1/api/Click";
    case PublisherReportKind::MoreClick:
      return "/v1/api/MoreClick";
    case PublisherReportKind::CommentClick:
      return "/v1/api/CommentClick";
    case PublisherReportKind::Protocol:
      return "/v1/api/Protocol";
    case PublisherReportKind::CheckCode:
      return "/v1/api/checkCode";
  }
  // Reached only for a value outside the enumerators. The empty path has no form, so such a report
  // is dropped with a warning.
  return "";
}

platform::Routine PublisherReport(PublisherReportKind kind, PublisherValues values) {
  // Not a coroutine itself: it hands back the routine made below, with no reply callback. The path
  // is copied into a string that the routine can own.
  return PostStatisticsLogged(std::string(ReportPath(kind)), std::move(values));
}

// Path, values and callback are taken by value because the coroutine outlives the call that starts
// it: they live in its frame across the wait, where a view or reference to the caller's data could
// dangle.
platform::Routine PostStatisticsLogged(std::string path, PublisherValues values,
                                       std::function<void(const std::string&)> reply) {
  const MyADManager* manager = MyADManager::Instance();
  // Without an advert manager the report goes out as Quillon with the Pellory brand. Both are read
  // before the wait, so a later change does not affect this request.
  const PublisherEdition edition = manager ? manager->aDType : ADType::Quillon;
  const CompanyType brand = manager ? manager->companyType : CompanyType::Pellory;
  platform::HttpRequest request = PostStatistics(path, values, edition, brand);
  // Only a request that was really started is waited for; an empty handle goes straight on to the
  // log lines, with "not sent" in place of the error text.
  if (request.valid()) {
    auto done = platform::WaitUntilDone(request);
    co_await done;
  }
  const platform::HttpResponse& r = request.response();
  Log::Info(request.valid() ? r.error() : std::string("not sent"));
  Log::Info(std::to_string(r.status));
  Log::Info(r.body);
  // The callback runs on failures too, with whatever body there is, so it must cope with empty
  // text. Handing that text to a reader gives the failure "empty reply".
  if (reply) reply(r.body);
}

// ------------------------------------------------------------------------------ replies

namespace {

// A reply being read: the first failure is kept, with where it happened.
class Reader {
 public:
  // Checks the text in stages: not empty, parses as JSON, and is an object. After a failure the
  // accessors below give empty values instead of failing again, so a caller can read a whole
  // record and test ok() once at the end.
  Reader(std::string_view text, std::string_view path) : path_(path) {
    if (text.empty()) {
      Fail("empty reply");
      return;
    }
    root_ = Json::Parse(text);
    // The prefix is added only when the parser's message lacks it, so the reason does not read
    // "not JSON: not JSON".
    if (!root_)
      Fail(root_.error().starts_with("not JSON") ? root_.error() : "not JSON: " + root_.error());
    else if (!root_.IsObject())
      Fail("not an object");
  }

  bool ok() const { return reason_.empty(); }

  // "status" in its text form must be `success`.
  void Status(std::string_view success) {
    if (!ok()) return;
    const Json status = root_["status"];
    if (!Present(status)) return Fail("missing member status");
    // Comparing text forms lets the number 200 and the string "200" both match "200". The reason
    // quotes the status the server sent.
    if (status.Text() != success) Fail("status " + status.Text());
  }
  // "data", an object.
  Json Data() { return Object(root_["data"], "data"); }
  // A member that must be an object / an array.
  Json Object(const Json& value, std::string_view name) {
    if (!ok()) return {};
    // The comma expression records the failure and then yields an empty Json, so the caller can go
    // on indexing it without a check of its own.
    if (!Present(value)) return Fail(Missing(name, value)), Json();
    if (!value.IsObject()) return Fail(std::string(name) + " is not an object"), Json();
    return value;
  }
  Json Array(const Json& value, std::string_view name) {
    if (!ok()) return {};
    if (!Present(value)) return Fail(Missing(name, value)), Json();
    if (!value.IsArray()) return Fail(std::string(name) + " is not an array"), Json();
    return value;
  }
  // The text form of a member that must be there.
  std::string Text(const Json& object, std::string_view name) {
    if (!ok()) return {};
    const Json value = object[name];
    if (!Present(value)) return Fail(Missing(name, value)), std::string();
    return value.Text();
  }
  // The text form of a member that may be absent.
  std::optional<std::string> Optional(const Json& object, std::string_view name) {
    const Json value = object[name];
    // Absence is not recorded as a failure here, which is what sets this apart from Text. A null
    // member counts as absent too.
    if (!ok() || !Present(value)) return std::nullopt;
    return value.Text();
  }
  long long Whole(const Json& object, std::string_view name) {
    if (!ok()) return 0;
    const Json value = object[name];
    if (!Present(value)) return Fail(Missing(name, value)), 0;
    const auto n = value.Int();
    if (!n) Fail(std::string(name) + " is not a whole number at " + value.Where());
    // The 0 is only a filler after a failure; a caller tells it from a real 0 by ok().
    return n.value_or(0);
  }

  // The failure (logged once), for a reader's result.
  platform::Status Failure() const {
    // Logs at each call, so a reader calls it once, as its return value, and only when ok() is
    // false.
    Log::Warning("publisher reply " + path_ + ": " + reason_);
    return platform::Status::Fail(reason_);
  }

 private:
  static bool Present(const Json& value) { return value && !value.IsNull(); }
  static std::string Missing(std::string_view name, const Json& value) {
    // A missing member's location is its object's; a null one has its own.
    std::string where = value ? value.Where() : std::string();
    if (where.empty()) where = value.error();
    return "missing member " + std::string(name) + (where.empty() ? "" : " (" + where + ")");
  }
  void Fail(std::string reason) {
    // Only the first reason is kept, since later ones usually follow from it. An empty reason is
    // replaced because ok() takes an empty reason_ for success.
    if (reason_.empty()) reason_ = reason.empty() ? "bad reply" : std::move(reason);
  }

  Json root_;
  std::string path_;
  std::string reason_;
};

bool IsCrossPromotionPath(std::string_view path) { return path.starts_with("/port/"); }

}  // namespace

Result<PromotedList> ReadPromotedList(std::string_view text, std::string_view path, bool readNum) {
  Reader r(text, path);
  r.Status("success");
  const Json data = r.Data();
  PromotedList list;
  // When not asked for, num stays 0 and its absence from the reply is no failure.
  if (readNum) list.num = r.Whole(data, "num");
  const Json apps = r.Array(data["apps"], "apps");
  for (const Json& entry : apps.Items()) {
    const Json app = r.Object(entry, "app");
    // Braced initialisers run left to right, so an entry lacking several members is reported by
    // the first one in this order.
    PromotedGame g{r.Text(app, "app_name"), r.Text(app, "app_image"), r.Text(app, "app_link"),
                   r.Text(app, "is_recommend")};
    // Stops before the incomplete entry is stored; the check after the loop then drops the entries
    // already read as well.
    if (!r.ok()) break;
    list.apps.push_back(std::move(g));
  }
  if (!r.ok()) return r.Failure();
  return list;
}

Result<std::vector<StatisticsGame>> ReadStatisticsList(std::string_view text,
                                                       std::string_view path) {
  Reader r(text, path);
  r.Status("200");
  const Json apps = r.Array(r.Data()["apps"], "apps");
  std::vector<StatisticsGame> list;
  for (const Json& entry : apps.Items()) {
    const Json app = r.Object(entry, "app");
    // The order of the values must follow the member order of StatisticsGame: the first five are
    // all strings, so a swap would compile unnoticed.
    StatisticsGame g{r.Text(app, "app_bag"),  r.Text(app, "tag_name"),
                     r.Text(app, "app_name"), r.Text(app, "app_image"),
                     r.Text(app, "app_url"),  r.Optional(app, "app_code")};
    if (!r.ok()) break;
    list.push_back(std::move(g));
  }
  if (!r.ok()) return r.Failure();
  return list;
}

Result<HouseAdvertData> ReadHouseAdvert(std::string_view text, std::string_view path) {
  Reader r(text, path);
  r.Status("200");
  const Json data = r.Data();
  // The five members are required even though a device may use only one of the images; a reply
  // without "ios_id", for example, gives no advert at all.
  HouseAdvertData advert{r.Text(data, "landscape_image"), r.Text(data, "portrait_image"),
                         r.Text(data, "advert_bag"), r.Text(data, "ios_id"),
                         r.Text(data, "advert_id")};
  if (!r.ok()) return r.Failure();
  return advert;
}

Result<std::string> ReadPrivacyText(std::string_view text, std::string_view path) {
  // The path decides both the expected status and the member name, so it must be the path the text
  // was fetched from: with the wrong one a good reply fails on its status.
  const bool crossPromotion = IsCrossPromotionPath(path);
  Reader r(text, path);
  r.Status(crossPromotion ? "success" : "200");
  std::string content = r.Text(r.Data(), crossPromotion ? "p_content" : "content");
  if (!r.ok()) return r.Failure();
  return content;
}

std::string PackageOfLink(std::string_view app_link) {
  // Only the first "=" splits: "id=com.a.b" gives "com.a.b", and "x=1=2" gives "1=2". Without "="
  // the link itself serves as the package.
  const auto eq = app_link.find('=');
  return std::string(eq == std::string_view::npos ? app_link : app_link.substr(eq + 1));
}

std::string DownloadFlagOfRecommend(std::string_view is_recommend) {
  // "1" gives "2", while "0" or an empty text comes back unchanged.
  return is_recommend == "1" ? std::string("2") : std::string(is_recommend);
}

}  // namespace game
