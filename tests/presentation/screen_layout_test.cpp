// Banner-aware and notch layout: the notch test, the panels that give room to the banner and
// the notch, margins, the notch band kept once for the run, and the screen-fit scalers.
#include "presentation/screens/screen_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/services/ad_seam.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;
using test_support::GroupAlphaOf;

struct ScreenSize {
  int w, h;
};
// 2340 / 1080 is about 2.17, so kWide and the same screen upright, kTall, count as notch screens,
// while kPlain at 1.78 does not.
constexpr ScreenSize kPlain{1920, 1080};
constexpr ScreenSize kWide{2340, 1080};
constexpr ScreenSize kTall{1080, 2340};

std::string Name(ScreenSize s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// Shared steps for the layout tests. Call SetScreen, and Banner where it matters, before Element,
// because the components lay themselves out during the frame that Element runs.
class ScreenLayoutTest : public test_support::WorldTest {
 protected:
  void SetScreen(ScreenSize s) { Screen::SetSize(s.w, s.h); }

  // An element (1920 x 600 at the origin unless told) under a fresh screen canvas, carrying T.
  template <class T>
  T* Element(const std::function<void(T*)>& setup = {}, Vector2 size = {1920, 600},
             Vector2 pos = {0, 0}) {
    T* t = Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      T* c = ui::Rect("Element", canvas, pos, size)->gameObject()->template AddComponent<T>();
      // Runs after the component is added but before its Start, so the fields it sets are the ones
      // the first layout uses.
      if (setup) setup(c);
      return c;
    });
    StepFrames(1);  // Start
    return t;
  }

  // The banner as the advert services report it: shown (or hidden) with a height of 150.
  void Banner(bool shown) {
    MyADBannerManager* banner = MyADBannerManager::Instance();
    // Setting the height raises "UpdateHeight" while IsBannerShowing still has its old value. A
    // panel that is already up therefore needs another UpdateHeight after this call to follow the
    // new state.
    banner->SetBannerHeight(150);
    banner->IsBannerShowing = shown;
  }

  // This is sizeDelta, which equals the real size only while the anchors sit together in one
  // point, as they do for the panels here.
  static Vector2 Size(Component* c) { return RectOf(c)->sizeDelta(); }
  static Vector2 Pos(Component* c) { return RectOf(c)->anchoredPosition(); }
};

// ---------------------------------------------------------------------- the notch test

TEST_F(ScreenLayoutTest, NotchScreensAreWiderThanTwoToOneEitherWay) {
  struct Case {
    ScreenSize s;
    bool notch;
  };
  for (const Case& c : std::vector<Case>{{{2340, 1080}, true},
                                         {{2160, 1080}, false},
                                         {{1080, 2340}, true},
                                         {{1080, 2160}, false},
                                         {{1920, 1080}, false},
                                         {{1, 1}, false}}) {
    SetScreen(c.s);
    EXPECT_EQ(NotchScreen::IsBangScreen(c.s.w, c.s.h), c.notch) << Name(c.s);
    EXPECT_EQ(UIMargin::IsBangScreen(), c.notch) << Name(c.s);
  }
}

// ---------------------------------------------------------------------- banner-aware panel

TEST_F(ScreenLayoutTest, BannerPanelGivesRoomToTheBannerAndTheNotch) {
  struct Case {
    ScreenSize s;
    bool top, bottom, banner;
    Vector2 size, pos;  // expected
  };
  const std::vector<Case> cases{
      {kPlain, true, true, true, {1920, 435}, {0, 82}},
      {kPlain, true, false, true, {1920, 518}, {0, 82}},
      {kPlain, false, true, true, {1920, 518}, {0, -82}},
      {kPlain, false, false, true, {1920, 600}, {0, 0}},
      {kPlain, true, true, false, {1920, 600}, {0, 0}},
      {kWide, true, true, true, {1792, 435}, {0, 82}},
      {kWide, true, false, true, {1792, 518}, {0, 82}},
      {kWide, false, true, true, {1792, 518}, {0, -82}},
      {kWide, false, false, true, {1920, 600}, {0, 0}},
      {kWide, true, true, false, {1792, 600}, {0, 0}},
      {kTall, true, true, true, {1920, 371}, {0, 50}},
      {kTall, true, false, true, {1920, 454}, {0, 50}},
      {kTall, false, true, true, {1920, 454}, {0, -114}},
      {kTall, true, true, false, {1920, 536}, {0, -32}},
      {kTall, false, false, true, {1920, 600}, {0, 0}},
      {kTall, false, false, false, {1920, 600}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.s) + (c.top ? " top" : "") + (c.bottom ? " bottom" : "") +
                 (c.banner ? " banner" : " no banner"));
    SetScreen(c.s);
    Banner(c.banner);
    auto* panel = Element<ViewDisplayWithADBanner>([&](ViewDisplayWithADBanner* p) {
      p->changeTop = c.top;
      p->changeBottom = c.bottom;
    });
    ExpectNear(Size(panel), c.size);
    ExpectNear(Pos(panel), c.pos);
    // The whole canvas goes, since Element makes a new one for each case.
    Destroy(panel->transform()->root()->gameObject());
  }
}

