// What a parent noticed on the main road (tests/data/scripts/main_road.input, as in
// main_road_run_test.cpp, at 1920 x 1080), each looked at in the frame it showed in: the objects
// the runner holds are measured after that frame, the pixels read from its screenshot.
//
// - the loader's advert page shows no placeholder word, its frame a picture (700);
// - "Lv1": nothing of the hire choice peeps out round the point of its price tag (1385);
// - the hub: the owner's and the customer's feet are on the floor, not on the wall (990);
// - "Lv2": the sponge's hint arrow rises towards the car (3600); "Scrub the car!" reads clearly
//   (3840); the pump's hint is a picture, nothing plain or worded round the tyre (4560); once
//   pumped the tyre is the car's own wheel again (4740);
// - the exit dialog's canvas is above every piece the mini-games lift (2400, 5400, 5940);
// - "Lv3": a pop-up dims the scene behind it (5940); the truck drives in cab first (the
//   delivery), the customer stands on the pavement (8340); the cook at the till is about as tall
//   as the customers (9690).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/game/backdrops.h"
#include "content/kits/host/more_games_kit.h"
#include "foundation/services/scene_loader.h"
#include "interaction/guide.h"
#include "levels/car_service/car_choice.h"
#include "levels/cleaning/cleaning.h"
#include "levels/cleaning/wipe_reactions.h"
#include "levels/food_truck/food_truck.h"
#include "levels/food_truck/shou_kuan_game.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/draw_order.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/screen/screen_space.h"
#include "presentation/tweens/tween_anims.h"
#include "progression/map/map_hub.h"
#include "tests/support/scenes/drawn_texts.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using namespace platform;

constexpr int kAdvertPage = 700, kHub = 990, kLv1 = 1385, kScrewPopUp = 2400, kSponges = 3600,
              kScrub = 3840, kPump = 4560, kPumped = 4740, kSprayPaint = 5400, kLampPopUp = 5940,
              kDeliveryFrom = 7960, kDeliveryTo = 8330, kDelivery = 8340, kTill = 9690;

// A rect's box in screen pixels, (0, 0) at the bottom left.
Rect ScreenBox(const RectTransform* rect) {
  const auto corners = rect->GetWorldCorners();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vector3& corner : corners) {
    const Vector2 p = WorldToScreen(corner);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}
Rect ScreenBox(const Component* c) { return ScreenBox(c->GetComponent<RectTransform>()); }

bool Under(const Transform* t, const Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}

