/*
 * Builds several cutting games on one canvas and plays four of them one after another: fruit,
 * paper, dotted lines and a loose piece. The builders fill a game's arrays so that entries with
 * the same index belong together, and `CuttingCheckFlow` holds the resulting components. A game's
 * `finEvent` calls a flow method by name, which logs the step and starts what comes next. One pair
 * of scissors is shared: it first serves the dotted lines and is then pointed at the loose piece.
 * The carrot and the swish run apart from this chain, each from its own button.
 */
#include "content/checks/levels/kitchen/cutting_check.h"

#include <string>
#include <vector>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "foundation/services/execution.h"
#include "interaction/canvas/scissors_cut.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "interaction/drag/item_action_trigger.h"
#include "levels/kitchen/cutting.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/ui_move_path.h"
#include "presentation/views/view_item_display.h"

namespace content::cutting {

using namespace platform;

// `BuildCuttingCheck` connects these handlers by string, so a new or renamed one has to be entered
// here as well as there.
REGISTER_COMPONENT(CuttingCheckFlow, METHOD(FruitsCut), METHOD(Snipped), METHOD(LinesCut),
                   METHOD(PieceCut), METHOD(Chopped))

namespace {

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kFruitB{120, 200, 80, 255};
constexpr Color32 kFruitBCut{200, 240, 170, 255};

// World position of a canvas point (the screen canvas: 100 canvas units a world unit, its centre
// at the origin).
Vector3 World(Vector2 canvas) { return {canvas.x / 100, canvas.y / 100, 0}; }

// A path of two waypoints under `parent`, travelled in `time` by `mover`.
game::UIMovePath* Path(const std::string& name, Component* parent, Vector2 from, Vector2 to,
                       float time, Transform* mover) {
  // The holder sits at the parent's origin, so `from` and `to` are read in the parent's
  // coordinates. `mover` may be null: the snips pass none and name their prop in `jianDaoTran`
  // instead.
  RectTransform* holder = kit::Rect(name, parent, {0, 0}, {10, 10});
  auto* path = holder->gameObject()->AddComponent<game::UIMovePath>();
  path->posArray = {kit::Rect("From", holder, from)->transform(),
                    kit::Rect("To", holder, to)->transform()};
  path->timeArray = {time};
  path->moveTran = mover;
  return path;
}

// `Create` takes a world position, so the canvas point is converted first: (300, -150) becomes (3,
// -1.5).
game::ArrowOrbitBtn* Row(Vector2 at, Component* parent) {
  return game::ArrowOrbitBtn::Create(World(at), parent->transform());
}

// A fruit's look at one stage: its picture, and the colour kept where the picture is missing.
struct Stage {
  Color32 colour;
  const char* picture;
};

// One fruit of `cuts` cuts: a picture per stage (the last stays), a row and a path per cut.
game::Lv2QieShuiGuoItemCtrl* BuildFruit(const std::string& name, Component* parent, Vector2 at,
                                        int cuts, const std::vector<Stage>& stages,
                                        Transform* knife) {
  // The root stays at the parent's origin and the children carry the full position `at`, which
  // keeps pictures, arrows and knife paths in one coordinate system.
  RectTransform* root = kit::Rect(name, parent, {0, 0}, {10, 10});
  demo::FadingView(root->gameObject());
  auto* fruit = root->gameObject()->AddComponent<game::Lv2QieShuiGuoItemCtrl>();
  // The caller supplies one stage more than there are cuts: the whole fruit, then its look after
  // each cut. The stages lie on the same spot.
  for (std::size_t i = 0; i < stages.size(); ++i)
    fruit->DisplayArray.emplace_back(
        art::Show(demo::FadingPicture("Stage" + std::to_string(i), root, at, {300, 300},
                                      stages[i].colour, true),
                  stages[i].picture)
            ->transform());
  for (int cut = 0; cut < cuts; ++cut) {
    // The arrow rows of one fruit share a place, so they are meant to be swept one after another.
    // Row and path are added together and keep the same index.
    fruit->BtnArray.emplace_back(Row(at, root));
    // Successive cuts lie 120 apart, starting 60 left of the centre: a fruit with two cuts gets
    // them at -60 and +60, one with a single cut at -60. The knife travels from 180 above the
    // centre to 180 below.
    const float x = at.x - 60 + 120.0f * static_cast<float>(cut);
    fruit->movePathArray.emplace_back(
        Path("KnifePath" + std::to_string(cut), root, {x, at.y + 180}, {x, at.y - 180}, 1, knife));
  }
  fruit->dao = knife;
  // The rest position is read from the knife as it stands now, so the knife must be placed before
  // any fruit is built.
  fruit->defPos = knife->localPosition();
  return fruit;
}

}  // namespace

// Builds one fruit for each entry of `cutsPerFruit`, in that order, all at `at` and all sharing
// one knife. An empty list gives a chain without fruits.
game::Lv2QieShuiGuoCtrl* BuildFruitChain(Component* parent, Vector2 at,
                                         const std::vector<int>& cutsPerFruit) {
  RectTransform* root = kit::Rect("Fruits", parent, {0, 0}, {10, 10});
  auto* chain = root->gameObject()->AddComponent<game::Lv2QieShuiGuoCtrl>();
  // This pack is made before the knife, so the fruits filled into it later are still drawn under
  // the knife.
  RectTransform* fruits = kit::Rect("FruitPack", root, {0, 0}, {10, 10});
  Image* knife =
      art::Show(kit::Image("Knife", root, at + Vector2{0, 200}, {40, 160}, {0.8f, 0.82f, 0.88f, 1}),
                "kitchen/knife");
  // The knife lies over the arrows; if it took raycasts, it would catch sweeps meant for them.
  knife->raycastTarget = false;
  // An orange cut in halves then quarters, an apple cut in halves.
  const std::vector<Stage> palettes[] = {
      {{kFruitWhole, "kitchen/orange"},
       {kFruitHalf, "kitchen/orange_half"},
       {kFruitQuarter, "kitchen/orange_quarter"}},
      {{kFruitB, "kitchen/apple"}, {kFruitBCut, "kitchen/apple_half"}}};
  for (std::size_t i = 0; i < cutsPerFruit.size(); ++i) {
    // A copy, because the next line changes its length. Fruits alternate between the two palettes.
    std::vector<Stage> stages = palettes[i % 2];
    // Fits the looks to the cuts: 2 cuts keep the orange's three stages, 1 cut keeps the apple's
    // two. With 3 cuts an orange would show its quarters twice; with 1 it would stop at halves.
    stages.resize(static_cast<std::size_t>(cutsPerFruit[i]) + 1, stages.back());
    chain->itemCtrls.emplace_back(BuildFruit("Fruit" + std::to_string(i), fruits, at,
                                             cutsPerFruit[i], stages, knife->transform()));
  }
  return chain;
}

namespace {

// The scissors prop that snips along the paper's paths.
game::JianDaoWithArrowBtn* BuildSnips(Canvas* canvas) {
  art::Show(demo::FadingPicture("Paper", canvas, kPaper, {600, 300}, {245, 245, 235, 255}),
            "crafts/paper_sheet");
  RectTransform* root = kit::Rect("Snips", canvas, {0, 0}, {10, 10});
  auto* snips = root->gameObject()->AddComponent<game::JianDaoWithArrowBtn>();
  // The prop starts 220 below the paper's centre. The paper is 300 tall and ends at 150 below, so
  // the scissors' origin waits clear of it.
  RectTransform* prop = kit::Rect("Snipper", root, kPaper + Vector2{0, -220}, {10, 10});
  demo::FadingView(prop->gameObject());
  auto* blades = prop->gameObject()->AddComponent<game::JianDaoCtrl>();
  blades->item1 = art::Show(kit::Image("Blade1", prop, {0, 0}, {18, 120}, {0.3f, 0.35f, 0.5f, 1}),
                            "crafts/scissors_blade")
                      ->transform();
  blades->item2 = art::Show(kit::Image("Blade2", prop, {0, 0}, {18, 120}, {0.3f, 0.35f, 0.5f, 1}),
                            "crafts/scissors_blade")
                      ->transform();
  snips->jianDaoTran = prop;
  for (const float y : kSnipYs) {
    // One arrow row and one path per height, added in the same pass: sweeping row i belongs to
    // path i, so the two lists must stay equally long.
    snips->btns.emplace_back(Row({kPaper.x, y}, root));
    snips->movePaths.emplace_back(
        Path("SnipPath", root, {kSnipFromX, y}, {kSnipToX, y}, 1, nullptr));
  }
  return snips;
}

// Two dotted lines, each with its cutter (the finger drags it to the line's end) and a piece
// that flies off once the line is cut.
game::HuaXianCaiJianCtrl2* BuildLines(Canvas* canvas, game::DragItem* scissors) {
  RectTransform* root = kit::Rect("Lines", canvas, {0, 0}, {10, 10});
  art::Show(demo::FadingPicture("Cloth", root, {(kLineFromX + kLineToX) / 2, -225}, {620, 300},
                                {70, 110, 170, 255}),
            "crafts/cloth");
  auto* game = root->gameObject()->AddComponent<game::HuaXianCaiJianCtrl2>();
  // `mid` is the distance from a line's start to its centre, not a position. For a line from 100
  // to 500, `length` is 400 and `mid` 200. Children of the line use it directly, while children of
  // the root add `kLineFromX`.
  const float mid = (kLineToX - kLineFromX) / 2, length = kLineToX - kLineFromX;
  for (std::size_t i = 0; i < std::size(kLineYs); ++i) {
    const float y = kLineYs[i];
    const std::string n = std::to_string(i);
    Image* piece = art::Show(demo::FadingPicture("Piece" + n, root, {kLineFromX + mid, y + 45},
                                                 {length, 60}, {150, 180, 230, 255}),
                             "crafts/cloth_strip");
    // The line's object stands at its starting end, where the cutter also begins.
    RectTransform* line = kit::Rect("Line" + n, root, {kLineFromX, y}, {40, 40});
    auto* cut = line->gameObject()->AddComponent<game::HuaXianCaiJianAnim>();
    Image* dots = art::Show(demo::FadingPicture("Dots", line, {mid, 0}, {length, 16}, kWhite),
                            "crafts/dash_line");
    // The cut mark lies over the dots at the same length, so the line can change from dotted to
    // cut in place.
    Image* done = demo::FadingPicture("Cut", line, {mid, 0}, {length, 14}, kLineCut);
    RectTransform* end = kit::Rect("LineEnd" + n, root, {kLineToX, y}, {10, 10});

    Image* cutter = kit::Image("Cutter" + n, root, {kLineFromX, y}, {70, 70});
    // A faint disc, with alpha 90 of 255, shows where to put the finger without hiding the line
    // beneath.
    cutter->SetSprite(kit::DiscSprite({255, 255, 255, 90}, 32));
    // The slot is a child of the cutter and so follows the finger along the line.
    RectTransform* slot = kit::Rect("Slot", cutter, {0, 0}, {10, 10});
    slot->gameObject()->AddComponent<CanvasGroup>();
    auto* drag = cutter->gameObject()->AddComponent<game::DragItem>();
    drag->AutoBackWhenCancel = false;  // a finger lifted and put back goes on from there
    drag->AddActionTrigger()->isShowGuide = false;
    // The drag's target and the one-time trigger's place are the same point, the line's far end;
    // moving one means moving the other.
    drag->ChangeTarget(end->transform());
    auto* once = cutter->gameObject()->AddComponent<game::DragItemTrigger1Time>();
    once->triggerPos = end->transform();

    cut->slot = slot;
    cut->dragItem2 = drag;
    cut->line = dots->transform();
    cut->displayImg = done->transform();
    game->huaXianCaiJianAnims.emplace_back(cut);
    // The piece leaves from where it was drawn and ends 200 to the right at y -620. At 60 tall its
    // top is then at -590, below the screen's lower edge at -540.
    game->uIMovePaths.emplace_back(Path("PiecePath" + n, root, {kLineFromX + mid, y + 45},
                                        {kLineFromX + mid + 200, -620}, 1, piece->transform()));
  }
  game->dragItem = scissors;
  return game;
}

// The picture sits at the centre of its own home object, which marks where the scissors belong. No
// target is set here; `LinesCut` sets the one for the loose piece.
game::DragItem* BuildScissors(Canvas* canvas) {
  RectTransform* home = kit::Rect("ScissorsHome", canvas, kScissorsHome, {150, 150});
  Image* picture = art::Show(
      kit::Image("Scissors", home, {0, 0}, {110, 110}, {0.95f, 0.55f, 0.3f, 1}), "crafts/scissors");
  auto* item = picture->gameObject()->AddComponent<game::DragItem>();
  item->AddActionTrigger()->isShowGuide = false;
  return item;
}

// The carrot, its knife and the three stroke points.
game::Lv3QieShuCaiAnim* BuildChop(Canvas* canvas) {
  RectTransform* root = kit::Rect("Chop", canvas, {0, 0}, {10, 10});
  auto* chop = root->gameObject()->AddComponent<game::Lv3QieShuCaiAnim>();
  // The whole and the chopped carrot share place and size, so hiding one and showing the other
  // reads as a change of the same carrot.
  chop->hideItem =
      art::Show(demo::FadingPicture("Carrot", root, kCarrot, {280, 70}, {240, 120, 40, 255}),
                "kitchen/carrot")
          ->transform();
  chop->displayItem =
      art::Show(demo::FadingPicture("Chopped", root, kCarrot, {280, 70}, kCarrotChopped),
                "kitchen/carrot_chopped")
          ->transform();
  RectTransform* moveSlot = kit::Rect("KnifeSlot", root, kCarrot + Vector2{0, 150}, {10, 10});
  chop->moveSlot = moveSlot;
  chop->slot = kit::Rect("Slot", moveSlot, {0, 0}, {10, 10});
  chop->dao = art::Show(demo::FadingPicture("ChopKnife", root, kCarrot + Vector2{-200, 150},
                                            {30, 130}, {205, 210, 225, 255}),
                        "kitchen/chop_knife")
                  ->transform();
  // A stroke goes from 150 to 40 above the carrot's centre, 110 down. The three points after it
  // lie at the top height, 80 apart, and give each stroke its column.
  chop->startPos = kit::Rect("StrokeTop", root, kCarrot + Vector2{0, 150});
  chop->endPos = kit::Rect("StrokeBottom", root, kCarrot + Vector2{0, 40});
  for (const float dx : {-80.0f, 0.0f, 80.0f})
    chop->hPosArray.emplace_back(kit::Rect("Stroke", root, kCarrot + Vector2{dx, 150}));
  return chop;
}

game::KnifeAnim* BuildSwish(Canvas* canvas) {
  // Set 220 left of its button, whose left edge is 100 from its centre, so the sparks do not start
  // under it.
  RectTransform* root = kit::Rect("Swish", canvas, kSwishButton + Vector2{-220, 0}, {10, 10});
  auto* swish = root->gameObject()->AddComponent<game::KnifeAnim>();
  RectTransform* sparks = kit::Rect("Sparks", root, {0, 0}, {10, 10});
  swish->liZi = sparks->gameObject()->AddComponent<ParticleSystem>();
  return swish;
}

}  // namespace

// Without `lines` the loop runs over an empty list. Otherwise it runs over a copy of the list, but
// the entries refer to the real line games, so the listeners land on those.
void CuttingCheckFlow::Start() {
  for (const auto& line :
       lines ? lines->huaXianCaiJianAnims : std::vector<Ref<game::HuaXianCaiJianAnim>>{})
    if (line) line->finEvent.AddListener(this, [] { Log::Info(kLineCutLog); });
  // The first `Play` is queued rather than called here, which leaves the other components room to
  // set themselves up first.
  game::MySuperInvoke::Run(0, {this, [this] {
                                 if (fruits) fruits->Play();
                               }});
}

void CuttingCheckFlow::FruitsCut() {
  Log::Info(kFruitsCut);
  if (snips) snips->Play();
}

void CuttingCheckFlow::Snipped() {
  Log::Info(kSnipped);
  if (lines) lines->Play();
}

// The order counts. The scissors still carry the listeners from the dotted lines, and unless those
// go first, the cut on the piece would report to that finished game too. The new target must also
// be set before the drag starts again.
void CuttingCheckFlow::LinesCut() {
  Log::Info(kLinesCut);
  if (!scissors || !piece) return;
  scissors->finEvent.RemoveAllListeners();  // the lines' finish is over
  scissors->ChangeTarget(piece->transform());
  scissors->Play();
}

// The chain ends here. `Chopped` belongs to the carrot, which has its own button, so its log line
// may come at any point.
void CuttingCheckFlow::PieceCut() { Log::Info(kPieceCut); }
void CuttingCheckFlow::Chopped() { Log::Info(kChopped); }

void BuildCuttingCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Sweep the arrows, then cut along the lines", {0, 510}, {1600, 50},
            34);
  auto* flow = canvas->gameObject()->AddComponent<CuttingCheckFlow>();
  // Two fruits with two cuts and one: three sweeps before the paper's turn.
  flow->fruits = BuildFruitChain(canvas, kFruit, {2, 1});
  flow->snips = BuildSnips(canvas);
  // The scissors come before the lines because `BuildLines` stores them in its game.
  flow->scissors = BuildScissors(canvas);
  flow->lines = BuildLines(canvas, flow->scissors.get());
  Image* piece =
      art::Show(demo::FadingPicture("CutOff", canvas, kPiece, {120, 120}, {200, 120, 220, 255}),
                "crafts/paper_piece");
  flow->piece = piece->gameObject()->AddComponent<game::Lv3_1JiandaoAnim>();
  // Connects the finishes in playing order; each string must match a METHOD entry of the flow.
  flow->fruits->finEvent.AddSceneListener(flow, "FruitsCut");
  flow->snips->finEvent.AddSceneListener(flow, "Snipped");
  flow->lines->finEvent.AddSceneListener(flow, "LinesCut");
  flow->piece->finEvent.AddSceneListener(flow, "PieceCut");

  game::Lv3QieShuCaiAnim* chop = BuildChop(canvas);
  chop->finEvent.AddSceneListener(flow, "Chopped");
  Button* chopButton = demo::LabelledButton("ButtonChop", canvas, "Chop", kChopButton, {200, 90},
                                            {0.3f, 0.6f, 0.3f, 1});
  // Chop and swish are played straight from their buttons and do not wait for the flow.
  chopButton->onClick.AddSceneListener(chop, "Play");
  game::KnifeAnim* swish = BuildSwish(canvas);
  Button* swishButton = demo::LabelledButton("ButtonSwish", canvas, "Swish", kSwishButton,
                                             {200, 90}, {0.3f, 0.4f, 0.7f, 1});
  swishButton->onClick.AddSceneListener(swish, "Play");

  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
}

}  // namespace content::cutting

CONTENT_SCENE("CuttingCheck", content::order::kDemo, content::cutting::BuildCuttingCheck);
