// The item display: creation, the request queue, timing, sounds, side effects and the busy state.
#include "presentation/views/view_item_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/recorder.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_display.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::Near;
using Kind = AudioRecord::Kind;

using test_support::kFrame128;  // binary-exact frames

class ViewItemDisplayTest : public test_support::WorldTest {
 protected:
  using Setup = std::function<void(ViewItemDisplay&)>;

  // A 300 x 200 panel at (100, 50) on a screen canvas, carrying a display set up by `setup`
  // before its creation.
  ViewItemDisplay* Panel(const Setup& setup = {}) {
    return Build([&] {
      // The first Panel makes the canvas and later ones share it. It exists before `setup` runs,
      // so a setup can place siblings on it through `canvas`.
      if (!canvas) canvas = ui::ScreenCanvas();
      RectTransform* panel = ui::Rect("Panel", canvas, {100, 50}, {300, 200});
      auto* d = panel->gameObject()->AddComponent<ViewItemDisplay>();
      if (setup) setup(*d);
      return d;
    });
  }
  // Counts every finishDelegate raise of `d`.
  void Count(ViewItemDisplay* d) {
    d->finishDelegate.AddListener([this] { ++finished; });
  }
  static CanvasGroup* Group(Component* c) { return c->GetComponent<CanvasGroup>(); }
  static RectTransform* Rect(Component* c) { return RectOf(c); }
  void Run(double seconds) { Advance(seconds, kFrame128); }
  double Now() { return world().clock().time(); }
  std::vector<AudioRecord> Requests() { return fakes.audio->Of(Kind::Request); }

  Canvas* canvas = nullptr;
  int finished = 0;
  test_support::MediaFakes fakes;
};

// --- creation

TEST_F(ViewItemDisplayTest, CreationHidesShowsOrLeavesTheElement) {
  ViewItemDisplay* hidden = Panel();
  EXPECT_FALSE(hidden->isShowing());
  EXPECT_FLOAT_EQ(Group(hidden)->alpha(), 0);
  EXPECT_FALSE(Group(hidden)->blocksRaycasts);

  ViewItemDisplay* shown = Panel([](ViewItemDisplay& d) {
    d.HideAtStart = false;
    d.ShowAtStart = true;
  });
  EXPECT_TRUE(shown->isShowing());
  EXPECT_FLOAT_EQ(Group(shown)->alpha(), 1);
  EXPECT_TRUE(Group(shown)->blocksRaycasts);

  // Left as the scene has it: visible, so shown; a checked hide hides it.
  ViewItemDisplay* left = Panel([](ViewItemDisplay& d) { d.HideAtStart = false; });
  EXPECT_TRUE(left->isShowing());
  EXPECT_FLOAT_EQ(Group(left)->alpha(), 1);
  // The checked form acts here only because the display took itself as shown from the visible
  // scene state; one that counted itself as hidden would ignore the call.
  left->Hide(true);
  EXPECT_FALSE(left->isShowing());
  Run(1);
  EXPECT_FLOAT_EQ(Group(left)->alpha(), 0);
  // ... and one the scene left transparent is not.
  ViewItemDisplay* clear = Panel([](ViewItemDisplay& d) {
    d.HideAtStart = false;
    d.gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  });
  EXPECT_FALSE(clear->isShowing());

  ViewItemDisplay* off = Panel([](ViewItemDisplay& d) { d.ChangeGOActive = true; });
  // ChangeGOActive ties the object's active state to the display: the hide at creation switches
  // the object off, so Show has to switch it on before it can animate.
  EXPECT_FALSE(off->gameObject()->activeSelf());
  off->Show();
  EXPECT_TRUE(off->gameObject()->activeInHierarchy());
  Run(1);
  EXPECT_TRUE(off->isShowing());
  EXPECT_FALSE(off->isAnimPlaying);

  // Its own background: shown and hidden once, no endless recursion.
  ViewItemDisplay* self = Panel();
  // A display that is its own background would call its own Show from within Show, again and
  // again, unless the display guards against it. Without that guard the call below would not
  // return.
  self->bgView = self;
  self->Show();
  Run(1);
  EXPECT_TRUE(self->isShowing());
}

