/*
 * Shows the live contents of whichever start canvas the edition builds, and lets its views and
 * first download be triggered by hand. BuildPromoCheck creates the advert manager first, because
 * the manager's answer picks the domestic or the overseas canvas. PromoCheck keeps no pointer to
 * that canvas: its button methods and Update look it up again through Instance, trying the
 * domestic one first. Update polls the canvas and rewrites a label when its text differs from what
 * was last shown.
 */
#include "content/checks/host/more_games/promo_check.h"

#include <string>
#include <vector>

#include "content/kits/host/ad_manager_start.h"
#include "content/kits/host/promo_templates.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "foundation/language/app_language.h"
#include "foundation/services/singleton.h"
#include "host/more_games/recommendation_dialogs.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;
using game::Canvas_Start_Ambery;
using Overseas = game::Canvas_Start_Ambery_overseas;
namespace kit = platform::kit;

// These names are the strings BuildPromoCheck passes to AddSceneListener, so a renamed method has
// to change in both places.
REGISTER_COMPONENT(PromoCheck, METHOD(More1), METHOD(More2), METHOD(DownloadFirst))

namespace {

const Color kInk{0.16f, 0.18f, 0.26f, 1};

std::string Joined(const std::vector<game::PromotedGame>& list, const char* separator) {
  std::string out;
  // The separator goes in front of an item once something has been written, so the names "A" and
  // "B" give "A, B" and an empty list gives "".
  for (const game::PromotedGame& g : list) out += (out.empty() ? "" : separator) + g.app_name;
  return out;
}

std::string Joined(const std::vector<std::string>& list) {
  std::string out;
  for (const std::string& s : list) out += (out.empty() ? "" : ", ") + s;
  return out;
}

}  // namespace

void PromoCheck::More1() {
  // The overseas canvas is asked just when there is no domestic one; with neither, the press does
  // nothing.
  if (Canvas_Start_Ambery* c = Canvas_Start_Ambery::Instance())
    c->ShowMoreGameView1();
  else if (Overseas* o = Overseas::Instance())
    o->ShowMoreGameView1();
}

void PromoCheck::More2() {
  if (Canvas_Start_Ambery* c = Canvas_Start_Ambery::Instance())
    c->ShowMoreGameView2();
  else if (Overseas* o = Overseas::Instance())
    o->ShowMoreGameView2();
}

void PromoCheck::DownloadFirst() {
  if (const Canvas_Start_Ambery* c = Canvas_Start_Ambery::Instance()) {
    // An empty list is checked before element 0 is read. A domestic canvas with an empty list ends
    // the matter here: the overseas branch is not tried, since the outer condition already held.
    if (!c->topAppDataList.empty())
      Canvas_Start_Ambery::DownloadGame(c->topAppDataList[0].app_link);
  } else if (const Overseas* o = Overseas::Instance(); o && !o->appInfos.empty()) {
    Overseas::DownloadGame(o->appInfos[0].app_url);
  }
}

// Builds the whole text anew on each call and compares it with the last one shown, so changes that
// reach the canvas at any time appear without the canvas having to notify this component.
void PromoCheck::Update() {
  const Canvas_Start_Ambery* c = Canvas_Start_Ambery::Instance();
  std::string text = "no start canvas", code;
  // The overseas canvas is looked up just when the domestic one is absent, so the two branches
  // below cannot both run.
  if (Overseas* o = c ? nullptr : Overseas::Instance()) {
    std::string list;
    for (const game::StatisticsGame& g : o->appInfos)
      list += (list.empty() ? "" : ", ") + g.app_name;
    text = "country: " + o->_country +
           "\nlanguage: " + (game::MyAppLanguage::Instance()->IsChinese() ? "Chinese" : "English") +
           "\napp code: " + o->appCode + "\npackage: " + o->appBag +
           "\ninstalled: " + Joined(o->appNameList) + "\nlist: " + list + "\nios_id: " + o->ios_id +
           "\nIsCanShowBanner: " + (o->IsCanShowBanner() ? "yes" : "no");
    // Kept out of `text`, so a new code does not rewrite the values label, and new values do not
    // touch the code row. The domestic branch leaves `code` empty.
    code = o->GetMacIp();
  } else if (c) {
    text = "package: " + c->appBag + "\ninstalled: " + Joined(c->appNameList) +
           "\ntop list: " + Joined(c->topAppDataList, ", ") +
           "\nsecond list: " + Joined(c->subAppDataList, ", ") + "\nios_id: " + c->ios_id +
           "\nIsCanShowBanner: " + (c->IsCanShowBanner() ? "yes" : "no");
  }
  // Both labels must exist before the code is remembered; otherwise shownCode_ would match on the
  // next call and the code would never be written.
  if (code != shownCode_ && deviceCode && deviceCodeLabel) {
    shownCode_ = code;
    deviceCode->SetText(code);
    // The caption follows the code: it appears with a non-empty one and hides again if the code
    // becomes empty.
    deviceCodeLabel->gameObject()->SetActive(!code.empty());
  }
  // shown_ is updated after this test, so text that arrives while `values` is unset is still
  // written once the label exists. The first call with a label does write, because shown_ starts
  // empty and `text` never is.
  if (text == shown_ || !values) return;
  shown_ = text;
  values->SetText(text);
}

void BuildPromoCheck() {
  const game::MyADManager* manager = BuildAdManager();
  GameObject::Create("PrivacyStandIn")->AddComponent<ConsentStandIn>();
  if (manager->IsGuoNei())
    BuildDomesticStartCanvas();
  else
    BuildOverseasStartCanvas();
  Canvas* stage = demo::Stage();
  kit::Text("Title", stage, "Cross-promotion lists", {0, 470}, {1200, 90}, 56);
  auto* check = stage->gameObject()->AddComponent<PromoCheck>();
  Text* values = kit::Text("Values", stage, "", {-300, 60}, {1200, 640}, 34);
  values->alignment = TextAnchor::UpperLeft;
  check->values = values;
  Text* label = kit::Text("DeviceCodeLabel", stage, "device code:", {-700, -310}, {400, 60}, 34);
  label->alignment = TextAnchor::MiddleLeft;
  // Has to start hidden: shownCode_ and a missing code are both "", so Update sees no change and
  // would not hide the caption itself.
  label->gameObject()->SetActive(false);
  check->deviceCodeLabel = label;
  Text* code = kit::Text("DeviceCode", stage, "", {-340, -310}, {600, 60}, 34);
  code->alignment = TextAnchor::MiddleLeft;
  check->deviceCode = code;
  struct Entry {
    const char* method;
    const char* label;
    float x;
  };
  // The method name serves twice, as the end of the button's name ("ButtonMore1") and as the
  // listener to call.
  for (const Entry& e : {Entry{"More1", "more 1", -420}, Entry{"More2", "more 2", 0},
                         Entry{"DownloadFirst", "download first", 420}}) {
    const Color blue{0.3f, 0.45f, 0.8f, 1};
    Button* button = ButtonFace(demo::LabelledButton(std::string("Button") + e.method, stage,
                                                     e.label, {e.x, -420}, {360, 100}, blue),
                                blue);
    button->onClick.AddSceneListener(check, e.method);
  }
}

}  // namespace content

CONTENT_SCENE("PromoCheck", content::order::kDemo, content::BuildPromoCheck);
