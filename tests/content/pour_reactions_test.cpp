// The pouring, sprinkling, grating and placing animations (levels/kitchen/pour_reactions.h): the
// carried pours and their carrier times, the dropped pours and their hand-backs, the sprinkle's
// spread and cap, the grater's runs (content/checks/levels/kitchen/pour_check.h) and the share-wise
// placing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/checks/levels/kitchen/pour_check.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "interaction/drag/drag_item.h"
#include "interaction/steps/item_fly_in_out.h"
#include "levels/kitchen/pour_reactions.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probe.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using test_support::GroupAlphaOf;
using test_support::Probe;
using test_support::SoundCount;

// Shared ground for the pour tests. Each Load() makes a fresh scene and points `canvas` at it, and
// CarriedItem() replaces `carrier`, so pointers from an earlier Load() in the same test are stale.
// `trace` is not reset by a Load(), so a test that loads in a loop and counts pings has to clear
// it itself.
class PourTest : public test_support::WorldTest {
 public:
  // A stage with the particles and the guide, then what `build` adds.
  void Load(const std::function<void(Canvas*)>& build) {
    // The number keeps scene names apart when a test loads once per table row: "Pours1", "Pours2"
    // and so on.
    const std::string scene = "Pours" + std::to_string(++loads_);
    // `build` is copied into the scene's builder, but the tests' lambdas hold their locals by
    // reference. The scene may therefore only be built while those locals are alive, which holds
    // as Load() loads it at once.
    AddScene(scene, [this, build] {
      canvas = demo::Stage();
      particles::BuildParticleManager(canvas);
      MakeGuide(canvas);
      build(canvas);
    });
    world().scenes().LoadScene(scene);
    // The tests read set-up results straight after Load(), such as the playing time a pour gives
    // its carrier, so the scene gets two frames to settle first.
    StepFrames(2);
  }
  // A carrier `ItemFlyInOut` with an item under it (the pours sit on the item).
  RectTransform* CarriedItem(Canvas* c) {
    // The pour goes on the returned item, below the carrier and not on it, since the pours look
    // for an ItemFlyInOut above them.
    carrier = kit::Rect("Carrier", c)->gameObject()->AddComponent<game::ItemFlyInOut>();
    return kit::Rect("Item", carrier);
  }
  // A message target counting its "Ping"s.
  game::MyMessage Ping(Canvas* c) {
    // Receivers all share one name, so when a test asks for a start and a finish message, both
    // land in the same Pings() count: 1 after the start, 2 after the finish.
    auto* probe = kit::Rect("Receiver", c)->gameObject()->AddComponent<Probe>();
    probe->trace = &trace;
    return game::MyMessage(probe->gameObject(), "Ping", "", {});
  }
  int Pings() const {
    return static_cast<int>(std::count(trace.begin(), trace.end(), "Receiver.Ping"));
  }
  // Alpha starts at 0, so a later alpha of 1 proves that the pour showed the item.
  Transform* Faded(const std::string& name, Component* parent, Vector2 pos = {}) {
    Transform* t = kit::Rect(name, parent, pos, {20, 20});
    t->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    return t;
  }
  // `n` pieces under a new rect `name` at `pos`.
  Transform* Pieces(const std::string& name, Component* parent, Vector2 pos, int n) {
    Transform* root = kit::Rect(name, parent, pos, {10, 10});
    // With `n` at 0 the root stays empty, which the row without pieces relies on. Otherwise child
    // order equals the number in the name.
    for (int i = 0; i < n; ++i) kit::Rect("Piece" + std::to_string(i), root, {10.0f * i, 0});
    return root;
  }

  Canvas* canvas = nullptr;
  game::ItemFlyInOut* carrier = nullptr;
  test_support::Trace trace;

 private:
  int loads_ = 0;
};

// ------------------------------------------------------------------------------- solid pours

