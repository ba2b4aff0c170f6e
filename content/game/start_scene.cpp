#include "content/game/start_scene.h"

#include <array>
#include <string>

#include "content/art.h"
#include "content/game/backdrops.h"
#include "content/game/openings.h"
#include "content/kits/host/ad_manager_start.h"
#include "content/kits/host/house_ad_kit.h"
#include "content/kits/host/more_games_kit.h"
#include "content/kits/host/privacy_views.h"
#include "content/kits/host/start_canvas_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "foundation/scene_components/title_reveal.h"
#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "host/adverts/loading_anim.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/scene2d/skeleton.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/screens/start_screen.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(StartLoading)

namespace {

const Color kInk{0.16f, 0.18f, 0.26f, 1};
const Color kCream{1.0f, 0.97f, 0.88f, 1};
const Color kGrass{0.42f, 0.74f, 0.38f, 1};
const Color kSky{0.56f, 0.83f, 0.96f, 1};  // the street picture's sky at its top
const Color kCarBody{0.90f, 0.28f, 0.24f, 1};
const Color kRibbon{0.98f, 0.62f, 0.16f, 1};
const Color kLoadingBack{0.22f, 0.30f, 0.48f, 1};
// The street's edge tile: two of the road's dashes.
constexpr float kStreetEdgeWidth = 560;

// The clips the screen asks for (no sound files yet: they play silently).
void AddClips() {
  for (const char* clip : {"开车", "泡泡", "琴", "开屏按钮", "daojuchuxian", "chuxian", "按钮弹出"})
    Audio::AddClip(AudioClip(clip, false, 0.8));
  Audio::AddClip(AudioClip("bgm_start", true));
}

// The pictures of what each side of the game is about: repairs, then food.
constexpr std::array<const char*, 3> kRepairIcons = {"tools/wrench", "cars/car0_wheel",
                                                     "tools/sponge"};
constexpr std::array<const char*, 3> kFoodIcons = {"food/burger", "food/drink", "food/icecream"};

// A side panel: a tall card with a caption and three pictures.
game::ViewItemDisplay* SidePanel(const std::string& name, Component* canvas, float x,
                                 const std::string& caption, Color color, const char* picture,
                                 const std::array<const char*, 3>& icons,
                                 game::DisplayAnimType anim) {
  Image* card = art::Show(kit::Image(name, canvas, {x, 40}, {250, 760}, color), picture);
  kit::Text("Caption", card, caption, {0, 300}, {230, 90}, 40, kInk);
  for (int i = 0; i < 3; ++i)
    art::Show(kit::Image("Marker" + std::to_string(i), card, {0, 120.0f - 170 * i}, {130, 130}),
              icons[i]);
  auto* view = card->gameObject()->AddComponent<game::ViewItemDisplay>();
  view->displayAnimType = anim;
  return view;
}

// The driving car's bob: it starts the frame after 0.5 s and keeps its legs going for the
// whole scene, whether or not the car shows, as it did when it rode on the car itself (switched
// on at 0.5 s, started a frame later, its tween running on). Each leg draws on the run's random
// numbers, so the first customer's demand, drawn later in the hub, stays the same for the same
// touches whenever the drive-in plays.
constexpr float kBobStart = kStartPlayDelay + 1.0f / 60;

// A car: body, cabin and two wheels; `driving` adds speed lines behind it and a rig that bobs it.
GameObject* Car(const std::string& name, Component* canvas, bool driving) {
  Component* parent = canvas;
  if (driving) {
    RectTransform* rig = kit::Rect(name + "Rig", canvas, {0, -390}, {380, 190});
    auto* bob = rig->gameObject()->AddComponent<game::UIMoveAnim>();
    bob->OffsetY = 6;
    bob->timeMin = bob->timeMax = 0.12f;
    bob->AutoStart = false;
    auto* start = rig->gameObject()->AddComponent<game::MyGameStart>();
    start->myMessage.TargetGO = rig->gameObject();
    start->myMessage.MessageName = "Play";
    start->delayTime = kBobStart;
    parent = rig;
  }
  RectTransform* car =
      kit::Rect(name, parent, driving ? Vector2{0, 0} : Vector2{0, -390}, {380, 190});
  // The cabin sits behind the body so the body's top edge covers their seam.
  art::Show(kit::Image("Cabin", car, {-30, 60}, {200, 80}, kCarBody), "cars/car0_cabin");
  art::Show(kit::Image("Body", car, {0, -10}, {380, 100}, kCarBody), "cars/car0_body");
  art::Show(kit::Image("Window", car, {-30, 60}, {160, 56}, Color{0.70f, 0.88f, 1, 1}),
            "cars/car0_windows");
  for (float wx : {-120.f, 120.f})
    art::Show(kit::Image("Wheel", car, {wx, -70}, {84, 84}), "cars/car0_wheel");
  if (driving) {
    for (int i = 0; i < 3; ++i)
      kit::Image("SpeedLine" + std::to_string(i), car, {-270.0f - 30 * i, 30.0f - 35 * i},
                 {110, 10}, kCream);
  }
  return car->gameObject();
}

// The glint's way: from beyond the board's left end, where it enters as the fill begins, to
// beyond its right end, so it is seen only while it sweeps.
constexpr float kGlintFrom = -900, kGlintTo = 560;

// The title group: the ribbon the title reveal fills, the name on it and the glint, a soft
// streak seen only over the sign's board (a mask of the board's rect).
game::TitleDisplay* Title(Component* canvas) {
  RectTransform* group = kit::Rect("TitleGroup", canvas, {0, 360}, {1000, 190});
  Image* ribbon =
      art::Show(kit::Image("TitleRibbon", group, {0, 0}, {1000, 190}, kRibbon), "start/title_sign");
  ribbon->imageType = Image::Type::Filled;
  ribbon->fillMethod = Image::FillMethod::Horizontal;
  kit::Text("TitleText", group, "汽车服务 · 美食餐车", {0, 0}, {980, 150}, 72, kInk);
  RectTransform* board = kit::Rect("GlintBoard", group, {0, 3}, {920, 124});
  board->gameObject()->AddComponent<RectMask2D>();
  Image* glint = art::Show(kit::Image("Glint", board, {kGlintFrom, 0}, {140, 200}, Color::clear()),
                           "start/title_glint");
  glint->raycastTarget = false;
  auto* title = group->gameObject()->AddComponent<game::TitleDisplay>();
  title->title = ribbon;
  title->effect = glint->gameObject();
  title->movePos = kit::Rect("GlintEnd", group, {kGlintTo, 0}, {10, 10});
  return title;
}

// The title's badge (the screen's `title3`): a round sign with a little car that bounces in
// once the title shows, then rocks gently; a skeletal stand-in of two animations, the second
// started when the first completes.
GameObject* TitleBadge(Component* group) {
  const auto disc = [](const std::string& name, Component* parent, float size, Color colour) {
    Image* image = kit::Image(name, parent, {0, 0}, {size, size}, colour);
    image->SetSprite(kit::DiscSprite(Color32{255, 255, 255, 255}, 256));
    image->raycastTarget = false;
    return image;
  };
  RectTransform* rig = kit::Rect("TitleBadge", group, {-560, 10}, {220, 220});
  Image* emblem = disc("Emblem", rig, 220, kInk);
  disc("Ring", emblem, 206, kRibbon);
  disc("Inner", emblem, 168, kCream);
  // The street's car at a third of its size, a little low so its roof clears the ring.
  const auto piece = [&](const char* name, Vector2 at, Vector2 size, const char* picture) {
    constexpr float k = 0.34f;
    Image* image = kit::Image(name, emblem, Vector2{at.x * k, at.y * k - 8}, size * k, kCarBody);
    image->raycastTarget = false;
    art::Show(image, picture);
  };
  piece("MiniCabin", {-30, 60}, {200, 80}, "cars/car0_cabin");
  piece("MiniBody", {0, -10}, {380, 100}, "cars/car0_body");
  piece("MiniWindow", {-30, 60}, {160, 56}, "cars/car0_windows");
  for (float x : {-120.f, 120.f}) piece("MiniWheel", {x, -70}, {84, 84}, "cars/car0_wheel");
  auto* skeleton = rig->gameObject()->AddComponent<SkeletonAnimation>();
  const SkeletonTrack in{"Emblem", {{0, {0, 160}, -40, {0, 0}, 1, Ease::OutBack}, {0.6f}}};
  const SkeletonTrack rock{"Emblem",
                           {{0, {}, 0, {1, 1}, 1, Ease::InOutSine},
                            {0.6f, {0, 6}, 7, {1.04f, 1.04f}, 1, Ease::InOutSine},
                            {1.2f, {}, 0, {1, 1}, 1, Ease::InOutSine},
                            {1.8f, {0, 6}, -7, {1.04f, 1.04f}, 1, Ease::InOutSine},
                            {2.4f}}};
  skeleton->animations = {{"title_in", 0.6f, {in}}, {"idle", 2.4f, {rock}}};
  skeleton->defaultAnimation = "title_in";
  skeleton->onComplete.AddListener(skeleton, [skeleton](const std::string& name) {
    if (name == "title_in") skeleton->Play("idle", true);
  });
  return rig->gameObject();
}

// A detail panel: its card, heading and pictures scale in one after another (the view itself
// only holds them: a view's items are its children).
game::ViewDisplay* Detail(const std::string& name, Component* canvas, float x,
                          const std::string& heading, const std::array<const char*, 3>& icons) {
  RectTransform* view = kit::Rect(name, canvas, {x, 70}, {520, 280});
  art::Show(kit::Image("Card", view, {0, 0}, {520, 280}, kCream), "start/card");
  kit::Text("Heading", view, heading, {0, 85}, {480, 70}, 40, kInk);
  for (int i = 0; i < 3; ++i)
    art::Show(kit::Image("Item" + std::to_string(i), view, {-150.0f + 150 * i, -40}, {110, 110}),
              icons[i]);
  auto* display = view->gameObject()->AddComponent<game::ViewDisplay>();
  display->UseStartPos = false;          // keep its place beside the other panel
  display->delayTimeCoefficient = 0.1f;  // all five up within the title's last half second
  return display;
}

}  // namespace

