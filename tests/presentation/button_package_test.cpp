// The in-game button pack: the two layouts and their swing, the mask, the fold paths with and
// without the screenshot panel, the edition and like entries; and the two small button
// components.
#include "presentation/buttons/button_package.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/services/ad_pages.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/screenshot/screenshot_mode.h"
#include "presentation/views/view_display.h"
#include "tests/support/game/fake_ad_manager.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// Writes the "Play" messages it receives into a shared list.
class PackProbe : public platform::Behaviour {
  COMPONENT(PackProbe, platform::Behaviour)
 public:
  // Borrowed, not owned: the list must outlive the component. While it is null, a Play message
  // leaves no trace.
  std::vector<std::string>* said = nullptr;
  void Play() {
    if (said) said->push_back("finMsg");
  }
};
// Play is listed as a METHOD because no test calls it directly: messages such as finMsg reach it
// on their TargetGO.
REGISTER_COMPONENT(PackProbe, METHOD(Play))

namespace {

using namespace platform;
namespace ui = test_support::ui;
using Dir = ButtonItem::Direction;

using test_support::kFrame64;
// Measured from the canvas centre, so on the 1920 x 1080 screen the pack sits at (160, 940).
constexpr Vector2 kPackAt{-800, 400};
constexpr Vector2 kEmpty{1500, 200};  // a screen point outside every entry

class ButtonPackageTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Build([&] {
      canvas = ui::ScreenCanvas();
      game = ui::Button("Game", canvas, kEmpty - Vector2{960, 540}, {200, 200});
      // Taking half the screen off kEmpty turns it into an offset from the centre, (540, -340).
      // The button thus lies right under that point, and gameTaps tells whether a tap there got
      // past the mask.
      game->onClick.AddListener([this] { ++gameTaps; });
      top = ui::SubCanvas("PackCanvas", canvas, 10);
      return 0;
    });
  }
  // A layout is {direction, slot, shown}, with slots 200 units apart: Start opens in horizontal
  // slot 3, so it ends at x = 600, and Map in vertical slot 2 ends at y = -400. Slot 0 is the
  // pack's own position.
  Button* Entry(RectTransform* pack, const std::string& name, ButtonItem::ButtonDisplayInfo folded,
                ButtonItem::ButtonDisplayInfo open) {
    Button* button = ui::Button(name, pack, {0, 0}, {120, 120});
    auto* item = button->gameObject()->AddComponent<ButtonItem>();
    item->displayInfo1 = folded;
    item->displayInfo2 = open;
    return button;
  }
  ButtonPackage* Pack(bool withRequired = true) {
    // Components added in Build wake only after the lambda has returned, so the buttons and the
    // message target assigned in it are in place when the pack starts.
    pack = Build([&] {
      RectTransform* rect = ui::Rect("Pack", top, kPackAt, {120, 120});
      auto* p = rect->gameObject()->AddComponent<ButtonPackage>();
      Button* settings =
          Entry(rect, "Settings", {Dir::vertical, 0, true}, {Dir::vertical, 0, false});
      Button* cancel = Entry(rect, "Cancel", {Dir::vertical, 0, false}, {Dir::vertical, 0, true});
      Button* start = Entry(rect, "Start", {Dir::vertical, 0, false}, {Dir::horizonta, 3, true});
      Button* map = Entry(rect, "Map", {Dir::vertical, 0, false}, {Dir::vertical, 2, true});
      RectTransform* like = ui::Rect("Like", rect, {0, 0}, {120, 120});
      // Only the open layout is given. The first test expects Like to be hidden while folded, so a
      // default displayInfo1 has to mean "not shown".
      like->gameObject()->AddComponent<ButtonItem>()->displayInfo2 = {Dir::horizonta, 1, true};
      // The button is a child of the entry, not the entry itself. It gets no LikeBtn2 here, so
      // that a test can see the pack add one.
      likeButton = ui::Button("LikeButton", like);
      Entry(rect, "More", {Dir::vertical, 0, false}, {Dir::horizonta, 2, true});
      if (withRequired) {
        p->settingBtn = settings;
        p->cancelBtn = cancel;
        p->startBtn = start;
      }
      p->mapBtn = map;
      auto* probe = rect->gameObject()->AddComponent<PackProbe>();
      probe->said = &said;
      p->finMsg.TargetGO = rect->gameObject();
      return p;
    });
    // The event, the message and the panel's close all write into the one list, which makes their
    // order testable.
    pack->finEvent.AddListener([this] { said.push_back("finEvent"); });
    // The folded layout is applied in this first frame; before it the entries do not yet have the
    // state the tests start from.
    Frames(1);
    return pack;
  }
  // The screenshot panel at its scene path; its close is written into `said`.
  void Panel() {
    // The object names must add up to ButtonPackage::kScreenShotPanelPath, by which the panel is
    // looked up; renaming one of them makes the panel count as absent.
    Build([&] {
      Canvas* root = ui::ScreenCanvas("Canvas_public_相机");
      RectTransform* view = ui::Stretch("View", root);
      RectTransform* panel = ui::Stretch("ScreenShotPackage横屏", view);
      panel->gameObject()->AddComponent<ViewDisplay>();
      panel->gameObject()->AddComponent<ScreenShotManager>()->FinishEvent.AddListener(
          [this] { said.push_back("panel closed"); });
      return 0;
    });
    Frames(1);
  }
  Transform* Item(const std::string& name) const { return pack->transform()->Find(name); }
  static CanvasGroup* GroupOf(Transform* t) { return t->gameObject()->GetComponent<CanvasGroup>(); }
  // '1' shown and touchable, '0' hidden and letting touches through.
  std::string Look(const std::string& name) const {
    // Alpha and touch blocking have to agree. An entry that is visible but lets touches through,
    // or is caught half faded, reads "?" and so fails a comparison with either state.
    const CanvasGroup* g = GroupOf(Item(name));
    return g->alpha() == 1 && g->blocksRaycasts    ? "1"
           : g->alpha() == 0 && !g->blocksRaycasts ? "0"
                                                   : "?";
  }
  float Angle(const std::string& name) const {
    // Turns an angle such as 359 into -1, so that a swing slightly past zero still compares as
    // near 0.
    float z = Item(name)->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  void Frames(int n) { StepFrames(n, kFrame64); }
  void Run(double seconds) { Advance(seconds, kFrame64); }
  CanvasGroup* MaskGroup() const { return pack->mask->GetComponent<CanvasGroup>(); }

  Canvas* canvas = nullptr;
  Canvas* top = nullptr;
  Button* game = nullptr;
  Button* likeButton = nullptr;
  ButtonPackage* pack = nullptr;
  int gameTaps = 0;
  std::vector<std::string> said;
  test_support::Pointer finger{test_support::Pointer::Mode::Touch, 0, kFrame64};
};