TEST_F(PourTest, PiecesFromTemplatesLeaveATenthApartAndTheShownItemCompletesAtOneSecond) {
  // Copies of the templates fly out one by one. The checks sit just past each expected moment
  // (0.42 s, 1.02 s), so a small drift in frame time doesn't flip a count.
  game::DaoGuTi* pour = nullptr;
  Load([&](Canvas* c) {
    pour = CarriedItem(c)->gameObject()->AddComponent<game::DaoGuTi>();
    pour->export_ = kit::Rect("Export", c);
    pour->movePos = kit::Rect("Into", c, {500, 0});
    pour->prefsbParent = Pieces("Templates", c, {}, 2);
    pour->showItem = Faded("Shown", c);
    pour->startMsg = Ping(c);
  });
  // Nothing here sets a time on the carrier: the 1.5 s comes from the pour itself during set-up,
  // which also hides the template parent and collects its two children as `prefabs`.
  EXPECT_FLOAT_EQ(carrier->PlayingTime, 1.5f);
  EXPECT_FALSE(pour->prefsbParent->gameObject()->activeSelf());
  ASSERT_EQ(pour->prefabs.size(), 2u);
  int started = 0;
  pour->startEvent.AddListener([&] { ++started; });
  pour->Play();
  // The message and the event are both due inside Play(), as no frame has run since the call.
  EXPECT_EQ(Pings(), 1);
  EXPECT_EQ(started, 1);
  Transform* out = pour->export_.get();
  Advance(0.42);
  EXPECT_EQ(out->childCount(), 5);  // 0, 0.1, 0.2, 0.3, 0.4
  EXPECT_EQ(SoundCount(log, "小成功"), 0);
  Advance(0.6);  // 1.02 s
  EXPECT_NEAR(GroupAlphaOf(pour->showItem.get()), 1, 0.01f);
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
  // 2.02 s in all, well past the 1.6 s at which the last copy goes, so `export_` has to be empty
  // again.
  Advance(1);  // the last arrived at 1.4 s and vanished 0.2 s later
  EXPECT_EQ(out->childCount(), 0);
}

struct PiecesRow {
  const char* name;
  bool dropped;
  float playingTime;
  int pieces;
  // The steps agree with the playing time less 0.5 s, shared among the pieces: (1.5 - 0.5) / 4 =
  // 0.25. At 0.5 s nothing is left to share, and at 0.2 s the result would be negative, so both
  // rows expect 0, with the pieces leaving together.
  double step;     // between leaving pieces
  double shownAt;  // the small success
};

// One table drives both classes: DaoGuTi2, started by Play(), and DaoGuTiAnim, started by
// AnimPlay() with the container that was dropped. Both sit on a carried item, so the carrier's
// time is checked for either.
TEST_F(PourTest, LyingPiecesLeaveByChildIndexAndStayInTheTarget) {
  const PiecesRow rows[] = {
      {"carried, all at once", false, 0.5f, 4, 0, 0.5},
      {"carried, 1.5 s", false, 1.5f, 4, 0.25, 1.25},
      {"dropped, all at once", true, 0.5f, 4, 0, 0},
      {"dropped, 1.5 s", true, 1.5f, 4, 0.25, 1},
      {"carried, no pieces", false, 0.5f, 0, 0, 0.5},
      {"dropped, 0.2 s", true, 0.2f, 4, 0, 0},
  };
  for (const PiecesRow& row : rows) {
    SCOPED_TRACE(row.name);
    Transform *from = nullptr, *to = nullptr, *shown = nullptr;
    game::DaoGuTi2* carried = nullptr;
    game::DaoGuTiAnim* dropped = nullptr;
    game::DragItem* container = nullptr;
    Load([&](Canvas* c) {
      RectTransform* item = CarriedItem(c);
      from = Pieces("InContainer", item, {-300, 0}, row.pieces);
      to = kit::Rect("Target", c, {300, 0});
      shown = Faded("Shown", c);
      if (row.dropped) {
        Image* box = kit::Image("Container", c, {-300, 0});
        box->gameObject()->AddComponent<Canvas>();
        container = box->gameObject()->AddComponent<game::DragItem>();
        container->AddActionTrigger();
        dropped = item->gameObject()->AddComponent<game::DaoGuTiAnim>();
        dropped->slot = kit::Rect("Slot", c, {250, 100});
        dropped->moveItemParent = from;
        dropped->moveTargetParent = to;
        dropped->PlayingTime = row.playingTime;
        dropped->showItem = shown;
      } else {
        carried = item->gameObject()->AddComponent<game::DaoGuTi2>();
        carried->moveItemParent = from;
        carried->moveTargetParent = to;
        carried->PlayingTime = row.playingTime;
        carried->showItem = shown;
      }
    });
    EXPECT_FLOAT_EQ(carrier->PlayingTime, row.playingTime);
    if (row.dropped) {
      dropped->AnimPlay(container->gameObject());
      // AnimPlay() first brings the container to the slot, which takes 0.2 s. Waiting that out
      // here makes the times below count from the start of the pour in both branches.
      Advance(0.2);  // the container in its slot, then the pour
      EXPECT_EQ(container->transform()->parent(), dropped->slot.get());
    } else {
      carried->Play();
    }
    std::vector<Transform*> pieces;
    // The pieces are remembered in child order before the long waits, because those that have
    // moved over can no longer be found under `from`.
    for (int i = 0; i < from->childCount(); ++i) pieces.push_back(from->GetChild(i));
    // The log runs on over the rows, so only the sounds added from here on count for this row.
    const int sounds = SoundCount(log, "小成功");
    // At a step of 0.25 the fourth piece leaves at 0.75 s, so at 0.55 s it still lies in `from`
    // while the first has already changed parent.
    Advance(0.55);
    // front() and back() need a piece to look at, and one row has none.
    if (row.pieces > 0) {
      EXPECT_EQ(pieces.front()->parent(), to);  // the first child leaves at once
      if (row.step > 0) {
        EXPECT_EQ(pieces.back()->parent(), from);
      }
    }
    // With a step of 0.25 this waits 0.75 + 1 = 1.75 s, and with a step of 0 just 1 s, also for
    // the row without pieces. The shortest total is 0.55 + 1 = 1.55 s, just past the hand-back at
    // 1.5 s that is checked below.
    Advance(row.step * (row.pieces - 1) + 1);
    for (Transform* piece : pieces) EXPECT_EQ(piece->parent(), to);
    // Exactly one success sound per pour, even when there was no piece to move.
    EXPECT_EQ(SoundCount(log, "小成功") - sounds, 1);
    if (row.dropped) {
      EXPECT_TRUE(container->GetComponent<CanvasGroup>()->blocksRaycasts);  // handed back at 1.5 s
    }
  }
}

