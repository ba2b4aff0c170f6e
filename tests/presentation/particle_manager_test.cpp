/*
 * Checks how effect copies are chosen, placed, played and removed, and how drawing orders reach
 * sprites and particle systems. The manager tests register templates by path, fill the manager's
 * path lists, ask for an effect, then look at the copy, the log and the children of the canvas.
 * Static calls such as SmallSuccess() act on the manager the fixture built, so what they spawn
 * depends on that manager's lists. The order tests have their own fixture, a small tree under a
 * sub-canvas whose four orders are read together.
 */
#include "presentation/effects/particle_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/scene_components/timed_destroy.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/sprite_renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
using test_support::ExpectNear;
namespace ui = test_support::ui;

using test_support::kFrame64;

class ParticleManagerTest : public test_support::WorldTest {
 protected:
  // The manager's object must be the first child of the canvas, because Copies() and Copy() skip
  // exactly one child at index 0.
  void SetUp() override {
    // Templates by path, each a particle system named like the effect.
    for (const auto& [path, name] :
         std::vector<std::pair<std::string, std::string>>{{"fx/bigstar", "BigStar"},
                                                          {"fx/star", "Star"},
                                                          {"fx/glow", "Glow"},
                                                          {"fx/small", "SmallSuccessBurst"},
                                                          {"fx/success", "Success"}}) {
      // The init-capture gives the lambda its own copy of the name, which stays valid after the
      // loop's temporary list is gone.
      world().resources().RegisterTemplate(path, [this, name = name] {
        GameObject* root = Make(name);
        root->AddComponent<ParticleSystem>();
        // A scale other than 1 lets the tests tell a copy that kept its template's scale from one
        // that was reset.
        root->transform()->SetLocalScale({2, 2, 2});
        return root;
      });
    }
    world().resources().RegisterTemplate("fx/still", [this] {
      GameObject* root = Make("Still");
      // Left inactive so that the tests can see which spawn calls activate their copy and which do
      // not.
      root->SetActive(false);
      root->AddComponent<ParticleSystem>();
      return root;
    });
    canvas = Build([] { return ui::ScreenCanvas(); });
    manager = Build([&] {
      RectTransform* rect = ui::Rect("Particles", canvas, {300, 200}, {10, 10});
      return rect->gameObject()->AddComponent<ParticleManager>();
    });
  }
  // Counts whatever else lies directly under the canvas, so a Piece or Holder added by a test is
  // counted as well.
  int Copies() { return canvas->transform()->childCount() - 1; }  // the manager's object aside
  // Copy(Copies() - 1) is the last child of the canvas, which is the newest spawn when read
  // straight after a call. Objects deeper in the tree are not reached.
  GameObject* Copy(int i = 0) { return canvas->transform()->GetChild(1 + i)->gameObject(); }
  void Run(double seconds) { Advance(seconds, kFrame64); }
  // Counts the errors recorded since the last log.Clear(); adding the comparison adds 1 for each
  // match.
  int Errors() {
    int n = 0;
    for (const LogRecord& r : log.Records()) n += r.level == LogLevel::Error;
    return n;
  }

  Canvas* canvas = nullptr;
  // Not to be used once a test has destroyed the manager's object; the test that does so goes on
  // with the pointer from Instance().
  ParticleManager* manager = nullptr;
};

