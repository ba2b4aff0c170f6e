// Finishable game parts and repeated drags: the part's set-up, play and finish timeline with its
// hide and switch-offs, targets reached once, the guided tool order, the guide's arrow after every
// hit, the tools' "AnimPlay" and sparkles, and the finish event and message shared with the
// `StepFinish`.
#include "interaction/steps/repeated_drags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/utilities/object_tools.h"
#include "interaction/guide.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/guide_hints.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/interactive_steps.h"
#include "interaction/trigger_activation.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/views/view_item_display.h"
#include "tests/interaction/step_probes.h"
#include "tests/interaction/test_guide.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// A target's change, counted: it answers "Show".
class ShowCounter : public platform::Behaviour {
  COMPONENT(ShowCounter, platform::Behaviour)
 public:
  int shows = 0;
  void Show() { ++shows; }
};
// Listing Show in the registration lets the target's change be called by name. Nothing in these
// tests calls Show directly, so a count of 1 means that the hit itself reached it.
REGISTER_COMPONENT(ShowCounter, METHOD(Show))

// A part that counts its hides.
class CountedPart : public RepeatedlyDragItemToChange {
  COMPONENT(CountedPart, RepeatedlyDragItemToChange)
 public:
  int hides = 0;
  // Counts first and then runs the real hide, so a test can check both the number of calls and
  // that the view has closed.
  void Hide() override {
    ++hides;
    RepeatedlyDragItemToChange::Hide();
  }
};
REGISTER_COMPONENT(CountedPart)

namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;

// MakePart appends to toolSeqs and targets and overwrites finisher, and it clears none of them. A
// test that builds a second part must empty both vectors first, or Hit and Playing would still use
// the objects of the first part.
class RepeatedDragTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }
  // A part of type `Part` on "Part" with `tools` tool sequences (waiting for `Play`) and
  // `targets` targets; `set` adjusts it inside the build.
  template <class Part>
  Part* MakePart(int tools, int targets, const std::function<void(Part*)>& set = {}) {
    return Build([&] {
      RectTransform* root = ui::Rect("Part", canvas);
      root->gameObject()->AddComponent<ViewItemDisplay>()->HideAtStart = false;
      auto* part = root->gameObject()->AddComponent<Part>();
      part->DragItemParent = ui::Rect("Tools", root);
      part->TargetParent = ui::Rect("Targets", root);
      for (int i = 0; i < tools; ++i) {
        // Tools stand 200 apart, at x = -600, -400 and -200 for three of them. The arrow test
        // relies on this gap to tell one tool from its neighbour.
        RectTransform* tool = ui::Rect("Tool" + std::to_string(i), part->DragItemParent.get(),
                                       {-600.0f + 200 * i, -300});
        auto* seq = tool->gameObject()->AddComponent<UIInteractiveManager>();
        // Without this the sequence could start by itself, and Playing() would no longer show what
        // the part's own Play released.
        seq->AutoPlayFirst = false;
        seq->ShakeWhenDisable2 = false;
        // The sequence needs a step that does not end during a test. With this long delay a tool
        // that was started still counts as playing when Playing() is read.
        tool->gameObject()->AddComponent<DelayOneTime>()->delayTime = 1000;
        toolSeqs.push_back(seq);
      }
      for (int i = 0; i < targets; ++i) {
        Image* target = ui::Image("Target" + std::to_string(i), part->TargetParent.get(),
                                  {-200.0f + 200 * i, 200});
        // The collider starts switched off, so finding it enabled after Play shows that the part
        // switched it on.
        target->gameObject()->AddComponent<BoxCollider2D>()->SetEnabled(false);
        target->gameObject()->AddComponent<ItemFinish>();
        target->gameObject()->AddComponent<ShowCounter>();
        this->targets.push_back(target->gameObject());
      }
      // Must be added before `set` runs: finMsg() hands out the message of this StepFinish and is
      // null without one, and one test writes through that pointer inside `set`.
      finisher = root->gameObject()->AddComponent<StepFinish>();
      // Runs last in the build, so `set` finds the tools and targets already in place and can
      // fetch them with GetChild, while its changes still come before the first frame.
      if (set) set(part);
      return part;
    });
  }
  // The target reached by a tool, as its trigger check does.
  void Hit(int i) {
    // The first tool is passed whichever tool was released last, so the tests show that progress
    // follows the number of hits and not the tool that made them. A part built without tools
    // passes null.
    GameObject* tool = toolSeqs.empty() ? nullptr : toolSeqs[0]->gameObject();
    // Each target can be hit once: reaching it removes its TriggerActivation, and a second Hit on
    // the same index would go through a null pointer. A repeated arrival is tested by calling
    // Reached on the ItemFinish instead.
    targets[i]->GetComponent<TriggerActivation>()->Activation({}, tool);
  }
  // Gives one flag for each tool in building order, so a whole release state can be compared at
  // once, for example {true, false, false} when just the first tool is out.
  std::vector<bool> Playing() const {
    std::vector<bool> out;
    for (UIInteractiveManager* s : toolSeqs) out.push_back(s->isPlaying());
    return out;
  }

  Canvas* canvas = nullptr;
  std::vector<UIInteractiveManager*> toolSeqs;
  std::vector<GameObject*> targets;
  StepFinish* finisher = nullptr;
  LogCapture log;
};

