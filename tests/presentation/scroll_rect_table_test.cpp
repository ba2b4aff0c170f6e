// The paged carousel: turns by arrows, code and swipes, its page layout and dots, the table
// picture, the sweep from the last page and a carousel without pages.
#include "presentation/lists/scroll_rect_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// Counts the messages a page object or the carousel's message target receives.
class PageProbe : public platform::Behaviour {
  COMPONENT(PageProbe, platform::Behaviour)
 public:
  int firstShows = 0, plays = 0;
  void FirstShow() { ++firstShows; }
  void Play() { ++plays; }
};
// Registering the methods lets messages reach them by name. The tests give changeIndexMsg a target
// but no method, so Play is what it calls unless told otherwise.
REGISTER_COMPONENT(PageProbe, METHOD(FirstShow), METHOD(Play))

namespace {

using namespace platform;
namespace ui = test_support::ui;

using test_support::kFrame64;  // binary-exact frames: 0.25 s is 16 of them
using test_support::SoundCount;

// Settings for CarouselTest::Make. A test names just the fields it changes and keeps the defaults
// for the rest.
struct Carousel {
  int pages = 3;
  // A value of -1 makes the pitch the canvas's reference width. 0 is taken literally and stacks
  // the pages on one another.
  int itemWidth = -1;
  float reference = 1920;
  bool arrows = true;
  bool lockFirstPage = false;
  // Dots already under the dot parent before Init, to show that Init clears them.
  int oldDots = 0;
};

class CarouselTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    // The image sits on a child, not on the template's root, so the carousel has to search each
    // copy for its first image.
    world().resources().RegisterTemplate("test/dot", [] {
      RectTransform* dot = ui::Rect("Dot", nullptr, {0, 0}, {10, 10});
      ui::Image("Picture", dot, {0, 0}, {20, 20});
      return dot->gameObject();
    });
  }
  // Builds a carousel and runs one frame. It resets the lists but does not remove an earlier
  // carousel, so a test that calls it in a loop must destroy the old canvas itself.
  void Make(const Carousel& s) {
    pageItems.clear();
    probes.clear();
    events.clear();
    light = ui::SolidSprite({255, 255, 255, 255});
    dark = ui::SolidSprite({60, 60, 60, 255});
    Build([&] {
      Canvas* canvas = ui::ScreenCanvas("Canvas", {s.reference, 1080});
      RectTransform* root = ui::Stretch("Carousel", canvas);
      carousel = root->gameObject()->AddComponent<ScrollRectTable>();
      carousel->itemWidth = s.itemWidth;
      carousel->lockFirstPage = s.lockFirstPage;
      carousel->soundName = "flip";
      strip = ui::Rect("Content", root, {0, 0}, {1920, 800});
      carousel->content = strip;
      for (int i = 0; i < s.pages; ++i) {
        Image* page = ui::Image("Page" + std::to_string(i), strip, {0, 0}, {1920, 800});
        auto* item = page->gameObject()->AddComponent<ScrollRectTableItem>();
        item->content = ui::Stretch("Inner", page);
        item->movementType = ScrollRect::MovementType::Elastic;
        pageItems.push_back(item);
        // The objects in goItems are separate from the page images; they are the ones told
        // FirstShow when their page is turned to.
        GameObject* shown = ui::Rect("Shown" + std::to_string(i), root)->gameObject();
        probes.push_back(shown->AddComponent<PageProbe>());
        carousel->goItems.push_back(shown);
      }
      if (s.arrows) {
        carousel->leftBtn = ui::Button("Previous", root, {-860, 0}, {100, 100});
        carousel->rightBtn = ui::Button("Next", root, {860, 0}, {100, 100});
      }
      dots = ui::Rect("Dots", root, {0, -450}, {400, 40});
      for (int i = 0; i < s.oldDots; ++i) ui::Rect("Old" + std::to_string(i), dots);
      carousel->indexMarkParent = dots;
      carousel->indexPrefab = world().resources().LoadTemplate("test/dot");
      carousel->lightImg = light;
      carousel->darkImg = dark;
      messages = ui::Rect("Messages", root)->gameObject()->AddComponent<PageProbe>();
      carousel->changeIndexMsg.TargetGO = messages->gameObject();
      // Runs after the fields are set, since Init reads them to lay out pages and make dots.
      carousel->Init();
      return 0;
    });
    // Added after Init, so page 0 as told by Init is not heard, but the telling in the first frame
    // is. The clear below removes that one.
    carousel->changeIndexEvent.AddListener([this](int i) { events.push_back(i); });
    Frames(1);
    events.clear();  // page 0 told before the first frame
  }
  void Frames(int n) { StepFrames(n, kFrame64); }
  void Run(double seconds) { Advance(seconds, kFrame64); }
  float StripX() const { return strip->localPosition().x; }
  // '1' for the lit dot, '0' for a dark one.
  std::string Dots() const {
    std::string out;
    // A sprite that is neither light nor dark gives '?', so a half-updated dot fails the
    // comparison instead of passing as dark.
    for (const auto& dot : carousel->indexImgs)
      out += dot->sprite() == light ? '1' : dot->sprite() == dark ? '0' : '?';
    return out;
  }
  // "<previous><next>": '1' shown and touchable, '0' hidden and letting touches through.
  std::string Arrows() const {
    std::string out;
    for (const Button* b : {carousel->leftBtn.get(), carousel->rightBtn.get()}) {
      // An arrow is hidden through its group, not by switching the object off. Both values must
      // agree, otherwise '?' results: an invisible arrow that still takes touches would be an
      // error. Needs a carousel made with arrows.
      const auto* group = b->GetComponent<CanvasGroup>();
      out += group->alpha() == 1 && group->blocksRaycasts    ? '1'
             : group->alpha() == 0 && !group->blocksRaycasts ? '0'
                                                             : '?';
    }
    return out;
  }
  int Flips() const { return SoundCount(log, "flip"); }
  int Said(const std::string& text) const {
    int n = 0;
    // Counts whole-text matches, so "Left" inside a longer message does not count.
    for (const LogRecord& r : log.Records()) n += r.text == text;
    return n;
  }

  ScrollRectTable* carousel = nullptr;
  RectTransform* strip = nullptr;
  RectTransform* dots = nullptr;
  std::vector<ScrollRectTableItem*> pageItems;
  std::vector<PageProbe*> probes;
  PageProbe* messages = nullptr;
  SpriteRef light, dark;
  std::vector<int> events;
};

