// The collection showroom: a showcase locked or unlocked by its key, a car shown enlarged under
// the glow and put back, the sign plate of a locked showcase, and the back button.
#include "progression/map/collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/kits/platform/test_buttons.h"
#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::CollectionGameManager;
using game::CollectionItem;
using game::TotalGameManager;
using test_support::GroupAlphaOf;

// Opens the showroom with a chosen set of owned keys and offers short ways to its showcases, cars
// and clock.
class ShowroomTest : public test_support::WorldTest {
 protected:
  // The option outlives a single test, so it is reset in the destructor, which also runs when a
  // test has failed early.
  ~ShowroomTest() override { content::SetTestButtons(false); }  // the next test's default
  void SetUp() override { content::RegisterScenes(world()); }
  // The scene "Collection" with a game state holding `keys`.
  void Open(std::vector<std::string> keys) {
    // The game state and its keys are made before the scene loads, so that the showcases find them
    // when they decide between locked and unlocked.
    Build([&] {
      TotalGameManager* tgm = game::CreateTotalGameManager();
      tgm->dressUpKeyList = std::move(keys);
      return 0;
    });
    world().scenes().LoadScene("Collection");
    StepFrames(3);
    manager = FindObjectOfType<CollectionGameManager>();
    ASSERT_NE(manager, nullptr);
  }
  CollectionItem* Showcase(int i) {
    return GameObject::Find("Canvas_Collection/ShowCase" + std::to_string(i))
        ->GetComponent<CollectionItem>();
  }
  // The car is the first child of the showcase's button. While it is enlarged it hangs under
  // another parent, so fetch it before that.
  Transform* CarOf(CollectionItem* c) { return c->item->transform()->GetChild(0); }
  static bool Blocks(const Ref<Transform>& t) {
    return t->GetComponent<CanvasGroup>()->blocksRaycasts;
  }
  double Now() { return world().clock().time(); }
  // Steps whole frames until s seconds after t0. The small margin keeps rounding in the clock from
  // adding a frame when the target falls exactly on one.
  void RunTo(double t0, double s) {
    while (Now() - t0 < s - 1e-6) StepFrames(1);
  }

  test_support::MediaFakes fakes;
  CollectionGameManager* manager = nullptr;
};

