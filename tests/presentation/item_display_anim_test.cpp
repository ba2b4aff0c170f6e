// The item appearance animations: what each class shows when, its sounds and bursts, the draw
// order it borrows and gives back, shows that interrupt shows, and the guide's arrow.
#include "presentation/tweens/item_display_anim.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/tweens/ui_move_path.h"
#include "tests/support/game/guide_arrow_recorder.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
using test_support::ExpectNear;
using test_support::GroupAlphaOf;
using test_support::SameAngle;
using test_support::SoundCount;
namespace ui = test_support::ui;

using test_support::kFrame64;  // binary-exact frames: 0.125, 0.5 and 1 s land on frames
// The coordinates are non-zero and unequal, so an item that ended at the origin or on swapped axes
// would fail the place checks.
constexpr Vector2 kHome{100, 50};

// Sets up a canvas, a particle manager with one small burst, and items that carry the animation
// class under test. A test calls `Show`, runs time in exact frames, and reads the item's own
// alpha, scale, place and canvas together with the logged sounds and the bursts on the canvas.
// Resting values are taken when the item is created, so what must count as its rest has to be set
// in the `before` step of `Item`. An item's own canvas is the sign of a lift, since a show adds
// one if none is there.
class ItemDisplayAnimTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    world().resources().RegisterTemplate("fx/small", [this] {
      GameObject* root = Make("SmallBurst");
      root->AddComponent<ParticleSystem>();
      return root;
    });
    canvas = Build([] { return ui::ScreenCanvas(); });
    Build([&] {
      auto* manager = ui::Rect("Particles", canvas, {0, 0}, {10, 10})
                          ->gameObject()
                          ->AddComponent<ParticleManager>();
      // With a single path in the array, each small burst comes from the template above and can be
      // found by its name.
      manager->SmallSuccessPathArray = {"fx/small"};
      return manager;
    });
  }
  // A 100 x 100 item at `kHome` carrying T, set up by `setup` before its creation.
  template <class T>
  T* Item(std::function<void(T&)> setup = {}, std::function<void(GameObject*)> before = {}) {
    return Build([&] {
      RectTransform* rect = ui::Rect("Item", canvas, kHome, {100, 100});
      // `before` runs while the object has no animation yet, for a canvas, scale or angle the
      // component must find there. `setup` runs after the component is added and fills in its
      // fields.
      if (before) before(rect->gameObject());
      T* t = rect->gameObject()->AddComponent<T>();
      if (setup) setup(*t);
      return t;
    });
  }
  void Run(double seconds) { Advance(seconds, kFrame64); }
  static CanvasGroup* Group(Component* c) { return c->GetComponent<CanvasGroup>(); }
  static float Scale(Component* c) { return c->transform()->localScale().x; }
  static Vector2 Place(Component* c) { return RectOf(c)->anchoredPosition(); }
  static Canvas* OwnCanvas(Component* c) { return c->GetComponent<Canvas>(); }
  std::vector<Transform*> Bursts() {
    std::vector<Transform*> found;
    for (Transform* child : canvas->transform()->children())
      if (child->gameObject()->name().rfind("SmallBurst", 0) == 0) found.push_back(child);
    return found;
  }

  Canvas* canvas = nullptr;
};

// ----------------------------------------------------------------------------------
// ItemDisplayAnim

