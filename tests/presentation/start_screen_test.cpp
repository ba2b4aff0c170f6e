// The title screen: the drive-in's timeline, the title and details, the start button's set-up
// and its touch through the real hit test and the real scene loader, one change per screen.
#include "presentation/screens/start_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/scene_components/title_reveal.h"
#include "foundation/services/execution.h"
#include "foundation/services/scene_loader.h"
#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "platform/scene2d/skeleton.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;
using test_support::Pointer;
using test_support::ScreenPointOf;
using test_support::SoundCount;

// Drives the start screen from its first frame to the loaded map. BuildScreen assembles a canvas
// with the screen component and its drive-in on one holder, lets one frame pass so that both get
// their start-up, and takes the time zero that RunTo and Now count from. Tests then play the
// drive-in, call the screen directly or tap the button with a simulated finger, and check the
// outcome through the log, the fake audio and the scene loader. Scenes, loader templates and the
// music clip are registered in SetUp, before a screen is built.
constexpr const char* kEffect = "Effect/Burst";
// The start of the line logged when the delayed scene change is requested; counting it shows how
// many requests were made.
constexpr const char* kTouched = "StartSceneTemplate: to scene";

// A loader like the content's: a fader and the pages under one object.
GameObject* BuildLoader(const std::string& name) {
  // The root gets a RectTransform like its children, because the pages and the fader are UI
  // objects. Parenting the children to it keeps the loader one unit.
  GameObject* root = GameObject::Create(name, nullptr, &RectTransform::StaticType());
  auto* loader = root->AddComponent<MySceneLoader>();
  auto child = [&](const char* n) {
    return GameObject::Create(n, root->transform(), &RectTransform::StaticType());
  };
  loader->FadeImage = child("FadeImage")->AddComponent<Image>();
  loader->tongYong = child("TongYong");
  loader->yuanSheng = child("YuanSheng");
  loader->LoadingScreen = child("LoadingScreen");
  return root;
}

class StartScreenTest : public test_support::WorldTest {
 protected:
  // The defaults describe the complete screen with a ready Button and no pulse of its own, so a
  // test names just the part it changes.
  struct Parts {
    bool button = true;  // the start button already carries a Button
    bool pulse = false;  // ... and a UIScaleAnim of its own
    bool titles = true;  // title, details and the effect after them
    bool effect = true;  // an EffectPrefab
  };

  void SetUp() override {
    // The loader template is registered under both its landscape and portrait names, so a change
    // of scene finds one whichever orientation is asked for.
    for (const char* path : {"MySceneLoader_横屏", "MySceneLoader_竖屏"})
      world().resources().RegisterTemplate(path, [path] { return BuildLoader(path); });
    world().resources().RegisterTemplate(kEffect,
                                         [] { return ui::Rect("Burst", nullptr)->gameObject(); });
    AddScene("Loading", [] {});
    AddScene("Map", [] { GameObject::Create("MapRoot"); });
    Audio::AddClip(AudioClip("bgm_start", true));
  }

