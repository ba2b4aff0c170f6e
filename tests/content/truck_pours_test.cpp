// The food truck's bottle pours (levels/kitchen/pour_reactions.h, `Lv5_3JiaJiuGame` and
// `Lv5_3JiaJiuGame2`): the bottle held in the slot, the pictures' alphas through the pour, the
// cup filling, the slot leaving with the bottle and the finish.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/kits/presentation/demo_kit.h"
#include "interaction/drag/drag_item.h"
#include "levels/kitchen/pour_reactions.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/reveal_effects.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using test_support::GroupAlphaOf;

// Builds a cup, a tilted slot and a bottle for each kind of pour, hands the bottle over and
// samples the pictures as the clock runs. A row picks the kind and its optional parts; Load turns
// it into a scene and fills the fixture's pointers, which the tests then read. The long test
// checks a table of moments, first the alphas and then whatever belongs to that time, and ends
// with the slot away and one finish. The second test looks only at the order of turning and
// leaving.
struct PourRow {
  const char* name;
  bool second;  // Lv5_3JiaJiuGame2
  bool hides;   // hideImg and hideImg2 set
  bool level;   // a WaterDisplayAnim fills the cup
};

class TruckPourTest : public test_support::WorldTest {
 public:
  void Load(const PourRow& row) {
    // Each call registers a scene under a new name, so one test can load several rows in turn.
    const std::string scene = "TruckPour" + std::to_string(++loads_);
    AddScene(scene, [this, row] {
      Canvas* c = demo::Stage();
      RectTransform* cup = kit::Rect("Cup", c, {0, 0}, {150, 200});
      if (row.second) {
        auto* second = cup->gameObject()->AddComponent<game::Lv5_3JiaJiuGame2>();
        second->shuiLiuEndPos = end = kit::Rect("StreamEnd", cup, {0, -80});
        pour = second;
      } else {
        first = cup->gameObject()->AddComponent<game::Lv5_3JiaJiuGame>();
        pour = first.get();
      }
      RectTransform* slot = kit::Rect("Slot", cup, {100, 150});
      // The tilt gives the pour something to undo: from 60 degrees the later turn to upright can
      // be measured.
      slot->SetLocalEulerAngles({0, 0, 60});
      pour->slot = slot;
      pour->jiuJingPing2 = Picture("PouringBottle", slot, {0, 0});
      pour->shuiQingDao = Picture("Stream", cup, {20, 100});
      pour->shuiInBeiZi = Picture("Liquid", cup, {0, -40});
      pour->outScreenPos = kit::Rect("Away", c, {1400, 0});
      if (row.hides) {
        pour->hideImg = Picture("Lid", cup, {0, 100});
        pour->hideImg2 = Picture("Label", cup, {0, 0});
      }
      // Needs the first kind: the second has no place for the water here, and `first` is assigned
      // only in the first kind's branch above. No row sets both `second` and `level`.
      if (row.level) {
        RectTransform* inside = kit::Rect("Inside", cup, {0, 0}, {140, 180});
        water = inside->gameObject()->AddComponent<game::WaterDisplayAnim>();
        water->waterImg = Picture("Water", inside, {0, 0});
        // Minus the height of Inside, so the equally high picture starts wholly below it and at 0
        // covers it.
        water->startY = -180;
        water->endY = 0;
        first->waterDisplayAnim = water;
      }
      Image* bottle = kit::Image("Bottle", c, {300, 0}, {60, 140});
      bottle->gameObject()->AddComponent<Canvas>();
      item = bottle->gameObject()->AddComponent<game::DragItem>();
      item->AutoPlay = true;
      item->AddActionTrigger();
      item->ChangeTarget(cup);
    });
    world().scenes().LoadScene(scene);
    // The builder runs during these frames, so the pointers are valid for the new scene only after
    // them.
    StepFrames(2);
  }
  static Transform* Picture(const std::string& name, Component* parent, Vector2 pos) {
    return demo::FadingPicture(name, parent, pos, {40, 40}, {200, 200, 200, 255})->transform();
  }
  double Now() { return world().clock().time(); }

