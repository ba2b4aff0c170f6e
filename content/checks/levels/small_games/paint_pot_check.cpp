/*
 * Builds a scene in which a colour is picked from a pot and brushed onto grey balls. Pots, painted
 * looks and pictures all follow the order of kPaints, and that shared index is what ties a pot to
 * the look it produces. The builder fills a YouQiTongGame with the pots, brush, hint points and
 * finish button, and links its end event to a done label. A MyGameStart added at the end holds the
 * message that starts the game.
 */
#include "content/checks/levels/small_games/paint_pot_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/done_label_kit.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "levels/small_games/paint_pot.h"
#include "platform/physics/collider2d.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content::paint_pot {

using namespace platform;

namespace {

// The picture's diameter comes from the collider's radius (2 * 110 = 220), so the visible ball and
// its circle shape stay the same size.
constexpr float kDisc = 2 * kItemRadius;
// Each paint's pot and painted ball, in the order of kPaints.
constexpr const char* kPotPictures[] = {"games/paint_pot_0", "games/paint_pot_1",
                                        "games/paint_pot_2"};
constexpr const char* kPaintedPictures[] = {"games/ball_paint_0", "games/ball_paint_1",
                                            "games/ball_paint_2"};

// A grey ball with a circle shape and one hidden painted look per colour.
game::YouQiItem* BuildItem(Component* parent, int index, float x) {
  Image* item = art::Show(demo::Backdrop("Item" + std::to_string(index), parent, {x, kItemY},
                                         {kDisc, kDisc}, kit::DiscSprite(kUnpainted, 64)),
                          "games/ball_grey");
  item->gameObject()->AddComponent<CircleCollider2D>()->SetRadius(kItemRadius);
  auto* paintable = item->gameObject()->AddComponent<game::YouQiItem>();
  // Looks are appended in kPaints order, so entry 1 is the green one, just as pot 1 is green. Each
  // look has the full size of the ball and covers the grey completely.
  for (std::size_t c = 0; c < std::size(kPaints); ++c)
    paintable->colorTrans.emplace_back(
        art::Show(demo::Backdrop("Paint" + std::to_string(c), item, {0, 0}, {kDisc, kDisc},
                                 kit::DiscSprite(kPaints[c], 64)),
                  kPaintedPictures[c])
            ->transform());
  return paintable;
}

void BuildPaintPotCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Pick a colour, then paint the balls", {0, 500}, {1600, 60}, 40);
  // Everything that belongs to the game hangs under this root and fades with it. The title and the
  // done label are on the canvas and do not.
  RectTransform* root = kit::Rect("Painting", canvas, {0, 0}, {1920, 1080});
  root->gameObject()->AddComponent<CanvasGroup>();
  root->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
      game::DisplayAnimType::Fade;
  auto* game = root->gameObject()->AddComponent<game::YouQiTongGame>();
  // kBucketXs and kPotPictures are indexed by paint as well, so an added paint needs an entry in
  // both, and in kPaintedPictures.
  for (std::size_t c = 0; c < std::size(kPaints); ++c) {
    Image* bucket =
        kit::Image("Bucket" + std::to_string(c), root, {kBucketXs[c], kBucketY}, {180, 180});
    bucket->SetSprite(kit::SolidSprite(kPaints[c]));
    art::Show(bucket, kPotPictures[c]);
    game->ColorSelectBtns.emplace_back(bucket->transform());
  }
  // Ball centres are 500 apart and each ball is 220 wide, which leaves gaps of 280 for the brush
  // to pass without touching a neighbour.
  for (std::size_t i = 0; i < std::size(kItemXs); ++i)
    BuildItem(root, static_cast<int>(i), kItemXs[i]);
  // The brush is drawn up and to the right of the pointer, its bristles' tip on it.
  RectTransform* brush = kit::Rect("Brush", root, {0, 0}, {60, 60});
  // With its centre at (70, 70) and a size of 160, the picture spans -10 to 150 on both axes. The
  // brush's own origin therefore lies just inside the lower left corner.
  art::Show(
      demo::Backdrop("Tip", brush, {70, 70}, {160, 160}, kit::DiscSprite({255, 255, 255, 255}, 32)),
      "games/brush");
  // The sparks sit at the brush's origin, so they come from the bristles and not from the middle
  // of the picture.
  kit::Rect("Sparks", brush, {0, 0}, {10, 10})->gameObject()->AddComponent<ParticleSystem>();
  game->dragItem = brush;
  // The hint points repeat the positions of the first pot and the first ball, so they follow when
  // those constants change.
  game->tiShiPos1 = kit::Rect("HintBucket", root, {kBucketXs[0], kBucketY});
  game->tiShiPos2 = kit::Rect("HintItem", root, {kItemXs[0], kItemY});
  game->finBtn = demo::LabelledButton("ButtonFinish", root, "Finish", kFinishButton, {220, 90},
                                      {0.3f, 0.5f, 0.8f, 1});
  art::Show(game->finBtn->GetComponent<Image>(), "ui/button")->SetColor({0.3f, 0.5f, 0.8f, 1});
  DoneLabel* done = BuildDoneLabel(canvas, {0, -470}, kPaintDone);
  game->finEvent.AddSceneListener(done, "Done");
  MakeGuide(canvas);
  auto* start = canvas->gameObject()->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(root->gameObject(), "Play", "YouQiTongGame", {});
}

}  // namespace

}  // namespace content::paint_pot

// The macro stands outside the namespaces, so the builder is named in full. It can still be
// reached from here because an unnamed namespace is visible throughout its own source file.
CONTENT_SCENE("PaintPotCheck", content::order::kDemo, content::paint_pot::BuildPaintPotCheck);