  // The screen and its drive-in on a screen canvas.
  void BuildScreen() { BuildScreen(Parts{}); }
  void BuildScreen(Parts parts) {
    // Null when the part is switched off, which is how a test reaches the screen's warning about a
    // missing effect.
    GameObject* effect = parts.effect ? world().resources().LoadTemplate(kEffect) : nullptr;
    Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      auto side = [&](const char* name, float x) {
        auto* view = ui::Rect(name, canvas, {x, 0}, {200, 600})
                         ->gameObject()
                         ->AddComponent<ViewItemDisplay>();
        view->displayAnimType = DisplayAnimType::Move;
        return view;
      };
      left = side("Left", -800);
      right = side("Right", 800);
      driving = ui::Rect("CheJinRu", canvas, {-300, -400})->gameObject();
      parked = ui::Rect("CheTing", canvas, {0, -400})->gameObject();
      RectTransform* group = ui::Rect("TitleGroup", canvas, {0, 300}, {800, 200});
      titleGroup = group->gameObject();

      GameObject* holder = ui::Rect("Screen", canvas)->gameObject();
      screen = holder->AddComponent<StartSceneTemplate>();
      screen->BGMusic = "bgm_start";
      if (parts.titles) {
        titleImage = ui::Image("Title", group, {0, 0}, {800, 200});
        // The reveal uncovers the picture through its fill amount, which shows on an image of the
        // Filled type. The glint travels from -400 to 400, the full width of the 800-unit title.
        titleImage->imageType = Image::Type::Filled;
        glint = ui::Rect("Glint", group, {-400, 0}, {40, 200});
        title = titleGroup->AddComponent<TitleDisplay>();
        title->title = titleImage;
        title->effect = glint->gameObject();
        title->movePos = ui::Rect("GlintEnd", group, {400, 0}, {10, 10});
        screen->title = title;
        // The card must be the panel's first child: Up reads the alpha of child 0 to decide
        // whether the panel has come up.
        auto detail = [&](const char* name, float x) {
          RectTransform* view = ui::Rect(name, canvas, {x, 50}, {400, 250});
          ui::Image("Card", view, {0, 0}, {400, 250});
          return view->gameObject()->AddComponent<ViewDisplay>();
        };
        screen->detailView = detail("Detail1", -400);
        screen->detailView2 = detail("Detail2", 400);
        screen->EffectAfterShow =
            ui::Rect("Badge", canvas, {250, -150})->gameObject()->AddComponent<ViewItemDisplay>();
      }
      // Both branches yield a RectTransform at the same place and size, but the plain image
      // carries no Button, so the screen has to add one.
      RectTransform* btn =
          parts.button
              ? ui::Button("StartBtn", canvas, {0, -150}, {300, 120})->GetComponent<RectTransform>()
              : ui::Image("StartBtn", canvas, {0, -150}, {300, 120})->rectTransform();
      if (parts.pulse) {
        // These values differ on purpose from those the screen gives a pulse it adds itself (0.9
        // to 1.2 over 1 s), so a test can tell whether this one was kept.
        auto* own = btn->gameObject()->AddComponent<UIScaleAnim>();
        own->scaleMin = {1, 1, 1};
        own->scaleMax = {1.05f, 1.05f, 1};
        own->durationMin = own->durationMax = 0.5f;
      }
      button = btn;
      screen->startBtn = btn;
      screen->EffectPrefab = effect;
      screen->startEvent.AddListener([this] { ++started; });

      anim = holder->AddComponent<StartAnim>();
      anim->startSceneTemplate = screen;
      anim->leftView = left;
      anim->rightView = right;
      anim->cheJinRu = driving;
      anim->cheTing = parked;
      anim->titleGO = titleGroup;
      return 0;
    });
    // The order matters: time zero is taken after this frame, so moments in the tests leave out
    // the start-up frame.
    StepFrames(1);  // Start: the button is prepared, the title group goes off
    t0 = Time::timeAsDouble();
  }

  // Frames until `seconds` of game time have passed since the screen's first frame.
  void RunTo(double seconds) {
    while (Time::timeAsDouble() < t0 + seconds - 1e-9) StepFrames(1);
  }
  double Now() const { return Time::timeAsDouble() - t0; }
  // An instance of the template "Burst" is named "Burst(Clone)" and sits under the button, so
  // counting those children counts the effects made.
  int Effects() const {
    int n = 0;
    for (Transform* child : button->children()) n += child->gameObject()->name() == "Burst(Clone)";
    return n;
  }
  // A detail panel is up once its items show (the view itself only holds them).
  static bool Up(const ViewDisplay* view) {
    // The group may not exist before the card has been set up, and that counts as not up. The
    // comparison with exactly 1 also rejects a card that is still fading in.
    const auto* card = view->transform()->GetChild(0)->GetComponent<CanvasGroup>();
    return card && card->alpha() == 1;
  }
  static MySceneLoader* Loader() { return MySceneLoader::SceneLoaderInstance.get(); }
  // Also false while no loader exists, so a test can ask before the first change without creating
  // one.
  static bool Changing() { return Loader() && Loader()->Loading; }
  std::string Active() { return world().scenes().activeScene()->name(); }

  test_support::MediaFakes fakes;
  double t0 = 0;
  StartAnim* anim = nullptr;
  StartSceneTemplate* screen = nullptr;
  ViewItemDisplay *left = nullptr, *right = nullptr;
  GameObject *driving = nullptr, *parked = nullptr, *titleGroup = nullptr;
  TitleDisplay* title = nullptr;
  Image* titleImage = nullptr;
  RectTransform* glint = nullptr;
  // A Ref, unlike the raw pointers above it, reads as null once the object is destroyed.
  // BuildScreen overwrites it for each new screen.
  Ref<RectTransform> button;
  int started = 0;
};