void BuildStartScreen() {
  AddClips();
  Canvas* canvas = kit::ScreenCanvas("Canvas_StartScreen");
  // The street behind everything, its shape kept and its road at the bottom whatever the
  // screen's shape, on a sky: a taller screen shows more sky, a wider one the street's sky,
  // grass and road drawn out to its sides.
  kit::Stretch("Sky", canvas)->gameObject()->AddComponent<Image>()->SetColor(kSky);
  Image* street =
      art::Show(kit::Image("Street", canvas, {0, 0}, {1920, 1080}, kGrass), "start/street");
  street->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
  street->rectTransform()->SetPivot({0.5f, 0});
  street->rectTransform()->SetAnchoredPosition({0, 0});
  street->preserveAspect = false;
  street->raycastTarget = false;
  backdrop::DrawOut(street, "start/street_edge", kStreetEdgeWidth);

  auto* screen = GameObject::Create("StartScreen")->AddComponent<game::StartSceneTemplate>();
  // On an object of its own: "Play" by name reaches every component of its target.
  auto* anim = GameObject::Create("StartAnim")->AddComponent<game::StartAnim>();
  anim->startSceneTemplate = screen;
  anim->leftView =
      SidePanel("LeftView", canvas, -810, "修车\nRepairs", Color{0.56f, 0.86f, 0.70f, 1},
                "start/panel_repairs", kRepairIcons, game::DisplayAnimType::Move);
  anim->rightView =
      SidePanel("RightView", canvas, 810, "餐车\nFood truck", Color{1.0f, 0.80f, 0.45f, 1},
                "start/panel_food", kFoodIcons, game::DisplayAnimType::MoveRight);
  anim->cheTing = Car("CheTing", canvas, false);
  anim->cheJinRu = Car("CheJinRu", canvas, true);
  anim->cheJinRu->SetActive(false);  // the drive-in shows it

  game::TitleDisplay* title = Title(canvas);
  anim->titleGO = title->gameObject();
  screen->title = title;
  screen->title3 = TitleBadge(title);
  screen->detailView = Detail("DetailView", canvas, -400, "修好每一辆车", kRepairIcons);
  screen->detailView2 = Detail("DetailView2", canvas, 400, "开餐车卖美食", kFoodIcons);

  Button* start = kit::Button("StartBtn", canvas, kStartButtonPos, {380, 150}, kRibbon);
  if (Image* face = start->GetComponent<Image>()) art::Show(face, "start/button");
  Image* play = art::Show(kit::Image("Play", start, {-122, 4}, {96, 96}), "start/play");
  play->raycastTarget = false;
  kit::Text("Label", start, "开始  Start", {48, 4}, {250, 120}, 46, kInk)->raycastTarget = false;
  screen->startBtn = start->transform();
  // The more-games pieces on the grass, clear of the side panels and the car.
  const MoreGamePieces more =
      BuildMoreGamePieces(canvas, {760, -400}, {-440, -415}, {-440, -415}, {330, -420});
  for (Transform* t : {more.overseasGroup, more.domesticView, more.single})
    t->SetLocalScale({0.7f, 0.7f, 1});
  screen->moreBtn = more.moreBtn->transform();
  Image* badge = kit::Image("Badge", canvas, kStartButtonPos + Vector2{230, 70}, {120, 120});
  badge->SetSprite(particles::StarSprite(Color32{255, 210, 60, 255}));
  badge->raycastTarget = false;
  screen->EffectAfterShow = badge->gameObject()->AddComponent<game::ViewItemDisplay>();
  screen->EffectPrefab =
      World::Current().resources().LoadTemplate(std::string(particles::kStartBurst));
  screen->BGMusic = "bgm_start";

  auto* go = GameObject::Create("GameStart")->AddComponent<game::MyGameStart>();
  go->myMessage.TargetGO = anim->gameObject();
  go->myMessage.MessageName = "Play";
  go->delayTime = kStartPlayDelay;
  // The drive-in and the title play once the loading overlay is gone, as its fade ends, and the
  // privacy consent is answered.
  HoldUntilSeen(go);
}

