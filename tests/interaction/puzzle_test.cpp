// The free-build puzzle: the stored layout, the next button, the end of an operation, contacts
// and the connection walk, the palette, the trash can and the pieces' scale.
#include "interaction/puzzle/puzzle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/lists/list_drag_out.h"
#include "interaction/puzzle/operating_arm.h"
#include "interaction/trigger_activation.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/input/input.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probe.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace game {
namespace {

using namespace platform;
using test_support::ExpectNear;
using test_support::GroupAlphaOf;

// Works in world units with 1 x 1 pieces and mostly calls the controller directly instead of
// sending presses. Open comes first, then Place; contacts need a frame to be noticed, so a test
// steps after it moves a piece and before it reads isFirm. Templates are registered in SetUp
// because both Place and a stored layout load pieces by "Lv3/" plus the key.
class PuzzleTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    test_support::Probe::defaultTrace = &trace;
    world().resources().RegisterTemplate("Lv3/Block", [this] { return Piece("Block"); });
    world().resources().RegisterTemplate("Lv3/Plank", [this] { return Piece("Plank"); });
  }
  void TearDown() override {
    // The default trace is a static pointer to a member of this fixture. Left set, it would point
    // at a destroyed trace when the next test makes a probe.
    test_support::Probe::defaultTrace = nullptr;
    WorldTest::TearDown();
  }
  // A piece: a 1 x 1 trigger box, a canvas group and a PuzzleItem of `key`.
  GameObject* Piece(const std::string& key, Transform* parent = nullptr) {
    GameObject* go = Make(key, parent ? parent->gameObject() : nullptr);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({1, 1});
    // Triggers report contacts without pushing each other apart, so overlapping pieces stay
    // exactly where a test puts them.
    box->isTrigger = true;
    go->AddComponent<CanvasGroup>();
    go->AddComponent<PuzzleItem>()->key = key;
    return go;
  }
  // The controller with its start area (a 2 x 2 box at (0, -5)), the work area, the arm, the
  // buttons and the finish probe; `setup` runs before its creation.
  PuzzleCtrl* Open(const std::function<void(PuzzleCtrl&)>& setup = {}) {
    return Build([&] {
      GameObject* root = Make("Puzzle");
      root->SetActive(false);
      GameObject* start = Make("Start", root);
      // The area covers x from -1 to 1 and y from -6 to -4, so a piece at (0, -4.5) touches it.
      start->transform()->SetPosition({0, -5, 0});
      start->AddComponent<BoxCollider2D>()->SetSize({2, 2});
      start->AddComponent<PuzzleStartArea>();
      work = Make("Work", root)->transform();
      // The arm, the buttons and the finish object are not under the root. Destroying the
      // controller's object takes the start and work areas with it but leaves these behind, and
      // the next Open makes its own.
      GameObject* arm = Make("Arm");
      arm->AddComponent<ViewItemDisplay>();
      armCtrl = arm->AddComponent<OperatingArmCtrl>();
      armCtrl->content = Make("Content", arm)->transform();
      next = Make("Next");
      next->AddComponent<ViewItemDisplay>();
      cls = Make("Class");
      cls->AddComponent<ViewItemDisplay>();
      GameObject* finish = Make("Finish");
      finish->AddComponent<test_support::Probe>();
      ctrl = root->AddComponent<PuzzleCtrl>();
      ctrl->operatingArmCtrl = armCtrl;
      ctrl->factoryArea = work;
      ctrl->nextBtn = next;
      ctrl->classBtn = cls;
      // The finish message calls Ping on the probe, which shows up in the trace as "Finish.Ping".
      ctrl->finishMessage = MyMessage(finish, "Ping", "", {});
      // Runs after the default links are set, so it can replace them, and before the root is
      // activated, so the controller starts with the changed values.
      if (setup) setup(*ctrl);
      root->SetActive(true);
      return ctrl;
    });
  }
  // A piece made from its template under the work area at `pos`.
  PuzzleItem* Place(const std::string& key, Vector3 pos) {
    PuzzleItem* p = Build([&] {
      GameObject* go = Instantiate(*world().resources().LoadTemplate("Lv3/" + key), work);
      go->SetActive(true);
      go->transform()->SetPosition(pos);
      return go->GetComponent<PuzzleItem>();
    });
    return p;
  }
  // Returns the pieces in child order, which the layout test relies on when it indexes them.
  // Children without a PuzzleItem and objects already destroyed are left out, but inactive pieces
  // count.
  std::vector<PuzzleItem*> InWork() const {
    std::vector<PuzzleItem*> pieces;
    for (int i = 0; i < work->childCount(); ++i)
      if (auto* p = work->GetChild(i)->gameObject()->GetComponent<PuzzleItem>();
          p && work->GetChild(i)->gameObject()->alive())
        pieces.push_back(p);
    return pieces;
  }

  test_support::Trace trace;
  PuzzleCtrl* ctrl = nullptr;
  OperatingArmCtrl* armCtrl = nullptr;
  Transform* work = nullptr;
  GameObject* next = nullptr;
  GameObject* cls = nullptr;
};