TEST_F(StartScreenTest, TheDriveInHandsOverToTheTitleAndTheDetails) {
  BuildScreen();
  EXPECT_FALSE(titleGroup->activeSelf()) << "off before the first frame";
  // Play follows time zero with no frame between, so the moments below are also seconds since the
  // drive-in began.
  anim->Play();
  EXPECT_TRUE(left->isShowing());
  EXPECT_TRUE(right->isShowing());
  EXPECT_EQ(SoundCount(log, "开车"), 1);
  EXPECT_TRUE(driving->activeSelf());
  EXPECT_FALSE(parked->activeSelf());

  // The checks at 1.98 and 2.02 s close in on a handover at 2 s, when the driving car gives way to
  // the parked one, the title group comes on and its sound plays.
  RunTo(1.98);
  EXPECT_FALSE(titleGroup->activeSelf());
  EXPECT_EQ(SoundCount(log, "泡泡"), 0);
  RunTo(2.02);
  EXPECT_TRUE(parked->activeSelf());
  EXPECT_FALSE(driving->activeSelf());
  EXPECT_TRUE(titleGroup->activeSelf());
  EXPECT_EQ(SoundCount(log, "泡泡"), 1);
  // The reveal: the glint moves at once, the fill waits 0.3 s.
  const float glintStart = glint->position().x;
  // At 2.25 s the title has been on for about 0.25 s, less than the 0.3 s wait, so the glint has
  // moved while the fill is still 0. At 2.45 s the wait is over.
  RunTo(2.25);
  EXPECT_GT(glint->position().x, glintStart);
  EXPECT_EQ(titleImage->fillAmount(), 0);
  RunTo(2.45);
  EXPECT_GT(titleImage->fillAmount(), 0);

  // The details and the effect after them come 1.5 s after the title, at 3.5 s, and these two
  // moments lie 0.02 s on either side.
  RunTo(3.48);
  EXPECT_FALSE(Up(screen->detailView.get()));
  EXPECT_FALSE(screen->EffectAfterShow->isShowing());
  RunTo(3.52);
  EXPECT_TRUE(Up(screen->detailView.get()));
  EXPECT_TRUE(Up(screen->detailView2.get()));
  EXPECT_TRUE(screen->EffectAfterShow->isShowing());
}

TEST_F(StartScreenTest, WithoutTitlesTheSoundStillPlaysAndASkeletonPlaysOnce) {
  BuildScreen({.titles = false});
  screen->Play();
  EXPECT_EQ(SoundCount(log, "泡泡"), 1);

  // title3: the first skeleton below it plays its default animation once.
  GameObject* spine = Make("Spine", titleGroup);
  // The skeleton sits one level below the object given as title3, so finding it takes a search of
  // the children.
  GameObject* bones = Make("Bones", spine);
  // Start-up switched the title group off; without this the skeleton would sit in an inactive
  // hierarchy.
  titleGroup->SetActive(true);
  auto* skeleton = bones->AddComponent<SkeletonAnimation>();
  skeleton->animations = {{"appear", 1}};
  skeleton->defaultAnimation = "appear";
  // Set to loop beforehand, so that finding it not looping afterwards proves that Play asked for a
  // single run.
  skeleton->loop = true;
  screen->title3 = spine;
  screen->Play();
  EXPECT_EQ(skeleton->current(), "appear");
  EXPECT_FALSE(skeleton->currentLoops());
  EXPECT_EQ(SoundCount(log, "泡泡"), 2);

  // A title3 with no skeleton below it is said and plays nothing.
  screen->title3 = Make("Empty", titleGroup);
  screen->Play();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no skeletal animation under title3"));
  EXPECT_EQ(SoundCount(log, "泡泡"), 3);
}

TEST_F(StartScreenTest, TheButtonGetsAButtonAndAPulseOnlyWhenMissing) {
  struct Row {
    const char* what;
    bool button, pulse;
  };
  for (const Row& row : std::vector<Row>{{"bare picture", false, false},
                                         {"button, no pulse", true, false},
                                         {"button with its own pulse", true, true}}) {
    SCOPED_TRACE(row.what);
    // The listener adds to this counter for each screen built, so it has to start from zero in
    // each row.
    started = 0;
    BuildScreen({.button = row.button, .pulse = row.pulse});
    // Exactly one of each component: a missing one is added, and one already there is not doubled.
    EXPECT_EQ(button->gameObject()->GetComponents<Button>().size(), 1u);
    auto pulses = button->gameObject()->GetComponents<UIScaleAnim>();
    ASSERT_EQ(pulses.size(), 1u);
    if (row.pulse) {
      ExpectNear(pulses[0]->scaleMax, {1.05f, 1.05f, 1});
      EXPECT_EQ(pulses[0]->durationMax, 0.5f);
    } else {
      ExpectNear(pulses[0]->scaleMin, {0.9f, 0.9f, 0});
      ExpectNear(pulses[0]->scaleMax, {1.2f, 1.2f, 0});
      EXPECT_EQ(pulses[0]->durationMin, 1);
      EXPECT_EQ(pulses[0]->durationMax, 1);
      // The added pulse takes 1 s from its smallest to its largest scale, so at 1 s it stands at
      // the top, 1.2. The 0.02 tolerance covers a frame more or less.
      RunTo(1);
      ExpectNear(button->localScale(), {1.2f, 1.2f, 0}, 0.02f);
    }
    // Either way the click reaches the screen.
    button->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(started, 1);
    // The root above the screen is the canvas, so this removes the whole screen with its button
    // before the next row builds another under the same names.
    Destroy(screen->gameObject()->transform()->root()->gameObject());
    StepFrames(1);
  }
}