TEST_F(ButtonPackageTest, TheFirstFrameShowsTheFoldedLayout) {
  Pack();
  EXPECT_FALSE(pack->isOpen);
  // Settings, Cancel, Start, Map, Like and More: the pack collects the entries from their
  // ButtonItem components, not from its button fields, which leave out Like and More.
  EXPECT_EQ(pack->items.size(), 6u);
  for (const char* name : {"Cancel", "Start", "Map", "Like", "More"}) {
    EXPECT_EQ(Look(name), "0") << name;
    EXPECT_EQ(Item(name)->localPosition(), Vector3(0, 0, 0)) << name;
  }
  EXPECT_EQ(Look("Settings"), "1");
}

// The timeline checked here: the move takes 0.3 s, the swing runs from 0.15 to 0.45 s with its
// peak of 60 degrees at 0.3 s, and a fold hides the entries only at 0.45 s.
TEST_F(ButtonPackageTest, UnfoldingMovesThenSwingsAndFoldingHidesAfterTheSwingBack) {
  Pack();
  pack->settingBtn->Press();
  EXPECT_TRUE(pack->isOpen);
  EXPECT_EQ(Look("Start"), "1");  // shown the moment the unfolding starts
  Run(0.14);
  EXPECT_GT(Item("Start")->localPosition().x, 0);
  EXPECT_LT(Item("Start")->localPosition().x, 600);
  EXPECT_NEAR(Angle("Start"), 0, 1e-3);  // the swing starts halfway
  Run(0.16);                             // 0.3 s
  EXPECT_FLOAT_EQ(Item("Start")->localPosition().x, 600);
  EXPECT_FLOAT_EQ(Item("Map")->localPosition().y, -400);
  EXPECT_FLOAT_EQ(Item("More")->localPosition().x, 400);
  // A whole degree of tolerance, because the sampled frame need not fall exactly on the peak of
  // the swing.
  EXPECT_NEAR(Angle("Start"), 60, 1);
  Run(0.16);
  EXPECT_NEAR(Angle("Start"), 0, 1e-3);
  EXPECT_EQ(Look("Settings"), "0");

  pack->cancelBtn->Press();
  EXPECT_FALSE(pack->isOpen);
  // Settings comes back at once, while the entries that fold away stay visible until their swing
  // is over.
  EXPECT_EQ(Look("Settings"), "1");
  Run(0.42);
  EXPECT_EQ(Look("Start"), "1");  // still swinging back
  EXPECT_FLOAT_EQ(Item("Start")->localPosition().x, 0);
  Run(0.06);
  EXPECT_EQ(Look("Start"), "0");
}