// Names are compared without regard to case, in three steps: an equal name, then a name that
// contains the wanted one, then, for SmallSuccess alone, the first star. So "star" picks Star
// although BigStar is listed earlier, while "smallSUCCESS" over Glow, BigStar and Star falls
// through to BigStar.
TEST_F(ParticleManagerTest, NamedLookup) {
  struct Case {
    std::string why;
    std::vector<std::string> paths;
    std::string name;
    std::string found;  // the template's name; empty: nothing spawned
  };
  const std::vector<Case> cases = {
      {"an equal name beats a containing one listed earlier",
       {"fx/bigstar", "fx/star"},
       "star",
       "Star"},
      {"keys in any case", {"fx/bigstar", "fx/star"}, "STAR", "Star"},
      {"contains when none is equal", {"fx/glow", "fx/bigstar"}, "Big", "BigStar"},
      {"SmallSuccess falls back to the first star",
       {"fx/glow", "fx/bigstar", "fx/star"},
       "smallSUCCESS",
       "BigStar"},
      {"but a containing name comes first",
       {"fx/bigstar", "fx/small"},
       "SmallSuccess",
       "SmallSuccessBurst"},
      {"other names have no fallback", {"fx/glow", "fx/bigstar"}, "Success", ""},
      {"a path that loads nothing is skipped", {"fx/none", "fx/star"}, "Star", "Star"},
      {"no match", {"fx/glow"}, "Nope Ж", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Without this, a "don't have particle" message from an earlier case could satisfy a later
    // one.
    log.Clear();
    manager->particlePathArray = c.paths;
    GameObject* copy = manager->Show({1, 1, 0}, c.name);
    if (c.found.empty()) {
      EXPECT_EQ(copy, nullptr);
      EXPECT_TRUE(log.Contains("don't have particle :" + c.name));
    } else {
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->name(), c.found + "(Clone)");
      Destroy(copy);
    }
  }
}

// Show() keeps the template's scale of 2 and gives a life of 10 s. Show2() here takes its own life
// of 3 s and a parent, and brings the scale to 1. In both cases the position asked for is a world
// position, so the holder's offset of -500 does not shift the copy.
TEST_F(ParticleManagerTest, ASpawnIsPlacedActivatedPlayedAndRemovedAtItsTime) {
  manager->particlePathArray = {"fx/star"};
  GameObject* shown = manager->Show({1, -2, 0}, "Star");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->transform()->parent(), canvas->transform());
  ExpectNear(shown->transform()->position(), {1, -2, 0});
  ExpectNear(shown->transform()->localScale(), {2, 2, 2});  // no scale reset
  EXPECT_TRUE(shown->activeInHierarchy());
  EXPECT_TRUE(shown->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_EQ(shown->GetComponent<DestroyByTime>()->time, 10);

  RectTransform* holder = Build([&] { return ui::Rect("Holder", canvas, {-500, 0}, {1, 1}); });
  GameObject* under = manager->Show2({0, 3, 0}, "star", 3, holder, true);
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->transform()->parent(), holder);
  ExpectNear(under->transform()->localScale(), {1, 1, 1});
  ExpectNear(under->transform()->position(), {0, 3, 0});

  // Refs are needed because the raw pointers cannot be tested after removal. The runs add up to
  // 2.9, 3.1, 9.9 and 10.1 s, one check on either side of each lifetime.
  Ref<GameObject> a = shown, b = under;
  Run(2.9);
  EXPECT_TRUE(b);
  Run(0.2);
  EXPECT_FALSE(b);
  Run(6.8);
  EXPECT_TRUE(a);
  EXPECT_TRUE(a->GetComponent<ParticleSystem>()->isPlaying());  // removed while playing
  Run(0.2);
  EXPECT_FALSE(a);
}

// Passing the template itself skips the lookup by name, but the copy is still activated and
// played. A null template gives a null result and logs no error.
TEST_F(ParticleManagerTest, ATemplateGivenDirectlyGetsTheSameTreatment) {
  GameObject* prefab = world().resources().LoadTemplate("fx/still");
  GameObject* copy = manager->ShowParticleWithPrefab({2, 0, 0}, prefab);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeSelf());  // activated although the template is not
  EXPECT_TRUE(copy->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_EQ(manager->ShowParticleWithPrefab({2, 0, 0}, nullptr), nullptr);
  EXPECT_EQ(Errors(), 0);
}