TEST_F(ItemDisplayAnimTest, DefaultShowPopsInWithABounceSoundsAndSparkles) {
  auto* item = Item<ItemDisplayAnim>();
  EXPECT_FLOAT_EQ(GroupAlphaOf(item), 0);
  EXPECT_FALSE(Group(item)->blocksRaycasts);

  item->Show();
  EXPECT_FLOAT_EQ(GroupAlphaOf(item), 1);
  EXPECT_TRUE(Group(item)->blocksRaycasts);
  // The pop starts at almost nothing, reaches 1.1 at half a second and settles back to 1 at one
  // second.
  EXPECT_FLOAT_EQ(Scale(item), 0.01f);
  EXPECT_EQ(SoundCount(log, "huanyifu"), 1);
  ASSERT_EQ(Bursts().size(), 1u);
  ExpectNear(Bursts()[0]->position(), item->transform()->position());
  EXPECT_EQ(OwnCanvas(item), nullptr);  // not lifted by default

  Run(0.5);
  EXPECT_NEAR(Scale(item), 1.1f, 1e-4f);
  // One frame short of the end the item is still above its resting size and the end sound has not
  // played; the next frame plays it.
  Run(0.5 - kFrame64);
  EXPECT_GT(Scale(item), 1.0f);
  EXPECT_EQ(SoundCount(log, "小成功"), 0);
  Run(kFrame64);
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
  Run(kFrame64);
  EXPECT_NEAR(Scale(item), 1.0f, 1e-4f);
  // The extra time shows that neither sound nor the burst repeats after the end.
  Run(2);
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
  EXPECT_EQ(SoundCount(log, "huanyifu"), 1);
  EXPECT_EQ(Bursts().size(), 1u);
}

TEST_F(ItemDisplayAnimTest, FlagsTurnFadeLiftAndSilenceTheBurst) {
  auto* item = Item<ItemDisplayAnim>([](ItemDisplayAnim& a) {
    a.IsRotate = true;
    a.IsFade = true;
    a.IsScale = false;
    a.topLayerWhenAnim = true;
    a.AutoParticle = false;
    // The turn takes the whole `time` at an even speed: 90 degrees after 0.5 s, 180 after 1, 270
    // after 1.5 and back to 0 after 2. The fade is already complete at 1 s, and the lift lasts
    // until the turn ends.
    a.time = 2;
  });
  item->transform()->SetLocalEulerAngles({0, 0, 30});  // moved after creation: rest stays 0
  item->Show();
  EXPECT_TRUE(Group(item)->blocksRaycasts);
  EXPECT_FLOAT_EQ(GroupAlphaOf(item), 0);  // fading, not at once
  ASSERT_NE(OwnCanvas(item), nullptr);
  EXPECT_TRUE(OwnCanvas(item)->overrideSorting());
  EXPECT_EQ(OwnCanvas(item)->sortingOrder(), 88);

  Run(0.5);
  EXPECT_GT(GroupAlphaOf(item), 0);
  EXPECT_LT(GroupAlphaOf(item), 1);
  EXPECT_TRUE(SameAngle(item->transform()->localEulerAngles().z, 90));
  Run(0.5);
  EXPECT_FLOAT_EQ(GroupAlphaOf(item), 1);
  EXPECT_TRUE(SameAngle(item->transform()->localEulerAngles().z, 180));
  Run(0.5);
  EXPECT_TRUE(SameAngle(item->transform()->localEulerAngles().z, 270));
  EXPECT_EQ(OwnCanvas(item)->sortingOrder(), 88);
  Run(0.5);
  EXPECT_TRUE(SameAngle(item->transform()->localEulerAngles().z, 0));  // one whole turn
  EXPECT_EQ(OwnCanvas(item), nullptr);
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
  // With `IsScale` off the size is left at 1, so the item does not pop.
  EXPECT_FLOAT_EQ(Scale(item), 1);
  EXPECT_TRUE(Bursts().empty());
}