TEST_F(ViewItemDisplayTest, PresetsAreCopiedAndOnlyAMoveTakesTheGivenTimes) {
  struct Case {
    DisplayAnimType type;
    // Expected durations: 0.3 and 0.4 are the given times, 0.7 and 1.4 come from the preset, and
    // 0.5 is the default of a part that is off. Move2's turn stays at 1.4 s although its move is
    // cut to 0.3 s.
    float inMove, inRotate, inScale, outMove;
  } cases[] = {
      {DisplayAnimType::Move2, 0.3f, 1.4f, 0.5f, 0.4f},
      {DisplayAnimType::Move, 0.3f, 0.5f, 0.5f, 0.4f},
      {DisplayAnimType::Scale, 0.5f, 0.5f, 0.7f, 0.5f},  // no move part: nothing replaced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ViewItemDisplay* d = Panel([&](ViewItemDisplay& d) {
      d.displayAnimType = c.type;
      d.inAnimTime = 0.3f;
      d.outAnimTime = 0.4f;
    });
    // Different addresses: the display works on its own copy, so the shorter time cannot leak into
    // the shared preset, which is checked again after the loop.
    EXPECT_NE(&d->viewItem.inAnim, &ShowPresetOf(c.type));
    EXPECT_FLOAT_EQ(d->viewItem.inAnim.move.duration, c.inMove);
    EXPECT_FLOAT_EQ(d->viewItem.inAnim.rotate.duration, c.inRotate);
    EXPECT_FLOAT_EQ(d->viewItem.inAnim.scale.duration, c.inScale);
    EXPECT_FLOAT_EQ(d->viewItem.outAnim.move.duration, c.outMove);
    ASSERT_EQ(d->viewItem.itemGameObjects.size(), 1u);
    EXPECT_EQ(d->viewItem.itemGameObjects[0].get(), d->gameObject());
  }
  // The shared presets stay as they were.
  EXPECT_FLOAT_EQ(DefaultUIAnim::MoveInAnim().move.duration, 0.7f);
}

TEST_F(ViewItemDisplayTest, AHideTimeSetAfterCreationTakesEffectOnAMoveOnly) {
  struct Case {
    DisplayAnimType type;
    bool beforeCreation;
    float outMove;
  } cases[] = {
      {DisplayAnimType::Move, false, 0.2f},
      {DisplayAnimType::Move, true, 0.2f},
      {DisplayAnimType::Scale, false, 0.5f},  // no move part: nothing replaced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ViewItemDisplay* d = Panel([&](ViewItemDisplay& d) {
      d.displayAnimType = c.type;
      // Before creation the copied preset is not in place yet, so the time has to be kept and
      // applied later; after creation it has to reach the copied record. Both ways must end in the
      // same duration.
      if (c.beforeCreation) d.SetOutAnimTime(0.2f);
    });
    if (!c.beforeCreation) d->SetOutAnimTime(0.2f);
    EXPECT_FLOAT_EQ(d->outAnimTime, 0.2f);
    EXPECT_FLOAT_EQ(d->viewItem.outAnim.move.duration, c.outMove);
  }
  ViewItemDisplay* d = Panel([](ViewItemDisplay& d) { d.displayAnimType = DisplayAnimType::Move; });
  d->ShowImmediately();
  Count(d);
  d->SetOutAnimTime(0.2f);
  d->Hide();
  // 0.25 s lies between the 0.2 s set here and the preset's 0.7 s, so a hide that ignored the new
  // time would not be finished yet.
  Run(0.25);
  EXPECT_EQ(finished, 1);  // the hide ran in 0.2 s
}

TEST_F(ViewItemDisplayTest, DiyKeepsTheScenesRecordAndAppendsItsOwnObject) {
  GameObject* extra = nullptr;
  ViewItemDisplay* d = Panel([&](ViewItemDisplay& d) {
    extra = ui::Rect("Extra", canvas)->gameObject();
    d.displayAnimType = DisplayAnimType::DIY;
    d.viewItem.itemGameObjects.emplace_back(extra);
    d.viewItem.inAnim.fade.enabled = true;
  });
  ASSERT_EQ(d->viewItem.itemGameObjects.size(), 2u);
  EXPECT_EQ(d->viewItem.itemGameObjects[0].get(), extra);
  // The display's own object comes last, after what the scene listed. The order matters because a
  // show delays items by their place in the list.
  EXPECT_EQ(d->viewItem.itemGameObjects[1].get(), d->gameObject());
  EXPECT_EQ(d->viewItem.itemInfos.size(), 2u);
  EXPECT_TRUE(d->viewItem.inAnim.fade.enabled);
}