// The panel works from the size and position it had at the start, here 1920 x 600 at (10, 20), and
// not from its current ones. So 20 + 82.5 gives 102 however often the event comes, and hiding the
// banner leads back to the rest values.
TEST_F(ScreenLayoutTest, BannerPanelFollowsUpdateHeightFromItsRestValues) {
  SetScreen(kWide);
  auto* panel = Element<ViewDisplayWithADBanner>({}, {1920, 600}, {10, 20});
  ExpectNear(Size(panel), {1792, 600});  // no banner yet: the notch alone
  ExpectNear(Pos(panel), {10, 20});

  // The banner is shown before its height is set, because the height raises the event and the
  // panel looks at that moment whether a banner is showing.
  MyADEvent::ShowBanner();
  MyADBannerManager::Instance()->SetBannerHeight(150);  // raises "UpdateHeight"
  ExpectNear(Size(panel), {1792, 435});
  ExpectNear(Pos(panel), {10, 102});
  MyADEvent::UpdateHeight();  // again: nothing adds up
  ExpectNear(Size(panel), {1792, 435});
  ExpectNear(Pos(panel), {10, 102});

  MyADEvent::HideBanner();  // not "UpdateHeight": the panel stays
  ExpectNear(Size(panel), {1792, 435});
  MyADEvent::UpdateHeight();
  ExpectNear(Size(panel), {1792, 600});
  ExpectNear(Pos(panel), {10, 20});
}

// While disabled the panel misses the event and keeps its 600. Once enabled, the next event
// applies the banner that is already showing: 600 - 165 = 435.
TEST_F(ScreenLayoutTest, DisabledBannerPanelIgnoresTheEvent) {
  auto* panel = Element<ViewDisplayWithADBanner>();
  panel->SetEnabled(false);
  Banner(true);
  MyADEvent::UpdateHeight();
  ExpectNear(Size(panel), {1920, 600});
  panel->SetEnabled(true);
  MyADEvent::UpdateHeight();
  ExpectNear(Size(panel), {1920, 435});
}

TEST_F(ScreenLayoutTest, ElementWithoutRectIsLoggedAndLeftAlone) {
  // Make gives an object without a rect transform, so there is nothing to resize. The panel must
  // report this by name and survive a later event.
  auto* panel = Build([&] { return Make("Plain")->AddComponent<ViewDisplayWithADBanner>(); });
  StepFrames(1);
  MyADEvent::UpdateHeight();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Plain' has no rect transform"));
  EXPECT_EQ(RectOf(panel), nullptr);
}

// ---------------------------------------------------------------------- notch-only panels

TEST_F(ScreenLayoutTest, NotchOnlyPanelsOnTheThreeScreens) {
  struct Case {
    ScreenSize s;
    Vector2 banner2, suoJin;  // expected sizes; neither moves
  };
  for (const Case& c : std::vector<Case>{{kPlain, {1920, 600}, {1920, 600}},
                                         {kWide, {1792, 600}, {1792, 600}},
                                         {kTall, {1920, 536}, {1920, 600}}}) {
    SCOPED_TRACE(Name(c.s));
    SetScreen(c.s);
    auto* banner2 = Element<ViewDisplayWithADBanner2>({}, {1920, 600}, {5, 7});
    auto* suoJin = Element<LiuHaiSuoJin>({}, {1920, 600}, {5, 7});
    ExpectNear(Size(banner2), c.banner2);
    ExpectNear(Pos(banner2), {5, 7});
    ExpectNear(Size(suoJin), c.suoJin);
    ExpectNear(Pos(suoJin), {5, 7});
    Banner(true);
    MyADEvent::UpdateHeight();  // neither listens
    ExpectNear(Size(banner2), c.banner2);
  }
}