// The names follow the strip, not the page number: MoveLeft slides the strip left to the next
// page, and MoveRight goes back to the previous one.
TEST_F(CarouselTest, ArrowsTurnThreePagesAndTellEachTurnOnce) {
  Make({});
  EXPECT_EQ(carousel->currentIndex, 0);
  EXPECT_EQ(Arrows(), "01");  // no previous page
  EXPECT_EQ(Dots(), "100");
  EXPECT_EQ(probes[0]->firstShows, 2);  // by Init and before the first frame
  // Init and the first frame have already sent messages, so the checks below compare against this
  // starting point.
  const int plays = messages->plays, flips = Flips();

  carousel->rightBtn->Press();  // the next page
  // No frame has run since the press: the event, message, sound, dots and arrows change inside the
  // call, and only the slide takes time.
  EXPECT_EQ(events, (std::vector<int>{1}));
  EXPECT_EQ(messages->plays, plays + 1);
  EXPECT_EQ(probes[1]->firstShows, 1);
  EXPECT_EQ(Flips(), flips + 1);
  EXPECT_EQ(Dots(), "010");
  EXPECT_EQ(Arrows(), "11");
  Run(0.125);
  // Halfway through the 0.25 s slide the strip must be at least 100 away from both its start at 0
  // and its end at -1920.
  EXPECT_LT(StripX(), -100);
  EXPECT_GT(StripX(), -1820);  // on its way
  Run(0.125);
  EXPECT_FLOAT_EQ(StripX(), -1920);

  carousel->rightBtn->Press();
  Run(0.25);
  EXPECT_FLOAT_EQ(StripX(), -3840);
  EXPECT_EQ(Arrows(), "10");  // no next page
  EXPECT_EQ(Dots(), "001");
  carousel->MoveLeft();  // on the last page: nothing at all
  EXPECT_EQ(events, (std::vector<int>{1, 2}));
  // Two turns gave two sounds; the refused third move made none.
  EXPECT_EQ(Flips(), flips + 2);

  carousel->leftBtn->Press();
  Run(0.25);
  EXPECT_FLOAT_EQ(StripX(), -1920);
  EXPECT_EQ(events, (std::vector<int>{1, 2, 1}));
  // Despite its name, FirstShow is sent on each arrival at a page, not just the first one.
  EXPECT_EQ(probes[1]->firstShows, 2);
}

TEST_F(CarouselTest, ALockedFirstPageIsNeverReachedBackwards) {
  Make({.lockFirstPage = true});
  carousel->MoveLeft();
  events.clear();
  carousel->MoveRight();  // from page 1: nothing, though its previous arrow shows
  EXPECT_EQ(carousel->currentIndex, 1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Arrows(), "11");
}

