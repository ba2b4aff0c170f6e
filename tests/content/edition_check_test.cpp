// The "EditionCheck" scene: each edition shows its own rows after the first frame.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/kits/host/ad_manager_start.h"
#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/ui/canvas/canvas_group.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using ADType = game::AdSeam::ADType;

// What one edition must look like. The test compares `shown` with the whole set of active marks,
// so an extra row fails as surely as a missing one; `notice` and `moreGames` are the expected
// alphas of the age rating and the more-games button.
struct Row {
  ADType edition;
  std::set<std::string> shown;  // of the marks below
  float notice;
  float moreGames;
};

// Matched by exact object name, so a row added to the scene goes unchecked until its name is
// listed here. Ambery, Tandrel, Pellory and App store are in no edition's `shown` below, which
// checks that they stay off in all three.
const std::vector<std::string> kMarks = {"Quillon only",  "Not Quillon", "Fenwick",    "Lunet",
                                         "Quillon",       "Ambery",      "All",        "Tandrel",
                                         "Pellory",       "Corvane",     "App store",  "Play store",
                                         "Games channel", "Standard",    "fenwickGame"};

class EditionCheck : public test_support::WorldTest, public testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    Host::UseBackend(std::make_shared<FakeHost>(FakeHost::Profile::Silent));
    content::RegisterScenes(world());
  }
  // The edition and the host backend are not part of the test's world, so they are put back here;
  // otherwise the last row's edition would carry over into later tests.
  void TearDown() override {
    content::SetEdition(ADType::Quillon);
    Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }
};

TEST_P(EditionCheck, ShowsTheEditionsRows) {
  const Row& row = GetParam();
  // Set before the load, so the scene's objects already find the right edition when they start.
  content::SetEdition(row.edition);
  world().scenes().LoadScene("EditionCheck");
  StepFrames(2);
  std::set<std::string> shown;
  // `true` asks for inactive objects too. `activeSelf` reads an object's own switch, so a mark
  // under a hidden parent still counts as shown.
  for (Transform* tran : FindObjectsOfType<Transform>(true)) {
    GameObject* go = tran->gameObject();
    for (const std::string& mark : kMarks) {
      if (go->name() == mark && go->activeSelf()) shown.insert(mark);
    }
  }
  EXPECT_EQ(shown, row.shown);
  EXPECT_FLOAT_EQ(GameObject::Find("AgeRating")->GetComponent<CanvasGroup>()->alpha(), row.notice);
  GameObject* view = GameObject::Find("StartView");
  ASSERT_NE(view, nullptr);
  auto* more =
      view->transform()->Find("MoreGameBtnAnim_国内")->gameObject()->GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(more->alpha(), row.moreGames);
}

// Fenwick is the odd one out: the only row with the notice visible (1) and the more-games button
// hidden (0).
INSTANTIATE_TEST_SUITE_P(
    Scenes, EditionCheck,
    testing::Values(Row{ADType::Quillon,
                        {"Quillon only", "Quillon", "All", "Corvane", "Play store", "Standard"},
                        0,
                        1},
                    Row{ADType::Fenwick,
                        {"Not Quillon", "Fenwick", "All", "Corvane", "Play store", "Games channel",
                         "fenwickGame"},
                        1,
                        0},
                    Row{ADType::Lunet,
                        {"Not Quillon", "Lunet", "All", "Corvane", "Play store", "Standard"},
                        0,
                        1}));

}  // namespace