// Starting from (100, 100), Left adds 64 to x and Right takes 64 away, Down adds 64 to y, but Up
// takes only 25. The shift is the same on the wide and the tall screen, so the direction alone
// decides, not where the notch lies.
TEST_F(ScreenLayoutTest, MarginMovesAwayFromItsEdgeOnNotchScreensOnly) {
  struct Case {
    Direction d;
    Vector2 onNotch;
  };
  for (const Case& c : std::vector<Case>{{Direction::Left, {164, 100}},
                                         {Direction::Right, {36, 100}},
                                         {Direction::Up, {100, 75}},
                                         {Direction::Down, {100, 164}},
                                         {Direction::Null, {100, 100}}}) {
    for (ScreenSize s : {kWide, kTall, kPlain}) {
      SCOPED_TRACE(Name(s) + " direction " + std::to_string(static_cast<int>(c.d)));
      SetScreen(s);
      auto* margin =
          Element<UIMargin>([&](UIMargin* m) { m->direction = c.d; }, {100, 100}, {100, 100});
      ExpectNear(Pos(margin), s.w == kPlain.w ? Vector2{100, 100} : c.onNotch);
    }
  }
}

// Only the left and top margins count, and both are added: with 30 and -10, (0, 500) becomes (30,
// 490). The right and bottom margins of 99 would show if they were used. With the defaults the bar
// ends 75 lower, notch or not.
TEST_F(ScreenLayoutTest, TopBarMovesByItsMarginsOnEveryScreen) {
  for (ScreenSize s : {kPlain, kWide, kTall}) {
    SCOPED_TRACE(Name(s));
    SetScreen(s);
    ExpectNear(Pos(Element<UpperUICanvasCtrl>({}, {100, 100}, {0, 500})), {0, 425});
  }
  auto* custom = Element<UpperUICanvasCtrl>(
      [](UpperUICanvasCtrl* c) {
        c->leftMargin = 30;
        c->topMargin = -10;
        c->rightMargin = 99;
        c->bottomMargin = 99;
      },
      {100, 100}, {0, 500});
  ExpectNear(Pos(custom), {30, 490});
}

TEST_F(ScreenLayoutTest, FinishRaisesTheFinishEventAndPlayDoesNothing) {
  // A generic lambda, because the three components are unrelated types here that merely share
  // finEvent, Play and Finish.
  auto check = [](auto* c) {
    int raised = 0;
    c->finEvent.AddListener([&] { ++raised; });
    c->Play();
    EXPECT_EQ(raised, 0);
    c->Finish();
    EXPECT_EQ(raised, 1);
  };
  check(Element<LiuHaiSuoJin>());
  check(Element<UpperUICanvasCtrl>());
  check(Element<BangScreenUICtrl>());
}

// ---------------------------------------------------------------------- notch band

class NotchBandTest : public ScreenLayoutTest {
 protected:
  // A band root of its own (a screen canvas) with the band and its background.
  static BangScreenView* MakeBand(bool isVertical = true, bool withBackground = true) {
    // Does not wrap itself in Build, so it can also serve as the content of a scene; Band is the
    // form for tests without scenes. The canvas of its own matters because the band is kept
    // together with its root.
    Canvas* canvas = ui::ScreenCanvas("BandCanvas");
    RectTransform* band = ui::Rect("Band", canvas, {300, 300}, {0, 25});
    auto* view = band->gameObject()->AddComponent<BangScreenView>();
    view->isVertical = isVertical;
    view->lineHeight = 25;
    // Left unset on request, for the test of a band without background.
    if (withBackground) view->BGImg = ui::Rect("BG", band, {0, 0}, {500, 10});
    return view;
  }
  BangScreenView* Band(bool isVertical = true, bool withBackground = true) {
    return Build([&] { return MakeBand(isVertical, withBackground); });
  }
  static RectTransform* Bg(BangScreenView* v) { return v->BGImg.get(); }
};