TEST_F(StartScreenTest, TheMusicStartsATenthOfASecondIn) {
  BuildScreen();
  // The music is started by the screen itself and not by the drive-in, since Play is not called
  // here. The two moments enclose a delay of 0.1 s.
  RunTo(0.08);
  EXPECT_FALSE(fakes.audio->musicPlaying());
  RunTo(0.12);
  EXPECT_TRUE(fakes.audio->musicPlaying());
  EXPECT_EQ(fakes.audio->musicClip(), "bgm_start");
}

TEST_F(StartScreenTest, ATouchOfThePulsingButtonSoundsMakesTheEffectAndLoadsTheMap) {
  BuildScreen();
  RunTo(0.5);
  // The pulse has a z scale of 0, which flattens the button's transform. The tap must still hit
  // it, so the test first makes sure that the pulse is well under way.
  ASSERT_GT(button->localScale().x, 1.05f) << "pulsing, z scale 0";
  Pointer finger;
  finger.Tap(ScreenPointOf(button.get()));
  // Read after the tap has run its frames, so the one-second delay of the change is measured from
  // the handled click. The checks at 0.95 and 1.05 s lie on either side of it.
  const double touched = Now();
  EXPECT_EQ(SoundCount(log, "琴"), 1);
  EXPECT_EQ(started, 1);
  ASSERT_EQ(Effects(), 1);
  Transform* effect = button->GetChild(0);
  ExpectNear(effect->position(), button->position());

  RunTo(touched + 0.95);
  EXPECT_FALSE(Changing());
  RunTo(touched + 1.05);
  EXPECT_TRUE(Changing());
  EXPECT_TRUE(log.Contains("StartSceneTemplate: to scene \"Map\""));
  // The limit of 600 frames keeps a change that does not finish from hanging the test; the scene
  // check below then fails instead.
  for (int i = 0; i < 600 && Changing(); ++i) StepFrames(1);
  EXPECT_EQ(Active(), "Map");
}

// Every later touch is ignored: a second change request would cancel the delayed calls the
// change leaves running (the loader cancels them all at every request).
TEST_F(StartScreenTest, OnlyTheFirstTouchCounts) {
  MySceneLoader::Instance();
  Advance(1.1);  // the loader's own fade-in over: a change takes its full second to go dark
  BuildScreen();
  Pointer finger;
  // All three taps come before the change that the first one brings at about 1.5 s, so the later
  // two arrive while it is still pending.
  for (double at : {0.5, 0.7, 0.9}) {
    RunTo(at);
    finger.Tap(ScreenPointOf(button.get()));
  }
  RunTo(1.55);
  ASSERT_TRUE(Changing());
  bool ran = false;
  // Due at about 2.05 s. If the tap at 0.7 s counted, its own request would come near 1.7 s and
  // cancel this call, leaving ran false at 2.2 s.
  MySuperInvoke::Run(0.5f, [&ran] { ran = true; });  // scheduled during the change
  RunTo(2.2);
  EXPECT_TRUE(ran);
  EXPECT_EQ(SoundCount(log, "琴"), 1);
  EXPECT_EQ(Effects(), 1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(log.Count(kTouched), 1);
}

TEST_F(StartScreenTest, WithoutAnEffectTheTouchStillSoundsLoadsAndReports) {
  BuildScreen({.effect = false});
  // The handler is called directly, without a finger, so the time until the change counts from
  // zero and 1.05 s is just past its one-second delay.
  screen->StartBtnClick();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no EffectPrefab"));
  EXPECT_EQ(SoundCount(log, "琴"), 1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(Effects(), 0);
  RunTo(1.05);
  EXPECT_TRUE(Changing());
}

}  // namespace
}  // namespace game