TEST_F(ViewItemDisplayTest, PlayAnimationTracksThePartEndingLastAndTheEarlierOnATie) {
  RectTransform* element = Build([&] { return ui::Rect("E", ui::ScreenCanvas()); });
  const ItemInfo info(element->gameObject());
  struct Case {
    const char* what;
    // The part that ends last is found from start delay plus duration: in the third case the move
    // ends at 0.3 + 0.5 = 0.8 s and beats the turn's 0.7 s. On equal ends the order move, rotate,
    // scale decides.
    float move, moveDelay, rotate, scale;  // durations; 0: part off
    int expected;                          // index into move, rotate, scale
  } cases[] = {
      {"the longest", 0.5f, 0, 0.7f, 0.6f, 1},
      {"a tie keeps the earlier part", 0.7f, 0, 0.7f, 0.7f, 0},
      {"a start delay counts", 0.5f, 0.3f, 0.7f, 0, 0},
      {"a tie of later parts", 0, 0, 0.4f, 0.4f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewAnim anim(ViewAnimType::State);
    anim.move.enabled = c.move > 0;
    anim.move.duration = c.move;
    anim.move.startDelay = c.moveDelay;
    anim.rotate.enabled = c.rotate > 0;
    anim.rotate.duration = c.rotate;
    anim.scale.enabled = c.scale > 0;
    anim.scale.duration = c.scale;
    std::vector<Tween> made;
    const Tween last = PlayAnimation(info, anim, 0.25f, false, &made);
    ASSERT_TRUE(last);
    const float durations[] = {c.move, c.rotate, c.scale};
    EXPECT_FLOAT_EQ(last.duration(), durations[c.expected]);
    for (const Tween& t : made) EXPECT_GE(t.delay(), 0.25f);  // the caller's delay on top
    // `made` receives the tweens that were started, so the tracked one must be in it exactly once.
    EXPECT_EQ(std::count(made.begin(), made.end(), last), 1);
    // All cases play on one element, so the tweens of this case must be gone before the next
    // starts.
    Tweens::Kill(element);
  }
  // An empty tween is the sign that nothing was started. A caller that waits for a completion has
  // to handle it, since none will come.
  EXPECT_FALSE(PlayAnimation(info, ViewAnim(ViewAnimType::In), 0));          // every part off
  EXPECT_FALSE(PlayAnimation(ItemInfo(), DefaultUIAnim::ScaleInAnim(), 0));  // no element
}

TEST_F(ViewItemDisplayTest, TheSecondNameIsTheSameDisplay) {
  auto* d = Build([&] {
    RectTransform* panel = ui::Rect("Panel2", ui::ScreenCanvas());
    return static_cast<ViewItemDisplay*>(panel->gameObject()->AddComponent("ViewItemDisplay2"));
  });
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->gameObject()->GetComponent<ViewItemDisplay>(), d);
  EXPECT_NE(d->gameObject()->GetComponent<ViewItemDisplay2>(), nullptr);
  EXPECT_FALSE(d->isShowing());
  d->gameObject()->SendMessage("Show");
  EXPECT_TRUE(d->isShowing());
}

// --- the queue