TEST_F(NotchBandTest, PortraitNotchFillsTheNotchAreaAboveTheLine) {
  SetScreen(kTall);
  BangScreenView* band = Band();
  StepFrames(1);
  EXPECT_FLOAT_EQ(GroupAlphaOf(band), 1);
  ExpectNear(RectOf(band)->anchorMin(), {0, 1});
  ExpectNear(RectOf(band)->anchorMax(), {1, 1});
  ExpectNear(Pos(band), {0, -76});
  ExpectNear(Bg(band)->sizeDelta(), {500, 64});
  ExpectNear(Bg(band)->anchoredPosition(), {0, 44.5f});
}

// A vertical band needs a notch on an upright screen, so the wide screen hides it although it has
// a notch. It is still laid out, with a notch area of 0: its centre is 12.5 down, rounded to 12,
// and the background has no height.
TEST_F(NotchBandTest, LandscapeHidesTheBandAndTheNextUpdateFollowsTheScreen) {
  SetScreen(kWide);
  BangScreenView* band = Band();
  StepFrames(1);
  EXPECT_FLOAT_EQ(GroupAlphaOf(band), 0);
  ExpectNear(Pos(band), {0, -12});
  ExpectNear(Bg(band)->sizeDelta(), {500, 0});
  ExpectNear(Bg(band)->anchoredPosition(), {0, 12.5f});

  // Changing the screen does nothing by itself; the band looks at it again only when
  // "UpdateHeight" arrives.
  SetScreen(kTall);
  MyADEvent::Trigger("ShowBanner");  // other names change nothing
  EXPECT_FLOAT_EQ(GroupAlphaOf(band), 0);
  MyADEvent::UpdateHeight();
  EXPECT_FLOAT_EQ(GroupAlphaOf(band), 1);
  ExpectNear(Pos(band), {0, -76});
  band->SetEnabled(false);
  SetScreen(kPlain);
  MyADEvent::UpdateHeight();  // not listening
  EXPECT_FLOAT_EQ(GroupAlphaOf(band), 1);
}

// With isVertical off, both notch screens show the band, and its position, anchors and background
// stay as they were built.
TEST_F(NotchBandTest, HorizontalBandOnlyFades) {
  for (ScreenSize s : {kWide, kPlain, kTall}) {
    SCOPED_TRACE(Name(s));
    SetScreen(s);
    // The band of the previous screen is still kept, and a new one would stand down beside it. It
    // has to go at once, since the next band is built without a frame in between.
    if (BangScreenView* kept = BangScreenView::Kept())
      DestroyImmediate(kept->transform()->root()->gameObject());
    BangScreenView* band = Band(false);
    StepFrames(1);
    EXPECT_FLOAT_EQ(GroupAlphaOf(band), s.w == kPlain.w ? 0 : 1);
    ExpectNear(Pos(band), {300, 300});
    ExpectNear(RectOf(band)->anchorMin(), {0.5f, 0.5f});
    ExpectNear(Bg(band)->sizeDelta(), {500, 10});
    MyADEvent::UpdateHeight();
    ExpectNear(Pos(band), {300, 300});
  }
}

// Without a background only that part is skipped: the band is shown and placed 76 down, just as
// with one.
TEST_F(NotchBandTest, MissingBackgroundIsLoggedAndTheBandStillLaysOut) {
  SetScreen(kTall);
  BangScreenView* band = Band(true, false);
  StepFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Band' has no BGImg"));
  EXPECT_FLOAT_EQ(GroupAlphaOf(band), 1);
  ExpectNear(Pos(band), {0, -76});
}