// An empty key gets no special treatment: it is locked like any other unless the player's list
// contains an empty string.
TEST_F(ShowroomTest, AShowcaseIsUnlockedExactlyByItsKey) {
  struct Case {
    const char* name;
    std::string key;
    std::vector<std::string> owned;
    bool unlocked;
  };
  const Case cases[] = {
      {"owned", "shoucang_1", {"shoucang_1"}, true},
      {"not owned", "shoucang_1", {"shoucang_2"}, false},
      {"empty key", "", {"shoucang_1"}, false},
      {"empty key owned", "", {""}, true},
  };
  Open({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollectionItem* showcase = Showcase(0);
    // Replacing the list and calling Init again lets one loaded scene serve every case.
    TotalGameManager::Instance()->dressUpKeyList = c.owned;
    showcase->key = c.key;
    // Plate and car both start out active, so Init has to hide exactly the right one and cannot
    // pass on what the previous case left.
    showcase->paiZi->gameObject()->SetActive(true);
    showcase->item->gameObject()->SetActive(true);
    showcase->Init();
    EXPECT_EQ(showcase->item->gameObject()->activeSelf(), c.unlocked);
    EXPECT_EQ(showcase->paiZi->gameObject()->activeSelf(), !c.unlocked);
    EXPECT_EQ(Blocks(showcase->star), !c.unlocked);
  }
}

// Follows one car out and back on the clock: enlarged at about 1 s, close button by about 1.5 s,
// and home again about 0.75 s after closing.
TEST_F(ShowroomTest, ACarFliesToTheCentreAndBack) {
  Open({"shoucang_2"});
  CollectionItem* showcase = Showcase(1);
  Transform* car = CarOf(showcase);
  Transform* home = showcase->item->transform();
  // Taken before the tap, to show that the change of parent does not make the car jump.
  const Vector3 screen = car->position();
  const double t0 = Now();
  showcase->item->onClick.Invoke();
  EXPECT_EQ(car->parent(), manager->fangDaSlot.get());
  EXPECT_NEAR(car->position().x, screen.x, 1e-3);  // its place on screen kept
  // The manager remembers the car's scale of 0.4 here, and the car is back at that scale after
  // closing.
  EXPECT_NEAR(manager->itemScaleOld_x, 0.4f, 1e-6);
  EXPECT_FLOAT_EQ(GroupAlphaOf(manager->guang), 1);
  EXPECT_NEAR(manager->guang->position().x, screen.x, 1e-3);
  // A second request while a car is out is ignored, so the item held by the manager stays the
  // first car.
  CollectionGameManager::Instance()->FangDa(CarOf(Showcase(0)));  // one car at a time
  EXPECT_EQ(manager->item.get(), car);
  RunTo(t0, 1.02);
  EXPECT_NEAR(car->position().x, manager->fangDaSlot->position().x, 1e-3);
  EXPECT_NEAR(car->localScale().x, 1, 1e-4);
  EXPECT_NEAR(manager->guang->localScale().x, 1, 1e-4);
  EXPECT_TRUE(manager->blackBG->isShowing());
  // The car has arrived and the dark background is up, but closing is not offered yet.
  EXPECT_FALSE(manager->closeBtn->gameObject()->activeSelf());
  RunTo(t0, 1.52);
  // Fatal on failure, because the whole way back starts from this button.
  ASSERT_TRUE(manager->closeBtn->gameObject()->activeSelf());
  EXPECT_NEAR(GroupAlphaOf(showcase->star), 0, 1e-3);

  const double c0 = Now();
  manager->closeBtn->onClick.Invoke();
  // The button goes away in the same call, before the car has begun to arrive, so it is not there
  // for a second tap.
  EXPECT_FALSE(manager->closeBtn->gameObject()->activeSelf());
  EXPECT_FALSE(manager->blackBG->isShowing());
  // Brackets the landing: at 0.7 s the car still belongs to the slot, at 0.8 s it is back under
  // its showcase.
  RunTo(c0, 0.7);
  EXPECT_EQ(car->parent(), manager->fangDaSlot.get());
  RunTo(c0, 0.8);
  EXPECT_EQ(car->parent(), home);
  EXPECT_NEAR(car->position().x, home->position().x, 1e-3);
  EXPECT_NEAR(car->localScale().x, 0.4f, 1e-4);
  // The star's fade-in ends only after the car is home.
  RunTo(c0, 1.3);
  EXPECT_NEAR(GroupAlphaOf(showcase->star), 1, 1e-3);
}

TEST_F(ShowroomTest, AButtonWithoutACarDoesNothing) {
  Open({"shoucang_1"});
  CollectionItem* showcase = Showcase(0);
  // Removed immediately, so that the button has no child left when Click looks for its car.
  DestroyImmediate(CarOf(showcase)->gameObject());
  showcase->Click();
  EXPECT_FALSE(manager->item);
}

// With no key owned every plate is showing. Tapping one gives the hint, and the test button then
// unlocks the first showcase without a reload.
TEST_F(ShowroomTest, TheTestButtonUnlocksTheFirstShowcaseAndThePlateTellsHowToEarnOne) {
  content::SetTestButtons(true);  // the runner's --test-buttons, read as the scene is built
  Open({});
  CollectionItem* first = Showcase(0);
  EXPECT_FALSE(first->item->gameObject()->activeSelf());
  auto* plate = Showcase(2)->paiZi.get();
  const double t0 = Now();
  plate->GetComponent<Button>()->onClick.Invoke();
  RunTo(t0, 0.2);
  // The plate dips to three quarters of its size by 0.2 s and is back to full size by 0.32 s.
  EXPECT_NEAR(plate->localScale().x, 0.75f, 0.02);
  RunTo(t0, 0.32);
  EXPECT_NEAR(plate->localScale().x, 1, 1e-3);
  // The hint appears in the shared alert view and not on the plate itself.
  EXPECT_EQ(game::WordAlertView::Instance()->contentTxt->text(), "完成任务开箱获得");

  GameObject::Find("Canvas_Collection/TestBtn")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_TRUE(first->item->gameObject()->activeSelf());
  EXPECT_FALSE(first->paiZi->gameObject()->activeSelf());
}

// A player's showroom has no test button: it is built, but inactive.
TEST_F(ShowroomTest, WithoutTheDeveloperOptionTheTestButtonIsNotShown) {
  Open({});
  Transform* canvas = GameObject::Find("Canvas_Collection")->transform();
  // Searched from the canvas's transform, which finds inactive children too, so a button that is
  // missing is told apart from one that is hidden.
  ASSERT_NE(canvas->Find("TestBtn"), nullptr);
  EXPECT_FALSE(canvas->Find("TestBtn")->gameObject()->activeSelf());
  EXPECT_TRUE(canvas->Find("BackBtn")->gameObject()->activeSelf());
}

}  // namespace
