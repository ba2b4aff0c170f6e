// libFuzzer target for the readers of the publisher servers' replies: any bytes as a reply to
// every reader. Nothing throws; a failure says why; reading twice gives the same result; and a
// success, written back as a reply, reads back to the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "host/more_games/publisher_protocol.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using nlohmann::ordered_json;

// The default error handler throws on a string that is not valid UTF-8. Replacing such bytes with
// U+FFFD lets the write finish, so a reader that let them through shows up as a mismatch when the
// text is read back.
std::string Dump(const ordered_json& j) {
  return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// A success passes whatever its error holds; only a failure without a text aborts.
template <class T>
void CheckFailure(const platform::Result<T>& r) {
  if (!r && r.error().empty()) std::abort();
}

// Error texts must match too, so two failures for different reasons count as different. Past the
// first line both results have the same state, so checking a alone is enough before dereferencing
// both.
template <class T>
void CheckSame(const platform::Result<T>& a, const platform::Result<T>& b) {
  if (a.ok() != b.ok() || a.error() != b.error()) std::abort();
  if (a.ok() && !(*a == *b)) std::abort();
}

std::string Reply(ordered_json status, ordered_json data) {
  return Dump(ordered_json{{"status", std::move(status)}, {"data", std::move(data)}});
}

std::string Written(const game::PromotedList& list) {
  // Starting from array() makes an empty list come out as [], where a default ordered_json would
  // be written as null.
  ordered_json apps = ordered_json::array();
  for (const auto& a : list.apps)
    apps.push_back({{"app_name", a.app_name},
                    {"app_image", a.app_image},
                    {"app_link", a.app_link},
                    {"is_recommend", a.is_recommend}});
  return Reply("success", {{"num", list.num}, {"apps", apps}});
}

std::string Written(const std::vector<game::StatisticsGame>& list) {
  ordered_json apps = ordered_json::array();
  for (const auto& a : list) {
    ordered_json app{{"app_bag", a.app_bag},
                     {"tag_name", a.tag_name},
                     {"app_name", a.app_name},
                     {"app_image", a.app_image},
                     {"app_url", a.app_url}};
    // An absent code leaves its key out altogether, so that it reads back as absent.
    if (a.app_code) app["app_code"] = *a.app_code;
    apps.push_back(std::move(app));
  }
  return Reply(200, {{"apps", apps}});
}

std::string Written(const game::HouseAdvertData& a) {
  return Reply(200, {{"landscape_image", a.landscape_image},
                     {"portrait_image", a.portrait_image},
                     {"advert_bag", a.advert_bag},
                     {"ios_id", a.ios_id},
                     {"advert_id", a.advert_id}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogs();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  for (bool readNum : {false, true}) {
    auto list = game::ReadPromotedList(text, "/port/api/appList", readNum);
    CheckFailure(list);
    CheckSame(list, game::ReadPromotedList(text, "/port/api/appList", readNum));
    if (list) {
      auto back = game::ReadPromotedList(Written(*list), "/port/api/appList", readNum);
      // Written always puts num in the reply, but with readNum false the reader is not asked for
      // it, so only the apps are compared then.
      if (!back || back->apps != list->apps || (readNum && back->num != list->num)) std::abort();
    }
  }

  auto stats = game::ReadStatisticsList(text, "/v1/api/appList");
  CheckFailure(stats);
  CheckSame(stats, game::ReadStatisticsList(text, "/v1/api/appList"));
  if (stats) CheckSame(stats, game::ReadStatisticsList(Written(*stats), "/v1/api/appList"));

  auto advert = game::ReadHouseAdvert(text, "/v1/api/advert");
  CheckFailure(advert);
  CheckSame(advert, game::ReadHouseAdvert(text, "/v1/api/advert"));
  if (advert) CheckSame(advert, game::ReadHouseAdvert(Written(*advert), "/v1/api/advert"));

  // The path decides the form of the reply: "/port/api/protocal" takes status "success" with the
  // text in "p_content", the "/v1/" path takes status 200 with the text in "content". Writing the
  // wrong form back would fail the round trip for a good text.
  for (const char* path : {"/port/api/protocal", "/v1/api/protocolPellory"}) {
    auto privacy = game::ReadPrivacyText(text, path);
    CheckFailure(privacy);
    CheckSame(privacy, game::ReadPrivacyText(text, path));
    if (privacy) {
      const bool cross = std::string_view(path).starts_with("/port/");
      const std::string back =
          cross ? Reply("success", {{"p_content", *privacy}}) : Reply(200, {{"content", *privacy}});
      CheckSame(privacy, game::ReadPrivacyText(back, path));
    }
  }
  return 0;
}