TEST_F(ButtonPackageTest, AChangeMidWayStartsFromWhereTheEntriesAreAndDropsAWaitingVanish) {
  Pack();
  pack->DisplayType1();
  Run(0.14);
  // Mid-move, between 0 and 600. The fold must continue from here: a jump to either end would
  // break the two bounds checked one frame later.
  const float mid = Item("Start")->localPosition().x;
  pack->CloseMask_();
  Frames(1);
  EXPECT_LT(Item("Start")->localPosition().x, mid);
  EXPECT_GT(Item("Start")->localPosition().x, 0);
  Run(0.2);
  pack->DisplayType1();  // the fold's vanish (due at 0.45 s) is not waiting any more
  // Counted from the fold, about 0.22 s have passed, so its vanish would come some 0.23 s into
  // this run. The run also outlasts the new unfolding, so Start must end up shown and in place.
  Run(0.6);
  EXPECT_EQ(Look("Start"), "1");
  EXPECT_FLOAT_EQ(Item("Start")->localPosition().x, 600);
  // With a duration of 0 the new layout has to hold on return: no frame is stepped before the
  // checks.
  pack->ChangeDisplay(0.0f);  // a toggle, at once
  EXPECT_FALSE(pack->isOpen);
  EXPECT_EQ(Look("Start"), "0");
  EXPECT_EQ(Item("Start")->localPosition(), Vector3(0, 0, 0));
}

TEST_F(ButtonPackageTest, OneInvisibleMaskCatchesTouchesOutsideTheEntriesWhileUnfolded) {
  Pack();
  // Unfold, fold and unfold again with no frame between them: the second unfolding must reuse the
  // mask of the first.
  pack->DisplayType1();
  pack->CloseMask_();
  pack->DisplayType1();
  int masks = 0;
  for (Transform* child : top->transform()->children())
    masks += child->gameObject()->name() == "blackMask";
  EXPECT_EQ(masks, 1);
  // As first child the mask lies behind the entries, so it covers the game but leaves the entries
  // themselves touchable.
  EXPECT_EQ(top->transform()->children().front()->gameObject(), pack->mask.get());
  EXPECT_EQ(RectOf(pack->mask.get())->rect().size(), Vector2(1920, 1080));
  // Invisible and yet blocking: touches are caught through blocksRaycasts, whatever the alpha.
  EXPECT_EQ(MaskGroup()->alpha(), 0);
  EXPECT_TRUE(MaskGroup()->blocksRaycasts);
  Run(0.5);
  finger.Tap(kEmpty);  // on the mask, above the game's button
  EXPECT_EQ(gameTaps, 0);
  EXPECT_FALSE(pack->isOpen);
  EXPECT_FALSE(MaskGroup()->blocksRaycasts);
  finger.Tap(kEmpty);  // now through it
  EXPECT_EQ(gameTaps, 1);
}

TEST_F(ButtonPackageTest, AFoldByTheCancelButtonLetsTheNextTouchThrough) {
  Pack();
  // The panel is needed here: without it a fold reports nothing, and a wrong second fold would go
  // unnoticed.
  Panel();
  pack->settingBtn->Press();
  Run(0.5);
  pack->cancelBtn->Press();
  // Drops what the cancel button's own fold has reported, so that anything in the list afterwards
  // comes from the tap.
  said.clear();
  finger.Tap(kEmpty);
  EXPECT_EQ(gameTaps, 1);
  EXPECT_TRUE(said.empty());  // no second fold, no second Finish
}

TEST_F(ButtonPackageTest, FoldingEndsTheScreenshotModeAndFinishesOnlyWhereThePanelIs) {
  struct Case {
    bool panel, byMask;
  } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  // The cases without a panel must come first, since the panel stays once it is made. The pack is
  // also built before the panel exists, so it has to look for the panel when it folds, not just
  // when it starts.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel ? "panel" : "no panel") + (c.byMask ? ", mask" : ", cancel"));
    if (c.panel && !GameObject::Find(ButtonPackage::kScreenShotPanelPath)) Panel();
    if (!pack) Pack();
    pack->DisplayType1();
    Run(0.5);
    said.clear();
    if (c.byMask)
      finger.Tap(kEmpty);
    else
      pack->cancelBtn->Press();
    EXPECT_FALSE(pack->isOpen);
    // The order matters: the screenshot mode is closed before the message goes out, and the event
    // comes last.
    EXPECT_EQ(said, c.panel ? (std::vector<std::string>{"panel closed", "finMsg", "finEvent"})
                            : std::vector<std::string>{});
  }
  pack->DisplayType1();
  said.clear();
  // Called directly, CloseMask_ folds and releases the mask but reports nothing even with the
  // panel present, unlike a tap on the mask.
  pack->CloseMask_();
  EXPECT_TRUE(said.empty());
  EXPECT_FALSE(MaskGroup()->blocksRaycasts);
}

