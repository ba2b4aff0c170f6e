// What the game's progression, level, dress-up and host code leans on of the interaction
// toolkit and the press handler: one row per line the callers above rely on, each checking its
// call, set-up and expected result. The toolkit's own suites test it in depth; a row here fails
// when the toolkit drifts from what its callers rely on.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/dress_up_seam.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/canvas/image_change.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/continuous_anim.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/guide.h"
#include "interaction/lists/scroll_list_drags.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/guide_hints.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/item_fly_in_out.h"
#include "interaction/steps/repeated_drags.h"
#include "interaction/steps/value_drag_steps.h"
#include "interaction/trigger_activation.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/io/files.h"
#include "platform/physics/collider2d.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/tweens/ui_move_path.h"
#include "presentation/views/view_item_display.h"
#include "tests/interaction/test_guide.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace interaction_contract {
using namespace platform;
using namespace game;
namespace ui = test_support::ui;

using test_support::kFrame64;  // binary-exact frames
// Canvas points measured from the centre. A and B lie 900 units to the right of home, so a short
// drag near home does not reach them.
constexpr Vector2 kHome{-600, 100}, kA{300, 200}, kB{300, -200};

// Shifts the origin from the centre of a 1920 x 1080 screen to its corner, at one pixel per canvas
// unit: `kHome` {-600, 100} becomes {360, 640}.
Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{960, 540}; }

class InteractionContract;
// `line` becomes the last part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores, as GoogleTest requires. `check` runs against a fixture made for
// that row alone.
struct Row {
  const char* line;
  std::function<void(InteractionContract&)> check;
};

// A drag item at home with a drop detector aimed at A and B (no reactions), and the scene's
// guide.
class InteractionContract : public test_support::WorldTest,
                            public ::testing::WithParamInterface<Row> {
 public:
  // Builds the shared objects in one go, then steps a frame so that a row starts with an item that
  // has already begun to play. The listeners are attached here, so `finished` and `stops` count
  // from the start of the row and are not reset between its steps.
  void SetUp() override {
    Build([&] {
      canvas = ui::ScreenCanvas();
      home = ui::Rect("Home", canvas, kHome, {300, 300});
      item = ui::Image("Item", home, {0, 0}, {120, 120})->gameObject()->AddComponent<DragItem>();
      // Rows expect an active item without calling `Play` themselves.
      item->AutoPlay = true;
      detector = item->AddActionTrigger();
      a = Target("A", kA);
      b = Target("B", kB);
      // The item has no list of its own to fill here: what is set on the detector is what
      // `item->targetTrans()` is expected to return.
      detector->targetTrans = {a, b};
      item->finEvent.AddListener([this] { ++finished; });
      item->ChildActionStopEvent.AddListener([this] { ++stops; });
      guide = MakeGuide();
      return 0;
    });
    Frames(1);
  }
  Transform* Target(const std::string& name, Vector2 at) {
    Image* image = ui::Image(name, canvas, at, {100, 100});
    // Keeps the target images from catching presses meant for other controls.
    image->raycastTarget = false;
    return image->transform();
  }
  Guide* MakeGuide() { return test_support::FullGuide(canvas); }
  // A tool's step sequence "Tools" that waits for `Play`, its one step a `FollowMouse` on
  // "Sponge"; call inside a build.
  UIInteractiveManager* ToolSequence() {
    GameObject* tools = Make("Tools");
    auto* seq = tools->AddComponent<UIInteractiveManager>();
    // Leaves `currentIndex` at -1 until something plays the sequence, which is how rows tell that
    // their own call started it.
    seq->AutoPlayFirst = false;
    Make("Sponge", tools)->AddComponent<FollowMouse>();
    return seq;
  }
  // A 40 x 20 colouring canvas "Face" with a grey picture and the brushes "pink" and "blue";
  // call inside a build.
  ImageChange3* ColouringCanvas(Component* parent) {
    // The rect, the canvas size and the textures from `Flat` are all 40 x 20, so pixels correspond
    // one to one. The two brush arrays run in parallel: index 0 is pink and index 1 is blue, and a
    // new brush needs an entry in both.
    RectTransform* rect = ui::Rect("Face", parent, {0, 0}, {40, 20});
    auto* c = rect->gameObject()->AddComponent<ImageChange3>();
    c->width = 40;
    c->height = 20;
    c->imageCanvas = ui::Image("Picture", rect, {0, 0}, {40, 20});
    c->imageCanvas->SetSprite(Flat({128, 128, 128, 255}));
    c->brushNameArray = {"pink", "blue"};
    c->brushSpriteArray = {Flat({255, 150, 200, 255}), Flat({40, 70, 220, 255})};
    return c;
  }
  // One colour throughout, so a single pixel is enough to tell which picture or brush is showing.
  static std::shared_ptr<Sprite> Flat(Color32 colour) {
    auto t = Texture2D::Create(40, 20);
    t->Fill(colour);
    return Sprite::Create(t);
  }
  void Frames(int n) { StepFrames(n, kFrame64); }
  // Advances by the same frame length as the finger and `Frames`, which keeps the narrow time
  // windows in the rows repeatable.
  void Run(double seconds) { Advance(seconds, kFrame64); }
  // Needs a `CanvasGroup` on the item; `SetUp` adds none, so it relies on the item bringing its
  // own.
  bool Blocks() const { return item->GetComponent<CanvasGroup>()->blocksRaycasts; }
  bool HandShown() const { return guide->hand->gameObject()->activeSelf(); }
  // Turns the references into plain pointers, so a row can compare order and duplicates with one
  // vector comparison.
  std::vector<Transform*> Targets() const {
    std::vector<Transform*> out;
    for (const Ref<Transform>& t : item->targetTrans()) out.push_back(t.get());
    return out;
  }

  // Set inside the build in `SetUp`. A row that destroys one of these objects must not use its
  // pointer afterwards.
  Canvas* canvas = nullptr;
  RectTransform* home = nullptr;
  DragItem* item = nullptr;
  ItemActionTrigger* detector = nullptr;
  Transform* a = nullptr;
  Transform* b = nullptr;
  Guide* guide = nullptr;
  test_support::Pointer finger{test_support::Pointer::Mode::Touch, 0, kFrame64};
  int finished = 0, stops = 0;
};