TEST_F(CarouselTest, PagesAreLaidOutOnePitchApart) {
  // Pitch is the distance between neighbouring pages. With itemWidth 800 the three pages stand at
  // 0, 800 and 1600; with -1 and a reference of 1280 they stand at 0, 1280 and 2560.
  struct Case {
    int itemWidth;
    float reference;
    float pitch;
  } cases[] = {{800, 1920, 800}, {-1, 1920, 1920}, {-1, 1280, 1280}, {0, 1920, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemWidth);
    SCOPED_TRACE(c.reference);
    Make({.itemWidth = c.itemWidth, .reference = c.reference});
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(RectOf(pageItems[i])->anchoredPosition(), Vector2(c.pitch * i, 0));
    carousel->MoveLeft();
    Run(0.25);
    // For a pitch of 0 the expected value is -0, which compares equal to 0.
    EXPECT_FLOAT_EQ(StripX(), -c.pitch);
    Destroy(carousel->gameObject()->transform()->parent()->gameObject());
    Frames(1);
  }
}

TEST_F(CarouselTest, InitMakesOneDotPerPageAcrossItsParent) {
  Make({.pages = 4, .oldDots = 2});
  ASSERT_EQ(carousel->indexImgs.size(), 4u);
  EXPECT_EQ(dots->childCount(), 4);  // the old dots gone
  for (const auto& dot : carousel->indexImgs) {
    EXPECT_EQ(dot->gameObject()->name(), "Picture");  // the first image of each copy
    // Each copy gets an equal share of the parent's width and its full height: 400 / 4 pages = 100
    // by 40.
    EXPECT_EQ(RectOf(dot->transform()->parent())->rect().size(), Vector2(100, 40));
  }
  EXPECT_EQ(Dots(), "1000");
  // Dots that already match stay; dots missing for pages are skipped.
  carousel->indexImgs.pop_back();
  carousel->Init();
  EXPECT_TRUE(log.Contains("need an indexMarkParent") == false);
  EXPECT_EQ(carousel->indexImgs.size(), 4u);  // made again: 3 did not match 4 pages
  // Two dots do not match four pages, so Init wants to make them again, but without a prefab it
  // logs the problem and keeps the two it has.
  carousel->indexImgs.resize(2);
  carousel->indexPrefab = nullptr;
  carousel->Init();
  EXPECT_TRUE(log.Contains("need an indexMarkParent"));
  carousel->MoveLeft();
  // Page 1 still lights its own dot. Pages 2 and 3 have none and must not cause an access past the
  // list.
  EXPECT_EQ(Dots(), "01");
}

TEST_F(CarouselTest, TheTablePictureShowsOnlyOnListedPagesAndIsAskedOnce) {
  Make({});
  ViewItemDisplay* table = Build([&] {
    auto* view = ui::Rect("Table", carousel)->gameObject()->AddComponent<ViewItemDisplay>();
    view->displayAnimType = DisplayAnimType::Fade;
    view->SoundName = "table";
    return view;
  });
  // Wired after Init, so the picture is handled by the turns that follow.
  carousel->zhuoZiView = table;
  carousel->showZhuoZiIndexs = {1, 2};
  Frames(1);
  carousel->MoveLeft();  // page 1: shown
  EXPECT_TRUE(table->isShowing());
  Run(1);
  carousel->MoveLeft();  // page 2: shown already, not asked again
  Run(1);
  // The table's sound plays when a show is asked for, so a single entry after two listed pages
  // proves that page 2 did not ask again.
  EXPECT_EQ(log.Count("play sound:table"), 1);
  carousel->MoveRight();
  carousel->MoveRight();  // page 0: hidden
  Run(1);
  EXPECT_FALSE(table->isShowing());
  carousel->showZhuoZiIndexs.clear();  // an empty list leaves the picture alone
  carousel->MoveLeft();
  // Page 1 showed the picture earlier; with the list empty the same turn leaves it hidden.
  EXPECT_FALSE(table->isShowing());
}