TEST_F(ButtonPackageTest, MoreGamesHideOnlyForLunetOutsideTheAggregationChannel) {
  struct Case {
    bool manager;
    AdSeam::ADType edition;
    bool juHe;
    bool moreShown;
  } cases[] = {
      {false, AdSeam::ADType::Quillon, false, true},
      {true, AdSeam::ADType::Lunet, false, false},
      {true, AdSeam::ADType::Lunet, true, true},
      {true, AdSeam::ADType::Quillon, false, true},
  };
  for (const Case& c : cases) {
    // Packs the row into one number for the failure output: the manager adds 1 and juHe adds 2 to
    // ten times the edition.
    SCOPED_TRACE(static_cast<int>(c.edition) * 10 + c.manager + 2 * c.juHe);
    test_support::FakeAdManager* ad = nullptr;
    if (c.manager) {
      // The manager and its flag must be set before Pack, whose first frame decides whether More
      // is shown.
      ad = test_support::FakeAdManager::Install(c.edition);
      ad->isLunetJuHe = c.juHe;
    }
    Pack();
    EXPECT_EQ(Item("More")->gameObject()->activeSelf(), c.moreShown);
    EXPECT_EQ(likeButton->gameObject()->GetComponents<LikeBtn2>().size(), 1u);
    // Both objects go before the next row, which would otherwise still find this row's ad manager.
    Destroy(pack->gameObject());
    if (ad) Destroy(ad->gameObject());
    Frames(1);
  }
}

TEST_F(ButtonPackageTest, ALikeButtonWithItsOwnLikeComponentKeepsOne) {
  Build([&] {
    RectTransform* rect = ui::Rect("Pack", top, kPackAt, {120, 120});
    RectTransform* like = ui::Rect("Like", rect);
    like->gameObject()->AddComponent<ButtonItem>();
    likeButton = ui::Button("LikeButton", like);
    likeButton->gameObject()->AddComponent<LikeBtn2>();
    return rect->gameObject()->AddComponent<ButtonPackage>();
  });
  // Checked without stepping a frame: the search for an existing LikeBtn2 is done by the time
  // Build returns.
  EXPECT_EQ(likeButton->gameObject()->GetComponents<LikeBtn2>().size(), 1u);
  // Its required buttons are missing: each logged by name.
  for (const char* name : {"cancelBtn", "settingBtn", "startBtn"})
    EXPECT_TRUE(log.Contains(std::string("no ") + name)) << name;
  EXPECT_FALSE(log.Contains("no mapBtn"));
}

TEST_F(ButtonPackageTest, UnfoldingWithoutACanvasAboveLogsAndMakesNoMask) {
  ButtonPackage* lone = Build([&] {
    GameObject* root = GameObject::Create("Loose");
    return root->AddComponent<ButtonPackage>();
  });
  lone->DisplayType1();
  // A missing canvas costs only the mask; the pack still counts as open.
  EXPECT_TRUE(lone->isOpen);
  EXPECT_FALSE(lone->mask);
  EXPECT_TRUE(log.Contains("without a mask"));
}

// --------------------------------------------------------------------- small button components

TEST_F(ButtonPackageTest, AnEventButtonSendsItsMessagePerClick) {
  std::vector<std::string> heard;
  auto* button = Build([&] {
    RectTransform* rect = ui::Rect("Send", canvas);
    auto* b = rect->gameObject()->AddComponent<ButtonWithEvent>();
    GameObject* target = ui::Rect("Target", canvas)->gameObject();
    target->AddComponent<PackProbe>()->said = &heard;
    b->clickMsg.TargetGO = target;
    return b;
  });
  Frames(1);
  auto* click = button->GetComponent<Button>();  // added when missing
  ASSERT_NE(click, nullptr);
  click->Press();
  click->Press();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ButtonPackageTest, GroupLocksRegisterByNameAndADestroyedMemberReadsNone) {
  std::vector<GameObject*> made = Build([&] {
    std::vector<GameObject*> out;
    for (const char* group : {"Tools", "Tools", ""}) {
      GameObject* go = ui::Rect("Lock", canvas)->gameObject();
      go->AddComponent<ButtonGroupLock>()->groupName = group;
      out.push_back(go);
    }
    return out;
  });
  ButtonGroupLock::Registry& locks = ButtonGroupLock::BtnDic();
  ASSERT_EQ(locks.size(), 1u);
  ASSERT_EQ(locks["Tools"].size(), 2u);
  // The destroyed lock keeps its place in the list and reads as empty, so the second stays at
  // index 1. Code walking the registry has to skip such empty entries.
  Destroy(made[0]);
  EXPECT_FALSE(locks["Tools"][0]);
  EXPECT_EQ(locks["Tools"][1].get(), made[1]);
}

}  // namespace
}  // namespace game
