#include "host/adverts/bw_inter_ad.h"

#include <memory>
#include <utility>

#include "foundation/services/ad_seam.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/publisher_protocol.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/http_service.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/image/http_image.h"
#include "platform/image/sprite.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/my_ugui.h"

namespace game {

namespace Log = platform::Log;
using Overseas = Canvas_Start_Ambery_overseas;
using platform::Ease;
namespace Time = platform::Time;

REGISTER_COMPONENT(BWInterAD, METHOD(GetData), METHOD(Show), METHOD(Standby), METHOD(Click),
                   METHOD(Close))
REGISTER_COMPONENT(BWInterADShowAction)

void BWInterAD::Start() {
  if (const AdSeam* ad = AdSeam::Instance(); ad && ad->aDType != AdSeam::ADType::AmberyHaiWai) {
    gameObject()->SetActive(false);
    return;
  }
  isHorizontal = platform::Screen::width() > platform::Screen::height();
  MyUGUI::FadeWithRay(this, 0, 0);
  if (clickBtn)
    clickBtn->onClick.AddListener(this, &BWInterAD::Click);
  else
    Log::Warning("BWInterAD: no card button on '" + gameObject()->name() + "'");
  if (closeBtn)
    closeBtn->onClick.AddListener(this, &BWInterAD::Close);
  else
    Log::Warning("BWInterAD: no close button on '" + gameObject()->name() + "'");
}

// ------------------------------------------------------------------------------ fetch

void BWInterAD::GetData() {
  Log::Info("BWInterAD GetData");
  StartRoutine(IEGetData());
}

platform::Routine BWInterAD::IEGetData() {
  isReady = false;
  PublisherValues values;
  values.country = Overseas::StaticGetCountry();
  values.app_code = Overseas::StaticGetAppCode();
  values.mac_ip = Overseas::StaticGetMacIp();
  // Logs the outcome and the reply text, then reads it; ends with the card.
  platform::Routine post =
      PostStatisticsLogged(std::string(kAdvertPath), std::move(values),
                           [this](const std::string& body) { ShowItem(body); });
  co_await post;
}

void BWInterAD::ShowItem(const std::string& jsonValue) {
  auto advert = ReadHouseAdvert(jsonValue, kAdvertPath);  // a refusal logs its reason
  if (!advert) {
    Log::Info("获取数据失败");
    return;
  }
  Overseas::StaticAdvert();
  std::string link = isHorizontal ? advert->landscape_image : advert->portrait_image;
  advertBag = advert->advert_bag;
  iosId = advert->ios_id;
  if (Overseas* canvas = Overseas::Instance()) canvas->SetAdvertId(advert->advert_id);
  StartRoutine(LoadPicture(std::move(link)));
}

platform::Routine BWInterAD::LoadPicture(std::string url) {
  Log::Info("BWInterAD picture: " + url);
  if (url.empty()) co_return;  // no picture: never ready
  // Straight from the server: the picture cache keeps tiles for one scene visit only.
  platform::HttpRequest request = platform::Http().Download(url);
  auto done = platform::WaitUntilDone(request);
  co_await done;
  SetPicture(url, request.response());
  isReady = true;
  Log::Info("BWInterAD ready");
  if (isAutoShow) Show();
}

void BWInterAD::SetPicture(const std::string& url, const platform::HttpResponse& response) {
  auto texture = platform::Texture2D::Create();
  if (platform::Status s = platform::DecodeDownload(response, *texture); !s)
    return Log::Error("BWInterAD picture " + url + ": " + s.error());
  auto sprite = platform::Sprite::Create(std::move(texture));
  if (!sprite) return Log::Error("BWInterAD picture " + url + ": no sprite");
  if (!image)
    return Log::Error("BWInterAD: no image for the picture on '" + gameObject()->name() + "'");
  image->SetSprite(std::move(sprite));
}

// ------------------------------------------------------------------------------ show, close

bool BWInterAD::CanMove(std::string_view step) const {
  if (moveItem && outScreenPos && (step != "show" || centerPos)) return true;
  Log::Warning("BWInterAD " + std::string(step) + ": no card or position to slide on '" +
               gameObject()->name() + "'; the card does not move");
  return false;
}

void BWInterAD::Show() {
  if (!isReady) return BWInterADSeam::Show();  // logs that it is not ready
  Time::SetTimeScale(kShownTimeScale);
  MyUGUI::FadeImmediate(transform(), 1);
  MyUGUI::Ray(transform(), false);  // no input until the card is in place
  if (CanMove("show")) {
    platform::Transform* card = moveItem.get();
    platform::Tweens::Kill(card);  // a slide still running ends unfinished
    card->SetPosition(outScreenPos->position());
    // Game time runs at the shown scale: this is 0.5 s of real time.
    platform::Tweens::Move(card, centerPos->position(), Time::timeScale() * kMoveSeconds)
        .SetEase(Ease::OutBack)
        .OnComplete([this] { ShowEnd(); }, this);
  } else {
    ShowEnd();  // a card that cannot slide still takes input, so it can be closed
  }
  AdSeam::StaticHideBanner();
  Overseas::StaticAdvertSuccess();
}

void BWInterAD::ShowEnd() { MyUGUI::FadeWithRay(this, 1, 0); }

void BWInterAD::Click() {
  // The link reaches the host only through the canvas and the manager's store-link check.
  if (iosId == "2")
    Overseas::ClickNewGameIcon(advertBag);
  else
    Overseas::DownloadGame(advertBag);
  Overseas::StaticADClick();
}

void BWInterAD::Close() {
  const bool slides = CanMove("close");
  if (slides) {
    platform::Transform* card = moveItem.get();
    platform::Tweens::Kill(card);
    platform::Tweens::Move(card, outScreenPos->position(), kMoveSeconds)
        .SetEase(Ease::OutExpo)
        .OnComplete([this] { CloseEnd(); }, this);
  }
  // At once, also over a slowed game (a teaching slow-down): the slide then takes 0.5 s.
  Time::SetTimeScale(1);
  if (!slides) CloseEnd();
}

void BWInterAD::CloseEnd() {
  MyUGUI::FadeWithRay(this, 0, 0);
  AdSeam::StaticShowBanner();
  finEvent.Invoke();
}

// ------------------------------------------------------------------------------ show action

void BWInterADShowAction::Start() {
  if (BWInterADSeam* house = BWInterAD::Instance()) house->Show();
}

}  // namespace game
