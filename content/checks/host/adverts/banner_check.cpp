// The scene "BannerCheck": the banner's separator strip (content/kits/host/banner_kit.h) and a
// banner-aware panel against the host's banner.
//
// "BannerCheck" holds the advert manager (Quillon unless --edition says otherwise), a bottom
// strip `MyADSlitLine` (its darker background where the host draws the banner, the label "AD"),
// a panel that gives the banner room (`ViewDisplayWithADBanner`), a helper asking for the banner
// in its first frame, "Top", which moves the strip to the other screen edge, and "End", which
// changes through the scene loader to "BannerCheckEnd" (content/checks/host/
// banner_check_end.cpp), where no banner is asked for.
//
//   bash scripts/run.sh --headless --scene BannerCheck --input tests/data/scripts/banner.input
//     --screenshot 30:banner.png --screenshot 70:top.png --screenshot 460:end.png
#include <string>

#include "content/kits/host/ad_manager_start.h"
#include "content/kits/host/banner_kit.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "foundation/services/ad_seam.h"
#include "foundation/services/scene_loader.h"
#include "host/adverts/ad_manager.h"
#include "host/adverts/banner.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/screens/screen_layout.h"

namespace content {

using namespace platform;

namespace {

// Asks for the banner under the rule in its first frame.
class AskBannerAtStart : public Behaviour {
  COMPONENT(AskBannerAtStart, Behaviour)

 protected:
  void Start() override { game::MyADManager::StaticShowBanner(); }
};

// The buttons of the check: "Top" flips the banner's edge, "End" changes scene.
class BannerCheckButtons : public Behaviour {
  COMPONENT(BannerCheckButtons, Behaviour)

 public:
  void FlipEdge() {
    game::MyADBannerManager& banner = *game::MyADBannerManager::Instance();
    banner.BannerPos = banner.BannerPos == game::UIPosition::Bottom ? game::UIPosition::Top
                                                                    : game::UIPosition::Bottom;
    game::MyADEvent::UpdateHeight();
  }
  void End() { game::MySceneLoader::LoadScene("BannerCheckEnd"); }
};

}  // namespace

REGISTER_COMPONENT(AskBannerAtStart)
REGISTER_COMPONENT(BannerCheckButtons, METHOD(FlipEdge), METHOD(End))

namespace {

constexpr Color kPanel{0.45f, 0.7f, 0.9f, 1};

void BuildBannerCheck() {
  BuildAdManager();
  Canvas* canvas = demo::Stage();
  RectTransform* panel = kit::Stretch("Panel", canvas);
  panel->gameObject()->AddComponent<Image>()->SetColor(kPanel);
  panel->gameObject()->AddComponent<game::ViewDisplayWithADBanner>();
  kit::Text("Title", panel,
            "Top moves the banner to the other edge; End goes to a scene without one", {0, 220},
            {1600, 140}, 52, Color::black());

  auto* buttons = canvas->gameObject()->AddComponent<BannerCheckButtons>();
  const Color blue{0.3f, 0.5f, 0.8f, 1}, red{0.8f, 0.4f, 0.3f, 1};
  Button* top =
      ButtonFace(demo::LabelledButton("Top", canvas, "Top", {-300, 0}, {300, 120}, blue), blue);
  top->onClick.AddSceneListener(buttons, "FlipEdge");
  Button* end =
      ButtonFace(demo::LabelledButton("End", canvas, "End", {300, 0}, {300, 120}, red), red);
  end->onClick.AddSceneListener(buttons, "End");
  BuildBannerStrip(canvas);
  GameObject::Create("AskBanner")->AddComponent<AskBannerAtStart>();
}

}  // namespace

}  // namespace content

CONTENT_SCENE("BannerCheck", content::order::kDemo, content::BuildBannerCheck);
