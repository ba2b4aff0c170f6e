// The check scene "PrivacyCheck": the privacy views of content/kits/host/privacy_views.h with
// the host calls, the stored consent values and a button row opening each view.
#include <string>

#include "content/kits/host/ad_manager_start.h"
#include "content/kits/host/privacy_views.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "host/adverts/ad_manager.h"
#include "host/privacy/customer_service.h"
#include "host/privacy/privacy_policy_view.h"
#include "host/privacy/privacy_texts.h"
#include "platform/core/game_object.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/content_size_fitter.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

namespace {

// The stored consent and switch and the manager's personalisation flag, as they change.
class PrivacyCheckValues : public Behaviour {
  COMPONENT(PrivacyCheckValues, Behaviour)

 public:
  Ref<Text> values;

 protected:
  // Builds the whole text afresh each frame, so a change made by a view, the host or the manager
  // shows without any notification.
  void Update() override {
    auto stored = [](std::string_view key) {
      // HasKey tells a value that was never stored ("none") from a stored 0 ("0"), which GetInt
      // with its default of 0 could not do alone.
      return Prefs::HasKey(key) ? std::to_string(Prefs::GetInt(key, 0)) : std::string("none");
    };
    const game::MyADManager* m = game::MyADManager::Instance();
    std::string text =
        "Privacy consent: " + stored("Privacy consent") +
        "\nCustomerServiceCtrl_IsSwitch: " + stored(game::kCustomerServiceSwitchKey) +
        "\nisHuoQuQuanXian: " + (m && m->isHuoQuQuanXian ? "on" : "off");
    // The comparison is with the label's own text, so no second copy has to be kept in step and
    // the label is set only when something differs. The label is tested first because the text is
    // read through it.
    if (values && text != values->text()) values->SetText(std::move(text));
  }
};

REGISTER_COMPONENT(PrivacyCheckValues)

constexpr Color kPanelBack{0.12f, 0.14f, 0.2f, 1};

void BuildPrivacyCheck() {
  const game::MyADManager* manager = BuildAdManager();
  Canvas* stage = demo::Stage();
  kit::Text("Title", stage,
            "Privacy check: " + std::string(game::NameOf(manager->aDType)) + ", " +
                std::string(game::NameOf(manager->companyType)),
            {0, 480}, {1800, 80}, 48);
  Image* panel = kit::Image("Traffic", stage, {-420, 20}, {1000, 760}, kPanelBack);
  Text* list = kit::Text("List", panel, "", {0, 0}, {960, 720}, 26);
  list->alignment = TextAnchor::UpperLeft;
  auto* traffic = panel->gameObject()->AddComponent<HostTrafficList>();
  traffic->list = list;
  // 24 lines in a box 720 high leave 30 units a line, which suits the font size of 26 as long as
  // entries do not wrap.
  traffic->lines = 24;
  Text* values = kit::Text("Values", stage, "", {520, 200}, {780, 300}, 34);
  values->alignment = TextAnchor::UpperLeft;
  stage->gameObject()->AddComponent<PrivacyCheckValues>()->values = values;

  // The views must exist before the button row, since the listeners below are bound to the
  // returned pointers.
  PrivacyViews views = BuildPrivacyViews();
  const Color button{0.3f, 0.45f, 0.8f, 1};
  // Six buttons spread evenly about the centre: index 0 is at -600, index 5 at -600 + 240 * 5 =
  // 600. At 220 wide they stand 20 apart, so a seventh would need a new spacing.
  auto at = [](int i) { return Vector2{-600.0f + 240 * i, -470}; };
  // Captures locals by reference, so it may be called only within this function. It returns the
  // button, letting each line below attach its own action.
  const auto faced = [&](const std::string& name, const std::string& label, int i) {
    return ButtonFace(demo::LabelledButton(name, stage, label, at(i), {220, 90}, button), button);
  };
  faced("ServiceOpen", "客服", 0)->onClick.AddSceneListener(views.panel, "Show");
  // The domestic view takes the button itself instead of a listener. The field is set after
  // BuildPrivacyViews has returned, so the view cannot use it while being built.
  views.domestic->showBtn = faced("DomesticText", "国内隐私", 1);
  faced("OverseasText", "海外隐私", 2)->onClick.AddSceneListener(views.overseas, "Show");
  Button* web = faced("WebPage", "网页", 3);
  // The component is added to the button first, because the listener needs a live target; "Click"
  // must match the method's registered name. The quit button below follows the same pattern.
  web->onClick.AddSceneListener(web->gameObject()->AddComponent<game::PrivacyPolicyBtn>(), "Click");
  faced("HostPage", "系统隐私", 4)->gameObject()->AddComponent<game::YinSiViewOpenBtn>();
  Button* quit = faced("Quit", "退出", 5);
  quit->onClick.AddSceneListener(quit->gameObject()->AddComponent<game::closedemo>(), "CloseDemo");
}

}  // namespace

}  // namespace content

CONTENT_SCENE("PrivacyCheck", content::order::kDemo, content::BuildPrivacyCheck);