// The first band survives scene loads, and a later one switches itself off as long as the first
// lives. Destroying the kept band frees the place, and the next band to load takes it.
TEST_F(NotchBandTest, OneBandIsKeptForTheRun) {
  SetScreen(kTall);
  AddScene("Hub", [] { MakeBand(); });
  AddScene("Other", [] {});
  // The flag includes inactive objects. Comparing both counts shows a newcomer that is still there
  // but switched off.
  auto liveBands = [] { return FindObjectsOfType<BangScreenView>(true); };
  auto activeBands = [] { return FindObjectsOfType<BangScreenView>(false); };

  world().scenes().LoadScene("Hub");
  StepFrames(2);
  BangScreenView* first = BangScreenView::Kept();
  ASSERT_NE(first, nullptr);
  world().scenes().LoadScene("Other");
  StepFrames(2);
  EXPECT_EQ(BangScreenView::Kept(), first);  // kept across the load
  world().scenes().LoadScene("Hub");
  StepFrames(2);
  EXPECT_EQ(liveBands().size(), 2u);
  ASSERT_EQ(activeBands().size(), 1u);  // the newcomer stood down
  EXPECT_EQ(activeBands()[0], first);
  world().scenes().LoadScene("Other");
  StepFrames(2);
  EXPECT_EQ(liveBands().size(), 1u);  // the newcomer went with its scene

  SetScreen(kWide);
  MyADEvent::UpdateHeight();  // the kept band still lays out
  EXPECT_FLOAT_EQ(GroupAlphaOf(first), 0);
  ExpectNear(Pos(first), {0, -12});

  // After the next frame first points to a destroyed object and must not be used any more.
  Destroy(first->transform()->root()->gameObject());
  StepFrames(1);
  EXPECT_EQ(BangScreenView::Kept(), nullptr);
  world().scenes().LoadScene("Hub");
  StepFrames(2);
  BangScreenView* next = BangScreenView::Kept();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->gameObject()->activeInHierarchy());
  world().scenes().LoadScene("Other");
  StepFrames(2);
  EXPECT_EQ(BangScreenView::Kept(), next);
}

// Unlike the vertical BangScreenView, this mark also shows on the wide screen; only the notch test
// decides.
TEST_F(ScreenLayoutTest, NotchOnlyMarkShowsOnNotchScreens) {
  for (ScreenSize s : {kWide, kPlain, kTall}) {
    SCOPED_TRACE(Name(s));
    SetScreen(s);
    EXPECT_FLOAT_EQ(GroupAlphaOf(Element<BangScreenView2>()), s.w == kPlain.w ? 0 : 1);
  }
}

// ---------------------------------------------------------------------- screen fit

class ScreenFitTest : public ScreenLayoutTest {
 protected:
  template <class T>
  T* Fit(
      Vector2 reference, Vector3 scale, void (*setup)(T*) = [](T*) {}) {
    T* t = Build([&] {
      Canvas* canvas = ui::ScreenCanvas("Canvas", reference);
      // The extra Holder puts the scaler two levels up, so the component has to search further
      // than its direct parent.
      RectTransform* rect = ui::Rect("Fit", ui::Rect("Holder", canvas));
      rect->SetLocalScale(scale);
      T* c = rect->gameObject()->template AddComponent<T>();
      setup(c);
      return c;
    });
    StepFrames(1);
    return t;
  }
  static Vector3 Scale(Component* c) { return c->transform()->localScale(); }
};

// The new scale is 1 plus the difference of two ratios and replaces the old one instead of
// multiplying it. For the width: 2340 / 1080 - 1920 / 1080 = 0.3889, so x goes from 2 to 1.3889.
// For the height: 1440 / 1920 - 1080 / 1920 = 0.1875, so y goes from 3 to 1.1875. An axis that is
// switched off, or on which the screen is not relatively longer, keeps its scale.
TEST_F(ScreenFitTest, WiderOrHigherScreensStretchTheScale) {
  SetScreen(kWide);
  ExpectNear(Scale(Fit<UIScaleWithScreen>({1920, 1080}, {2, 3, 1})), {1.3889f, 3, 1});

  SetScreen({1920, 1440});
  ExpectNear(Scale(Fit<UIScaleWithScreen>({1920, 1080}, {2, 3, 1})), {2, 3, 1});
  ExpectNear(Scale(Fit<UIScaleWithScreen>({1920, 1080}, {2, 3, 1},
                                          [](UIScaleWithScreen* s) { s->scaleHeight = true; })),
             {2, 1.1875f, 1});

  SetScreen(kTall);
  ExpectNear(Scale(Fit<UIScaleWithScreen>({1080, 1920}, {1, 1, 1},
                                          [](UIScaleWithScreen* s) {
                                            s->scaleWidth = false;
                                            s->scaleHeight = true;
                                          })),
             {1, 1.3889f, 1});
}