// A screen canvas above the start screen, a bar and a caption.
void BuildStartLoading() {
  Canvas* canvas = kit::ScreenCanvas("LoadingAnim", {1920, 1080}, 900);
  kit::Stretch("Backdrop", canvas)->gameObject()->AddComponent<Image>()->SetColor(kLoadingBack);
  Image* back = kit::Image("Bar", canvas, {0, -200}, {820, 56}, kInk);
  art::Show(back, "start/loading_track")->SetColor(kInk);
  RectTransform* area = kit::Rect("Display", back, {0, 0}, {800, 40});
  auto* display = area->gameObject()->AddComponent<game::ProgressBarDisplay>();
  display->fill = kit::Image("Fill", area, {0, 0}, {800, 40}, kRibbon);
  display->fill->imageType = Image::Type::Filled;
  display->fill->fillMethod = Image::FillMethod::Horizontal;
  art::Show(display->fill.get(), "start/loading_fill")->SetColor(kRibbon);
  display->fill->SetFillAmount(0);
  auto* bar = back->gameObject()->AddComponent<game::ProgressBar2>();
  bar->display = display;
  auto* overlay = canvas->gameObject()->AddComponent<game::LoadingAnim>();
  overlay->progressBar = bar;
  overlay->valueTxt =
      kit::Text("Caption", canvas, "加载中 Loading...", {0, -100}, {900, 90}, 56, kCream);
  canvas->gameObject()->AddComponent<StartLoading>();
}

