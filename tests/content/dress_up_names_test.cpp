// The dress-up names of every content scene: none holds a mark of the stored outfit or the
// unlock key ("{", "|", "}", "&"), nor the price table's separator ",".
#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "dressup/dress_up_data_item.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "tests/support/platform/test_world.h"

namespace {

class DressUpNamesTest : public test_support::WorldTest {};

TEST_F(DressUpNamesTest, NoSceneNameHoldsAnOutfitMark) {
  content::RegisterScenes(world());
  int records = 0;
  for (const std::string& scene : content::SceneNames()) {
    world().scenes().LoadScene(scene);
    StepFrames(1);
    for (auto* item : platform::FindObjectsOfType<game::DressUpDataItem>(true)) {
      ++records;
      for (const std::string& name : {item->typeName, item->itemName})
        EXPECT_EQ(name.find_first_of("{|}&,"), std::string::npos)
            << scene << ": " << item->gameObject()->name() << " '" << name << "'";
    }
  }
  EXPECT_GT(records, 0);  // the salon scenes carry records
}

}  // namespace