// Relative luminance of a screen colour (sRGB), for contrast ratios.
float Luminance(Color32 c) {
  const auto channel = [](std::uint8_t v) {
    const float s = v / 255.0f;
    return s <= 0.03928f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// The first active image named `name` under `root`.
Image* ActiveImage(const Component* root, const std::string& name) {
  for (Image* image : root->gameObject()->GetComponentsInChildren<Image>())
    if (image->objectName() == name && image->gameObject()->activeInHierarchy()) return image;
  return nullptr;
}

class MainRoadFaults : public test_support::RunnerTest {
 protected:
  MainRoadFaults() : RunnerTest("main-road-faults") { shotsOnly = true; }

  // What the frame's objects showed, by what was measured.
  struct Seen {
    // the advert page
    bool advertPageShown = false, advertWord = false, advertFramePicture = false;
    // the hub: feet and the top of the floor, screen y
    float ownerFeet = 0, customerFeet = 0, floorTop = 0;
    // "Lv1": the hire's price tag
    Rect hireTag;
    // "Lv2"
    bool arrowShown = false;
    Vector2 arrowPoints;  // where the arrow's picture points, on the screen
    Rect scrubLabel;
    std::vector<std::string> pumpTexts, pumpPlainBoxes;
    bool pumpHint = false;
    bool tyreStillShown = true, wheelBack = false;
    // the highest order a level's drawn item takes, by frame, and the dialogs' canvas order
    std::map<long long, int> levelOrder;
    int dialogOrder = 0;
    // "Lv3"
    std::vector<float> truckX;
    float truckCabX = 0, truckCentreX = 0;
    float customerFeetY = 0, pavementBack = 0, pavementFront = 0;
    float cookHead = 0, customerHead = 0;
  } seen;

  void Look(long long frame) {
    switch (frame) {
      case kAdvertPage:
        LookAtTheAdvertPage();
        break;
      case kHub:
        LookAtTheHub();
        break;
      case kLv1:
        LookAtTheHireTag();
        break;
      case kSponges:
        LookAtTheSpongeArrow();
        break;
      case kScrub:
        LookAtTheScrubCaption();
        break;
      case kPump:
        LookAtThePump();
        break;
      case kPumped:
        LookAtThePumpedTyre();
        break;
      case kDelivery:
        LookAtTheCustomer();
        break;
      case kTill:
        LookAtTheCook();
        break;
      default:
        break;
    }
    if (frame == kScrewPopUp || frame == kSprayPaint || frame == kLampPopUp) LookAtTheOrders(frame);
    if (frame >= kDeliveryFrom && frame <= kDeliveryTo) LookAtTheTruck();
  }

  void LookAtTheAdvertPage() {
    game::MySceneLoader* loader = game::MySceneLoader::SceneLoaderInstance.get();
    ASSERT_NE(loader, nullptr);
    seen.advertPageShown = loader->yuanSheng->activeInHierarchy();
    seen.advertWord = test_support::DrawnTexts().contains("AD");
    Transform* frame = loader->yuanSheng->transform()->Find("AD");
    seen.advertFramePicture = frame && frame->GetComponent<Image>()->sprite() != nullptr;
  }

  void LookAtTheHub() {
    auto* customer = FindObjectOfType<game::GuKeCtrl>();
    auto* owner = FindObjectOfType<game::NanGuKeDisplay>();
    GameObject* floor = GameObject::Find("Canvas_Map/Garage/diban");
    ASSERT_TRUE(customer && owner);
    seen.customerFeet = ScreenBox(customer->display1.get()->GetComponent<RectTransform>()).yMin();
    for (const Ref<Transform>& figure : owner->displayArray)
      if (figure && figure->gameObject()->activeInHierarchy())
        seen.ownerFeet = ScreenBox(figure->GetComponent<RectTransform>()).yMin();
    seen.floorTop = floor ? ScreenBox(floor->transform()->GetComponent<RectTransform>()).yMax() : 0;
  }

  void LookAtTheHireTag() {
    for (game::Lv1CarItem* tile : FindObjectsOfType<game::Lv1CarItem>())
      if (tile->carIndex == 1 && tile->Btn1TimeBuy)
        seen.hireTag = ScreenBox(tile->Btn1TimeBuy->jiaGe->GetComponent<RectTransform>());
  }

  void LookAtTheSpongeArrow() {
    game::Guide* guide = game::Guide::Instance();
    ASSERT_NE(guide, nullptr);
    Transform* arrow = guide->arrow.get();
    seen.arrowShown = arrow->gameObject()->activeInHierarchy();
    const auto corners = arrow->GetComponent<RectTransform>()->GetWorldCorners();
    // The picture points along its rect's x: from the left edge's middle to the right edge's.
    const Vector2 left = (WorldToScreen(corners[0]) + WorldToScreen(corners[1])) * 0.5f;
    const Vector2 right = (WorldToScreen(corners[2]) + WorldToScreen(corners[3])) * 0.5f;
    seen.arrowPoints = right - left;
  }

  void LookAtTheScrubCaption() {
    auto* wash = FindObjectOfType<game::QingJieGame2>();
    ASSERT_NE(wash, nullptr);
    ASSERT_TRUE(wash->qingJieJiGuide->gameObject()->activeInHierarchy()) << "the hint is up";
    auto* label = wash->qingJieJiGuide->gameObject()->GetComponentInChildren<Text>();
    const Rect box = ScreenBox(label);
    // Only as wide and high as the words.
    const float w = std::min(box.width, label->preferredWidth());
    const float h = std::min(box.height, label->preferredHeight());
    seen.scrubLabel = Rect(box.center().x - w / 2, box.center().y - h / 2, w, h);
  }

  void LookAtThePump() {
    auto* pump = FindObjectOfType<game::DaQiTongAnim>();
    ASSERT_NE(pump, nullptr);
    for (const DrawItem& item : CollectDrawList().items) {
      if (!Under(item.graphic->transform(), pump->transform()) || item.alpha < 0.05f) continue;
      if (auto* text = dynamic_cast<const Text*>(item.graphic))
        seen.pumpTexts.push_back(text->text());
      else if (auto* image = dynamic_cast<const Image*>(item.graphic); image && !image->sprite())
        seen.pumpPlainBoxes.push_back(image->objectName());
      if (item.graphic->transform() == pump->huaDongTiShi->transform())
        seen.pumpHint = dynamic_cast<const Image*>(item.graphic)->sprite() != nullptr;
    }
  }

  void LookAtThePumpedTyre() {
    auto* pump = FindObjectOfType<game::DaQiTongAnim>();
    auto* wash = FindObjectOfType<game::QingJieGame2>();
    ASSERT_TRUE(pump && wash);
    seen.tyreStillShown = false;
    for (const DrawItem& item : CollectDrawList().items)
      if (item.graphic->transform() == pump->showItem.get() && item.alpha > 0.05f)
        seen.tyreStillShown = true;
    Transform* wheel = wash->qingJieHou->transform()->Find("Car/WheelL");
    seen.wheelBack = wheel && wheel->gameObject()->activeInHierarchy();
  }

  // The highest sorting order any drawn item of the level takes (the kept dialogs' own aside).
  void LookAtTheOrders(long long frame) {
    GameObject* dialogs = GameObject::Find("PromoDialogs");
    ASSERT_NE(dialogs, nullptr);
    seen.dialogOrder = dialogs->GetComponent<Canvas>()->sortingOrder();
    int highest = 0;
    for (const DrawItem& item : CollectDrawList().items)
      if (!Under(item.graphic->transform(), dialogs->transform()) && item.sortingOrder < 900)
        highest = std::max(highest, item.sortingOrder);
    seen.levelOrder[frame] = highest;
  }

  void LookAtTheTruck() {
    game::Lv5GameManager* level = game::Lv5GameManager::Instance();
    if (!level || !level->lv5Pack || !level->lv5Pack->activeInHierarchy() || !level->car) return;
    seen.truckX.push_back(WorldToScreen(level->car->position()).x);
    for (Image* image : level->car->gameObject()->GetComponentsInChildren<Image>())
      if (image->objectName() == "Cab") {
        seen.truckCabX = ScreenBox(image).center().x;
        seen.truckCentreX =
            ScreenBox(image->transform()->parent()->GetComponent<RectTransform>()).center().x;
      }
  }

  void LookAtTheCustomer() {
    game::Lv5GameManager* level = game::Lv5GameManager::Instance();
    ASSERT_NE(level, nullptr);
    Image* leg = ActiveImage(level->guKeMove.get(), "LegL");
    GameObject* street = GameObject::Find("Canvas_Lv3/DeliveryStage/Street");
    ASSERT_TRUE(leg && street);
    seen.customerFeetY = ScreenBox(leg).yMin();
    const Rect road = ScreenBox(street->GetComponent<RectTransform>());
    // The street's picture has the pavement along its top 70 of 320.
    seen.pavementBack = road.yMax();
    seen.pavementFront = road.yMax() - road.height * 70 / 320;
  }

  void LookAtTheCook() {
    auto* cook = FindObjectOfType<game::DianYuanCtrl>();
    auto* till = FindObjectOfType<game::ShouKuanGame>();
    ASSERT_TRUE(cook && till);
    if (Image* head = ActiveImage(cook, "Head")) seen.cookHead = ScreenBox(head).height;
    if (Image* head = ActiveImage(till->entityParent.get(), "Head"))
      seen.customerHead = ScreenBox(head).height;
  }
};

TEST_F(MainRoadFaults, EachStaysMendedWhereItShowed) {
  afterFrame = [&](long long frame) { Look(frame); };
  Play("Start", "main_road.input", kTill, {kLv1, kScrub, kLampPopUp});

  // The advert page: no placeholder word; the frame has its picture.
  EXPECT_TRUE(seen.advertPageShown);
  EXPECT_FALSE(seen.advertWord);
  EXPECT_TRUE(seen.advertFramePicture);

  // The hub's two people stand on the floor.
  EXPECT_GT(seen.floorTop, 0) << "the floor found";
  EXPECT_LE(seen.customerFeet, seen.floorTop) << "the customer's feet";
  EXPECT_LE(seen.ownerFeet, seen.floorTop) << "the owner's feet";

  // "Lv1": no blue of the hire choice beside the tag's point.
  const Texture2D lv1 = Picture(kLv1);
  const Rect& tag = seen.hireTag;
  ASSERT_GT(tag.width, 0);
  const int blue = Count(lv1, int(tag.xMin()) - 4, int(tag.yMin()) + 4, int(tag.xMin()) + 30,
                         int(tag.yMax()) - 4, [](Color32 c) { return c.b > c.r + 40; });
  EXPECT_EQ(blue, 0) << "pixels of the hire's blue face round the tag's point";

  // The sponge's arrow rises from it towards the car.
  EXPECT_TRUE(seen.arrowShown);
  EXPECT_GT(seen.arrowPoints.y, 0.9f * seen.arrowPoints.Magnitude())
      << "(" << seen.arrowPoints.x << ", " << seen.arrowPoints.y << ")";

  // "Scrub the car!" stands out from what is behind it (at least 4.5 : 1).
  const Texture2D scrub = Picture(kScrub);
  float darkest = 1, lightest = 0;
  const Rect& label = seen.scrubLabel;
  ASSERT_GT(label.width, 0);
  Count(scrub, int(label.xMin()), int(label.yMin()), int(label.xMax()), int(label.yMax()),
        [&](Color32 c) {
          darkest = std::min(darkest, Luminance(c));
          lightest = std::max(lightest, Luminance(c));
          return true;
        });
  EXPECT_GE((lightest + 0.05f) / (darkest + 0.05f), 4.5f);

  // The pump: its hint a picture, no word or plain box round the tyre.
  EXPECT_TRUE(seen.pumpHint) << "the ring arrow shows";
  EXPECT_TRUE(seen.pumpTexts.empty()) << seen.pumpTexts.front();
  EXPECT_TRUE(seen.pumpPlainBoxes.empty()) << seen.pumpPlainBoxes.front();
  // Pumped, the tyre has gone back onto the car: the car's own wheel shows in its place.
  EXPECT_FALSE(seen.tyreStillShown);
  EXPECT_TRUE(seen.wheelBack);

  // The exit dialog would cover every piece a mini-game has lifted.
  EXPECT_EQ(seen.dialogOrder, content::kPromoDialogOrder);
  ASSERT_EQ(seen.levelOrder.size(), 3u);
  for (const auto& [frame, order] : seen.levelOrder)
    EXPECT_LT(order, seen.dialogOrder) << "frame " << frame;

  // The lamp's pop-up dims the food truck behind it.
  const Color32 corner =
      Picture(kLampPopUp).GetPixel32(content::backdrop::kBackdropX, content::backdrop::kBackdropY);
  EXPECT_LT(Luminance(corner), 0.6f * Luminance(content::backdrop::kLv3))
      << int(corner.r) << ", " << int(corner.g) << ", " << int(corner.b);

  // The truck drives in cab first: it moves the way its cab faces, and only that way.
  ASSERT_GE(seen.truckX.size(), 2u);
  const float way = seen.truckCabX < seen.truckCentreX ? -1.0f : 1.0f;
  EXPECT_GT((seen.truckX.back() - seen.truckX.front()) * way, 500) << "it drove in";
  int backwards = 0;
  for (std::size_t i = 1; i < seen.truckX.size(); ++i)
    backwards += (seen.truckX[i] - seen.truckX[i - 1]) * way < -0.5f;
  EXPECT_EQ(backwards, 0) << "frames it moved back, as if reversing";
  // The customer's feet are on the pavement.
  EXPECT_LE(seen.customerFeetY, seen.pavementBack);
  EXPECT_GE(seen.customerFeetY, seen.pavementFront);

  // The cook is about as tall as the customers he serves.
  ASSERT_GT(seen.customerHead, 0);
  EXPECT_GE(seen.cookHead, 0.75f * seen.customerHead);
}

}  // namespace