void StartLoading::Start() {
  auto* overlay = GetComponent<game::LoadingAnim>();
  if (!overlay) return;
  overlay->Play();
  game::MySuperInvoke::Run(
      game::LoadingAnim::kAnimTime,
      game::Action(this, [overlay = platform::Ref<game::LoadingAnim>(overlay)] {
        if (overlay) overlay->Finish();
      }));
}

namespace {

// The first scene, in hierarchy order (what is built later finds what came before at its
// creation): the advert manager with the back key and the run manager, the kept game state, the
// edition's start canvas (AmberyHaiWai with the house interstitial's card beside it; none in
// Tovarin), the camera, the privacy consent with the customer-service panel and the privacy
// texts, the loading overlay, the start screen with its more-games pieces, and the kept canvas of
// the recommendation dialogs.
void BuildStart() {
  const game::MyADManager* manager = BuildAdManager();
  // Until a job is passed the hub draws no car and keeps this scene value: the first customer
  // wants car 0, the one every player can fit without hiring. Once a job is passed the hub draws
  // the wanted car from the stored last one, so a later start leaves the value alone. (The state
  // loads once the scene is built: ask the store.)
  game::TotalGameManager* tgm = game::CreateTotalGameManager();
  if (game::TotalGameManager::StoredPassTime() <= 0) tgm->carIndex_need = 0;
  if (manager->IsGuoNei())
    BuildDomesticStartCanvas();
  else if (manager->aDType == game::AdSeam::ADType::Quillon)
    BuildOverseasStartCanvas();
  else if (manager->aDType == game::AdSeam::ADType::AmberyHaiWai) {
    BuildOverseasStartCanvas();
    BuildHouseInterstitial();
  }
  platform::GameObject::Create("Main Camera")->AddComponent<platform::Camera>()->backgroundColor =
      backdrop::kStart.ToColor();
  BuildPrivacyViews();
  BuildStartLoading();
  BuildStartScreen();
  BuildPromoDialogs();
}

}  // namespace

}  // namespace content

CONTENT_SCENE("Start", content::order::kStart, content::BuildStart);