// Unlike the lookup by name, Show() with an index leaves the copy as its template was, here
// inactive and not playing. Position and the 10 s life are still set.
TEST_F(ParticleManagerTest, TheIndexFormPlacesButNeitherActivatesNorPlays) {
  manager->particlePathArray = {"fx/star", "fx/still"};
  GameObject* copy = manager->Show({4, 0, 0}, 1);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_FALSE(copy->GetComponent<ParticleSystem>()->isPlaying());
  ExpectNear(copy->transform()->position(), {4, 0, 0});
  EXPECT_EQ(copy->GetComponent<DestroyByTime>()->time, 10);
  // These are the nearest indices outside a list of two. Each must return null, log the range
  // failure and spawn nothing, which the count of 1 below confirms.
  for (int bad : {-1, 2}) {
    log.Clear();
    EXPECT_EQ(manager->Show({0, 0, 0}, bad), nullptr);
    EXPECT_TRUE(log.Contains("OutOfRange"));
  }
  EXPECT_EQ(Copies(), 1);
  manager->Test();  // index 0 at the origin
  EXPECT_EQ(Copies(), 2);
}

// Small bursts pick at random from their list, while the other two kinds have a single path here
// and so a known result. Called without a position, Success() and BigSuccess() spawn at the
// manager; given an object, Success() spawns at that object.
TEST_F(ParticleManagerTest, RandomBurstsOfEachKind) {
  manager->SmallSuccessPathArray = {"fx/star", "fx/glow"};
  manager->SuccessPathArray = {"fx/success"};
  manager->BigSuccessPathArray = {"fx/bigstar"};
  Random::InitState(3);
  // Both names must turn up within 20 picks; the fixed seed keeps the outcome the same on every
  // run. No frames pass in this test, so none of the copies reaches the end of its life.
  std::set<std::string> picked;
  for (int i = 0; i < 20; ++i) {
    ParticleManager::SmallSuccess(Vector3{0, 0, 0});
    picked.insert(Copy(Copies() - 1)->name());
  }
  EXPECT_EQ(picked, (std::set<std::string>{"Star(Clone)", "Glow(Clone)"}));
  ExpectNear(Copy(0)->transform()->localScale(), {2, 2, 2});

  ParticleManager::Success();
  ExpectNear(Copy(Copies() - 1)->transform()->position(), manager->transform()->position());
  ParticleManager::BigSuccess();
  EXPECT_EQ(Copy(Copies() - 1)->name(), "BigStar(Clone)");
  ExpectNear(Copy(Copies() - 1)->transform()->position(), manager->transform()->position());
  // The piece is itself a child of the canvas, so it has to be built before the burst for the last
  // child to be the burst.
  RectTransform* piece = Build([&] { return ui::Rect("Piece", canvas, {-300, 0}, {50, 50}); });
  ParticleManager::Success(piece->gameObject());
  ExpectNear(Copy(Copies() - 1)->transform()->position(), piece->position());
  EXPECT_EQ(Errors(), 0);
}

// With these flags the call plays the sound and spawns at the piece, and the piece is then hidden
// through its CanvasGroup, whose alpha is 0 after 0.6 s.
TEST_F(ParticleManagerTest, SmallSuccessWithSoundAndDisplay) {
  manager->SmallSuccessPathArray = {"fx/star"};
  RectTransform* piece = Build([&] { return ui::Rect("Piece", canvas, {-300, 0}, {50, 50}); });
  ParticleManager::SmallSuccess(piece, true, false);
  EXPECT_TRUE(log.Contains("play sound:小成功"));
  ExpectNear(Copy(Copies() - 1)->transform()->position(), piece->position());
  Run(0.6);
  EXPECT_EQ(piece->GetComponent<CanvasGroup>()->alpha(), 0);
}

// An empty small list is reported as one error, while empty lists for the other two kinds pass
// silently, so the count stays at 1.
TEST_F(ParticleManagerTest, EmptyListsShowNothingAndOnlySmallSuccessLogs) {
  ParticleManager::SmallSuccess(Vector3{0, 0, 0});
  EXPECT_EQ(Errors(), 1);  // the failure, naming the component and the call
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ParticleManager.SmallSuccess"));
  EXPECT_FALSE(log.Contains("range_check"));
  ParticleManager::Success(Vector3{0, 0, 0});
  ParticleManager::BigSuccess();
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(Copies(), 0);
  // The cast selects the Transform overload; a bare nullptr would not say which pointer type is
  // meant.
  ParticleManager::SmallSuccess(static_cast<Transform*>(nullptr));
  EXPECT_EQ(Copies(), 0);
}