  game::Lv5BottlePour* pour = nullptr;
  Ref<game::Lv5_3JiaJiuGame> first;
  Ref<game::DragItem> item;
  // Set only by rows with a water level; check row.level before using it.
  Ref<game::WaterDisplayAnim> water;
  Ref<Transform> end;

 private:
  int loads_ = 0;
};

// Alphas expected at a time after the drop; below 0: in between (strictly inside 0..1).
struct Moment {
  double at;
  float bottle, pouring, stream, liquid, hide;
};

// Outside the range of real alphas, so it cannot be mistaken for an expected value.
constexpr float kBetween = -1;

// The open range leaves out 0.01 at both ends, the same as the tolerance for fixed values, so a
// picture that has not begun to fade, or has finished, does not pass as in between.
void ExpectAlpha(float got, float want, const char* what) {
  SCOPED_TRACE(what);
  if (want == kBetween) {
    EXPECT_GT(got, 0.01f);
    EXPECT_LT(got, 0.99f);
  } else {
    EXPECT_NEAR(got, want, 0.01f);
  }
}

TEST_F(TruckPourTest, ADroppedBottlePoursIntoTheCupAndLeavesWithTheSlot) {
  const PourRow rows[] = {
      {"first kind, nothing optional", false, false, false},
      {"first kind, hidden pictures and a water level", false, true, true},
      {"second kind, nothing optional", true, false, false},
      {"second kind, hidden pictures", true, true, false},
  };
  for (const PourRow& row : rows) {
    SCOPED_TRACE(row.name);
    log.Clear();
    Load(row);
    EXPECT_FLOAT_EQ(GroupAlphaOf(pour->jiuJingPing2), 0);  // before the first frame
    EXPECT_FLOAT_EQ(GroupAlphaOf(pour->shuiQingDao), 0);
    EXPECT_FLOAT_EQ(GroupAlphaOf(pour->shuiInBeiZi), 0);
    int finishes = 0;
    pour->finEvent.AddListener([&] { ++finishes; });
    Transform* slot = pour->slot.get();
    const Vector3 away = pour->outScreenPos->position();

    // Stands in for the drop. Parenting, raycast blocking and sorting are checked before any frame
    // is stepped, so they must change within this call.
    pour->AnimPlay(item->gameObject());
    EXPECT_EQ(item->transform()->parent(), slot);
    EXPECT_FALSE(item->GetComponent<CanvasGroup>()->blocksRaycasts);
    EXPECT_TRUE(item->GetComponent<Canvas>()->overrideSorting());

    // Times just past the steps (within a frame): the pour begins at 0.2 s, the cup fills from
    // 0.7 s to 1.7 s, the first kind's stream fades out from 1.2 s, the second kind's is gone by
    // 0.8 s; the bottle is back at 2.2 s.
    const float liquid = row.level ? 0 : 1;
    // With a water level the liquid picture stays at 0 to the end, because the water picture fills
    // the cup instead. At 1.25 s the first kind's stream is still fading and the second's is gone,
    // so that entry depends on the row.
    const Moment moments[] = {
        {0.25, 0, 1, kBetween, 0, kBetween},
        {0.68, 0, 1, 1, 0, kBetween},
        {1.25, 0, 1, row.second ? 0 : kBetween, row.level ? 0 : kBetween, kBetween},
        {1.75, 0, 1, 0, liquid, 0},
        {2.25, 1, 0, 0, liquid, 0},
        {3.45, 1, 0, 0, liquid, 0},
    };
    // The moments are measured from this one time rather than by adding up steps, so overshooting
    // by part of a frame does not accumulate.
    const double dropped = Now();
    for (const Moment& m : moments) {
      SCOPED_TRACE("at " + std::to_string(m.at));
      while (Now() - dropped < m.at) StepFrames(1);
      ExpectAlpha(GroupAlphaOf(item), m.bottle, "bottle");
      ExpectAlpha(GroupAlphaOf(pour->jiuJingPing2), m.pouring, "pouring bottle");
      ExpectAlpha(GroupAlphaOf(pour->shuiQingDao), m.stream, "stream");
      ExpectAlpha(GroupAlphaOf(pour->shuiInBeiZi), m.liquid, "liquid");
      if (row.hides) {
        ExpectAlpha(GroupAlphaOf(pour->hideImg), m.hide, "hidden picture");
        ExpectAlpha(GroupAlphaOf(pour->hideImg2), m.hide, "second hidden picture");
      }
      if (m.at == 0.25) {
        // Zero in the slot's own space: the bottle sits at the slot's origin and shares its tilt.
        test_support::ExpectNear(item->transform()->localPosition(), Vector3{}, 0.01f);
        test_support::ExpectNear(item->transform()->localEulerAngles(), Vector3{}, 0.01f);
        EXPECT_EQ(log.Count("play sound:倒水"), 1);
      }
      // 1.25 s is 0.55 of the way through the fill from 0.7 s to 1.7 s, so the water must have
      // left -180 without reaching 0.
      if (row.level && m.at == 1.25) {
        EXPECT_FLOAT_EQ(GroupAlphaOf(water->waterImg), 1);
        const float y = RectOf(water->waterImg.get())->anchoredPosition().y;
        EXPECT_GT(y, -180);
        EXPECT_LT(y, 0);
      }
      if (row.level && m.at == 1.75) {
        EXPECT_NEAR(RectOf(water->waterImg.get())->anchoredPosition().y, 0, 0.5f);
      }
      // The second kind moves its stream to the end point, and it is there although already faded
      // out.
      if (row.second && m.at == 1.25) {
        test_support::ExpectNear(pour->shuiQingDao->position(), end->position(), 0.01f);
      }
      if (m.at == 2.25) {
        EXPECT_GT(std::abs(slot->eulerAngles().z), 1);  // turning upright
        EXPECT_EQ(finishes, 0);
      }
    }
    // Adding 360 before the remainder makes a full turn count as upright: 360 becomes 720, which
    // leaves 0.
    EXPECT_NEAR(std::fmod(slot->eulerAngles().z + 360, 360), 0, 0.01f);
    test_support::ExpectNear(slot->position(), away, 0.01f);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(item->transform()->parent(), slot);  // never handed back
    EXPECT_FALSE(item->GetComponent<CanvasGroup>()->blocksRaycasts);
    // Two more seconds show that the end is final: the finish does not repeat and the slot keeps
    // the bottle.
    Advance(2);
    EXPECT_EQ(item->transform()->parent(), slot);
    EXPECT_EQ(finishes, 1);
  }
}

TEST_F(TruckPourTest, TheSlotTurnsUprightBeforeItLeaves) {
  Load({"first kind", false, false, false});
  Transform* slot = pour->slot.get();
  const Vector3 start = slot->position();
  pour->AnimPlay(item->gameObject());
  const double dropped = Now();
  while (Now() - dropped < 2.41) StepFrames(1);
  // At 2.41 s the turn must be complete while the slot has covered less than a twentieth of its
  // way, which shows that the two movements follow each other.
  EXPECT_NEAR(std::fmod(slot->eulerAngles().z + 360, 360), 0, 0.01f);
  const float way = (pour->outScreenPos->position() - start).Magnitude();
  EXPECT_LT((slot->position() - start).Magnitude(), 0.05f * way);  // just setting off
  // Half a second later more than half the way is done, so the small distance above was a start
  // and not a standstill.
  Advance(0.5);
  EXPECT_GT((slot->position() - start).Magnitude(), 0.5f * way);
}

}  // namespace
}  // namespace content
