// The scene "PromoCheck" that shows what the start canvases (content/kits/host/
// start_canvas_kit.h) hold.
//
// "PromoCheck" holds the advert manager, the consent stand-in (the manager's start asks the host
// for the parameter text and the installed apps), the edition's canvas and labels of what it
// holds (domestic: package, installed apps, both lists' titles, download flag, banner answer;
// overseas: country, language, app code, package, installed apps, the list, download flag,
// banner answer; then the device code on a row of its own: a time-made number, changing from run to
// run, so it stands alone as a count), over the buttons "more 1", "more 2" (the views in slot 1 and
// 2) and "download first" (the list's first game through `DownloadGame`):
//
//   bash scripts/run.sh --headless --scene PromoCheck --edition=Ambery
//     --publisher-base=http://127.0.0.1:PORT --host-para=com.example.own
//     --host-apps=com.example.a --seconds 3 --screenshot 90:lists.png
#pragma once

#include "content/kits/host/start_canvas_kit.h"
#include "host/editions/start_canvases.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/graphics/text.h"

namespace content {

// The check scene's labels and buttons.
class PromoCheck : public platform::Behaviour {
  COMPONENT(PromoCheck, platform::Behaviour)

 public:
  platform::Ref<platform::Text> values;
  platform::Ref<platform::Text> deviceCodeLabel;  // shown with a code
  platform::Ref<platform::Text> deviceCode;       // the digits alone

  void More1();
  void More2();
  void DownloadFirst();

 protected:
  void Update() override;

 private:
  std::string shown_, shownCode_;
};

void BuildPromoCheck();

}  // namespace content