// A copy needs a parent, either one passed in or the manager's canvas. With neither, each of the
// three spawn calls logs one error, and the two Show() calls return null.
TEST_F(ParticleManagerTest, WithoutACanvasNothingIsSpawned) {
  Destroy(manager->gameObject());
  // The frame lets the destroyed manager go before Instance() is asked for one; the name checked
  // below shows that a new object was made.
  StepFrames(1, kFrame64);
  ParticleManager* bare = ParticleManager::Instance();  // made on first use, above no canvas
  EXPECT_EQ(bare->gameObject()->name(), "(singleton) ParticleManager");
  EXPECT_FALSE(bare->canvas);
  bare->SmallSuccessPathArray = {"fx/star"};
  bare->particlePathArray = {"fx/star"};
  log.Clear();
  ParticleManager::SmallSuccess(Vector3{0, 0, 0});
  EXPECT_EQ(bare->Show({0, 0, 0}, "Star"), nullptr);
  EXPECT_EQ(bare->Show({0, 0, 0}, 0), nullptr);
  EXPECT_EQ(Errors(), 3);
  EXPECT_TRUE(log.Contains("no canvas and no parent"));
  // A refused spawn must not leave a stray copy behind in the scene.
  EXPECT_EQ(FindObjectsOfType<ParticleSystem>().size(), 0u);
  // A parent given is enough.
  EXPECT_NE(bare->Show({0, 0, 0}, "Star", canvas->transform()), nullptr);
}

// Play() works on a system that is already there and makes no copy. It activates the object,
// starts the system and stops it after the given 2 s, checked at 1.9 and 2.1 s; the object itself
// stays active.
TEST_F(ParticleManagerTest, PlayingASystemAlreadyInTheScene) {
  ParticleManager::Play(nullptr, 2);
  EXPECT_TRUE(log.Contains("缺失粒子"));
  // The null case must return before a stop is scheduled, or the delayed call would later run on a
  // missing system.
  EXPECT_EQ(world().delayedCalls().pendingCount(), 0u);

  ParticleSystem* sparkle = Build([&] {
    GameObject* go = Make("Sparkle");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    // With this off, activating the object is not enough to start the system, so isPlaying() shows
    // that Play() started it.
    ps->playOnAwake = false;
    return ps;
  });
  ParticleManager::Play(sparkle, 2);
  EXPECT_TRUE(sparkle->gameObject()->activeSelf());
  EXPECT_TRUE(sparkle->isPlaying());
  Run(1.9);
  EXPECT_TRUE(sparkle->isPlaying());
  Run(0.2);
  EXPECT_FALSE(sparkle->isPlaying());
  EXPECT_TRUE(sparkle->gameObject()->activeSelf());
}