TEST_F(ItemDisplayAnimTest, TheEndGivesBackOnlyTheCanvasTheShowAdded) {
  struct Case {
    std::string why;
    bool ownCanvas;
    bool lift;
  };
  // Two questions are crossed: did the item have a canvas, and was it lifted. A canvas the item
  // brought must survive with its order 5, and one added by the show must be gone.
  const std::vector<Case> cases = {
      {"its own canvas, lifted", true, true},
      {"its own canvas, not lifted", true, false},
      {"no canvas, lifted", false, true},
      {"no canvas, not lifted", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    auto* item = Item<ItemDisplayAnim>([&](ItemDisplayAnim& a) { a.topLayerWhenAnim = c.lift; },
                                       [&](GameObject* go) {
                                         if (c.ownCanvas)
                                           go->AddComponent<Canvas>()->SetSortingOrder(5);
                                       });
    item->Show();
    if (c.lift) {
      EXPECT_EQ(OwnCanvas(item)->sortingOrder(), 88);
    }
    // One second is the default length of a show, and the canvas is given back in its last frame.
    Run(1);
    if (c.ownCanvas) {
      ASSERT_NE(OwnCanvas(item), nullptr);
      EXPECT_FALSE(OwnCanvas(item)->overrideSorting());
      EXPECT_EQ(OwnCanvas(item)->sortingOrder(), 5);
    } else {
      EXPECT_EQ(OwnCanvas(item), nullptr);
    }
  }
}

TEST_F(ItemDisplayAnimTest, AShowDuringAShowEndsOnceAfterTheLastWithTheFirstCanvasRecord) {
  auto* item = Item<ItemDisplayAnim>([](ItemDisplayAnim& a) { a.topLayerWhenAnim = true; },
                                     [](GameObject* go) {
                                       auto* own = go->AddComponent<Canvas>();
                                       own->SetSortingOrder(5);
                                     });
  item->Show();
  Run(0.5);
  // The second show starts at 0.5 s and cancels the first one's end, due at 1 s; the single end
  // comes at 1.5 s. Had this call recorded the canvas again, it would have stored 88 and the item
  // would never get its order 5 back.
  item->Show();  // finds order 88, but the first show's record holds
  Run(0.5);
  EXPECT_EQ(SoundCount(log, "小成功"), 0);
  EXPECT_EQ(OwnCanvas(item)->sortingOrder(), 88);
  Run(0.5);
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
  EXPECT_FALSE(OwnCanvas(item)->overrideSorting());
  EXPECT_EQ(OwnCanvas(item)->sortingOrder(), 5);
  // The start sound belongs to each show, so two shows give two, while the end sound is played
  // once.
  EXPECT_EQ(SoundCount(log, "huanyifu"), 2);
  Run(2);
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
}

// Two shows 0.2 s apart: the second starts from the resting place and angle, not from where the
// first left the item, so both end where it belongs.
TEST_F(ItemDisplayAnimTest, ASecondShowMidAnimationEndsAtTheRestingPlaceAndAngle) {
  // The first item turns from a resting angle of 30, set before creation; the second drops from
  // 100 above its place. Starting again from the values at 0.2 s would leave one at the wrong
  // angle and the other too high.
  const auto turning = [](ItemDisplayAnim& a) { a.IsRotate = true; };
  std::vector<ItemDisplayAnim*> items = {
      Item<ItemDisplayAnim>(turning,
                            [](GameObject* go) {
                              go->transform()->SetLocalEulerAngles({0, 0, 30});
                            }),
      Item<ItemDisplayAnimWithGuide>({}),
  };
  for (ItemDisplayAnim* item : items) item->Show();
  Run(0.2);
  for (ItemDisplayAnim* item : items) item->Show();
  Run(1.5);
  EXPECT_TRUE(SameAngle(items[0]->transform()->localEulerAngles().z, 30));
  EXPECT_NEAR(Scale(items[0]), 1, 1e-4f);
  ExpectNear(Place(items[0]), kHome);
  ExpectNear(Place(items[1]), kHome);
  EXPECT_TRUE(SameAngle(items[1]->transform()->localEulerAngles().z, 0));
}

TEST_F(ItemDisplayAnimTest, ShowsAnswerEveryNameAndTheBaseShowsNothing) {
  struct Case {
    std::string type;
    std::string message;
    std::string logged;  // "": no log line expected
  };
  const std::vector<Case> cases = {
      {"ItemDisplayAnim", "AnimPlay", "AnimPlay 11"},
      {"ItemDisplayAnim", "PlayAnim", "PlayAnim 11"},
      {"ItemDisplayAnim", "Show", ""},
      {"ItemDisplayAnimWithGuide", "AnimPlay", "AnimPlay 11"},
      {"ItemDisplayAnim2", "PlayAnim", "PlayAnim 11"},
      {"ItemDisplayAnim3", "AnimPlay", "AnimPlay 11"},
      {"ItemDisplayAnim3", "PlayAnim", "PlayAnim 11"},
      {"ItemDisplayAnim3", "Show", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + " " + c.message);
    // The log is emptied per case, so a count of 1 belongs to this message and not to an earlier
    // one.
    log.Clear();
    GameObject* go = Build([&] {
      GameObject* g = ui::Rect("Item", canvas, kHome, {100, 100})->gameObject();
      // Components are added by type name and called by message name, so this also covers the
      // registration of both.
      g->AddComponent(c.type);
      return g;
    });
    EXPECT_FLOAT_EQ(GroupAlphaOf(go->transform()), 0);
    go->SendMessage(c.message);
    Run(0.25);
    // The limit is just below 1, which suits the classes that show at once as well as those that
    // fade in quickly.
    EXPECT_GT(GroupAlphaOf(go->transform()), 0.99f);
    if (!c.logged.empty()) {
      EXPECT_EQ(log.Count(c.logged), 1);
    }
  }

  // The base logs the call but adds no canvas group; the derived classes supply the visible part.
  // `Finish` still works through a message and raises `finEvent`.
  auto* base = Item<ItemDisplayAnimBase>();
  base->AnimPlay();
  base->Play();
  EXPECT_TRUE(log.Contains("AnimPlay 11"));
  EXPECT_EQ(base->GetComponent<CanvasGroup>(), nullptr);  // nothing touched
  int finished = 0;
  base->finEvent.AddListener([&] { ++finished; });
  base->gameObject()->SendMessage("Finish");
  EXPECT_EQ(finished, 1);
}

// ---------------------------------------------------------------------------------- with the guide

TEST_F(ItemDisplayAnimTest, WithGuideDropsIntoPlaceAndIgnoresTheGrowFlags) {
  auto* item = Item<ItemDisplayAnimWithGuide>([](ItemDisplayAnimWithGuide& a) {
    a.IsRotate = true;
    a.IsScale = true;
    a.IsFade = true;
    // The drop ignores this too: the item starts at {100, 150} and is home after 0.5 s, not 3. The
    // later run goes past 3 s to show that no end sound, turn or scaling follows.
    a.time = 3;
  });
  int shown = 0;
  item->showEvent.AddListener([&] { ++shown; });
  item->Show();
  EXPECT_EQ(shown, 1);
  ExpectNear(Place(item), kHome + Vector2{0, 100});
  EXPECT_EQ(SoundCount(log, "huanyifu"), 1);
  EXPECT_EQ(Bursts().size(), 1u);
  Run(0.125);
  EXPECT_FLOAT_EQ(GroupAlphaOf(item), 1);
  EXPECT_GT(Place(item).y, kHome.y);
  Run(0.375);
  ExpectNear(Place(item), kHome);
  Run(3);
  EXPECT_EQ(SoundCount(log, "小成功"), 0);
  EXPECT_FLOAT_EQ(Scale(item), 1);
  EXPECT_TRUE(SameAngle(item->transform()->localEulerAngles().z, 0));
}

TEST_F(ItemDisplayAnimTest, WithGuideLiftsForHalfASecond) {
  auto* item = Item<ItemDisplayAnimWithGuide>(
      [](ItemDisplayAnimWithGuide& a) { a.topLayerWhenAnim = true; });
  item->Show();
  EXPECT_EQ(OwnCanvas(item)->sortingOrder(), 88);
  // Half a second is the length of the drop, so the canvas must still be there one frame before
  // and gone on the frame itself.
  Run(0.5 - kFrame64);
  EXPECT_NE(OwnCanvas(item), nullptr);
  Run(kFrame64);
  EXPECT_EQ(OwnCanvas(item), nullptr);
}

TEST_F(ItemDisplayAnimTest, TheGuideFadesTheOutlineOrPointsTheArrow) {
  Transform* outline = Build([&] {
    RectTransform* o = ui::Rect("Outline", canvas, kHome, {110, 110});
    o->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    return static_cast<Transform*>(o);
  });
  auto* guided =
      Item<ItemDisplayAnimWithGuide>([&](ItemDisplayAnimWithGuide& a) { a.xuXian = outline; });
  auto* plain = Item<ItemDisplayAnim>();
  test_support::GuideArrowRecorder arrows;

  guided->gameObject()->SendMessage("ShowGuide");
  EXPECT_TRUE(log.Contains("ShowGuide"));
  Run(0.25);
  EXPECT_FLOAT_EQ(GroupAlphaOf(outline), 1);
  guided->gameObject()->SendMessage("HideGuide");
  EXPECT_TRUE(log.Contains("HideGuide"));
  Run(0.25);
  EXPECT_FLOAT_EQ(GroupAlphaOf(outline), 0);
  EXPECT_TRUE(arrows.items.empty());  // the outline stands in for the arrow

  // The guided item already logged "ShowGuide", so without this the check for `plain` would pass
  // on the old line.
  log.Clear();
  plain->gameObject()->SendMessage("ShowGuide");
  EXPECT_TRUE(log.Contains("ShowGuide"));
  ASSERT_EQ(arrows.items.size(), 1u);
  EXPECT_EQ(arrows.items[0].get(), plain->transform());
  // Hiding asks for no further arrow, so the recorder stays at one.
  plain->HideGuide();
  EXPECT_EQ(arrows.items.size(), 1u);
}

TEST_F(ItemDisplayAnimTest, WithoutAGuideTheArrowIsSkipped) {
  // `Set` returns the hook it replaces. The hook is shared beyond this test, so it has to be put
  // back at the end; the checks here are EXPECTs, which do not return early and skip that.
  const GuideArrowHook::Fn before = GuideArrowHook::Set(nullptr);
  auto* plain = Item<ItemDisplayAnim>();
  plain->ShowGuide();
  EXPECT_TRUE(log.Contains("ShowGuide"));
  EXPECT_FALSE(GuideArrowHook::CreateArrowAt(plain->transform()));
  GuideArrowHook::Set(before);
}

// ---------------------------------------------------------------------------------- along a path

TEST_F(ItemDisplayAnimTest, PathItemStartsOnTheFirstWaypointAndSparklesASecondAfterTheShow) {
  std::vector<Ref<Transform>> posts;
  for (const Vector2 p : {Vector2{-300, 0}, Vector2{300, 0}})
    posts.emplace_back(Build([&] { return ui::Rect("Post", canvas, p, {1, 1}); }));
  auto* item = Item<ItemDisplayAnim2>([&](ItemDisplayAnim2& a) {
    auto* path = a.gameObject()->AddComponent<UIMovePath>();
    path->posArray = posts;
    // Two posts make one leg, so there is one time. The path is attached before creation because
    // the item moves to its first waypoint then, ahead of any show.
    path->timeArray = {2};
    a.movePath = path;
  });
  ExpectNear(item->transform()->position(), posts[0]->position());
  EXPECT_FLOAT_EQ(GroupAlphaOf(item), 0);
  EXPECT_FALSE(Group(item)->blocksRaycasts);

  item->Show();
  EXPECT_FLOAT_EQ(GroupAlphaOf(item), 1);
  // The item is visible at once, but its sound and burst wait one second: nothing one frame
  // before, both on the frame.
  Run(1 - kFrame64);
  EXPECT_EQ(SoundCount(log, "huanyifu"), 0);
  EXPECT_TRUE(Bursts().empty());
  Run(kFrame64);
  EXPECT_EQ(SoundCount(log, "huanyifu"), 1);
  ASSERT_EQ(Bursts().size(), 1u);
  // Spawned where the item was at the delayed step; the frame's tween step moved it on a little.
  ExpectNear(Bursts()[0]->position(), item->transform()->position(), 0.06f);
  // About 2.1 s in total, just past the 2 s leg, so the item stands on the last post.
  Run(1.1);
  ExpectNear(item->transform()->position(), posts[1]->position());
}

TEST_F(ItemDisplayAnimTest, PathItemWithoutAPathStaysInPlaceButStillShowsAndSounds) {
  struct Case {
    std::string why;
    bool path;
  };
  for (const Case& c : std::vector<Case>{{"no path", false}, {"a path without waypoints", true}}) {
    SCOPED_TRACE(c.why);
    log.Clear();
    auto* item = Item<ItemDisplayAnim2>([&](ItemDisplayAnim2& a) {
      if (c.path) a.movePath = a.gameObject()->AddComponent<UIMovePath>();
    });
    // The error is logged at creation, for a missing path as well as for one with no waypoints.
    // The show goes on regardless, with the item kept at its own place.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ItemDisplayAnim2"));
    ExpectNear(Place(item), kHome);
    item->Show();
    EXPECT_FLOAT_EQ(GroupAlphaOf(item), 1);
    Run(1);
    EXPECT_EQ(SoundCount(log, "huanyifu"), 1);
    ExpectNear(Place(item), kHome);
  }
}

// ---------------------------------------------------------------------------------- scale up

TEST_F(ItemDisplayAnimTest, ScaleUpLiftsScalesFromWhereItIsAndSoundsTheFixedClip) {
  auto* item = Item<ItemDisplayAnim3>(
      [](ItemDisplayAnim3& a) {
        a.time = 2;
        // The scale runs from the 0.5 set before creation up to 2, not from a fixed small value.
        // The lift happens although no flag asks for it.
        a.scaleEndValue = 2;
      },
      [](GameObject* go) { go->transform()->SetLocalScale(Vector3::one() * 0.5f); });
  EXPECT_FLOAT_EQ(GroupAlphaOf(item), 0);
  item->Show();
  EXPECT_FLOAT_EQ(GroupAlphaOf(item), 1);
  EXPECT_FLOAT_EQ(Scale(item), 0.5f);
  ASSERT_NE(OwnCanvas(item), nullptr);
  EXPECT_EQ(OwnCanvas(item)->sortingOrder(), 88);
  Run(1);
  EXPECT_GT(Scale(item), 0.5f);
  EXPECT_LT(Scale(item), 2);
  EXPECT_EQ(SoundCount(log, "huanyifu"), 0);
  // Sound and burst come at the end of the scaling here, not at its start as in `ItemDisplayAnim`,
  // and the added canvas is removed in the same frame.
  Run(1);
  EXPECT_FLOAT_EQ(Scale(item), 2);
  EXPECT_EQ(SoundCount(log, "huanyifu"), 1);
  EXPECT_EQ(Bursts().size(), 1u);
  EXPECT_EQ(OwnCanvas(item), nullptr);
}

TEST_F(ItemDisplayAnimTest, ScaleUpFinishRaisesItsOwnEvent) {
  auto* item = Item<ItemDisplayAnim3>();
  int own = 0, base = 0;
  item->finEvent.AddListener([&] { ++own; });
  // This class declares a `finEvent` of its own that hides the base one, so the cast is needed to
  // reach the other. A listener added through a base pointer hears nothing from this class's
  // `Finish`.
  static_cast<ItemDisplayAnimBase*>(item)->finEvent.AddListener([&] { ++base; });
  item->Finish();
  item->gameObject()->SendMessage("Finish");
  item->gameObject()->SendMessage("Play");
  // One from the direct call and one from the "Finish" message; "Play" raises neither event.
  EXPECT_EQ(own, 2);
  EXPECT_EQ(base, 0);
}

}  // namespace
}  // namespace game