TEST_F(CarouselTest, APullOfMoreThanAnEighthOfTheScreenTurnsAPageOnceASecond) {
  // An eighth of 1080 is 135, and the pull must be greater than that: 136 counts, 135 does not.
  // The vertical pulls are held to the same 135, not to 1920 / 8 = 240.
  Screen::SetSize(1080, 1920);  // threshold 135
  Make({});
  // Starts from the middle page, so a turn is possible in both directions.
  carousel->MoveLeft();
  Run(0.25);
  ScrollRectTableItem* page = pageItems[1];
  // Imitates a drag: SaveValue reads how far the content has been pulled and decides on the turn.
  // The content is then put back, so the next pull starts from zero.
  auto pull = [&](Vector2 offset) {
    page->content->SetAnchoredPosition(offset);  // a stretched content: offsetMin = offset
    page->SaveValue({0.5f, 0.5f});
    page->content->SetAnchoredPosition({0, 0});
  };
  struct Case {
    Vector2 offset;
    int page;
    const char* said;
  } cases[] = {
      {{136, 0}, 0, "Right"},  {{-136, 0}, 2, "Left"}, {{135, 0}, 1, nullptr},
      {{-135, 0}, 1, nullptr}, {{0, 136}, 1, "Up"},    {{0, -136}, 1, "Down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.offset));
    // Sets the index directly, without a turn, so each case begins on page 1.
    carousel->currentIndex = 1;
    // Releases the one-second lock left by the previous case, which would otherwise refuse this
    // pull.
    page->MoveEnd();
    log.Clear();
    pull(c.offset);
    EXPECT_EQ(carousel->currentIndex, c.page);
    if (c.said) {
      EXPECT_EQ(Said(c.said), 1);
    }
    // At most one direction may be reported for a pull. Up and Down are reported but turn no page.
    EXPECT_EQ(Said("Right") + Said("Left") + Said("Up") + Said("Down"), c.said ? 1 : 0);
    // The scroll value is stored whether or not the pull turns a page.
    EXPECT_EQ(page->lastValue, Vector2(0.5f, 0.5f));
  }
  // The lock: a second pull within 1 s does nothing, one after it turns again.
  carousel->currentIndex = 2;
  page->MoveEnd();
  int started = 0;
  page->moveStartEvent.AddListener([&] { ++started; });
  pull({136, 0});
  EXPECT_TRUE(page->isMoving);
  pull({136, 0});
  EXPECT_EQ(carousel->currentIndex, 1);
  Run(0.5);
  pull({136, 0});
  EXPECT_EQ(carousel->currentIndex, 1);
  // One extra frame takes the total past 1 s, so the lock has surely ended.
  Run(0.5 + kFrame64);
  EXPECT_FALSE(page->isMoving);
  pull({136, 0});
  EXPECT_EQ(carousel->currentIndex, 0);
  EXPECT_EQ(started, 2);
  // Swipes switched off.
  carousel->canDragMove = false;
  // Waits out the lock, so the refusal can come from canDragMove alone. The pull to the left would
  // otherwise turn page 0 to page 1.
  Run(1.1);
  pull({-500, 0});
  EXPECT_EQ(carousel->currentIndex, 0);
}

// Traced for four pages: the index is 2 inside the call, 1 at 0.25 s and 0 at 0.5 s, and the last
// slide ends at 0.75 s. Touches and arrows return at 1 s.
TEST_F(CarouselTest, TheSweepRunsFromTheLastPageBackToTheFirstWithTouchesOff) {
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked);
    Make({.pages = 4, .lockFirstPage = locked});
    carousel->ShowAllItem();
    auto* group = carousel->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(carousel->leftBtn->gameObject()->activeSelf());
    EXPECT_FALSE(carousel->rightBtn->gameObject()->activeSelf());
    // The strip jumps to page 3 at -5760, although the index already says 2, because the first
    // slide has not moved yet.
    EXPECT_FLOAT_EQ(StripX(), -3 * 1920);  // the last page at once
    EXPECT_EQ(carousel->currentIndex, 2);  // and the first turn inside the call
    Run(0.25);
    EXPECT_EQ(carousel->currentIndex, 1);
    Run(0.25);
    // With the first page locked the third turn is refused, so the sweep ends on page 1.
    EXPECT_EQ(carousel->currentIndex, locked ? 1 : 0);
    Run(0.25);
    EXPECT_FLOAT_EQ(StripX(), locked ? -1920 : 0);  // at rest at 0.75 s
    // Touches stay off until the full second is over, even in the locked case, where the strip is
    // already at rest by 0.5 s.
    EXPECT_FALSE(group->blocksRaycasts);
    Run(0.25);
    EXPECT_TRUE(group->blocksRaycasts);  // back at 1 s
    EXPECT_TRUE(carousel->leftBtn->gameObject()->activeSelf());
    EXPECT_TRUE(carousel->rightBtn->gameObject()->activeSelf());
    EXPECT_EQ(events, locked ? (std::vector<int>{2, 1}) : (std::vector<int>{2, 1, 0}));
    Destroy(carousel->gameObject()->transform()->parent()->gameObject());
    Frames(1);
  }
}

// With no page there is no valid index, so arrows and sweeps must return early and leave index,
// strip and sound untouched.
TEST_F(CarouselTest, WithoutPagesEveryMoveDoesNothing) {
  Make({.pages = 0});
  events.clear();
  carousel->rightBtn->Press();
  carousel->leftBtn->Press();
  carousel->ShowAllItemStandBy();
  carousel->ShowAllItem();
  Run(0.5);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(carousel->currentIndex, 0);
  EXPECT_FLOAT_EQ(StripX(), 0);
  EXPECT_EQ(Flips(), 0);
  // The sweep must not switch touches off here, as no turns would follow to end it.
  EXPECT_TRUE(carousel->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  EXPECT_FALSE(log.Contains("Exception"));
}

}  // namespace
}  // namespace game
