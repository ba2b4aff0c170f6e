// libFuzzer target for the host's replies that carry any text: the same bytes as the banner
// height, the app parameters, the country and the installed-app list, each handed to a fresh
// advert manager beside both start canvases, as the host's reply queue hands them.
//
// Checked against a reference written here: the banner height is taken only from a whole
// number (optional sign, decimal digits, within int) and lands within the root canvas, else
// nothing changes; the domestic canvas keeps the parameter text whole, the overseas one splits
// "code|package|..." and ignores an empty text; the country gives a locale of the known forms
// and the language follows it; the installed-app list is the text's non-empty pieces at ",".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/language/app_language.h"
#include "foundation/services/ad_seam.h"
#include "host/adverts/ad_manager.h"
#include "host/editions/start_canvases.h"
#include "platform/core/screen.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using fuzz::Check;
using game::Canvas_Start_Ambery;
using game::Canvas_Start_Ambery_overseas;
using game::MyADManager;

bool UpperPair(std::string_view code) {
  return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

// A locale is "other", "fa_AF" for "AF", the code itself, or a language tag + "-" + code.
void CheckLocale(const std::string& code, const std::string& locale) {
  if (locale == "other") return;
  Check(UpperPair(code));
  if (code == "AF") return Check(locale == "fa_AF");
  Check(locale == code || (locale.size() > 3 && locale.ends_with("-" + code)));
}

struct Stage {
  MyADManager* manager = nullptr;
  platform::RectTransform* root = nullptr;
  Canvas_Start_Ambery* domestic = nullptr;
  Canvas_Start_Ambery_overseas* overseas = nullptr;
};

Stage Open(fuzz::FuzzWorld& w) {
  return w.Build([&] {
    Stage s;
    platform::Canvas* canvas = platform::kit::ScreenCanvas("ADRoot");
    s.root = platform::AsRect(canvas->transform());
    platform::GameObject* go = w.Make("MyADManager", canvas->gameObject());
    go->SetActive(false);  // the edition is set before the manager's creation
    s.manager = go->AddComponent<MyADManager>();
    s.manager->aDType = game::AdSeam::ADType::Tovarin;
    go->SetActive(true);
    s.domestic = w.Make("Canvas_Start_Ambery")->AddComponent<Canvas_Start_Ambery>();
    s.overseas =
        w.Make("Canvas_Start_Ambery_overseas")->AddComponent<Canvas_Start_Ambery_overseas>();
    return s;
  });
}

void CheckBannerHeight(const Stage& s, const std::string& text) {
  s.manager->getBannerHeight(text);
  const int height = game::MyADBannerManager::Instance()->BannerHeight;
  const std::optional<int> pixels = fuzz::WholeInt(text, true);
  if (!pixels) return Check(height == 0);
  const double rootHeight = s.root->height();
  const double units = std::nearbyint(rootHeight / platform::Screen::height() * *pixels);
  if (units <= 0) return Check(height == 0);
  Check(height == static_cast<int>(std::min(units, rootHeight)));
}

void CheckPara(const Stage& s, const std::string& text) {
  s.manager->SetZentariPara(text);
  Check(s.domestic->GetAppBag() == text && s.domestic->paras.back() == text);
  const Canvas_Start_Ambery_overseas& o = *s.overseas;
  Check(o.paras.back() == text);
  if (text.empty()) return Check(o.appCode.empty() && o.appBag.empty());
  const std::size_t bar = text.find('|');
  Check(o.appCode == text.substr(0, bar));
  if (bar == std::string::npos) return Check(o.appBag.empty());
  Check(o.appBag.find('|') == std::string::npos);
  const std::string front = o.appCode + "|" + o.appBag;
  Check(text == front || text.starts_with(front + "|"));
}

void CheckCountry(const Stage& s, const std::string& text) {
  const std::string locale = game::CountryLocale(text);
  CheckLocale(text, locale);
  s.manager->SetCountry(text);  // with the language event: the canvas follows the language
  const bool chinese = locale == "zh-CN";
  Check(game::MyAppLanguage::Instance()->IsChinese() == chinese);
  Check(s.overseas->GetCountry() == (chinese ? "zh-CN" : "en-US"));
  Check(s.overseas->countries.back() == text);
  s.overseas->SetCountry(text, false);  // without it: the table's locale stands
  Check(s.overseas->GetCountry() == locale);
}

void CheckAppList(const Stage& s, const std::string& text) {
  s.manager->SetAppList(text);
  const std::vector<std::string> want = fuzz::Pieces(text);
  Check(s.domestic->appNameList == want && s.domestic->appLists.back() == text);
  Check(s.overseas->appNameList == want && s.overseas->appLists.back() == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzz::FuzzWorld w;
  platform::Host::UseBackend(
      std::make_shared<platform::FakeHost>(platform::FakeHost::Profile::Silent));
  platform::Screen::SetSize(2400, 1080);
  const Stage s = Open(w);
  w.StepFrames(1);
  CheckBannerHeight(s, text);
  CheckPara(s, text);
  CheckCountry(s, text);
  CheckAppList(s, text);
  w.StepFrames(2);  // the list fetches started by the replies run their first steps
  CheckAppList(s, text);
  platform::Host::UseBackend(nullptr);
  return 0;
}
