#include "content/kits/host/house_ad_kit.h"

#include "content/art.h"
#include "content/kits/host/host_look.h"
#include "foundation/services/singleton.h"
#include "host/adverts/bw_inter_ad.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

namespace {

constexpr int kCardOrder = 950;  // above the start loading overlay
constexpr Vector2 kCardSize{900, 600};
constexpr Color kDim{0, 0, 0, 0.55f};
constexpr Color kFrame{0.98f, 0.93f, 0.78f, 1};
constexpr Color kClose{0.86f, 0.24f, 0.24f, 1};

}  // namespace

game::BWInterAD* BuildHouseInterstitial() {
  Canvas* root = kit::ScreenCanvas("BWInterAD", {1920, 1080}, kCardOrder);
  root->gameObject()->AddComponent<game::DontDestoryGO>();
  auto* house = root->gameObject()->AddComponent<game::BWInterAD>();
  Image* dim = kit::Image("Bg", root, {0, 0}, {0, 0}, kDim);
  dim->rectTransform()->SetAnchors({0, 0}, {1, 1});
  house->bg = dim->gameObject();

  house->centerPos = kit::Rect("CenterPos", root, {0, 0}, {10, 10})->transform();
  house->outScreenPos = kit::Rect("OutScreenPos", root, {0, -1200}, {10, 10})->transform();
  Image* card =
      art::Show(kit::Image("MoveItem", root, {0, 0}, kCardSize, kFrame), "host/house_card");
  card->raycastTarget = false;
  house->moveItem = card->transform();
  // The picture is the card's button; until an advert's picture arrives it shows our own advert
  // (a plain panel without it). Untinted, so the advert's picture shows in its own colours.
  Button* picture = kit::Button("Image", card, {0, 0}, kCardSize - Vector2{40, 40});
  house->clickBtn = picture;
  house->image = picture->gameObject()->GetComponent<Image>();
  auto own = art::Picture("host/house_advert", kCardSize - Vector2{40, 40});
  house->image->SetSprite(own ? own : kit::SolidSprite(Color32{140, 158, 184, 255}));
  house->closeBtn = host::Close(
      kit::Button("CloseBtn", card, kCardSize * 0.5f - Vector2{10, 10}, {96, 96}, kClose));
  return house;
}

}  // namespace content