// ------------------------------------------------------------------------------ layout

TEST_F(PuzzleTest, TheLayoutIsStoredAsOneRecordPerPieceAndReadBackExactly) {
  Open();
  PuzzleItem* a = Place("Block", {1, 2, 0});
  PuzzleItem* b = Place("Plank", {-3, 0.5f, 0});
  b->transform()->SetLocalEulerAngles({0, 0, 30});
  b->transform()->SetLocalScale({1.7f, 1.7f, 1});
  ctrl->Save();
  const std::string text = Prefs::GetString("Puzzle");
  // A bar follows each record, the last one too, so splitting the text on bars leaves an empty
  // tail that loading has to ignore.
  EXPECT_EQ(text, a->Save() + "|" + b->Save() + "|");
  EXPECT_NE(text.find(R"({"key":"Plank","position":{"x":-3,"y":0.5,"z":0})"), std::string::npos)
      << text;

  // The old pieces go with their work area, so whatever the second Open shows can only come from
  // the stored text.
  platform::Destroy(work->gameObject());
  StepFrames(1);
  Open();
  StepFrames(1);  // loaded before the first frame
  const auto back = InWork();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0]->key, "Block");
  ExpectNear(back[0]->transform()->localPosition(), Vector3{1, 2, 0});
  EXPECT_EQ(back[1]->transform()->localEulerAngles().z, 30);
  // Compared exactly: 1.7f has no exact binary form, so the text must keep enough digits to give
  // back the same float.
  EXPECT_EQ(back[1]->transform()->localScale(), (Vector3{1.7f, 1.7f, 1}));
}

TEST_F(PuzzleTest, OddStoredTextsLoadWhatTheyCan) {
  const std::string good =
      R"({"key":"Block","position":{"x":0,"y":0,"z":0},"angle":{"x":0,"y":0,"z":0},"scale":{"x":1,"y":1,"z":1}})";
  struct Row {
    std::string text;
    std::size_t pieces;
  };
  // A bad record costs only itself: the row with a broken text between two good ones still loads 2
  // pieces. A missing last bar does no harm, and a key that leads to no template loads nothing.
  for (const Row& row :
       {Row{"", 0}, Row{"|||", 0}, Row{good + "|{bad|" + good + "|", 2},
        Row{R"({"position":{"x":1}}|)", 0}, Row{good, 1}, Row{R"({"key":"Missing"}|)", 0},
        Row{R"({"key":"../x"}|)", 0}, Row{R"({"key":"/abs"}|)", 0}}) {
    // Stored before Open, because the controller reads the layout as it starts.
    Prefs::SetString("Puzzle", row.text);
    Open();
    StepFrames(1);
    EXPECT_EQ(InWork().size(), row.pieces) << row.text;
    Destroy(ctrl->gameObject());
    StepFrames(1);
  }
  // The log is not cleared between rows, so these lines look back over all of them: the first
  // message answers the broken record, the second the record that has only a position.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Puzzle: a stored piece does not read"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Puzzle: a stored piece has no key"));
}