// The whole test is the row's function. The fixture's members are public because the rows are free
// lambdas outside the class.
TEST_P(InteractionContract, Holds) { GetParam().check(*this); }

// The rows do not depend on each other or on their order, since GoogleTest makes a new fixture for
// each. Where a row checks a delay, it looks once shortly before and once shortly after the
// expected moment, so a changed duration in the toolkit fails on one side or the other.
const Row kRows[] = {
    {"BackHomeWithNoTargetLeftFinishesOnce",
     [](InteractionContract& t) {
       // With no target left, coming home means the job is done. The vector is spelled out to
       // select the list overload, as there is also one that takes a single transform.
       t.item->ChangeTarget(std::vector<Transform*>{});
       t.item->BackHome();
       t.Run(1);
       EXPECT_EQ(t.finished, 1);
       EXPECT_EQ(t.stops, 2);  // the drag's end, and the finish
       EXPECT_TRUE(t.item->isFinish);
       EXPECT_FALSE(t.item->isActive);
     }},
    {"BackHomeImmediateNeverFinishes",
     [](InteractionContract& t) {
       t.item->ChangeTarget(std::vector<Transform*>{});
       // Moves and turns the item first, so that the reset of both can be seen. The second that
       // runs after the call would reveal a finish that came late.
       t.item->transform()->SetLocalPosition({50, 60, 0});
       t.item->transform()->SetLocalEulerAngles({0, 0, 30});
       t.item->BackHomeImmediate();
       t.Run(1);
       EXPECT_EQ(t.item->transform()->localPosition(), t.item->defPos);
       EXPECT_EQ(t.item->transform()->localEulerAngles(), Vector3(0, 0, 0));
       EXPECT_EQ(t.finished, 0);
       EXPECT_FALSE(t.item->isFinish);
     }},
    {"PlayNextWithAndWithoutPlayForever",
     [](InteractionContract& t) {
       // The same call is made with the flag on and then off. The counters carry over, so the
       // second call adds one finish and one stop to the earlier 0 and 1.
       t.item->playForever = true;
       t.item->PlayNext();
       EXPECT_EQ(t.finished, 0);  // no finish event, the stop event still
       EXPECT_EQ(t.stops, 1);
       EXPECT_TRUE(t.item->isActive);
       t.item->playForever = false;
       t.item->PlayNext();
       EXPECT_EQ(t.finished, 1);
       EXPECT_EQ(t.stops, 2);
       EXPECT_FALSE(t.item->isActive);
       EXPECT_TRUE(t.item->isFinish);
     }},
    {"ContinueCtrlReArmsWithTargetsLeftElseSendsHome",
     [](InteractionContract& t) {
       // A and B are still listed, so the item leaves its action, takes presses again and stays
       // active without finishing.
       t.item->ActionStart();
       t.item->ContinueCtrl();
       t.Frames(2);
       EXPECT_FALSE(t.item->isInAction);
       EXPECT_TRUE(t.Blocks());
       EXPECT_EQ(t.finished, 0);  // targets left: armed again
       EXPECT_TRUE(t.item->isActive);
       // Repeats the same two calls with an empty list, so the list alone decides between arming
       // again and going home to finish.
       t.item->ChangeTarget(std::vector<Transform*>{});
       t.item->ActionStart();
       t.item->ContinueCtrl();
       t.Run(1);
       EXPECT_EQ(t.finished, 1);  // none left: home, and finished
     }},
    {"ChangeTargetReplacesTheListExactly",
     [](InteractionContract& t) {
       // B is listed twice to show that duplicates are kept. The detector's size of 2 shows that
       // the new list reaches it and is not added to the old A and B.
       t.item->ChangeTarget(std::vector<Transform*>{t.b, t.b});
       EXPECT_EQ(t.Targets(), (std::vector<Transform*>{t.b, t.b}));
       EXPECT_EQ(t.detector->targetTrans.size(), 2u);
       // The overload for a single transform also replaces the list: both copies of B go and A
       // alone remains.
       t.item->ChangeTarget(t.a);
       EXPECT_EQ(t.Targets(), (std::vector<Transform*>{t.a}));
     }},
    {"RemoveTargetDropsEveryCopyAndEveryMissingEntry",
     [](InteractionContract& t) {
       // The list is A, a destroyed entry, B, A. One removal of A takes out both copies and the
       // dead entry, so of four only B remains. The log counts 2, one for each copy of A, although
       // three entries go.
       Transform* gone = t.Build([&] { return t.Target("Gone", {0, 0}); });
       t.item->ChangeTarget(std::vector<Transform*>{t.a, gone, t.b, t.a});
       Destroy(gone->gameObject());
       t.item->RemoveTarget(t.a);
       EXPECT_EQ(t.log.Count("remove item"), 2);
       EXPECT_EQ(t.Targets(), (std::vector<Transform*>{t.b}));
     }},
    {"ChangeParentKeepsTheWorldPositionAndMakesItHome",
     [](InteractionContract& t) {
       RectTransform* shelf = t.Build([&] { return ui::Rect("Shelf", t.canvas, {200, -100}); });
       // The item sits at {-600, 100} and the shelf at {200, -100}, so keeping its place gives a
       // local position near {-800, 200}, and that becomes `defPos`. The world position is
       // compared with a tolerance because it is recomputed through the new parent.
       const Vector3 world = t.item->transform()->position();
       t.item->ChangeParent(shelf);
       EXPECT_EQ(t.item->transform()->parent(), shelf);
       EXPECT_EQ(t.item->oldParent.get(), shelf);
       EXPECT_TRUE((t.item->transform()->position() - world).Magnitude() < 1e-5f);
       EXPECT_EQ(t.item->defPos, t.item->transform()->localPosition());
     }},
    {"ATapOnAClickableItemIsAClick",
     [](InteractionContract& t) {
       int clicks = 0;
       // Clicks are opt-in, so the flag has to be set before the tap.
       t.item->isCanClick = true;
       t.item->clickEvent.AddListener([&] { ++clicks; });
       t.finger.Tap(Screen(kHome));
       t.Run(1);
       EXPECT_EQ(clicks, 1);
       t.finger.Press(Screen(kHome));
       // The drag ends at x -570, far short of the targets at x 300, so the release sets off no
       // reaction and only the missing click is tested.
       t.finger.MoveTo(Screen(kHome + Vector2{30, 0}), 4);
       t.finger.Release();
       t.Run(1);
       EXPECT_EQ(clicks, 1);  // a drag is no click
     }},
    {"AnimPlayEndsTheGuideAndHandsTheItemBackASecondLater",
     [](InteractionContract& t) {
       auto* reaction = t.a->gameObject()->AddComponent<DragItemAnimLauncher>();
       // The guide is put at B first, as otherwise a hidden hand after `AnimPlay` would prove
       // nothing.
       t.guide->CreateAt(t.b);
       ASSERT_TRUE(t.HandShown());
       reaction->AnimPlay(t.item->gameObject());
       EXPECT_FALSE(t.HandShown());
       EXPECT_FALSE(t.Blocks());
       EXPECT_TRUE(t.item->isInAction);
       // At 0.9 s the item is still held and by 1.1 s it is free, which pins the hand-back to
       // about one second.
       t.Run(0.9);
       EXPECT_TRUE(t.item->isInAction);
       t.Run(0.2);
       EXPECT_TRUE(t.Blocks());
       EXPECT_FALSE(t.item->isInAction);  // ContinueCtrl
       EXPECT_TRUE(t.item->isActive);
     }},
    {"GuideCreateAtLoopRunsEveryTwoRealSecondsWhileSlowed",
     [](InteractionContract& t) {
       // Game time nearly stands still, so a guide timed by it would not come round again within
       // this row.
       t.SetTimeScale(0.001);
       t.guide->CreateAtLoop(t.a, t.b, "loop");
       t.Frames(2);
       ASSERT_TRUE(t.HandShown());  // the first run, the next frame
       EXPECT_TRUE((t.guide->hand->position() - t.a->position()).Magnitude() < 0.5f);
       t.Run(0.7);  // at real speed: arrived and ended
       EXPECT_FALSE(t.HandShown());
       t.Run(1.4);  // 2 x 0.001 s of game time since the first run
       EXPECT_TRUE(t.HandShown());
       // Cancelled by the name given to `CreateAtLoop`, which has to match. The current run may
       // still end by itself, so the hand is not checked until later.
       t.guide->Cancel("loop");
       t.Run(0.7);
       t.Run(2);
       EXPECT_FALSE(t.HandShown());
       t.SetTimeScale(1);
     }},
    {"ShowMarkImmediateOfItemAndStepManager",
     [](InteractionContract& t) {
       // An item and a step manager each have their own mark, and both must behave alike, so one
       // loop covers them.
       auto* steps = t.Build([&] { return t.Make("Steps")->AddComponent<UIInteractiveManager>(); });
       steps->ShowMarkImmediate();  // no mark: nothing
       for (Component* owner : std::initializer_list<Component*>{t.item, steps}) {
         Transform* mark = t.Build([&] { return ui::Rect("Mark", owner); });
         // The mark starts both inactive and transparent, so the call has to undo both. No frame
         // is stepped before the checks: the change must not wait for a fade.
         mark->gameObject()->SetActive(false);
         mark->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
         if (owner == t.item) {
           t.item->mark = mark;
           t.item->ShowMarkImmediate();
         } else {
           steps->mark = mark;
           steps->ShowMarkImmediate();
         }
         EXPECT_TRUE(mark->gameObject()->activeSelf());
         EXPECT_EQ(mark->gameObject()->GetComponent<CanvasGroup>()->alpha(), 1);
       }
     }},
    {"GuideInstanceIsTheScenesGuide",
     [](InteractionContract& t) { EXPECT_EQ(Guide::Instance(), t.guide); }},
    {"ArrowOrbitFinishRaisesOnceAndDropsCodeListeners",
     [](InteractionContract& t) {
       auto* arrows = t.Build([&] {
         RectTransform* root = ui::Rect("Arrows", t.canvas, {0, -300}, {600, 200});
         auto* g = root->gameObject()->AddComponent<ArrowOrbitBtn>();
         RectTransform* parent = ui::Rect("Btns", root, {0, 0}, {600, 200});
         for (int i = 0; i < 2; ++i)
           ui::Image("Arrow" + std::to_string(i), parent, {-100.0f + 200 * i, 0}, {100, 100});
         g->btnParent = parent;
         // Keeps the object alive after the first finish, as the row plays it a second time.
         g->destoryWhenFinish = false;
         return g;
       });
       int finishes = 0;
       arrows->finishEvent.AddListener([&] { ++finishes; });
       t.Frames(1);
       arrows->Play();
       arrows->Finish();
       arrows->Finish();  // within the second: ignored
       EXPECT_EQ(finishes, 1);
       // Goes past the second in which a repeated finish is ignored. The next finish therefore
       // counts, and the unchanged total can only mean that the listener was dropped.
       t.Run(2);
       arrows->Play();
       arrows->Finish();
       EXPECT_EQ(finishes, 1);  // the listener went with the first finish
     }},
    {"Action1TimeAtMostEveryTenthOfASecond",
     [](InteractionContract& t) {
       auto* rub =
           t.Build([&] { return t.Make("Rub")->AddComponent<DragItemContinuousAnimBase>(); });
       rub->durationTime = 1;
       std::vector<float> values;
       rub->valueChangeEvent.AddListener([&](float v) { values.push_back(v); });
       t.Frames(1);
       EXPECT_FALSE(rub->Action1Time(t.item));
       // The first call takes effect at once and brings the value to 0.1. This one comes at the
       // same moment: the listeners hear it, but the value stays.
       EXPECT_FALSE(rub->Action1Time(t.item));  // the same moment: no increment
       EXPECT_NEAR(rub->value, 0.1f, 1e-5f);
       EXPECT_EQ(values.size(), 2u);  // raised on every call
       // After 0.05 s the call is still too early. Another 0.06 s makes 0.11 s since the last
       // increment, so the value goes on to 0.2.
       t.Run(0.05);
       rub->Action1Time(t.item);
       EXPECT_NEAR(rub->value, 0.1f, 1e-5f);
       t.Run(0.06);
       rub->Action1Time(t.item);
       EXPECT_NEAR(rub->value, 0.2f, 1e-5f);
       bool full = false;
       // From 0.2 in steps of 0.1, about eight more calls fill it. The cap of 20 ends the loop if
       // the value stops growing, and the row then fails on `full` instead of hanging.
       for (int i = 0; i < 20 && !full; ++i) {
         t.Run(0.11);
         full = rub->Action1Time(t.item);
       }
       EXPECT_TRUE(full);
       EXPECT_GE(rub->value, 1);
     }},
    {"DragWithFloatValuePlayStartsTheSequenceAndFinishesAfterTheSuccess",
     [](InteractionContract& t) {
       UIInteractiveManager* seq = nullptr;
       auto* step = t.Build([&] {
         seq = t.ToolSequence();
         auto* s = t.Make("Job")->AddComponent<DragWithFloatValue>();
         s->UI = seq->transform();
         // Looked up by name, so it relies on `ToolSequence` calling its step "Sponge".
         s->DragItem = seq->transform()->Find("Sponge");
         return s;
       });
       t.Frames(1);
       step->Play();
       // No frame runs after `Play`, so the sequence has to start within the call;
       // `DragWithFloatValue2` in the next row starts it later.
       EXPECT_EQ(seq->currentIndex, 0);
       EXPECT_NE(step->DragItem->gameObject()->GetComponent<FollowMouse>(), nullptr);
       int finishes = 0;
       step->finEvent.AddListener([&] { ++finishes; });
       // The tenth addition completes the step. The finish is then expected between 2.2 and 2.4 s
       // later, with the success sound already logged by the earlier check.
       for (int i = 0; i < 10; ++i) step->FloatValueAdd();
       t.Run(2.2);
       EXPECT_EQ(finishes, 0);
       EXPECT_EQ(t.log.Count("play sound:小成功"), 1);  // the success comes first
       t.Run(0.2);
       EXPECT_EQ(finishes, 1);
     }},
    {"DragWithFloatValue2PlayWithItsViewAndTheTenthStep",
     [](InteractionContract& t) {
       UIInteractiveManager* seq = nullptr;
       auto* step = t.Build([&] {
         seq = t.ToolSequence();
         auto* s = ui::Rect("Job", t.canvas)->gameObject()->AddComponent<DragWithFloatValue2>();
         // The view sits on the same object as the step, and the step waits for it: the sequence
         // is still at -1 after 0.75 s and at 0 by 0.85 s, although `isPlaying` is set at once.
         s->gameObject()->AddComponent<ViewItemDisplay>();
         s->UI = seq->transform();
         s->finMsgDelayTime = 0.5f;
         return s;
       });
       t.Frames(1);
       step->Play();
       EXPECT_TRUE(step->isPlaying);
       t.Run(0.75);
       EXPECT_EQ(seq->currentIndex, -1);
       t.Run(0.1);
       EXPECT_EQ(seq->currentIndex, 0);
       std::vector<float> values;
       step->valueChangeEvent.AddListener([&](float v) { values.push_back(v); });
       int finishes = 0;
       step->finEvent.AddListener([&] { ++finishes; });
       // Each call raises the event once, and the tenth value is already above 1, so listeners
       // must not expect it to stop at 1. The finish follows between 1.45 and 1.55 s later, about
       // a second more than `finMsgDelayTime` alone.
       for (int i = 0; i < 10; ++i) step->FloatValueAdd();
       ASSERT_EQ(values.size(), 10u);
       EXPECT_GT(values.back(), 1);
       t.Run(1.45);
       EXPECT_EQ(finishes, 0);
       t.Run(0.1);
       EXPECT_EQ(finishes, 1);
     }},
    {"ImageChangeRevealSurfaceStartsHiddenShowsInFullAndFinishesOnce",
     [](InteractionContract& t) {
       ViewItemDisplay* view = nullptr;
       auto* surface = t.Build([&] {
         view = ui::Rect("Effect", t.canvas)->gameObject()->AddComponent<ViewItemDisplay>();
         auto* s = ui::Image("Hair", t.canvas, {0, 0}, {10, 10})
                       ->gameObject()
                       ->AddComponent<ImageChange>();
         s->width = s->height = 10;
         auto picture = Texture2D::Create(10, 10);
         picture->Fill({200, 100, 50, 255});
         s->originTexture = picture;
         s->Hide2Display = true;
         // The only link from the surface to the view: finishing sends "Show" to it, which the
         // last check of this row sees as a shown view.
         s->finishMessage = MyMessage(view->gameObject(), "Show", view);
         return s;
       });
       t.Frames(1);
       // Spoils both fields by hand, so that `Init` has something to reset.
       surface->completion = 0.5f;
       surface->isFinish = true;
       surface->Init();  // hidden again, not finished
       EXPECT_EQ(surface->completion, 0);
       EXPECT_FALSE(surface->isFinish);
       // Below 13 of 255, about 5 percent, passes as hidden; the alpha need not be exactly 0.
       EXPECT_LT(surface->map->GetPixel32(5, 5).a, 13);
       surface->DisplayOriginColor();  // shown in full
       EXPECT_EQ(surface->completion, 1);
       EXPECT_EQ(surface->map->GetPixel32(5, 5).a, 255);
       // Finishing twice must sound once, so callers need no guard of their own.
       surface->Finish();
       surface->Finish();
       EXPECT_EQ(t.log.Count("play sound:小成功"), 1);
       t.Run(1);
       EXPECT_TRUE(view->isShowing());
     }},
    {"ImageChangeEraseSurfaceClearsInFull",
     [](InteractionContract& t) {
       auto* surface = t.Build([&] {
         auto* s = ui::Image("Dirt", t.canvas, {0, 0}, {10, 10})
                       ->gameObject()
                       ->AddComponent<ImageChange>();
         s->width = s->height = 10;
         auto picture = Texture2D::Create(10, 10);
         picture->Fill({90, 60, 30, 255});
         s->originTexture = picture;
         // The opposite of the reveal surface: it starts opaque, and completing it makes the
         // picture clear. A `completion` of 1 means done in both modes, whichever way the alpha
         // went.
         s->Hide2Display = false;
         return s;
       });
       t.Frames(1);
       EXPECT_EQ(surface->map->GetPixel32(5, 5).a, 255);  // starts shown
       surface->DisplayOriginColor();
       EXPECT_EQ(surface->completion, 1);
       EXPECT_LT(surface->map->GetPixel32(5, 5).a, 13);
     }},
    {"ImageChange3PlayCopiesThePictureKeepsTheDefaultAndArmsItsBrush",
     [](InteractionContract& t) {
       auto* c = t.Build([&] {
         auto* canvas = t.ColouringCanvas(t.canvas);
         canvas->dragItem = t.item;
         t.item->gameObject()->AddComponent<BrushDragItem>();
         return canvas;
       });
       t.Frames(1);
       // Noted before `Play`, which must swap in another texture so that painting leaves the
       // source picture alone.
       const Texture2D* source = c->imageCanvas->sprite()->texture();
       c->Play();
       EXPECT_NE(c->imageCanvas->sprite()->texture(), source);  // a working copy
       EXPECT_EQ(c->displayDef, c->imageCanvas->sprite());
       EXPECT_EQ(t.item->GetComponent<BrushDragItem>()->imageChange.get(), c);
       // `Play` replaced the item's targets A and B with the canvas itself.
       EXPECT_EQ(t.Targets(), std::vector<Transform*>{c->transform()});
       // Without brush pictures a further `Play` has to report the error, not fail silently.
       c->brushSpriteArray.clear();
       c->Play();
       EXPECT_TRUE(t.log.Contains(LogLevel::Error, "没有设置画刷颜色"));
     }},
    {"ImageChange3BrushByNameClearsTheFinishAndIgnoresUnknownNames",
     [](InteractionContract& t) {
       auto* c = t.Build([&] { return t.ColouringCanvas(t.canvas); });
       // Played straight after the build with no frame in between, so `Play` must do its own
       // set-up.
       c->Play();
       // Set by hand to see which brush change clears it. "green" is not in the list, so flag and
       // index stay as they are; "blue" is found at index 1 and clears the flag.
       c->isFinish1Pic = true;
       c->ChangeBrush(std::string("green"));
       EXPECT_TRUE(c->isFinish1Pic);
       EXPECT_EQ(c->colorImgIndex, 0);
       c->ChangeBrush(std::string("blue"));
       EXPECT_FALSE(c->isFinish1Pic);
       EXPECT_EQ(c->colorImgIndex, 1);
     }},
    {"ImageChange3PaintedShareAutoFinishAndFinishReport",
     [](InteractionContract& t) {
       DressUpChangeRecorder* recorder = nullptr;
       auto* c = t.Build([&] {
         // The row hands the canvas no reference to the recorder; being its child is the only
         // connection between them.
         recorder =
             ui::Rect("Model", t.canvas)->gameObject()->AddComponent<DressUpChangeRecorder>();
         return t.ColouringCanvas(recorder->transform());
       });
       c->Play();
       EXPECT_EQ(c->CheckFinish1Time(), 0);
       c->ChangeBrush(std::string("pink"));
       c->AutoFinish1Pic();
       // The share runs from 0 to 1 and is full after the automatic finish, without any stroke
       // being drawn.
       EXPECT_EQ(c->CheckFinish1Time(), 1);
       // Reports under two names: the canvas takes the brush's name "pink", while the recorder
       // above it gets the name of the canvas object, "Face".
       c->Finish1Pic();
       EXPECT_EQ(c->currentItemName, "pink");
       EXPECT_EQ(recorder->changeTypeNameList, std::vector<std::string>{"Face"});
     }},
    {"ImageChange3DisplayDefShowsTheDefaultPictureAgain",
     [](InteractionContract& t) {
       auto* c = t.Build([&] { return t.ColouringCanvas(t.canvas); });
       c->Play();
       c->AutoFinish1Pic();
       // The paint was laid with brush 0, and switching to another brush must not recolour or lose
       // it. `DisplayDef` then brings back the grey picture and sets the painted share to 0 again.
       c->ChangeBrush(1);  // pink everywhere
       EXPECT_EQ(c->imageCanvas->sprite()->texture()->GetPixel32(5, 5),
                 (Color32{255, 150, 200, 255}));
       c->DisplayDef();
       EXPECT_EQ(c->imageCanvas->sprite()->texture()->GetPixel32(5, 5),
                 (Color32{128, 128, 128, 255}));
       EXPECT_EQ(c->CheckFinish1Time(), 0);
     }},
    {"ImageChange3SaveCommitsAndNeedsAPictureFile",
     [](InteractionContract& t) {
       auto* c = t.Build([&] { return t.ColouringCanvas(t.canvas); });
       c->Play();
       c->AutoFinish1Pic();
       // No save key is set yet, so the error is logged, but the paint still has to be committed
       // to the picture.
       c->Save();
       EXPECT_TRUE(t.log.Contains(LogLevel::Error, "缺少Texture2DSL"));
       EXPECT_EQ(c->imageCanvas->sprite()->texture()->GetPixel32(5, 5),
                 (Color32{255, 150, 200, 255}));
       // Sends the data folder to a temporary directory before anything is written. Only the
       // folder and the key change between the two saves, and the second one reports success.
       Folders::Set(Root::Data, t.TempDir());
       c->SetSaveKey("contract_face");
       c->Save();
       Folders::Reset();
       EXPECT_TRUE(t.log.Contains("保存成功"));
     }},
    {"BrushDragItemPaintsEveryListedCanvas",
     [](InteractionContract& t) {
       ImageChange3 *a = nullptr, *b = nullptr;
       auto* brush = t.Build([&] {
         a = t.ColouringCanvas(t.canvas);
         b = t.ColouringCanvas(t.canvas);
         return t.item->gameObject()->AddComponent<BrushDragItem>();
       });
       t.Frames(1);
       a->Play();
       b->Play();
       brush->imageChanges = {a, b};
       // Start and end of the stroke are the same point, so a line of no length must still leave a
       // dab. Both canvases lie at the same place and are covered by it: the corners of 40 x 20
       // are about 22.4 from the centre, within the radius of 30.
       brush->lastPos = a->transform()->position();
       brush->transform()->SetPosition(a->transform()->position());
       brush->DrawLine();
       EXPECT_EQ(a->CheckFinish1Time(), 1);  // radius 30 covers 40 x 20
       EXPECT_EQ(b->CheckFinish1Time(), 1);
     }},
    {"ItemFlyInOutPlaysTheItemAndMovesOutAfterPlayingTime",
     [](InteractionContract& t) {
       auto* fly = t.Build([&] {
         auto* f = ui::Rect("Fly", t.canvas)->gameObject()->AddComponent<ItemFlyInOut>();
         // The drag item doubles as the main item, so the "Play" message has a component to answer
         // it.
         f->mainItem = t.item->gameObject();
         f->PlayingTime = 1.5f;  // written before the first frame
         return f;
       });
       int finishes = 0;
       fly->finEvent.AddListener([&] { ++finishes; });
       t.Frames(1);
       fly->MainItemPlay();
       EXPECT_EQ(t.log.Count("no receiver"), 0);  // the item's drag item answers "Play"
       // The finish falls between 1.45 and 1.55 s, so it follows `PlayingTime` without an added
       // wait.
       t.Run(1.45);
       EXPECT_EQ(finishes, 0);
       t.Run(0.1);
       EXPECT_EQ(finishes, 1);
     }},
    {"PointerDownTriggersOnAPressNotWhenDisabled",
     [](InteractionContract& t) {
       auto* down = t.Build([&] {
         // Placed well below home and the targets, so nothing else lies under the finger.
         return ui::Image("Pad", t.canvas, {0, -400}, {200, 100})
             ->gameObject()
             ->AddComponent<PointerDown>();
       });
       int presses = 0;
       down->trigger.AddListener([&] { ++presses; });
       t.Frames(1);
       t.finger.Tap(Screen({0, -400}));
       EXPECT_EQ(presses, 1);
       down->SetEnabled(false);
       t.finger.Tap(Screen({0, -400}));
       EXPECT_EQ(presses, 1);
     }},
    {"GuidedRepeatedDragsPlayAndFinishThroughTheBase",
     [](InteractionContract& t) {
       // The explicit return type makes the row hold the part by its base, so the finish event and
       // `Play` are reached as a caller that knows no more than `UniversalGame` would reach them.
       UniversalGame* game = t.Build([&]() -> UniversalGame* {
         GameObject* part = t.Make("Part");
         auto* runner = part->AddComponent<RepeatedlyDragItemToChange_withGuide>();
         runner->DragItemParent = t.Make("ToolParent", part)->transform();
         // The tool sequence goes under the tool parent before the first frame; it is the one
         // entry expected in `dragManagers` after `Play`.
         t.ToolSequence()->transform()->SetParent(runner->DragItemParent.get(), false);
         runner->TargetParent = t.Make("Stains", part)->transform();
         GameObject* stain = t.Make("Stain", runner->TargetParent->gameObject());
         stain->AddComponent<BoxCollider2D>();
         stain->AddComponent<ItemFinish>();
         part->AddComponent<StepFinish>();
         return runner;
       });
       int finished = 0;
       game->GetFinEvent().AddListener([&] { ++finished; });
       t.Frames(1);
       game->Play();  // the virtual play of the part
       // The list belongs to the derived class, so the runner is looked up again by its own type.
       const auto& tools = FindObjectOfType<RepeatedlyDragItemToChange_withGuide>()->dragManagers;
       ASSERT_EQ(tools.size(), 1u);
       EXPECT_TRUE(tools[0]->isPlaying());
       // Calls the stain's trigger directly instead of dragging a tool onto it. It is the only
       // stain, so the part finishes, between 1.4 and 1.6 s later.
       GameObject::Find("Part/Stains/Stain")
           ->GetComponent<TriggerActivation>()
           ->Activation(nullptr);
       t.Run(1.4);
       EXPECT_EQ(finished, 0);
       t.Run(0.2);
       EXPECT_EQ(finished, 1);
     }},
    {"SliderGuidePlayShowsAndRestartsThePathHideStopsIt",
     [](InteractionContract& t) {
       Transform* hand = nullptr;
       auto* slider = t.Build([&] {
         RectTransform* root = ui::Rect("Slider", t.canvas);
         root->gameObject()->AddComponent<ViewItemDisplay>();
         hand = ui::Rect("SlideHand", root);
         auto* path = hand->gameObject()->AddComponent<UIMovePath>();
         // Two points make one leg, so there is a single time.
         path->posArray = {ui::Rect("From", root, {-200, 0}), ui::Rect("To", root, {200, 0})};
         path->timeArray = {2};
         auto* s = root->gameObject()->AddComponent<SliderGuideCtrl>();
         s->movePath = path;
         return s;
       });
       t.Run(1);
       slider->Hide();
       EXPECT_FALSE(slider->GetComponent<ViewItemDisplay>()->isShowing());
       // Checked with no frame after `Hide`: the path must stop at once and not run on unseen.
       EXPECT_FALSE(Tweens::IsTweening(hand));
       t.Run(1);  // hidden
       slider->Play();
       EXPECT_TRUE(slider->GetComponent<ViewItemDisplay>()->isShowing());
       // The view shows at once, but the hand starts moving only between 0.75 and 0.85 s later.
       t.Run(0.75);
       EXPECT_FALSE(Tweens::IsTweening(hand));
       t.Run(0.1);
       EXPECT_TRUE(Tweens::IsTweening(hand));
     }},
    {"DragItemWithScrollRectCreaterInitMakesTheProxyBesideTheCell",
     [](InteractionContract& t) {
       // Registered before `Init`, which needs the template to make the proxy. It carries both
       // components that the checks below read.
       t.world().resources().RegisterTemplate(DragItemWithScrollRectCreater::kTemplate, [] {
         Image* rect = ui::Image("Proxy", nullptr, {0, 0}, {80, 80});
         rect->gameObject()->AddComponent<DragItem>()->AutoPlay = true;
         rect->gameObject()->AddComponent<DragItemWithScrollRect>();
         return rect->gameObject();
       });
       auto* creater = t.item->gameObject()->AddComponent<DragItemWithScrollRectCreater>();
       creater->moveBenchmarkValue = 0.5f;
       int starts = 0;
       creater->dragStartEvent.AddListener([&starts] { ++starts; });
       DragItemWithScrollRect* proxy = creater->Init();
       ASSERT_NE(proxy, nullptr);
       // The parent is the cell's own parent, so the proxy is a sibling of the cell and not its
       // child. The threshold of 0.5, set before `Init`, is passed on to it.
       EXPECT_EQ(proxy->transform()->parent(), t.home);
       EXPECT_EQ(proxy->activationDragItem.get(), t.item);
       EXPECT_FALSE(proxy->isPlayWhenHorizontal);
       EXPECT_EQ(proxy->moveBenchmarkValue, 0.5f);
       EXPECT_EQ(proxy->transform()->position(), t.item->transform()->position());
       // Raised by hand on the proxy's drag item, to show that its start is relayed to the
       // creater's own event without a real drag.
       proxy->GetComponent<DragItem>()->ChildActionStartEvent.Invoke();
       EXPECT_EQ(starts, 1);
     }},
};

// Names each test after its row, for example
// `Interaction/InteractionContract.Holds/GuideInstanceIsTheScenesGuide`, so a failure or a filter
// points to the row and not to an index that moves when rows are added.
INSTANTIATE_TEST_SUITE_P(Interaction, InteractionContract, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.line);
                         });

}  // namespace interaction_contract
