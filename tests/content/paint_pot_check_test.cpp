// The paint-pot game (levels/small_games/paint_pot.h) in its check scene
// (content/checks/levels/small_games/paint_pot_check.h): what a press paints with and without a
// colour, the brush, the hints until the run's first painting (for the games alive then, not for
// one made later, and not for a destroyed one), a missing variant, and the finish button.
#include "content/checks/levels/small_games/paint_pot_check.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "interaction/guide.h"
#include "levels/small_games/paint_pot.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/controls/button.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content::paint_pot {
namespace {

using namespace platform;
using game::Guide;
using game::YouQiItem;
using game::YouQiTongGame;
using test_support::SoundCount;

constexpr Vector2 kCentre{960, 540};

class PaintPotTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("PaintPotCheck");
    StepFrames(2);  // its start plays the game
    game = FindObjectOfType<YouQiTongGame>();
    Advance(0.6);  // shown: the items' shapes take part
    game->finEvent.AddListener([this] { ++finished; });
    for (int i = 0; i < 3; ++i)
      items[i] =
          GameObject::Find("Canvas/Painting/Item" + std::to_string(i))->GetComponent<YouQiItem>();
  }
  static Vector2 Item(int i) { return Vector2{kItemXs[i], kItemY} + kCentre; }
  static Vector2 Bucket(int i) { return Vector2{kBucketXs[i], kBucketY} + kCentre; }
  // The variant shown on item `i`: -1 none.
  int Shown(int i) const {
    int shown = -1;
    for (std::size_t c = 0; c < items[i]->colorTrans.size(); ++c)
      if (items[i]->colorTrans[c]->gameObject()->activeSelf()) shown = shown == -1 ? int(c) : -2;
    return shown;
  }
  // Holds the finger at `p` for `frames` frames, then lifts it.
  void Hold(Vector2 p, int frames) {
    finger.Press(p);
    StepFrames(frames - 1);
    finger.Release();
  }
  bool Brush() const { return game->dragItem->gameObject()->activeSelf(); }
  int Oks() const { return SoundCount(log, "ok"); }
  static Guide* TheGuide() { return Guide::Instance(); }
  static bool HandAt(Transform* t) {
    const Ref<Transform>& hand = TheGuide()->hand;
    return hand->gameObject()->activeSelf() &&
           Vector3::Distance(hand->position(), t->position()) < 1e-3f;
  }

  YouQiTongGame* game = nullptr;
  YouQiItem* items[3] = {};
  test_support::Pointer finger;
  int finished = 0;
};

TEST_F(PaintPotTest, APressPaintsTheItemUnderItWithTheChosenColour) {
  EXPECT_EQ(YouQiTongGame::changeColorCount(), 0);  // a fresh run
  Hold(Item(0), 4);                                 // no colour yet
  EXPECT_EQ(Shown(0), -1);
  EXPECT_EQ(Oks(), 0);
  EXPECT_FALSE(Brush());

  Hold(Bucket(1), 2);
  EXPECT_EQ(game->colorIndex, 1);
  EXPECT_TRUE(game->colorSelected);
  finger.Press(Item(0));
  StepFrames(4);
  EXPECT_EQ(Shown(0), 1);
  EXPECT_EQ(Oks(), 5);  // every frame over it
  EXPECT_TRUE(Brush());
  EXPECT_LT(Vector3::Distance(game->dragItem->position(), items[0]->transform()->position()),
            0.05f);
  finger.Release();
  StepFrames(1);  // the lift counts as held in its own frame
  EXPECT_FALSE(Brush());
  EXPECT_EQ(YouQiTongGame::changeColorCount(), 1);

  Hold(Item(0), 2);  // the same colour keeps it
  EXPECT_EQ(Shown(0), 1);
  Hold(Bucket(2), 2);
  Hold(Item(0), 2);  // another replaces it
  EXPECT_EQ(Shown(0), 2);
  EXPECT_EQ(Shown(1), -1);
  EXPECT_EQ(YouQiTongGame::changeColorCount(), 1);  // only the run's first painting counts

  const int oks = Oks();
  finger.Press(Vector2{-750, 350} + kCentre);  // nothing there
  EXPECT_TRUE(Brush());
  finger.Release();
  EXPECT_EQ(Oks(), oks);
}

TEST_F(PaintPotTest, HintsRepeatUntilTheRunsFirstPaintingButNotForALaterGame) {
  Guide* guide = TheGuide();
  EXPECT_TRUE(HandAt(game->tiShiPos1.get()));  // from its first frame on, 0.6 s ago
  guide->End();
  Advance(1.2);
  EXPECT_FALSE(guide->hand->gameObject()->activeSelf());
  Advance(0.3);  // 2 s after the first
  EXPECT_TRUE(HandAt(game->tiShiPos1.get()));
  Hold(Bucket(0), 2);  // the choice ends the hint; the next points at the items
  EXPECT_FALSE(guide->hand->gameObject()->activeSelf());
  Advance(2.1);
  EXPECT_TRUE(HandAt(game->tiShiPos2.get()));

  // A second game, destroyed before the painting, is not called.
  GameObject* gone = GameObject::Create("Gone");
  gone->AddComponent<YouQiTongGame>();
  StepFrames(1);
  Destroy(gone);
  StepFrames(1);
  Hold(Item(1), 2);  // the first painting
  EXPECT_TRUE(game->GuideIsOver);
  EXPECT_FALSE(guide->hand->gameObject()->activeSelf());
  Advance(2.5);
  EXPECT_FALSE(guide->hand->gameObject()->activeSelf());

  // A game made after it keeps its hints.
  GameObject* later = GameObject::Create("Later");
  auto* next = later->AddComponent<YouQiTongGame>();
  next->tiShiPos1 = game->tiShiPos1;
  StepFrames(1);
  next->Play();
  Hold(Item(2), 2);  // painting again raises nothing
  Advance(2.1);
  EXPECT_FALSE(next->GuideIsOver);
  EXPECT_TRUE(HandAt(game->tiShiPos1.get()));
}

TEST_F(PaintPotTest, AColourWithoutAVariantLeavesTheItemAsItWas) {
  items[0]->ChangeColor(1);
  items[0]->ChangeColor(5);
  EXPECT_EQ(Shown(0), 1);
  EXPECT_EQ(log.Count("no variant 5"), 1);
}

TEST_F(PaintPotTest, TheFinishButtonEndsTheGameOnce) {
  const Vector2 button = kFinishButton + kCentre;
  finger.Tap(button);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(game->isPlaying);
  EXPECT_EQ(log.Count(kPaintDone), 1);
  Advance(1);
  EXPECT_FALSE(game->GetComponent<game::ViewItemDisplay>()->isShowing());
  game->Play();
  Advance(1);
  finger.Tap(button);
  EXPECT_EQ(finished, 1);  // its listeners went with the first click
}

}  // namespace
}  // namespace content::paint_pot