TEST_F(PourTest, TheSmallSuccessOfLyingPiecesComesAtItsTime) {
  game::DaoGuTi2* pour = nullptr;
  Load([&](Canvas* c) {
    pour = CarriedItem(c)->gameObject()->AddComponent<game::DaoGuTi2>();
    pour->moveItemParent = Pieces("In", c, {}, 4);
    pour->moveTargetParent = kit::Rect("To", c, {200, 0});
    // Four pieces in 1.5 s leave 0.25 s apart, the last at 0.75 s. The success follows 0.5 s later
    // at 1.25 s, between the checks at 1.2 s and 1.3 s.
    pour->PlayingTime = 1.5f;
    pour->showItem = Faded("Shown", c);
  });
  pour->Play();
  Advance(1.2);
  EXPECT_EQ(SoundCount(log, "小成功"), 0);
  Advance(0.1);  // 0.25 x 3 + 0.5
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
}

// The pour has no carrier and no pieces here, so what is measured is the container's own path:
// locked, moved to the slot, then released on time.
TEST_F(PourTest, ADroppedPourHandsTheContainerBack1Point5SecondsAfterItBegins) {
  game::DaoGuTiAnim* pour = nullptr;
  game::DragItem* container = nullptr;
  Load([&](Canvas* c) {
    Image* box = kit::Image("Container", c, {-300, 0});
    box->gameObject()->AddComponent<Canvas>();
    container = box->gameObject()->AddComponent<game::DragItem>();
    container->AddActionTrigger();
    pour = kit::Rect("Bowl", c)->gameObject()->AddComponent<game::DaoGuTiAnim>();
    pour->slot = kit::Rect("Slot", c, {0, 100});
    // Slot and container start with different tilts, -40 and 30 degrees. A local angle of 0 later
    // on therefore shows that the container really turned to match the slot.
    pour->slot->SetLocalEulerAngles({0, 0, -40});
    container->transform()->SetLocalEulerAngles({0, 0, 30});
  });
  pour->AnimPlay(container->gameObject());
  // Locked within the AnimPlay() call, before any frame: with its raycasts off, the container
  // can't be picked up again while it pours.
  EXPECT_FALSE(container->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_TRUE(container->GetComponent<Canvas>()->overrideSorting());
  Advance(0.25);
  // Position and angle are local to the slot, the container's new parent, so zero means lying
  // exactly on it.
  test_support::ExpectNear(container->transform()->localPosition(), {0, 0, 0}, 0.01f);
  EXPECT_NEAR(container->transform()->localEulerAngles().z, 0, 0.1f);
  // 1.65 s since the drop, still short of 0.2 + 1.5 = 1.7 s. The next step ends at 1.75 s.
  Advance(1.4);
  EXPECT_FALSE(container->GetComponent<CanvasGroup>()->blocksRaycasts);
  Advance(0.1);  // 1.5 s after the pour began at 0.2 s
  EXPECT_TRUE(container->GetComponent<CanvasGroup>()->blocksRaycasts);
}

// ------------------------------------------------------------------------- powder and liquid

struct InsideRow {
  const char* name;
  // `same` puts the idle picture in both fields and wins over `pouring` when the pictures are
  // chosen.
  bool idle, pouring, same;
  float idleAlpha, pouringAlpha;  // -1: not there
};

TEST_F(PourTest, ThePowderSetsItsInsidePicturesByWhichAreThere) {
  const InsideRow rows[] = {
      {"both", true, true, false, 1, 0},
      {"idle only", true, false, false, 1, -1},
      {"pouring only", false, true, false, -1, 0},
      {"one picture for both", true, true, true, 0.5f, 0.5f},
  };
  for (const InsideRow& row : rows) {
    SCOPED_TRACE(row.name);
    game::DaoLiZi* pour = nullptr;
    Load([&](Canvas* c) {
      RectTransform* item = CarriedItem(c);
      // The pictures start at 0.5, neither shown nor hidden, so a change to 1 or 0 can be told
      // from a picture left alone. The row with one picture for both expects just that: it stays
      // at 0.5.
      auto half = [&](const char* name) {
        Transform* t = Faded(name, item);
        t->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
        return t;
      };
      pour = item->gameObject()->AddComponent<game::DaoLiZi>();
      Transform* idle = row.idle ? half("Idle") : nullptr;
      pour->InsideIdleImage = idle;
      pour->InsidePouringImage = row.same ? idle : row.pouring ? half("Pouring") : nullptr;
    });
    // The time is left at the powder's default, which reaches the carrier as 2 s.
    EXPECT_FLOAT_EQ(carrier->PlayingTime, 2);
    if (row.idle) {
      EXPECT_FLOAT_EQ(GroupAlphaOf(pour->InsideIdleImage.get()), row.idleAlpha);
    }
    if (row.pouring) {
      EXPECT_FLOAT_EQ(GroupAlphaOf(pour->InsidePouringImage.get()), row.pouringAlpha);
    }
  }
}

TEST_F(PourTest, ThePowderPoursAndStartsHalfASecondIn) {
  game::DaoLiZi* pour = nullptr;
  Load([&](Canvas* c) {
    RectTransform* item = CarriedItem(c);
    pour = item->gameObject()->AddComponent<game::DaoLiZi>();
    pour->InsideIdleImage = Faded("Idle", item);
    pour->InsidePouringImage = Faded("Pouring", item);
    // The pouring picture loses this much alpha during the pour: it ends at 1 - 0.6 = 0.4, checked
    // below.
    pour->AlphaChange = 0.6f;
    pour->pourTotalTime = 1;
    RectTransform* dust = kit::Rect("Dust", item);
    pour->OutsideParticle = dust->gameObject()->AddComponent<ParticleSystem>();
    pour->showItem = Faded("Shown", c);
    pour->hideItem = kit::Rect("Hidden", c);
    pour->hideItem->gameObject()->AddComponent<CanvasGroup>();
    pour->startMsg = Ping(c);
    pour->finMsg = Ping(c);
  });
  EXPECT_FALSE(pour->OutsideParticle->gameObject()->activeSelf());
  int started = 0, finished = 0;
  pour->startEvent.AddListener([&] { ++started; });
  pour->finEvent.AddListener([&] { ++finished; });
  pour->Play();
  // Sound and particles begin with Play() itself, while the start event and message wait for 0.5
  // s. The checks at 0.45 s and 0.55 s close in on that moment.
  EXPECT_EQ(SoundCount(log, "倒面粉"), 1);
  EXPECT_TRUE(pour->OutsideParticle->gameObject()->activeSelf());
  Advance(0.45);
  EXPECT_EQ(started, 0);
  Advance(0.1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(Pings(), 1);
  EXPECT_NEAR(GroupAlphaOf(pour->InsideIdleImage.get()), 0, 0.01f);
  // 1.65 s in all, past the 0.5 s lead and the 1 s of `pourTotalTime`, so the fades have reached
  // their ends.
  Advance(1.1);
  EXPECT_NEAR(GroupAlphaOf(pour->InsidePouringImage.get()), 0.4f, 0.01f);
  EXPECT_NEAR(GroupAlphaOf(pour->hideItem.get()), 0, 0.01f);
  EXPECT_NEAR(GroupAlphaOf(pour->showItem.get()), 1, 0.01f);
  EXPECT_EQ(finished, 0);  // no pour finishes by itself
  // Finish() raises the event and sends `finMsg` within the call, which takes the shared ping
  // count from 1 to 2.
  pour->Finish();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Pings(), 2);
}

TEST_F(PourTest, PowderAndLiquidWithoutACarrierLogTheirSetUp) {
  Load([&](Canvas* c) {
    kit::Rect("Flour", c)->gameObject()->AddComponent<game::DaoLiZi>();
    kit::Rect("Milk", c)->gameObject()->AddComponent<game::DaoYeTi>();
  });
  // Both objects sit straight on the canvas, and each logs the line once.
  EXPECT_EQ(log.Count("no ItemFlyInOut above to carry it"), 2);
}

TEST_F(PourTest, TheLiquidStreamFillsPoursAndDrainsThenSendsItsFinish) {
  for (const float total : {2.0f, 0.5f}) {
    SCOPED_TRACE(total);
    // The fixture's trace outlives a Load(), and without this the second pass would start with the
    // first one's two pings.
    trace.clear();
    game::DaoYeTi* pour = nullptr;
    Load([&](Canvas* c) {
      RectTransform* item = CarriedItem(c);
      pour = item->gameObject()->AddComponent<game::DaoYeTi>();
      pour->pourTotalTime = total;
      pour->waterInsideIdleImage = Faded("Idle", item);
      pour->waterInsidePouringImage = Faded("Pouring", item);
      pour->waterOutsideImage = kit::Image("Stream", item);
      pour->EditorInit();
      pour->showItem = Faded("Shown", c);
      pour->startMsg = Ping(c);
      pour->finMsg = Ping(c);
    });
    Image* stream = pour->waterOutsideImage.get();
    EXPECT_EQ(stream->fillOrigin, 1);
    EXPECT_FLOAT_EQ(stream->fillAmount(), 0);
    EXPECT_FLOAT_EQ(carrier->PlayingTime, total);
    EXPECT_FLOAT_EQ(GroupAlphaOf(pour->waterInsideIdleImage.get()), 1);
    int started = 0;
    pour->startEvent.AddListener([&] { ++started; });
    pour->Play();
    // The log is not cleared between the passes, so the second one finds two sounds.
    EXPECT_EQ(SoundCount(log, "倒牛奶"), static_cast<int>(total == 2 ? 1 : 2));
    Advance(0.45);
    EXPECT_EQ(started, 0);
    Advance(0.1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Pings(), 1);
    const double pourTime = std::max(total - 1.0, 0.0);
    // Without pouring time the stream is already draining at 0.55 s, so it is full at this point
    // only in the longer pass.
    if (pourTime > 0) {
      EXPECT_FLOAT_EQ(stream->fillAmount(), 1);
    }
    // The fill origin has changed from 1 to 0, so the stream empties from the end where it began
    // instead of shrinking back to it.
    EXPECT_EQ(stream->fillOrigin, 0);
    // This ends 0.05 s before the drain does: 0.55 + 0.4 = 0.95 s plus the pouring time, against 1
    // s plus the same. The next 0.15 s crosses the end.
    Advance(pourTime + 0.4);
    EXPECT_EQ(Pings(), 1);
    EXPECT_GT(stream->fillAmount(), 0);
    Advance(0.15);
    EXPECT_FLOAT_EQ(stream->fillAmount(), 0);
    EXPECT_EQ(Pings(), 2);  // drained: the finish message
  }
}

// ------------------------------------------------------------------------------- sprinkles

TEST_F(PourTest, SprinklesSpreadWiderThanHighAndKeepAtMostTheCap) {
  game::SaGuoLiAnim* sprinkle = nullptr;
  Load([&](Canvas* c) {
    sprinkle = kit::Rect("Sprinkle", c)->gameObject()->AddComponent<game::SaGuoLiAnim>();
    sprinkle->prefabParent = Pieces("Templates", c, {}, 2);
    sprinkle->prefabParent->gameObject()->SetActive(false);
    sprinkle->entityParent = kit::Rect("Pieces", c);
    sprinkle->centerPos = kit::Rect("Centre", c, {0, 0});
    sprinkle->outPos = kit::Rect("Edge", c, {100, 0});
  });
  // The pieces land at random places. A fixed seed makes the check that one lands further out than
  // `r` come out the same on each run.
  platform::Random::InitState(7);
  Transform* pieces = sprinkle->entityParent.get();
  const Vector3 centre = sprinkle->centerPos->position();
  // Measured from world positions, like the distances below, so the limits hold whatever the
  // canvas scale.
  const float r = (sprinkle->outPos->position() - centre).Magnitude();
  sprinkle->Play();
  ASSERT_EQ(pieces->childCount(), 15);
  float widest = 0, highest = 0;
  for (int i = 0; i < 15; ++i) {
    const Vector3 d = pieces->GetChild(i)->position() - centre;
    widest = std::max(widest, std::abs(d.x));
    highest = std::max(highest, std::abs(d.y));
    EXPECT_FLOAT_EQ(GroupAlphaOf(pieces->GetChild(i)), 0);
  }
  EXPECT_LE(widest, 1.8f * r + 1e-4f);
  EXPECT_LE(highest, r + 1e-4f);
  EXPECT_GT(widest, r);  // wider than the height allows
  Advance(1.3);          // every piece dropped in and shown
  EXPECT_NEAR(GroupAlphaOf(pieces->GetChild(0)), 1, 0.01f);

  // Plays two to six bring the count to 6 x 15 = 90, still under the cap of 100.
  for (int i = 2; i <= 6; ++i) sprinkle->Play();
  EXPECT_EQ(pieces->childCount(), 90);
  // Taken before the seventh play: 105 - 100 = 5 pieces go, those at index 0 to 4, so the one at
  // index 5 must become the first.
  const GameObject* sixth = pieces->GetChild(5)->gameObject();
  sprinkle->Play();  // 105: the five oldest go
  StepFrames(1);
  EXPECT_EQ(pieces->childCount(), 100);
  EXPECT_EQ(pieces->GetChild(0)->gameObject(), sixth);
}

// ------------------------------------------------------------------------------- the grater

TEST_F(PourTest, GraterRunsBuildTheFruitUpInThirdsAndShowOneBowlEach) {
  game::Lv3PaoSiAnim* grater = nullptr;
  Load([&](Canvas* c) { grater = BuildGrater("Grater", c, {0, 0}); });
  int runs = 0;
  grater->finEvent.AddListener([&] { ++runs; });
  Transform* fruit = grater->shuiGuo.get();
  auto bowl = [&](int i) {
    return GroupAlphaOf(grater->shuiGuoSiInWanArray[static_cast<std::size_t>(i)].get());
  };
  EXPECT_FLOAT_EQ(GroupAlphaOf(grater->moveItem.get()), 0);
  // The fruit's alpha after each run. The third run completes it, and the fourth ends with it
  // hidden.
  const float fruitAfter[] = {0.33f, 0.66f, 1, 0};
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE(run);
    grater->Play();
    EXPECT_FLOAT_EQ(GroupAlphaOf(grater->moveItem.get()), 1);
    Advance(0.4);  // the first stroke's shreds
    EXPECT_EQ(grater->prefabPos->childCount(), 10);
    // 1.95 s into the run. Three strokes have made ten shreds each and the first ten are gone,
    // which leaves 20. The finish at 2 s is still to come.
    Advance(1.55);
    EXPECT_NEAR(GroupAlphaOf(fruit), fruitAfter[run], 0.01f);
    EXPECT_EQ(grater->prefabPos->childCount(), 20);  // the first ten gone at 1.5 s after made
    EXPECT_EQ(runs, run);
    Advance(0.1);  // 2 s
    EXPECT_EQ(runs, run + 1);
    EXPECT_FLOAT_EQ(GroupAlphaOf(grater->moveItem.get()), 0);
    Advance(0.6);
    // Run 0 shows the first bowl, run 1 the second and run 2 the third. The fourth run has no bowl
    // to add, and all three stay shown.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(bowl(i), i <= run ? 1 : 0, 0.01f) << i;
    // Lets the remaining shreds disappear, so that the next run's count of 10 after its first
    // stroke starts from none.
    Advance(1.5);
  }
  EXPECT_EQ(grater->score, 4);
  // Four runs of three strokes, one sound each.
  EXPECT_EQ(SoundCount(log, "削洋葱"), 12);
}