TEST_F(PuzzleTest, AnEmptyKeyNeitherReadsNorWrites) {
  // A marker under the very key the controller is given: if Save wrote there, the piece's record
  // would replace it.
  Prefs::SetString("", "x");
  Open([](PuzzleCtrl& c) { c.saveKey = ""; });
  StepFrames(1);
  Place("Block", {0, 0, 0});
  ctrl->Save();
  EXPECT_EQ(Prefs::GetString(""), "x");
  EXPECT_TRUE(InWork().size() == 1u);
}

TEST_F(PuzzleTest, ADisplayLayoutLosesThePieceComponentsAndIsNeverSavedOver) {
  const std::string stored =
      R"({"key":"Block","position":{"x":0,"y":0,"z":0},"angle":{"x":0,"y":0,"z":0},"scale":{"x":1,"y":1,"z":1}}|)";
  Prefs::SetString("Puzzle", stored);
  // Replaces the template from SetUp with one that also carries a TriggerActivation, so the test
  // can see that component removed as well.
  world().resources().RegisterTemplate("Lv3/Block", [this] {
    GameObject* go = Piece("Block");
    go->AddComponent<TriggerActivation>();
    return go;
  });
  Open([](PuzzleCtrl& c) { c.PuzzleItemEditor = false; });
  StepFrames(1);
  ASSERT_EQ(work->childCount(), 1);
  GameObject* shown = work->GetChild(0)->gameObject();
  EXPECT_FALSE(shown->GetComponent<PuzzleItem>());
  EXPECT_FALSE(shown->GetComponent<Collider2D>());
  EXPECT_FALSE(shown->GetComponent<TriggerActivation>());
  // A press normally saves the layout. The shown pieces have lost their PuzzleItem, so a save here
  // would find no records to write and would wipe the stored text.
  ctrl->NextBtnClick();
  EXPECT_EQ(Prefs::GetString("Puzzle"), stored);
  EXPECT_TRUE(log.Contains("is no piece"));
}

// ------------------------------------------------------------------------------ next button

TEST_F(PuzzleTest, TheNextButtonShowsOnceWithMorePiecesThanEnough) {
  Open();
  // The pieces stand 3 apart and do not touch, so they are firm only because ChangeDisplay(true)
  // says so.
  for (int i = 0; i < 5; ++i) Place("Block", {float(i) * 3, 5, 0})->ChangeDisplay(true);
  ctrl->FinishCheck();
  EXPECT_FALSE(ctrl->nextBtnIsShow) << "five is not more than five";
  Place("Block", {20, 5, 0})->ChangeDisplay(true);
  ctrl->FinishCheck();
  EXPECT_TRUE(ctrl->nextBtnIsShow);
  StepFrames(60);
  EXPECT_TRUE(next->GetComponent<ViewItemDisplay>()->isShowing());

  log.Clear();
  ctrl->NextBtnClick();
  StepFrames(30);
  EXPECT_FALSE(next->GetComponent<ViewItemDisplay>()->isShowing());
  EXPECT_EQ(log.Count("play sound:笑声"), 1);
  const std::string stored = Prefs::GetString("Puzzle");
  // One bar per record, so six bars mean that all six pieces were stored.
  EXPECT_EQ(std::count(stored.begin(), stored.end(), '|'), 6);
  auto finished = [&] { return std::count(trace.begin(), trace.end(), "Finish.Ping"); };
  Advance(0.6);  // 1.1 s after the press
  EXPECT_EQ(finished(), 0);
  // This is 1.3 s after the press, so the finish message is sent between 1.1 s and 1.3 s, and only
  // once.
  Advance(0.2);
  EXPECT_EQ(finished(), 1);
}