// A path list shorter than its template list is replaced as a whole: one entry against two
// templates becomes Alpha and Beta, and "kept" is lost. A longer one stays, as with two entries
// against one template. The template lists are emptied in both cases.
TEST_F(ParticleManagerTest, CopyNameFillsShortPathListsAndEmptiesTheTemplateLists) {
  GameObject *a = Build([&] { return Make("Alpha"); }), *b = Build([&] { return Make("Beta"); });
  manager->particleArray = {a, b};
  manager->particlePathArray = {"kept"};
  manager->SuccessArray = {a};
  manager->SuccessPathArray = {"x", "y"};
  manager->CopyName();
  EXPECT_EQ(manager->particlePathArray, (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(manager->SuccessPathArray, (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(manager->particleArray.empty());
  EXPECT_TRUE(manager->SuccessArray.empty());
}

// ---------------------------------------------------------------------- sorting orders

class ParticleOrderTest : public test_support::WorldTest {
 protected:
  // root (sprite, particles) > child (particles) > grandchild (sprite)
  void SetUp() override {
    // The sub-canvas has order 7, unlike the 0 the renderers start with, so an order taken from
    // the canvas is easy to recognise.
    root = Build([&] {
      Canvas* c = ui::ScreenCanvas();
      sub = ui::SubCanvas("Sub", c, 7);
      GameObject* r = Make("Root", sub->gameObject());
      sprite = r->AddComponent<SpriteRenderer>();
      system = r->AddComponent<ParticleSystem>();
      GameObject* child = Make("Child", r);
      childSystem = child->AddComponent<ParticleSystem>();
      grandSprite = Make("Grand", child)->AddComponent<SpriteRenderer>();
      return r;
    });
  }
  // The sequence is root sprite, root particles, child particles, grandchild sprite. The expected
  // lists in the tests depend on it.
  std::vector<int> Orders() {
    return {sprite->sortingOrder, system->renderer.sortingOrder, childSystem->renderer.sortingOrder,
            grandSprite->sortingOrder};
  }

  // Kept so that a test can change the canvas order while the scene runs.
  Canvas* sub = nullptr;
  GameObject* root = nullptr;
  SpriteRenderer *sprite = nullptr, *grandSprite = nullptr;
  ParticleSystem *system = nullptr, *childSystem = nullptr;
};

// The calls build on each other. Order 5 without children reaches only the root's two renderers,
// and 6 with children reaches all four. The particle-only call then changes just the root's own
// system, giving 6, 2, 6, 6, and null arguments change nothing.
TEST_F(ParticleOrderTest, ToolsSetTheOrderOnTheObjectOrItsWholeTree) {
  ParticleTools::setRenderSortingLayerByActor(root, 5, false);
  EXPECT_EQ(Orders(), (std::vector<int>{5, 5, 0, 0}));
  ParticleTools::setRenderSortingLayerByActor(root, 6, true);
  EXPECT_EQ(Orders(), (std::vector<int>{6, 6, 6, 6}));
  ParticleTools::setParticleSystemSortingLayerByActor(root, 2);
  ParticleTools::setSpriteRenderSortingLayerByActor(nullptr, 2);
  ParticleTools::setParticleSystemSortingLayer(nullptr, 2);
  EXPECT_EQ(Orders(), (std::vector<int>{6, 2, 6, 6}));
}

// Adding the component does nothing yet; the first frame starts the particles, finds the canvas
// and copies its order to the whole tree. Later frames write again only when the canvas order
// differs from the one last applied.
TEST_F(ParticleOrderTest, AutoStartPlaysAndFollowsItsCanvasOrderOnlyOnChange) {
  // Stopped first, so that playing after the frame can be credited to the new component.
  system->Stop();
  auto* autoStart = Build([&] { return root->AddComponent<ParticleAutoStart>(); });
  EXPECT_FALSE(system->isPlaying());
  StepFrames(1, kFrame64);
  EXPECT_TRUE(system->isPlaying());
  EXPECT_EQ(Orders(), (std::vector<int>{7, 7, 7, 7}));
  EXPECT_EQ(autoStart->canvasParent.get(), sub);
  // Acts as a probe: if the order were written each frame, this 3 would be back at 7 after the
  // next frames.
  grandSprite->sortingOrder = 3;  // untouched while the canvas order stays
  StepFrames(3, kFrame64);
  EXPECT_EQ(Orders(), (std::vector<int>{7, 7, 7, 3}));
  sub->SetSortingOrder(9);
  StepFrames(1, kFrame64);
  EXPECT_EQ(Orders(), (std::vector<int>{9, 9, 9, 9}));
}

// With layerInherit set but no canvas above, the component finds no order to pass on: layerIndex
// stays at -1 and the system keeps the 4 it was given.
TEST_F(ParticleOrderTest, OutsideACanvasNoOrderIsApplied) {
  GameObject* loose = Build([&] {
    GameObject* go = Make("Loose");
    go->AddComponent<ParticleSystem>()->renderer.sortingOrder = 4;
    go->AddComponent<ParticleAutoStart>()->layerInherit = true;
    return go;
  });
  StepFrames(2, kFrame64);
  EXPECT_EQ(loose->GetComponent<ParticleSystem>()->renderer.sortingOrder, 4);
  EXPECT_EQ(loose->GetComponent<ParticleAutoStart>()->layerIndex, -1);
}

}  // namespace
}  // namespace game