// ------------------------------------------------------------------------------ the placing

TEST_F(PourTest, PiecesArePlacedAShareACallAndTheLastCallFinishes) {
  struct Row {
    const char* name;
    int items, places, clickTime;
    // How many pieces reach their place on each call. Five pieces in two calls go as 3 and then 2,
    // the larger share first. The extra call at the end moves nothing and must not finish a second
    // time.
    std::vector<int> movedPerCall;
    bool finishes;
  };
  const Row rows[] = {
      {"five in two calls", 5, 5, 2, {3, 2, 0}, true},
      {"five items, three places", 5, 3, 1, {3, 0}, true},
      {"no calls needed", 5, 5, 0, {0}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    game::Lv2QiaoKeLiFangRuAnim* place = nullptr;
    Load([&](Canvas* c) {
      place = kit::Rect("Place", c)->gameObject()->AddComponent<game::Lv2QiaoKeLiFangRuAnim>();
      place->clickTime = row.clickTime;
      for (int i = 0; i < row.items; ++i)
        place->items.emplace_back(kit::Rect("Item" + std::to_string(i), c, {-500, 0}));
      for (int i = 0; i < row.places; ++i) {
        RectTransform* spot = kit::Rect("Spot" + std::to_string(i), c, {100.0f * i, 300});
        // 350 degrees is the same direction as -10, so the final angle is compared below after
        // being brought into the range 0 to 360.
        spot->SetLocalEulerAngles({0, 0, 350});
        place->posArray.emplace_back(spot);
      }
    });
    int finished = 0;
    place->finEvent.AddListener([&] { ++finished; });
    int placed = 0;
    const int logged = log.Count("PlayOneTime");
    for (std::size_t call = 0; call < row.movedPerCall.size(); ++call) {
      const int before = finished;
      place->PlayOneTime();
      Advance(0.45);
      EXPECT_EQ(finished, before);  // a finish comes 0.5 s after the last call
      // Together with the 0.45 s above this is 3.05 s, time for the whole share to arrive before
      // it is counted.
      Advance(0.1 + 0.5 * 3 + 1);
      int now = 0;
      // Item i belongs to place i, so only as many items as there are places can be compared.
      for (int i = 0; i < row.places; ++i)
        now += (place->items[static_cast<std::size_t>(i)]->position() -
                place->posArray[static_cast<std::size_t>(i)]->position())
                   .Magnitude() < 1e-3f;
      // `now` counts the pieces placed so far, so the difference is this call's share.
      EXPECT_EQ(now - placed, row.movedPerCall[call]) << "call " << call;
      placed = now;
    }
    EXPECT_EQ(finished, row.finishes ? 1 : 0);
    EXPECT_EQ(log.Count("PlayOneTime") - logged, static_cast<int>(row.movedPerCall.size()));
    // Items count from 0: with three places, item 3 is the first one left without.
    if (row.places < row.items) {
      EXPECT_TRUE(log.Contains("no place for item 3"));
    }
    if (row.clickTime > 0) {
      // The shortest way to 350 degrees is -10.
      const float z = place->items[0]->eulerAngles().z;
      EXPECT_NEAR(std::fmod(z + 360, 360.0f), 350, 0.1f);
    }
  }
}

// The mark follows the DragItem above it. The item's start and stop events are raised by hand,
// without a finger, and the alpha must change within the call.
TEST_F(PourTest, TheStarMarkHidesWhileItsItemIsHeld) {
  game::DragItem* item = nullptr;
  Transform* star = nullptr;
  Load([&](Canvas* c) {
    Image* box = kit::Image("Box", c);
    item = box->gameObject()->AddComponent<game::DragItem>();
    star = kit::Rect("Star", box);
    star->gameObject()->AddComponent<CanvasGroup>();
    star->gameObject()->AddComponent<game::Lv3StarMark>();
  });
  item->ChildActionStartEvent.Invoke();
  EXPECT_FLOAT_EQ(GroupAlphaOf(star), 0);
  item->ChildActionStopEvent.Invoke();
  EXPECT_FLOAT_EQ(GroupAlphaOf(star), 1);
}

}  // namespace
}  // namespace content
