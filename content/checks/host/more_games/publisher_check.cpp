/*
 * Sends the publisher requests on demand and reports each reply, or the reason it failed, in a row
 * of its own. Fetch works through the three lists and the privacy text one after another, then
 * starts a routine for the statistics list, whose row is filled in once that request is done. The
 * replies go through the protocol readers, and Show puts the result in the log and on the row. The
 * first list also supplies the picture for the tile.
 */
#include "content/checks/host/more_games/publisher_check.h"

#include <string>
#include <utility>

#include "content/kits/host/ad_manager_start.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "host/more_games/download_caches.h"
#include "host/more_games/publisher_protocol.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/image/sprite.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;
namespace kit = platform::kit;

REGISTER_COMPONENT(PublisherCheck, METHOD(Fetch))

namespace {

// The brand of the scene's advert manager (its edition is the scenes' `Edition()`).
game::CompanyType Brand() {
  // Falls back to Pellory when no advert manager exists, so a request can still be put together.
  const game::MyADManager* m = game::MyADManager::Instance();
  return m ? m->companyType : game::CompanyType::Pellory;
}

// The path and query of an address ("" stays "").
std::string PathOf(const std::string& url) {
  const auto scheme = url.find("://");
  const auto slash = scheme == std::string::npos ? url.npos : url.find('/', scheme + 3);
  return slash == std::string::npos ? url : url.substr(slash);
}

// Without a line break find gives npos, and substr then returns the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// A failure's reason short enough for its row (the log has all of it).
std::string Failed(const std::string& reason) {
  constexpr std::size_t kShown = 48;
  // Utf8Prefix picks the cut from the byte limit; the ellipsis is added just when something was
  // left off.
  const std::size_t cut = platform::Utf8Prefix(reason, kShown);
  return "  failed: " + reason.substr(0, cut) + (cut < reason.size() ? "…" : "");
}

}  // namespace

void PublisherCheck::Fetch() {
  FetchList(0, "2");
  FetchList(1, "5");
  FetchList(2, "1");
  FetchPrivacy();
  StartRoutine("statistics", FetchStatistics());
}

void PublisherCheck::FetchList(int row, const char* type) {
  const std::string url = game::AppListUrl(type, Edition());
  // With no address the row still has to name its request, so the path is written out here: type
  // "2" shows "/port/api/appList?type=2". The fetch below is made with the empty address all the
  // same, and what the reader makes of its result fills the row.
  const std::string path =
      url.empty() ? "/port/api/appList?type=" + std::string(type) : PathOf(url);
  auto list = game::ReadPromotedList(game::FetchCrossPromotion(url), "/port/api/appList", true);
  // A failed list ends here, so the tile keeps the picture it had.
  if (!list) return Show(row, path + Failed(list.error()));
  std::string titles;
  for (const game::PromotedGame& g : list->apps)
    titles += (titles.empty() ? "" : ", ") + g.app_name;
  Show(row, path + "  num " + std::to_string(list->num) + ": " + titles);
  // Row 0 alone feeds the tile. The callback may come in a later frame, so it checks `picture`
  // again, and a null texture leaves the present sprite in place.
  if (row == 0 && !list->apps.empty()) {
    game::DownloadCachesMgr::Instance()->LoadImage(
        list->apps[0].app_image, {[this](std::shared_ptr<Texture2D> t) {
                                    if (t && picture)
                                      picture->SetSprite(Sprite::Create(std::move(t)));
                                  },
                                  this});
  }
}

void PublisherCheck::FetchPrivacy() {
  const std::string url = game::PrivacyUrl();
  const std::string path = url.empty() ? "/port/api/protocal?p_type=1" : PathOf(url);
  auto text = game::ReadPrivacyText(game::FetchCrossPromotion(url), "/port/api/protocal");
  Show(3, path + (text ? "  " + FirstLine(*text) : Failed(text.error())));
}

Routine PublisherCheck::FetchStatistics() {
  constexpr const char* kPath = "/v1/api/appList";
  // Replaces the last result at once, so an old list is not mistaken for the answer to the request
  // now running.
  Show(4, std::string(kPath) + "  waiting");
  const game::PublisherValues values{"zh-CN", "", "", "", ""};
  HttpRequest request = game::PostStatistics(kPath, values, Edition(), Brand());
  // Only a valid request is waited for. An invalid one goes straight on to the reader, which
  // decides from the response body whether the row shows titles or a failure.
  if (request.valid()) {
    auto done = WaitUntilDone(request);
    co_await done;
  }
  auto list = game::ReadStatisticsList(request.response().body, kPath);
  if (!list) {
    Show(4, std::string(kPath) + Failed(list.error()));
    co_return;
  }
  std::string titles;
  for (const game::StatisticsGame& g : *list) titles += (titles.empty() ? "" : ", ") + g.app_name;
  Show(4, std::string(kPath) + ": " + titles);
}

void PublisherCheck::Show(int row, const std::string& text) {
  // Logged before the row is looked up, so the result is recorded even when the label is gone.
  Log::Info("Publisher check: " + text);
  if (Text* line = rows[row].get()) line->SetText(text);
}

void BuildPublisherCheck() {
  BuildAdManager();
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Publisher servers", {0, 470}, {1200, 90}, 56);
  auto* check = canvas->gameObject()->AddComponent<PublisherCheck>();
  for (int i = 0; i < 5; ++i) {
    // Rows step down by 120 from y = 330 to -150; at a height of 100 that leaves 20 between them.
    check->rows[i] =
        kit::Text("Row" + std::to_string(i), canvas, "", {-260, 330 - 120.0f * i}, {1320, 100}, 30);
  }
  Image* tile = kit::Image("Picture", canvas, {680, 90}, {360, 270});
  tile->SetSprite(kit::SolidSprite({115, 115, 122, 255}));
  check->picture = tile;
  const Color blue{0.3f, 0.45f, 0.8f, 1};
  Button* fetch = ButtonFace(
      demo::LabelledButton("ButtonFetch", canvas, "Fetch", {0, -400}, {300, 100}, blue), blue);
  fetch->onClick.AddSceneListener(check, "Fetch");
}

}  // namespace content

CONTENT_SCENE("PublisherCheck", content::order::kDemo, content::BuildPublisherCheck);