TEST_F(PuzzleTest, ThePressSavesAHeldPieceWhereItsCopyStandsAndNotAThrownAwayOne) {
  Open();
  PuzzleItem* kept = Place("Block", {0, -4.5f, 0});  // on the start area
  PuzzleItem* gone = Place("Plank", {30, 30, 0});
  StepFrames(2);
  gone->DeleteSelf();
  // A thrown-away piece stays in the work area for 1 s. Half way through it is still there to be
  // found, so the save has to leave it out by its state.
  Advance(0.5);
  ctrl->OperateStart(kept->gameObject());
  GameObject* copy = armCtrl->content->GetChild(0)->gameObject();
  copy->transform()->SetPosition({0.5f, -4.5f, 0});
  StepFrames(2);  // the copy touches the start area
  ctrl->NextBtnClick();
  const std::string text = Prefs::GetString("Puzzle");
  // The piece's record is made after the press, from its new place. The texts match only if the
  // press ended the operation first and saved afterwards; the other order would have stored the
  // old place.
  EXPECT_EQ(text, kept->Save() + "|");
  ExpectNear(kept->transform()->position(), Vector3{0.5f, -4.5f, 0});
}

// ------------------------------------------------------------------------------ operations

TEST_F(PuzzleTest, TheEndOfAnOperationPlacesThePieceAndThrowsLooseOnesAway) {
  struct Row {
    const char* what;
    bool copy, touches;
  };
  for (const Row& row : {Row{"firm copy", true, true}, Row{"loose copy", true, false},
                         Row{"no copy", false, false}}) {
    SCOPED_TRACE(row.what);
    Open();
    // At (10, 10) the piece touches nothing, so whether it is firm at the end depends on what its
    // copy touched.
    PuzzleItem* piece = Place("Block", {10, 10, 0});  // loose: its copy is only firm by contact
    PuzzleItem* loose = Place("Plank", {20, 20, 0});
    ctrl->OperateStart(piece->gameObject());
    EXPECT_FALSE(piece->gameObject()->activeSelf()) << "hidden while the arm holds its copy";
    auto* copy = armCtrl->content->GetChild(0)->gameObject()->GetComponent<PuzzleItem>();
    ASSERT_TRUE(copy && copy->isActive);
    copy->transform()->SetPosition(row.touches ? Vector3{0, -4.5f, 0} : Vector3{-20, 0, 0});
    copy->transform()->SetLocalEulerAngles({0, 0, 45});
    copy->ScaleChange(1);
    // Gives the contacts time to follow the copy to its new place; the end of the operation
    // decides by them.
    StepFrames(2);
    // Removed at once, because an ordinary Destroy takes effect later and OperateEnd, called in
    // the same frame, would still find the copy.
    if (!row.copy) DestroyImmediate(copy->gameObject());
    log.Clear();
    ctrl->OperateEnd();
    EXPECT_TRUE(piece->gameObject()->activeSelf());
    EXPECT_FALSE(ctrl->pickUpGO);
    EXPECT_EQ(log.Count("play sound:chuxian"), 1);
    EXPECT_TRUE(loose->thrownAway) << "a loose piece goes at every end";
    if (row.copy) {
      ExpectNear(piece->transform()->position(), copy->transform()->position());
      EXPECT_NEAR(piece->transform()->eulerAngles().z, 45, 1e-3);
      EXPECT_EQ(piece->scaleValue, 1);
      EXPECT_EQ(piece->isFirm, row.touches);
      EXPECT_EQ(piece->thrownAway, !row.touches);
      if (!row.touches) {
        // Two pieces are thrown away here, the operated one and the loose plank, and each plays
        // the sound.
        EXPECT_EQ(log.Count("play sound:daojuchuxian"), 2);
        const Ref<PuzzleItem> ref(piece);
        Advance(1.1);
        EXPECT_FALSE(ref) << "gone after 1 s";
      } else {
        EXPECT_EQ(GroupAlphaOf(piece), 1);
      }
    } else {
      EXPECT_TRUE(log.Contains("item is null"));
    }
    Destroy(ctrl->gameObject());
    StepFrames(1);
  }
}