TEST_F(ViewItemDisplayTest, RequestsDuringAnAnimationRunOnlyTheLatest) {
  enum Req { S, H, SCheck, HCheck };
  // One request runs and at most one waits; a newer request replaces the waiting one. For show,
  // hide, show the hide is dropped, so two shows play and two sounds are asked for. In show, show,
  // hide the waiting show never starts and makes no sound, so the sound belongs to the start of a
  // run, not to the request.
  struct Case {
    const char* what;
    bool startShown;
    std::vector<Req> requests;  // the first starts running, the rest wait
    bool endShown;
    int runs;  // finishDelegate raises = animations played
    int showSounds;
  } cases[] = {
      {"show, hide, show", false, {S, H, S}, true, 2, 2},
      {"hide, show", true, {H, S}, true, 2, 1},
      {"three shows", false, {S, S, S}, true, 2, 2},
      {"show, show, hide", false, {S, S, H}, false, 2, 1},
      {"Show(true) when shown", true, {SCheck}, true, 0, 0},
      {"Hide(true) when hidden", false, {HCheck}, false, 0, 0},
      {"Show(true) while hiding", true, {H, SCheck}, true, 2, 1},
      {"Hide(true) after a show that waits", true, {H, S, HCheck}, false, 2, 0},
      {"Show(true) after a hide that waits", false, {S, H, SCheck}, true, 2, 2},
      {"Show(false) when shown replays", true, {S}, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewItemDisplay* d = Panel([&](ViewItemDisplay& d) {
      d.HideAtStart = !c.startShown;
      d.ShowAtStart = c.startShown;
    });
    Count(d);
    // The counter and the recorder are shared by all cases; what creation or an earlier case left
    // in them must not be counted.
    finished = 0;
    fakes.audio->Clear();
    for (Req r : c.requests) {
      if (r == S) d->Show();
      if (r == H) d->Hide();
      // The checked forms compare with the last request, not with the screen: after hide, show the
      // display counts as shown, so Hide(true) is accepted and replaces the waiting show.
      if (r == SCheck) d->Show(true);
      if (r == HCheck) d->Hide(true);
      // One frame between requests keeps them all inside the first 0.7 s run, so the later ones
      // have to wait.
      StepFrames(1, kFrame128);
    }
    Run(3);
    EXPECT_EQ(d->isShowing(), c.endShown);
    EXPECT_FLOAT_EQ(Group(d)->alpha(), c.endShown ? 1 : 0);
    EXPECT_EQ(finished, c.runs);
    EXPECT_EQ(fakes.audio->Count(Kind::Request, "按钮弹出"), c.showSounds);
    EXPECT_FALSE(d->isAnimPlaying);
  }
}

// The flag says where the display is going: set by the Show call, cleared by the Hide call, even
// while the animation before still runs.
TEST_F(ViewItemDisplayTest, IsShowingFollowsTheRequestNotTheAnimation) {
  ViewItemDisplay* d = Panel();
  d->Show();
  EXPECT_TRUE(d->isShowing());
  EXPECT_TRUE(d->isAnimPlaying);
  Run(0.2);
  d->Hide();  // waits for the show to end
  EXPECT_FALSE(d->isShowing());
  EXPECT_TRUE(d->isAnimPlaying) << "the show animation runs on";
  EXPECT_FLOAT_EQ(Group(d)->alpha(), 1);
  d->Show();  // the latest request wins again
  EXPECT_TRUE(d->isShowing());
  d->Hide();
  // 0.2 + 0.55 = 0.75 s after the first Show: that run ended at 0.7 s and the waiting hide has
  // been going for about 0.05 s.
  Run(0.55);  // the show ends at 0.7 s, the hide starts
  EXPECT_FALSE(d->isShowing());
  EXPECT_TRUE(d->isAnimPlaying);
  d->Show();  // during the hide animation
  EXPECT_TRUE(d->isShowing());
  Run(3);
  EXPECT_TRUE(d->isShowing());
  EXPECT_FLOAT_EQ(Group(d)->alpha(), 1);
}

TEST_F(ViewItemDisplayTest, RequestsByMessageNameChooseTheOverloadByValue) {
  ViewItemDisplay* d =
      Panel([](ViewItemDisplay& d) { d.displayAnimType = DisplayAnimType::FadeFast; });
  Count(d);
  d->gameObject()->SendMessage("Show", Value(true));
  Run(0.1);
  EXPECT_TRUE(d->isShowing());
  EXPECT_EQ(finished, 1);
  d->gameObject()->SendMessage("Show", Value(true));  // shown already: nothing
  d->gameObject()->SendMessage("Hide");
  Run(0.1);
  EXPECT_FALSE(d->isShowing());
  EXPECT_EQ(finished, 2);
  d->gameObject()->SendMessage("ShowImmediately");
  EXPECT_FLOAT_EQ(Group(d)->alpha(), 1);
  // A bool selects the checked form, a float the delayed one. The opacity is read at 0.25 s and
  // 0.75 s, on either side of the delay.
  d->gameObject()->SendMessage("Hide", Value(0.5f));  // the hide steps only, 0.5 s later
  Run(0.25);
  EXPECT_FLOAT_EQ(Group(d)->alpha(), 1);
  Run(0.5);
  EXPECT_FLOAT_EQ(Group(d)->alpha(), 0);
}

// --- timing

class ThreeItems : public ViewItemDisplayTest {
 protected:
  // Items A and B and the display's own object C, side by side, a linear scale from 0 over
  // 0.5 s in and out.
  ViewItemDisplay* Make() {
    ViewItemDisplay* d = Panel([&](ViewItemDisplay& d) {
      for (const char* name : {"A", "B"})
        items.push_back(ui::Rect(name, canvas, {-400.0f * items.size(), 0})->gameObject());
      d.displayAnimType = DisplayAnimType::DIY;
      // In a show item i, counted from 0, waits 0.2 x (i + 1) s; in a hide all items wait the same
      // 0.2 s.
      d.delayTime = 0.2f;
      for (GameObject* go : items) d.viewItem.itemGameObjects.emplace_back(go);
      for (ViewAnim* anim : {&d.viewItem.inAnim, &d.viewItem.outAnim}) {
        anim->scale.enabled = true;
        anim->scale.duration = 0.5f;
      }
    });
    // Pushed last because creation appends the display's own object after A and B. `items` thus
    // keeps the order of the display's list, and ScaleOf(i) matches the delays.
    items.push_back(d->gameObject());
    return d;
  }
  float ScaleOf(int i) { return items[i]->transform()->localScale().x; }
  std::vector<GameObject*> items;
};

TEST_F(ThreeItems, ShowStaggersByItemAndHideSharesOneDelay) {
  ViewItemDisplay* d = Make();
  Count(d);
  d->Show();
  Run(0.5);  // delays 0.2, 0.4, 0.6
  // The scale is (0.5 - delay) / 0.5: 0.3 / 0.5 = 0.6 for A, 0.1 / 0.5 = 0.2 for B, and C has not
  // begun.
  EXPECT_NEAR(ScaleOf(0), 0.6f, 0.02f);
  EXPECT_NEAR(ScaleOf(1), 0.2f, 0.02f);
  EXPECT_NEAR(ScaleOf(2), 0.0f, 0.02f);
  Run(0.55);  // 1.05 s: the last item ends at 1.1 s
  EXPECT_EQ(finished, 0);
  Run(0.1);
  EXPECT_EQ(finished, 1);

  d->Hide();
  // 0.45 s less the common 0.2 s wait leaves 0.25 s, half of each item's shrinking. The run ends
  // at 0.7 s, before the check at 0.75 s.
  Run(0.45);  // every item 0.25 s into its 0.5 s
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(ScaleOf(i), 0.5f, 0.02f) << i;
  Run(0.3);
  EXPECT_EQ(finished, 2);
}

TEST_F(ViewItemDisplayTest, CompletionFollowsThePartThatEndsLast) {
  struct Case {
    DisplayAnimType type;
    // -1 leaves the preset's durations as they are. A given time replaces the move's only, so
    // Move2 still completes with its 1.4 s turn and Scale with its own 0.7 s.
    float inAnimTime;
    double ends;
  } cases[] = {
      {DisplayAnimType::Move2, -1, 1.4},  // the turn (1.4 s) outlasts the move (0.7 s)
      {DisplayAnimType::Move2, 0.3f, 1.4},
      {DisplayAnimType::Move, 0.3f, 0.3},
      {DisplayAnimType::Scale, 0.3f, 0.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ViewItemDisplay* d = Panel([&](ViewItemDisplay& d) {
      d.displayAnimType = c.type;
      d.inAnimTime = c.inAnimTime;
    });
    double at = -1;
    d->finishDelegate.AddListener([&] { at = Now(); });
    const double start = Now();
    d->Show();
    Run(2);
    EXPECT_NEAR(at - start, c.ends, 2 * kFrame128);
    EXPECT_TRUE(Near(Rect(d)->anchoredPosition3D(), {100, 50, 0}));
  }
}

TEST_F(ViewItemDisplayTest, AMovedElementComesBackToItsCreationPlace) {
  ViewItemDisplay* d = Panel([](ViewItemDisplay& d) { d.displayAnimType = DisplayAnimType::Move; });
  // A displaced element must not take this as its new resting place: the show starts at y = 50 and
  // ends at x = 100, both from creation, not at the 300 and -600 set here.
  Rect(d)->SetAnchoredPosition3D({-600, 300, 0});
  d->Show();  // from the left of the screen: -(1920 + 300 x 0.5), at the resting height
  EXPECT_TRUE(Near(Rect(d)->anchoredPosition3D(), {-2070, 50, 0}));
  Run(1);
  EXPECT_TRUE(Near(Rect(d)->anchoredPosition3D(), {100, 50, 0}));
}

// --- sounds

TEST_F(ViewItemDisplayTest, ShowSoundsByKindDelayAndName) {
  struct Case {
    DisplayAnimType type;
    const char* sound;  // "" for none
  } cases[] = {
      {DisplayAnimType::Move, "daojuchuxian"},
      {DisplayAnimType::Move2, "daojuchuxian"},
      {DisplayAnimType::MoveUp, "daojuchuxian"},
      {DisplayAnimType::MoveDown, "daojuchuxian"},
      {DisplayAnimType::MoveRight, "daojuchuxian"},
      {DisplayAnimType::Fade, ""},
      {DisplayAnimType::FadeFast, ""},
      {DisplayAnimType::Scale, "按钮弹出"},
      {DisplayAnimType::DIY, ""},
  };
  for (const Case& c : cases) {
    // A negative delay switches off the sound that goes with the kind. A SoundName is played in
    // either case, without a delay, and takes the place of the kind's sound.
    for (float soundDelay : {0.1f, -1.0f}) {
      for (const char* name : {"", "叮"}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " delay " +
                     std::to_string(soundDelay) + " name '" + name + "'");
        ViewItemDisplay* d = Panel([&](ViewItemDisplay& d) {
          d.displayAnimType = c.type;
          d.SoundDelayTime = soundDelay;
          d.SoundName = name;
        });
        fakes.audio->Clear();
        d->Show();
        const auto requests = Requests();
        if (*name) {
          ASSERT_EQ(requests.size(), 1u);
          EXPECT_EQ(requests[0].name, name);
          EXPECT_FLOAT_EQ(requests[0].delay, 0);
        } else if (*c.sound && soundDelay >= 0) {
          ASSERT_EQ(requests.size(), 1u);
          EXPECT_EQ(requests[0].name, c.sound);
          EXPECT_FLOAT_EQ(requests[0].delay, 0.1f);
        } else {
          EXPECT_TRUE(requests.empty());
        }
        d->HideImmediately();
      }
    }
  }
}

// --- side effects

TEST_F(ViewItemDisplayTest, CollidersFollowTheDisplayButSpareANestedView) {
  BoxCollider2D *own = nullptr, *child = nullptr, *nested = nullptr;
  CircleCollider2D* circle = nullptr;
  PolygonCollider2D* polygon = nullptr;
  ViewItemDisplay* d = Panel([&](ViewItemDisplay& d) {
    own = d.gameObject()->AddComponent<BoxCollider2D>();
    RectTransform* c = ui::Rect("Child", &d);
    child = c->gameObject()->AddComponent<BoxCollider2D>();
    circle = ui::Rect("Grandchild", c)->gameObject()->AddComponent<CircleCollider2D>();
    polygon = c->gameObject()->AddComponent<PolygonCollider2D>();
    RectTransform* view = ui::Rect("Nested", &d);
    // Left visible at its own creation, so the nested view does not switch off the collider inside
    // it, and that collider is known to start enabled.
    view->gameObject()->AddComponent<ViewDisplay>()->HideAtStart = false;
    nested = ui::Rect("Inside", view)->gameObject()->AddComponent<BoxCollider2D>();
  });
  const std::vector<Collider2D*> under = {own, child, circle, polygon};
  for (Collider2D* c : under) EXPECT_FALSE(c->enabled());
  EXPECT_TRUE(nested->enabled());
  // Set against what the display is about to do, so that a display reaching into the nested view
  // would be caught: off before the show, on before the hide.
  nested->SetEnabled(false);
  d->Show();
  Run(0.5);
  EXPECT_FALSE(own->enabled());  // on at the completion
  Run(0.3);
  for (Collider2D* c : under) EXPECT_TRUE(c->enabled());
  EXPECT_FALSE(nested->enabled());
  nested->SetEnabled(true);
  d->Hide();
  Run(1);
  for (Collider2D* c : under) EXPECT_FALSE(c->enabled());
  EXPECT_TRUE(nested->enabled());
}

TEST_F(ViewItemDisplayTest, ParticlesOfActiveObjectsPlayASecondAfterAShowAndStopAtAHide) {
  ParticleSystem *own = nullptr, *child = nullptr, *hidden = nullptr;
  ViewItemDisplay* d = Panel([&](ViewItemDisplay& d) {
    own = d.gameObject()->AddComponent<ParticleSystem>();
    own->playOnAwake = false;  // added after the display: it would start after the hide
    child = ui::Rect("Sparks", &d)->gameObject()->AddComponent<ParticleSystem>();
    GameObject* off = ui::Rect("Off", &d)->gameObject();
    hidden = off->AddComponent<ParticleSystem>();
    off->SetActive(false);
  });
  // Own and child are collected; the system on the inactive object is left out and so does not
  // play after the show.
  ASSERT_EQ(d->particles.size(), 2u);
  EXPECT_FALSE(own->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  EXPECT_FALSE(child->gameObject()->activeSelf());
  d->Show();
  // 0.9 s is after the 0.7 s animation but before the full second, so the particles are not tied
  // to the completion.
  Run(0.9);
  EXPECT_FALSE(child->isPlaying());
  Run(0.2);
  EXPECT_TRUE(own->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  EXPECT_FALSE(hidden->isPlaying());
  d->Hide();
  EXPECT_FALSE(own->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  EXPECT_TRUE(d->gameObject()->activeSelf());  // its own object is left on
  // A hide within the second keeps the particles of the show from starting.
  Run(1);
  d->Show();
  Run(0.5);
  // This hide waits for the show until 0.7 s, but the particle start due at 1 s has to be dropped
  // all the same: at 1.5 s nothing may be playing.
  d->Hide();
  Run(1);
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(ViewItemDisplayTest, OnTopWhileShowingThenBackToNormal) {
  ViewItemDisplay* d = Panel([](ViewItemDisplay& d) { d.isAnimOnTop = true; });
  d->Show();
  Canvas* own = d->GetComponent<Canvas>();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->overrideSorting());
  EXPECT_EQ(own->sortingOrder(), 88);
  Run(0.5);
  EXPECT_EQ(own->sortingOrder(), 88);
  d->Show();  // waits for the first
  Run(0.4);   // the first ends at 0.7 s; the second starts on top again
  EXPECT_EQ(own->sortingOrder(), 88);
  // 1.9 s after the first call. The second show ended at about 1.4 s, and with nothing waiting the
  // order returns to 0.
  Run(1);
  EXPECT_EQ(own->sortingOrder(), 0);
  EXPECT_FALSE(own->overrideSorting());
}

TEST_F(ViewItemDisplayTest, ABackgroundViewShowsAndHidesAlong) {
  ViewItemDisplay* bg =
      Panel([](ViewItemDisplay& d) { d.displayAnimType = DisplayAnimType::Fade; });
  ViewItemDisplay* d = Panel([&](ViewItemDisplay& d) { d.bgView = bg; });
  d->Show();
  // No frame in between: the background's flag follows within the same call, while its fade then
  // runs by itself.
  EXPECT_TRUE(bg->isShowing());
  Run(1);
  EXPECT_FLOAT_EQ(Group(bg)->alpha(), 1);
  d->Hide();
  EXPECT_FALSE(bg->isShowing());
  Run(1);
  EXPECT_FLOAT_EQ(Group(bg)->alpha(), 0);
}

TEST_F(ViewItemDisplayTest, DestroyedItemsAreDroppedAndTheRunStillCompletes) {
  GameObject *a = nullptr, *b = nullptr;
  ViewItemDisplay* d = Panel([&](ViewItemDisplay& d) {
    a = ui::Rect("A", canvas)->gameObject();
    b = ui::Rect("B", canvas)->gameObject();
    d.displayAnimType = DisplayAnimType::DIY;
    d.viewItem.itemGameObjects = {Ref<GameObject>(a), Ref<GameObject>(b)};
    d.viewItem.inAnim.fade.enabled = true;
    d.viewItem.outAnim.fade.enabled = true;
  });
  Count(d);
  Destroy(a);
  d->Show();
  Run(1);
  EXPECT_EQ(finished, 1);
  // The list started as A, B and the display's own object. A run drops dead entries: A's is gone
  // after the show, leaving 2, and B's after the hide, leaving 1.
  EXPECT_EQ(d->viewItem.itemInfos.size(), 2u);
  Destroy(b);
  d->Hide();
  Run(1);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(d->viewItem.itemInfos.size(), 1u);
}

// --- the late deactivation and the busy state

TEST_F(ViewItemDisplayTest, AShowSoonAfterAHideKeepsTheObjectOnAndItsButtonsWork) {
  Button* button = nullptr;
  ViewItemDisplay* d = Panel([&](ViewItemDisplay& d) {
    d.ChangeGOActive = true;
    d.HideAtStart = false;
    d.ShowAtStart = true;
    button = ui::Button("Ok", &d, {0, 0}, {160, 80});
  });
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  d->Hide();
  Run(1.0);
  // The hide's animation ended at 0.7 s, but the switch-off is due at 1.5 s and still pending.
  // This Show has to cancel it, or the object would go off 0.5 s into the new run.
  d->Show();
  Run(2);
  EXPECT_TRUE(d->gameObject()->activeSelf());
  test_support::Pointer finger;
  // A tap at the button's place on the screen also shows that the display takes the pointer again
  // after the hide had closed it.
  finger.Tap(test_support::ScreenPointOf(button));
  EXPECT_EQ(clicks, 1);

  d->Hide();  // left hidden: off 1.5 s later
  Run(1.4);
  EXPECT_TRUE(d->gameObject()->activeSelf());
  Run(0.2);
  EXPECT_FALSE(d->gameObject()->activeSelf());
  d->Show();
  EXPECT_TRUE(d->gameObject()->activeSelf());
}

TEST_F(ViewItemDisplayTest, ARunWithoutTweensCompletesAtOnce) {
  ViewItemDisplay* diy =
      Panel([](ViewItemDisplay& d) { d.displayAnimType = DisplayAnimType::DIY; });
  Count(diy);
  // With every part off there is no tween to wait for, so Show completes inside the call and
  // leaves no busy state that would hold up the Hide after it.
  diy->Show();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(diy->isAnimPlaying);
  diy->Hide();
  EXPECT_EQ(finished, 2);
  EXPECT_FLOAT_EQ(Group(diy)->alpha(), 0);

  // An element without a rect transform cannot move: the same.
  auto* plain = Build([] { return GameObject::Create("Plain")->AddComponent<ViewItemDisplay>(); });
  EXPECT_TRUE(log.Contains("has no rect transform"));
  int plainDone = 0;
  plain->finishDelegate.AddListener([&] { ++plainDone; });
  // Called back to back without a frame: if Show left the display busy, Hide would wait and the
  // count would stay at 1.
  plain->Show();
  plain->Hide();
  EXPECT_EQ(plainDone, 2);
  EXPECT_FALSE(plain->isShowing());
}

TEST_F(ViewItemDisplayTest, ImmediateFormsEndTheBusyStateAndDropWhatWaits) {
  for (bool show : {true, false}) {
    SCOPED_TRACE(show ? "ShowImmediately" : "HideImmediately");
    ViewItemDisplay* d = Panel();
    Count(d);
    finished = 0;
    d->Show();
    d->Hide();  // waits
    // Both immediate forms cut the running show off without raising its completion and forget the
    // waiting hide; otherwise `finished` would be above 0 a second later.
    if (show)
      d->ShowImmediately();
    else
      d->HideImmediately();
    EXPECT_FALSE(d->isAnimPlaying);
    Run(1);
    EXPECT_EQ(finished, 0);  // the show was ended and the hide dropped
    EXPECT_EQ(d->isShowing(), show);
    // An unchecked Hide also plays on a hidden display, so this works in both passes and shows
    // that nothing was left busy.
    d->Hide();  // the next request runs at once
    EXPECT_TRUE(d->isAnimPlaying);
    Run(1);
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(ViewItemDisplayTest, ATrackedTweenKilledByOtherCodeFreesTheQueue) {
  struct Case {
    const char* what;
    std::function<void(ViewItemDisplay*)> interrupt;
  } cases[] = {
      {"YinZhang", [](ViewItemDisplay* d) { MyUGUI::YinZhang(d->transform()); }},
      {"ScaleAndFade", [](ViewItemDisplay* d) { MyUGUI::ScaleAndFade(d->transform(), true); }},
      {"Rotate",
       [](ViewItemDisplay* d) {
         MyUGUI::Rotate(d->transform(), {0, 0, 90}, 0.2f);
       }},
      {"RotateAdd",
       [](ViewItemDisplay* d) {
         MyUGUI::RotateAdd(d->transform(), {0, 0, 90}, 0.2f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewItemDisplay* d = Panel();
    Count(d);
    finished = 0;
    d->Show();
    Run(0.2);
    d->Hide();  // waits
    // Each of these helpers ends the tween the display is waiting on. A killed tween does not
    // complete, so the display has to notice the kill itself and let the waiting hide go ahead.
    c.interrupt(d);
    Run(0.05);
    EXPECT_FALSE(d->isShowing());  // the hide runs at once
    EXPECT_EQ(finished, 0);        // no completion for the killed show
    Run(1);
    EXPECT_EQ(finished, 1);
    // Reached 1.05 s after the interruption. A hide that had waited for the show's natural end,
    // 0.5 s after it, would run until 1.2 s and still be busy here.
    EXPECT_FALSE(d->isAnimPlaying);
  }
}

TEST_F(ViewItemDisplayTest, ADestroyedTargetFreesTheQueue) {
  GameObject* a = nullptr;
  ViewItemDisplay* d = Panel([&](ViewItemDisplay& d) {
    a = ui::Rect("A", canvas)->gameObject();
    d.displayAnimType = DisplayAnimType::DIY;
    d.viewItem.itemGameObjects.emplace_back(a);
    d.viewItem.inAnim.scale.enabled = true;
    d.viewItem.outAnim.scale.enabled = true;
  });
  Count(d);
  // The items of a hide start together and here last equally long, so the tie goes to the earlier
  // one in the list.
  d->Hide();  // tracks the first item, A
  Run(0.2);
  d->Show();  // waits
  // Takes away the tween the hide was waiting on. It cannot complete any more, so the loss itself
  // has to release the waiting show.
  Destroy(a);
  Run(0.05);
  EXPECT_TRUE(d->isShowing());
  Run(1);
  EXPECT_EQ(finished, 1);  // the show's only
  EXPECT_FALSE(d->isAnimPlaying);
}

}  // namespace
}  // namespace game