TEST_F(ScreenFitTest, NoScalerOrBadReferenceChangesNothing) {
  SetScreen(kWide);
  auto* loose = Build([&] {
    RectTransform* rect = ui::Rect("Loose", nullptr);
    rect->SetLocalScale({2, 2, 2});
    rect->gameObject()->AddComponent<UIScaleWithScreen2>();
    return rect->gameObject()->AddComponent<UIScaleWithScreen>();
  });
  StepFrames(1);
  ExpectNear(Scale(loose), {2, 2, 2});
  ExpectNear(Size(loose), {100, 100});
  // Two entries, one from each of the two components on the object.
  EXPECT_EQ(log.Count("'Loose' has no CanvasScaler above it"), 2);

  auto* bare = Build([&] {
    // A plain object has a CanvasScaler but no rect transform, so the scaler is found and yet
    // there is no area to cover.
    GameObject* root = Make("BareScaler");
    root->AddComponent<CanvasScaler>();
    RectTransform* rect = ui::Rect("Cover", root->transform());
    return rect->gameObject()->AddComponent<UIScaleWithScreen2>();
  });
  StepFrames(1);
  ExpectNear(Size(bare), {100, 100});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "its CanvasScaler has no rect to cover"));

  // A reference height of 0 would make the ratio a division by zero, so it is reported and the
  // scale stays at 2.
  auto* flat = Fit<UIScaleWithScreen>({1920, 0}, {2, 2, 2});
  ExpectNear(Scale(flat), {2, 2, 2});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "reference resolution (1920.00, 0.00) is not above 0"));
}

class CoverFitTest : public ScreenLayoutTest {
 protected:
  // A width of -1 leaves the component to fill it in, and the first test reads 1920 back. A width
  // of 0 is taken as given and then refused.
  UIScaleWithScreen2* Cover(Vector2 size = {1920, 1080}, float width = -1) {
    UIScaleWithScreen2* c = Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      platform::Image* img = ui::Image("Cover", canvas, {0, 0}, size);
      img->SetSprite(ui::SolidSprite(Color32{255, 255, 255, 255}, 160, 90));
      auto* fit = img->gameObject()->AddComponent<UIScaleWithScreen2>();
      fit->width = width;
      return fit;
    });
    StepFrames(1);
    return c;
  }
  // Takes whichever canvas it finds, so it is only clear while there is a single one.
  static Vector2 CanvasSize() { return RectOf(FindObjectOfType<Canvas>())->rect().size(); }
};

// The canvas is compared with the image side by side and the larger factor is used for both. Wide:
// 2340 / 1920 = 1.21875 against 1, so the height becomes 1080 * 1.21875 = 1316.25. Narrow: 1440 /
// 1080 = 1.3333 against 1, so the width becomes 2560.
TEST_F(CoverFitTest, LogsTheScreenAndSizesByTheRelativelyLongerSide) {
  SetScreen(kWide);
  UIScaleWithScreen2* wide = Cover();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "width:2340 height1080"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "referenceResolution:(1920.00, 1080.00)"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "parent size:(2340.00, 1080.00)"));
  ExpectNear(Size(wide), {2340, 1316.25f});  // by width
  EXPECT_FLOAT_EQ(wide->width, 1920);
  EXPECT_FLOAT_EQ(wide->height, 1080);
  // The first canvas has to be gone before the second is made, because CanvasSize looks for one
  // anywhere in the world.
  Destroy(FindObjectOfType<Canvas>()->gameObject());
  StepFrames(1);

  SetScreen({1440, 1080});  // 4:3: the canvas is 1920 x 1440
  UIScaleWithScreen2* narrow = Cover();
  ExpectNear(Size(narrow), {2560, 1440});     // by height
  EXPECT_GE(Size(narrow).x, CanvasSize().x);  // covers the canvas
  EXPECT_GE(Size(narrow).y, CanvasSize().y);
}

// Rounding halves up would give 2341 and a height of 1316.8125 instead.
TEST_F(CoverFitTest, CanvasSizeIsRoundedHalfToEven) {
  SetScreen({4681, 2160});  // factor 2: a canvas of 2340.5 x 1080, sized by 2340
  ExpectNear(Size(Cover()), {2340, 1316.25f});
}

// The width of 0 would be the divisor of the factor, so the component logs an error and leaves the
// image at 1920 x 1080.
TEST_F(CoverFitTest, SizeNotAboveZeroChangesNothing) {
  SetScreen(kWide);
  UIScaleWithScreen2* c = Cover({1920, 1080}, 0);
  ExpectNear(Size(c), {1920, 1080});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "its size (0.00, 1080.00) is not above 0"));
}

}  // namespace
}  // namespace game