TEST_F(RepeatedDragTest, APartPlaysItsToolsAndFinishesOnceAfterTheLastTarget) {
  auto* part = MakePart<CountedPart>(2, 3, [](CountedPart* p) { *p->finMsg() = MyMessage(); });
  auto* receiver = Build(
      [&] { return ui::Rect("Receiver", canvas)->gameObject()->AddComponent<MessageCounter>(); });
  *part->finMsg() = MyMessage(receiver->gameObject(), "Play", "", {});
  int finished = 0, checks = 0, reached = 0;
  part->GetFinEvent().AddListener([&] { ++finished; });
  finisher->checkEvent.AddListener([&] { ++checks; });
  targets[0]->GetComponent<ItemFinish>()->TriggerEvent.AddListener([&] { ++reached; });
  StepFrames(1);
  // The StepFinish gathered its three items by itself during the first frame; the test never fills
  // the list.
  ASSERT_EQ(finisher->items.size(), 3u);
  // Until Play the tools' group lets pointer rays through, so no tool can be picked up early. Play
  // turns the blocking back on.
  EXPECT_FALSE(part->DragItemParent->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_EQ(Playing(), (std::vector<bool>{false, false}));

  part->Play();
  part->Play();  // twice: the hide is registered twice
  EXPECT_TRUE(part->DragItemParent->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_EQ(Playing(), (std::vector<bool>{true, true}));
  for (GameObject* t : targets) EXPECT_TRUE(t->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(part->GetComponent<ViewItemDisplay>()->isShowing());

  // One hit runs the whole chain before it returns: the item is marked finished, its event fires,
  // the trigger and the collider are removed, Show is called and the StepFinish checks its items.
  // No frame is stepped in between.
  Hit(0);
  EXPECT_TRUE(targets[0]->GetComponent<ItemFinish>()->isFinish);
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(targets[0]->GetComponent<TriggerActivation>(), nullptr);
  EXPECT_EQ(targets[0]->GetComponent<BoxCollider2D>(), nullptr);
  EXPECT_EQ(targets[0]->GetComponent<ShowCounter>()->shows, 1);
  EXPECT_EQ(log.Count("FinishCheck"), 1);
  EXPECT_EQ(checks, 1);
  targets[0]->GetComponent<ItemFinish>()->Reached({}, nullptr);  // reached again: nothing
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(checks, 1);

  Hit(1);
  Hit(2);
  EXPECT_EQ(checks, 3);
  // The finish comes 1.5 s after the last hit: nothing yet at 1.45 s, done at 1.55 s. The event,
  // the sound and the message to the receiver all belong to that moment.
  Advance(1.45);
  EXPECT_EQ(finished, 0);
  Advance(0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log.Count("play sound:小成功"), 1);
  EXPECT_EQ(receiver->plays, 1);
  // The hide follows one second after the finish. At 1.45 + 0.1 + 0.9 = 2.45 s it has not run, and
  // at 2.6 s it has.
  Advance(0.9);
  EXPECT_EQ(part->hides, 0);
  Advance(0.15);
  // Both registrations from the two Play calls run, giving two hides, while the finish event above
  // was still raised once.
  EXPECT_EQ(part->hides, 2);
  EXPECT_FALSE(part->GetComponent<ViewItemDisplay>()->isShowing());
  // Three more seconds show that no late timer raises the finish a second time.
  Advance(3);
  EXPECT_EQ(finished, 1);
}

TEST_F(RepeatedDragTest, AtTheFinishTheChosenParentsAreSwitchedOff) {
  struct Case {
    // Each case sets one of the two flags, so a switch-off that took the wrong parent, or both,
    // would fail one of the checks.
    bool disableDrag, disableTarget;
  } cases[] = {{true, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disableDrag);
    toolSeqs.clear();
    targets.clear();
    auto* part = MakePart<RepeatedlyDragItemToChange>(1, 1, [&](RepeatedlyDragItemToChange* p) {
      // Keeps the view open after the finish, so the state of the two parents can be read without
      // the closing view playing a part.
      p->closeWhenFinish = false;
      p->unRayWhenFinish = true;
      p->disableDrag = c.disableDrag;
      p->disableTarget = c.disableTarget;
    });
    StepFrames(1);
    part->Play();
    Hit(0);
    // Just past the finish at 1.5 s, when the chosen parent is switched off.
    Advance(1.6);
    EXPECT_EQ(part->DragItemParent->gameObject()->activeSelf(), !c.disableDrag);
    EXPECT_EQ(part->TargetParent->gameObject()->activeSelf(), !c.disableTarget);
    EXPECT_TRUE(part->GetComponent<ViewItemDisplay>()->isShowing());  // not closed
    // Removes this part before the next case builds another object with the same name on the same
    // canvas.
    Destroy(part->gameObject());
  }
}

TEST_F(RepeatedDragTest, AGuidedPartReleasesOneToolPerHitInOrder) {
  auto* part = MakePart<RepeatedlyDragItemToChange_withGuide>(
      3, 3, [](RepeatedlyDragItemToChange_withGuide* p) { p->isDragItemPlayInOrder = true; });
  StepFrames(1);
  ASSERT_EQ(part->dragManagers.size(), 3u);
  part->Play();
  // In guided order Play starts the first tool alone. Each hit then starts the next one, so after
  // n hits n + 1 tools are playing until none is left.
  EXPECT_EQ(Playing(), (std::vector<bool>{true, false, false}));
  Hit(2);  // whichever target
  EXPECT_EQ(Playing(), (std::vector<bool>{true, true, false}));
  Hit(0);
  EXPECT_EQ(Playing(), (std::vector<bool>{true, true, true}));
  // The third hit finds no tool left to release. The index stops at 3, equal to the number of
  // tools, and the playing flags stay as they were.
  Hit(1);
  EXPECT_EQ(part->dragItemIndex, 3);
  EXPECT_EQ(Playing(), (std::vector<bool>{true, true, true}));
}

TEST_F(RepeatedDragTest, AGuidedPartOutOfOrderPlaysEveryToolAndWithoutToolsNothing) {
  // isDragItemPlayInOrder is left at its default here, and then Play starts all three tools at
  // once, even though there is one target.
  auto* all = MakePart<RepeatedlyDragItemToChange_withGuide>(3, 1);
  StepFrames(1);
  all->Play();
  EXPECT_EQ(Playing(), (std::vector<bool>{true, true, true}));
  Destroy(all->gameObject());
  toolSeqs.clear();
  targets.clear();
  // Guided order with an empty tool list is the edge case: there is no first tool for Play to
  // start and no next one for the hit to release, and neither may log an error.
  auto* none = MakePart<RepeatedlyDragItemToChange_withGuide>(
      0, 1, [](RepeatedlyDragItemToChange_withGuide* p) { p->isDragItemPlayInOrder = true; });
  StepFrames(1);
  none->Play();
  Hit(0);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(RepeatedDragTest, TheArrowEndsOnTheLastVisibleToolHalfASecondAfterEachHit) {
  Guide* guide = Build([&] { return test_support::BareGuide(canvas); });
  auto* part = MakePart<RepeatedlyDragItemToChange>(
      3, 2, [](RepeatedlyDragItemToChange* p) { p->GuideWhen = true; });
  StepFrames(1);
  part->Play();
  // Faded out: skipped.
  MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(toolSeqs[2]->gameObject())->SetAlpha(0);
  Hit(0);
  // The arrow waits half a second after the hit: still hidden at 0.45 s, visible at 0.55 s.
  Advance(0.45);
  EXPECT_FALSE(guide->arrow->gameObject()->activeSelf());
  Advance(0.1);
  EXPECT_TRUE(guide->arrow->gameObject()->activeSelf());
  // (The part's show still scales it a little.)
  const Vector3 arrow = guide->arrow->position();
  // Tools 1 and 2 are 200 canvas units apart, which is 2 world units. Being within 0.3 of tool 1
  // and more than 1.5 from tool 2 therefore leaves no doubt about which tool the arrow chose.
  EXPECT_LT(Vector3::Distance(arrow, toolSeqs[1]->transform()->position()), 0.3f);
  EXPECT_GT(Vector3::Distance(arrow, toolSeqs[2]->transform()->position()), 1.5f);
}

TEST_F(RepeatedDragTest, ToolsGetAnimPlayOnceUntilAnimStopAndSparkleWhileTheyWait) {
  std::vector<FollowMouse*> follows;
  std::vector<GameObject*> sparkles;
  auto* part = MakePart<RepeatedlyDragItemToChange>(2, 1, [&](RepeatedlyDragItemToChange* p) {
    p->useAnim = true;
    for (Transform* tool : {p->DragItemParent->GetChild(0), p->DragItemParent->GetChild(1)}) {
      follows.push_back(tool->gameObject()->AddComponent<FollowMouse>());
      tool->gameObject()->AddComponent<RepeatedlyDragItem>();
      GameObject* lit = Make("Sparkles", tool->gameObject());
      lit->AddComponent<ParticleSystem>()->playOnAwake = false;
      // The sparkles start hidden and do not play by themselves, so seeing them active later is
      // the work of AnimPlay.
      lit->SetActive(false);
      tool->gameObject()->AddComponent<ParticleGuide>()->liZi = lit;
      sparkles.push_back(lit);
    }
  });
  StepFrames(1);
  part->Play();  // "AnimPlay" to both tools
  part->AnimPlay();
  part->AnimPlay();
  // Two messages for two tools: the further AnimPlay calls send nothing, because the part
  // remembers in isAnimPlaying that it has already started them.
  EXPECT_EQ(log.Count("AnimPlay"), 2);
  for (GameObject* lit : sparkles) EXPECT_TRUE(lit->activeSelf());

  // Picking up one tool stops that tool alone. Its sparkles go out and one "AnimStop" is logged,
  // while the other tool goes on sparkling.
  follows[0]->dragStartEvent.Invoke();  // picked up
  EXPECT_FALSE(sparkles[0]->activeSelf());
  EXPECT_TRUE(sparkles[1]->activeSelf());
  EXPECT_EQ(log.Count("AnimStop"), 1);
  auto* sponge = follows[0]->GetComponent<RepeatedlyDragItem>();
  sponge->AnimStop();
  sponge->AnimPlay();
  sponge->AnimPlay();  // three plays of this tool in all
  // Cleared so that the count below covers the release alone. If every play had added its own
  // release listener, putting the tool down would log "AnimPlay" three times.
  log.Clear();
  follows[0]->dragEndEvent.Invoke();  // put down: the release listener is there once
  EXPECT_TRUE(sparkles[0]->activeSelf());
  EXPECT_EQ(log.Count("AnimPlay"), 1);

  part->AnimStop();
  for (GameObject* lit : sparkles) EXPECT_FALSE(lit->activeSelf());
  EXPECT_FALSE(part->isAnimPlaying);
  log.Clear();
  part->AnimPlay();  // after a stop, once more
  EXPECT_EQ(log.Count("AnimPlay"), 2);
}

TEST_F(RepeatedDragTest, AStopToAChildWithoutASequenceAndMissingPartsAreNamedOnceAndSkipped) {
  auto* part = MakePart<RepeatedlyDragItemToChange>(1, 1);
  // A plain child among the tools, with no UIInteractiveManager. The part's stop walks over the
  // children, so it has to report this one and carry on with the rest.
  Build([&] { return ui::Rect("Loose", part->DragItemParent.get()); });
  StepFrames(1);
  part->AnimPlay();
  part->AnimStop();  // the tool with its sequence still stops
  EXPECT_FALSE(part->isAnimPlaying);
  EXPECT_EQ(log.Count("RepeatedlyDragItemToChange on 'Part': no sequence on the tool 'Loose'"), 1);

  // A tool without its sparkles, a runner without its check, a check without a runner.
  GameObject* bare = Build([&] {
    GameObject* tool = ui::Rect("Bare", canvas)->gameObject();
    tool->AddComponent<FollowMouse>();
    tool->AddComponent<RepeatedlyDragItem>();
    return tool;
  });
  StepFrames(1);
  auto* sponge = bare->GetComponent<RepeatedlyDragItem>();
  // Both the play and the stop need the ParticleGuide, yet its absence is logged once for the
  // pair.
  sponge->AnimPlay();
  sponge->AnimStop();
  EXPECT_EQ(log.Count("RepeatedlyDragItem on 'Bare': no ParticleGuide"), 1);
  log.Clear();
  bare->GetComponent<FollowMouse>()->dragEndEvent.Invoke();  // the release listener is there
  EXPECT_EQ(log.Count("AnimPlay"), 1);

  auto* lone = Build([&] {
    // Has both parents but no StepFinish beside it, so the event falls back to the part's own
    // finEvent and there is no message to hand out. Callers of finMsg() must allow for null.
    auto* p = ui::Rect("Lone", canvas)->gameObject()->AddComponent<RepeatedlyDragItemToChange>();
    p->DragItemParent = ui::Rect("T", p->transform());
    p->TargetParent = ui::Rect("G", p->transform());
    return p;
  });
  StepFrames(1);
  EXPECT_EQ(&lone->GetFinEvent(), &lone->finEvent);  // listeners kept, never raised
  EXPECT_EQ(lone->finMsg(), nullptr);
  lone->Finish();
  EXPECT_EQ(log.Count("RepeatedlyDragItemToChange on 'Lone': no StepFinish"), 1);
  Build([&] { return ui::Rect("Alone", canvas)->gameObject()->AddComponent<StepFinish>(); });
  StepFrames(1);
  EXPECT_EQ(log.Count("StepFinish on 'Alone': no RepeatedlyDragItemToChange beside it"), 1);
}

TEST_F(RepeatedDragTest, TheFinishEventAndMessageAreTheStepFinishs) {
  auto* part = MakePart<RepeatedlyDragItemToChange_withGuide>(1, 1);
  // Goes through the base class on purpose: code that knows just a UniversalGame must still get
  // the event stored in the StepFinish, not a separate one.
  UniversalGame* game = part;
  int viaGame = 0, viaShared = 0;
  game->GetFinEvent().AddListener([&] { ++viaGame; });
  EXPECT_EQ(&game->GetFinEvent(), &finisher->finishEvent);
  Event<> shared;
  shared.AddListener([&] { ++viaShared; });
  // After this the game and `shared` use one listener list. Finish raises it once, and invoking
  // `shared` directly reaches the same listener again, which makes two.
  game->SetFinEvent(shared);
  part->finMsg()->MessageName = "Done";
  EXPECT_EQ(finisher->finishMessage.MessageName, "Done");
  StepFrames(1);
  // Calling Finish directly needs no target to be reached and skips the 1.5 s wait, so the
  // listeners have run by the next line.
  part->Finish();  // at once
  EXPECT_EQ(viaShared, 1);
  EXPECT_EQ(viaGame, 0);  // the list it was on was replaced
  shared.Invoke();
  EXPECT_EQ(viaShared, 2);
}

}  // namespace
}  // namespace game