TEST_F(PuzzleTest, WithoutAControllerOrArmPressesEndInTheGuard) {
  // Open has not run, so the press finds no controller and has to end with a log line. The
  // temporary event data lives until the end of the whole statement, so the reference is valid
  // throughout the call.
  Build([&] { return Piece("Block"); })
      ->GetComponent<PuzzleItem>()
      ->OnPointerDown(*std::make_unique<PointerEventData>());
  EXPECT_TRUE(log.Contains("no puzzle controller in this scene"));
  Open([](PuzzleCtrl& c) { c.operatingArmCtrl = {}; });
  ctrl->OperateStart(Place("Block", {0, 0, 0})->gameObject());
  EXPECT_TRUE(log.Contains("the arm or the work area is not set"));
  // OperateStart gives up before it records a pick-up, so no operation is left half begun.
  EXPECT_FALSE(ctrl->pickUpGO);
}

// ------------------------------------------------------------------------------ contacts

TEST_F(PuzzleTest, ContactsMakeAPieceFirmUntilTheLastOneLeaves) {
  Open();
  PuzzleItem* a = Place("Block", {0, 10, 0});
  // Half a unit apart, less than a piece's width, so the two overlap.
  PuzzleItem* b = Place("Block", {0.5f, 10, 0});
  StepFrames(1);
  EXPECT_TRUE(a->isFirm);
  ASSERT_EQ(a->collisionGOs.size(), 1u);
  EXPECT_EQ(a->collisionGOs[0].get(), b->gameObject());
  b->transform()->SetPosition({10, 10, 0});
  StepFrames(1);
  EXPECT_FALSE(a->isFirm);
  EXPECT_TRUE(a->collisionGOs.empty());

  // Declared attached: firm until something that touched it leaves.
  a->ChangeDisplay(true);
  StepFrames(1);
  EXPECT_TRUE(a->isFirm);
  b->transform()->SetPosition({0.5f, 10, 0});
  StepFrames(1);
  // The flag was set by hand, yet this leave clears it, because the contact that ends was the last
  // one in the list.
  b->transform()->SetPosition({10, 10, 0});
  StepFrames(1);
  EXPECT_FALSE(a->isFirm);
}

TEST_F(PuzzleTest, TheConnectionWalkFollowsChainsFromTheStartArea) {
  Open();
  // Pieces start at scale 1.15, a half side of 0.575. The first spans y from -4.575 to -3.425 and
  // overlaps the area, whose top is at -4; the second starts at -3.775, so it reaches the first
  // but not the area.
  PuzzleItem* first = Place("Block", {0, -4, 0});      // touches the start area
  PuzzleItem* second = Place("Block", {0, -3.2f, 0});  // touches only the first
  PuzzleItem* g1 = Place("Plank", {10, 10, 0});        // a group touching only itself
  PuzzleItem* g2 = Place("Plank", {10.5f, 10, 0});
  PuzzleItem* lone = Place("Block", {-10, 10, 0});
  // Firm by declaration and g1 and g2 by touching each other, yet none has a chain to the start
  // area, so the walk must overrule both kinds of firmness.
  lone->ChangeDisplay(true);
  StepFrames(2);
  ctrl->CheckAllItem();
  for (PuzzleItem* p : {first, second}) EXPECT_TRUE(p->isFirm) << p->gameObject()->name();
  for (PuzzleItem* p : {g1, g2, lone}) {
    EXPECT_FALSE(p->isFirm);
    EXPECT_FLOAT_EQ(GroupAlphaOf(p), 0.4f);
  }
  // The result keeps the order of the first list and names an object once even if it appears there
  // twice: {g1, g2, g1} with {g2, g1} gives {g1, g2}.
  EXPECT_EQ(PuzzleCtrl::GetSameItems({g1->gameObject(), g2->gameObject(), g1->gameObject()},
                                     {g2->gameObject(), g1->gameObject()}),
            (GOList{g1->gameObject(), g2->gameObject()}));
}

// ------------------------------------------------------------------------------ palette

