// The dress-up base types the lower layers find: the item marker and the change recorder.
#include "foundation/services/dress_up_seam.h"

#include <gtest/gtest.h>

#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::DressUpChangeRecorder;
using game::DressUpItemMarker;

// Stand-ins for the salon's own components.
class ItemRecord : public DressUpItemMarker {
  COMPONENT(ItemRecord, DressUpItemMarker)
 public:
  std::string itemName;
};
REGISTER_COMPONENT(ItemRecord)

class SalonController : public DressUpChangeRecorder {
  COMPONENT(SalonController, DressUpChangeRecorder)
 public:
};
REGISTER_COMPONENT(SalonController)

class DressUpSeam : public test_support::WorldTest {};

// The marker lookup goes by base type: code that knows only DressUpItemMarker gets the derived
// ItemRecord pointer back. It looks at one object, so neither the sibling nor the parent list sees
// the cell's record.
TEST_F(DressUpSeam, ARecordIsFoundThroughTheMarkerOnItsCellOnly) {
  GameObject* list = Make("List");
  GameObject* cell = Make("Cell", list);
  GameObject* sibling = Make("Sibling", list);
  ItemRecord* record = cell->AddComponent<ItemRecord>();
  EXPECT_EQ(cell->GetComponent<DressUpItemMarker>(), record);
  EXPECT_EQ(sibling->GetComponent<DressUpItemMarker>(), nullptr);
  EXPECT_EQ(list->GetComponent<DressUpItemMarker>(), nullptr);
  // Searching downwards from the list does reach the cell, and finds the one record there.
  EXPECT_EQ(list->GetComponentsInChildren<DressUpItemMarker>().size(), 1u);
}

TEST_F(DressUpSeam, ChangeFinishKeepsOneEntryPerNameInFirstOrder) {
  auto* controller = Make("Salon")->AddComponent<SalonController>();
  // The second "lips" and the second "eyes" are dropped, so five reports leave three names, each
  // at the position of its first report.
  for (const char* name : {"lips", "eyes", "lips", "cheeks", "eyes"})
    controller->ChangeFinish(name);
  EXPECT_EQ(controller->changeTypeNameList, (std::vector<std::string>{"lips", "eyes", "cheeks"}));
  // The same method must also be reachable by its name, with the argument passed as a std::string.
  controller->gameObject()->SendMessage("ChangeFinish", std::string("brows"));
  EXPECT_EQ(controller->changeTypeNameList.back(), "brows");
}

TEST_F(DressUpSeam, AReportReachesTheRecorderOnAGrandparentAndNothingHappensWithoutOne) {
  GameObject* salon = Make("Salon");
  auto* controller = salon->AddComponent<SalonController>();
  // "lips" sits two levels below the recorder, so ReportChange has to climb past Panel, which has
  // none.
  GameObject* canvas = Make("lips", Make("Panel", salon));
  EXPECT_TRUE(DressUpChangeRecorder::ReportChange(canvas, canvas->name()));
  EXPECT_EQ(controller->changeTypeNameList, std::vector<std::string>{"lips"});

  GameObject* alone = Make("eyes", Make("Elsewhere"));
  // A chain without a recorder and a null start both answer false, add no name and log nothing.
  EXPECT_FALSE(DressUpChangeRecorder::ReportChange(alone, alone->name()));
  EXPECT_FALSE(DressUpChangeRecorder::ReportChange(nullptr, "none"));
  EXPECT_EQ(controller->changeTypeNameList, std::vector<std::string>{"lips"});
  EXPECT_TRUE(log.Records().empty());
}

}  // namespace
