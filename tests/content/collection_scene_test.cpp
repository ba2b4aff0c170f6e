// The showroom scene against the hub: every item a reward card can grant has its showcase, and
// the back button returns to the hub.
#include "content/game/collection_scene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/controls/button.h"
#include "progression/map/collection.h"
#include "progression/map/ren_wu_ctrl.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

// Goes from the hub to the showroom and back in one world, comparing two sets of plain names:
// those gathered from the hub's cards and the keys of the showroom's cases. The names are copied
// into strings, so the comparison needs nothing of the hub once the showroom is loaded.
class CollectionSceneTest : public test_support::WorldTest {
 protected:
  void SetUp() override { content::RegisterScenes(world()); }
  void Load(const char* scene) {
    world().scenes().LoadScene(scene);
    StepFrames(3);
  }
  test_support::MediaFakes fakes;
};

TEST_F(CollectionSceneTest, EveryCardItemHasItsShowcaseAndBackReturnsToTheHub) {
  Load("Map");
  auto* panel = FindObjectOfType<game::RenWuCtrl>();
  ASSERT_NE(panel, nullptr);
  std::set<std::string> granted;
  // The last entry of each card is left out: three entries give indexes 0 and 1, a single one
  // gives none. Testing k + 1 < size also keeps an empty list from wrapping an unsigned size - 1.
  for (const auto& card : panel->cardItems)
    for (std::size_t k = 0; k + 1 < card->jiangLiItems.size(); ++k)
      granted.insert(card->jiangLiItems[k]->gameObject()->name());

  Load("Collection");
  std::set<std::string> keys;
  for (int i = 0; i < 6; ++i)
    keys.insert(GameObject::Find("Canvas_Collection/ShowCase" + std::to_string(i))
                    ->GetComponent<game::CollectionItem>()
                    ->key);
  // With no names gathered the loop below would pass without checking anything, so an empty set
  // fails here.
  EXPECT_FALSE(granted.empty());
  for (const std::string& name : granted) EXPECT_TRUE(keys.count(name)) << name;

  auto* manager = FindObjectOfType<game::CollectionGameManager>();
  manager->backBtn->onClick.Invoke();
  Advance(3);
  EXPECT_NE(FindObjectOfType<game::RenWuCtrl>(), nullptr) << "the hub is loaded again";
}

}  // namespace