TEST_F(PuzzleTest, AClickGlidesAnAttachedPieceToTheCentreAndAPullHandsOneToTheArm) {
  Open();
  GameObject* list = Build([&] {
    GameObject* l = Make("List");
    l->AddComponent<ScrollRect>();
    GameObject* button = Make("BlockButton", l);
    button->transform()->SetPosition({-8, 3, 0});
    // The test later reads a Button and a DragDirectionCheckBtn from this object without adding
    // them, so the creater itself has to bring them.
    auto* creater = button->AddComponent<PuzzleItemCreater>();
    creater->prefab = world().resources().LoadTemplate("Lv3/Block");
    return l;
  });
  StepFrames(1);
  auto* creater = list->GetComponentInChildren<PuzzleItemCreater>();
  creater->gameObject()->GetComponent<Button>()->onClick.Invoke();
  auto pieces = InWork();
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_TRUE(pieces[0]->isFirm);
  ExpectNear(pieces[0]->transform()->position(), Vector3{-8, 3, 0});
  // The piece takes no presses while it glides, so it cannot be picked up on the way; this is
  // undone on arrival.
  EXPECT_FALSE(pieces[0]->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts);
  Advance(0.6);
  ExpectNear(pieces[0]->transform()->localPosition(), Vector3{0, 0, 0});
  EXPECT_TRUE(pieces[0]->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts);
  // The piece arrives at the centre touching nothing and stays only because the click made it
  // firm.
  EXPECT_FALSE(pieces[0]->thrownAway);

  creater->gameObject()->GetComponent<DragDirectionCheckBtn>()->HorizontalEvent.Invoke();
  ASSERT_EQ(work->childCount(), 2);
  GameObject* pulled = work->GetChild(1)->gameObject();
  EXPECT_FALSE(pulled->activeSelf()) << "hidden: the arm holds its copy";
  EXPECT_EQ(ctrl->pickUpGO.get(), pulled);
  // Unlike the clicked piece, a pulled one is not declared firm; what its copy touches on release
  // decides whether it stays.
  EXPECT_FALSE(pulled->GetComponent<PuzzleItem>()->isFirm);
  // The list is switched off during the pull, or the same drag would scroll it too.
  EXPECT_FALSE(list->GetComponent<ScrollRect>()->enabled());
  EXPECT_EQ(log.Count("play sound:小升级"), 2);
}

// ------------------------------------------------------------------------------ trash can

class TrashCanTest : public PuzzleTest {
 protected:
  TrashCan* Can() {
    return Build([&] {
      GameObject* go = Make("Can");
      // The can covers x from 9 to 11 and y from -1 to 1, clear of the start area, so no piece
      // touches both.
      go->transform()->SetPosition({10, 0, 0});
      go->AddComponent<BoxCollider2D>()->SetSize({2, 2});
      return go->AddComponent<TrashCan>();
    });
  }
};

TEST_F(TrashCanTest, ItOpensWhileTouchedAndEmptiesOnARelease) {
  Open();
  TrashCan* can = Can();
  PuzzleItem* p = Place("Block", {10, 0, 0});
  StepFrames(1);
  EXPECT_TRUE(can->isOpen);
  EXPECT_TRUE(log.Contains("Open"));
  p->transform()->SetPosition({20, 0, 0});
  StepFrames(1);
  EXPECT_FALSE(can->isOpen);
  EXPECT_TRUE(log.Contains("Closed"));
  p->transform()->SetPosition({10, 0, 0});
  StepFrames(1);
  // This stands in for a release over the open can. The piece is not held by the arm, so it is
  // thrown away and pops, and the can's list is emptied so that a later release does not meet it
  // again.
  can->DeleteItems();
  EXPECT_TRUE(p->thrownAway);
  EXPECT_TRUE(can->collisionGOs.empty());
}

TEST_F(TrashCanTest, APlacedPieceSurvivesTheCanEmptyingLater) {
  Open();
  TrashCan* can = Can();
  PuzzleItem* placed = Place("Block", {0, -4.5f, 0});
  PuzzleItem* over = Place("Plank", {10, 0, 0});
  // Made firm so that OperateEnd, which throws loose pieces away, does not take it; its end is
  // then the can's doing.
  over->ChangeDisplay(true);
  StepFrames(1);
  ctrl->OperateStart(placed->gameObject());
  armCtrl->content->GetChild(0)->gameObject()->transform()->SetPosition({0, -4.5f, 0});
  StepFrames(2);
  ctrl->OperateEnd();
  StepFrames(2);
  can->DeleteItems();  // what a release anywhere does while the can is open
  const Ref<PuzzleItem> placedRef(placed), overRef(over);
  // Long enough for the 1 s a thrown-away piece still lives, so both outcomes are final when they
  // are read.
  StepFrames(70);
  EXPECT_TRUE(placedRef) << "the last operated piece is placed, not held";
  EXPECT_FALSE(overRef);
}

TEST_F(TrashCanTest, APieceHeldOverTheCanGoesAndTheArmCloses) {
  Open();
  TrashCan* can = Can();
  PuzzleItem* held = Place("Block", {0, -4.5f, 0});
  StepFrames(1);
  ctrl->OperateStart(held->gameObject());
  // Only the copy moves over the can; the held piece stays hidden at the start area. The can
  // therefore has to find the held piece through the operation and not through its own contact.
  armCtrl->content->GetChild(0)->transform()->SetPosition({10, 0, 0});  // the copy over the can
  StepFrames(2);
  ASSERT_TRUE(can->isOpen);
  const Ref<PuzzleItem> ref(held);
  can->DeleteItems();
  // No frame passes after DeleteItems: the held piece is destroyed, the pick-up cleared and the
  // arm closed within the call.
  EXPECT_FALSE(ref);
  EXPECT_FALSE(ctrl->pickUpGO);
  EXPECT_FALSE(armCtrl->isActive);
}

TEST_F(PuzzleTest, ScaleFollowsItsValueWithinTheRange) {
  Open();
  PuzzleItem* p = Place("Block", {0, 0, 0});
  // With a range of 0.3 to 2, the value 0.5 gives 0.3 + 1.7 * 0.5 = 1.15. The values -1 and 2 lie
  // outside 0 to 1 and stop at the ends, 0.3 and 2.
  for (auto [value, scale] : {std::pair{0.5f, 1.15f}, {-1.0f, 0.3f}, {2.0f, 2.0f}}) {
    p->ScaleChange(value);
    EXPECT_NEAR(p->transform()->localScale().x, scale, 1e-5) << value;
    EXPECT_NEAR(p->transform()->localScale().y, scale, 1e-5);
    EXPECT_EQ(p->transform()->localScale().z, 1);
  }
}

TEST_F(PuzzleTest, OnlyTheWorkingCopyAnswersTheDevelopmentKeys) {
  Open();
  PuzzleItem* placed = Place("Block", {0, 0, 0});
  PuzzleItem* held = Place("Block", {5, 5, 0});
  ctrl->OperateStart(held->gameObject());
  Transform* copy = armCtrl->content->GetChild(0);
  // The key is down for one frame and up for the next, so each call counts as one fresh press and
  // gives one step.
  auto press = [&](KeyCode key) {
    InputFeed::Key(key, true);
    StepFrames(1);
    InputFeed::Key(key, false);
    StepFrames(1);
  };
  press(KeyCode::W);
  EXPECT_NEAR(copy->localScale().x, 1.25f, 1e-5);
  EXPECT_NEAR(copy->localScale().y, 1.25f, 1e-5);
  press(KeyCode::S);
  press(KeyCode::S);
  EXPECT_NEAR(copy->localScale().x, 1.05f, 1e-5);
  // Twelve steps of 0.1 from 1.05 would reach 2.25, so the last ones run into the limit.
  for (int i = 0; i < 12; ++i) press(KeyCode::W);
  EXPECT_EQ(copy->localScale(), (Vector3{2, 2, 1})) << "clamped to scaleMax";
  press(KeyCode::A);
  EXPECT_NEAR(copy->localEulerAngles().z, 10, 1e-4);
  // From 10, two turns of -10 give -10, which reads as 350.
  press(KeyCode::D);
  press(KeyCode::D);
  EXPECT_NEAR(copy->localEulerAngles().z, 350, 1e-4);  // angles read within 0..360
  EXPECT_NEAR(placed->transform()->localScale().x, 1.15f, 1e-5) << "a placed piece ignores them";
}

}  // namespace
}  // namespace game
