/*
 * Drives the button feedback components with simulated taps and stepped frames, then checks what a
 * player would notice: sounds in the log, scales, particles, messages and whether the button takes
 * clicks. The fixture registers two particle templates, builds a canvas and a particle manager,
 * and makes buttons carrying the component under test. The click animations hook themselves up
 * after a delay, so tests run Wire before the clicks that should count. Sounds are counted from
 * the log, which a test clears when a pass must start from zero.
 */
#include "presentation/buttons/button_feedback.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/scene_components/sound_components.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "platform/audio/audio.h"
#include "platform/audio/music_manager.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/particle_manager.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// Answers "Show" and "Hide" by name.
class PanelProbe : public platform::Behaviour {
  COMPONENT(PanelProbe, platform::Behaviour)
 public:
  int shown = 0, hidden = 0;
  void Show() { ++shown; }
  void Hide() { ++hidden; }
};
REGISTER_COMPONENT(PanelProbe, METHOD(Show), METHOD(Hide))

// Asks for a sound in its first update: a button's answer that comes in the frame's update.
class SoundNextUpdate : public platform::Behaviour {
  COMPONENT(SoundNextUpdate, platform::Behaviour)
 protected:
  void Update() override {
    // The component stays on the button, so without the flag it would ask again in each later
    // frame.
    if (!done_) MyPlaySound::Play("dianji");
    done_ = true;
  }

 private:
  bool done_ = false;
};
REGISTER_COMPONENT(SoundNextUpdate)

namespace {

using namespace platform;
using test_support::ExpectNear;
using test_support::Pointer;
using test_support::ScreenPointOf;
using test_support::SoundCount;
namespace ui = test_support::ui;

using test_support::kFrame100;

class ButtonFeedbackTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    for (const auto& [path, name] : std::vector<std::pair<std::string, std::string>>{
             {"fx/small", "SmallSuccessBurst"}, {"fx/star", "Star"}}) {
      // The name is copied into the factory, because the factory is called after the loop and its
      // list are gone.
      world().resources().RegisterTemplate(path, [this, name = name] {
        GameObject* root = Make(name);
        root->AddComponent<ParticleSystem>();
        return root;
      });
    }
    canvas = Build([] { return ui::ScreenCanvas(); });
    manager = Build([&] {
      auto* m = ui::Rect("Particles", canvas)->gameObject()->AddComponent<ParticleManager>();
      // The name "SmallSuccess" draws from this list, while "Star" is looked up among the particle
      // paths; the particle table test relies on both.
      m->SmallSuccessPathArray = {"fx/small"};
      m->particlePathArray = {"fx/star"};
      return m;
    });
  }
  // A button (or a plain image) at (300, 100) carrying T, wired once `Wire` has run.
  template <class T>
  T* Make(bool withButton = true, Vector3 scale = {1, 1, 1}) {
    return Build([&] {
      Component* host = withButton ? static_cast<Component*>(ui::Button("B", canvas, {300, 100}))
                                   : ui::Image("B", canvas, {300, 100}, {160, 80});
      host->transform()->SetLocalScale(scale);
      return host->gameObject()->AddComponent<T>();
    });
  }
  using WorldTest::Make;
  void Run(double seconds) { Advance(seconds, kFrame100); }
  void Wire() { Run(0.15); }  // past the 0.1 s wiring delay
  int Sounds() { return SoundCount(log, "ok"); }
  std::vector<GameObject*> Spawned() {
    std::vector<GameObject*> out;
    // Looks at direct children of the canvas alone, the level at which spawned particles turn up.
    for (Transform* c : canvas->transform()->children())
      if (c->gameObject()->GetComponent<ParticleSystem>()) out.push_back(c->gameObject());
    return out;
  }

  Canvas* canvas = nullptr;
  ParticleManager* manager = nullptr;
};

// The guard lasts 0.5 s and a rejected call does not restart it: of the calls at 0, 0.3 and 0.6 s
// the second is refused and the third passes. At half speed 0.6 s of real time is 0.3 s on the
// guard's clock, so the last call is refused; on real time it would pass.
TEST_F(ButtonFeedbackTest, RepeatGuardCountsScaledGameTime) {
  auto* anim = Make<MyButtonClickAnim>();
  anim->disableTime = 0;
  anim->particleName = "";
  int clicks = 0;
  Wire();
  anim->onClick.AddListener([&] { ++clicks; });
  for (int i = 0; i < 3; ++i) {
    anim->BtnClick();
    Run(0.3);
  }
  EXPECT_EQ(Sounds(), 2);
  EXPECT_EQ(clicks, 2);

  SetTimeScale(0.5);
  Run(1);
  anim->BtnClick();
  Run(0.6);  // 0.3 s of game time
  anim->BtnClick();
  EXPECT_EQ(Sounds(), 3);
  EXPECT_EQ(clicks, 3);
}

// The default disableTime lies between 0.15 and 0.25 s, shorter than the guard. A second tap 0.3 s
// after the first therefore finds the button enabled, is refused by the guard and still disables
// it again.
TEST_F(ButtonFeedbackTest, EveryCallDisablesTheButtonForDisableTime) {
  auto* anim = Make<MyButtonClickAnim>();
  auto* button = anim->GetComponent<Button>();
  Wire();
  Pointer finger;
  finger.Tap(ScreenPointOf(button));
  EXPECT_EQ(Sounds(), 1);
  EXPECT_FALSE(button->interactable());
  Run(0.15);
  EXPECT_FALSE(button->interactable());
  Run(0.1);
  EXPECT_TRUE(button->interactable());
  Run(0.05);
  finger.Tap(ScreenPointOf(button));  // inside the 0.5 s guard: rejected, disabled again
  EXPECT_EQ(Sounds(), 1);
  EXPECT_FALSE(button->interactable());
  Run(0.15);
  EXPECT_FALSE(button->interactable());
  Run(0.1);
  EXPECT_TRUE(button->interactable());
}

TEST_F(ButtonFeedbackTest, WiredAfterTheFirstTenthOfASecond) {
  for (bool withButton : {true, false}) {
    SCOPED_TRACE(withButton ? "button" : "pointer down");
    log.Clear();
    auto* anim = Make<MyButtonClickAnim2>(withButton);
    auto* rect = anim->GetComponent<RectTransform>();
    Pointer finger;
    StepFrames(1, kFrame100);
    Run(0.04);
    // About 0.05 s in, the wiring is not done yet, so this tap must have no effect.
    finger.Tap(ScreenPointOf(rect));
    EXPECT_EQ(Sounds(), 0);
    Run(0.1);
    // Wiring adds a PointerDown just where there is no Button to listen to.
    EXPECT_EQ(anim->GetComponent<PointerDown>() != nullptr, !withButton);
    finger.Press(ScreenPointOf(rect));
    EXPECT_EQ(Sounds(), withButton ? 0 : 1);  // without a button the press answers
    finger.Release();
    EXPECT_EQ(Sounds(), 1);
    if (withButton) {
      EXPECT_FALSE(anim->GetComponent<Button>()->interactable());
    }
    Destroy(anim->gameObject());
    Run(1);
  }
}

TEST_F(ButtonFeedbackTest, ScaleTable) {
  struct Case {
    std::string kind;
    Vector3 start;
    // Absolute scales, not factors. The press is taken relative to the start: a start of 0.8 with
    // a factor of 1.3 gives 1.04, and the rest is 0.8 again, not 1.
    float press, rest;
    bool useScale = true;
    bool otherTarget = false;
  };
  const std::vector<Case> cases = {
      {"MyButtonClickAnim", {1, 1, 1}, 0.7f, 1},
      {"MyButtonClickAnim", {1, 1, 1}, 0.7f, 1, true, true},
      {"MyButtonClickAnim2", {1, 1, 1}, 1.3f, 1},
      {"MyButtonClickAnimAD", {1, 1, 1}, 1.3f, 1},
      {"MyButtonClickAnim_AD", {0.8f, 0.8f, 0.8f}, 1.04f, 0.8f},
      {"MyButtonClickAnim2", {1, 1, 1}, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind + (c.otherTarget ? " on scaleTran" : "") + (c.useScale ? "" : " still"));
    Transform* scaled = nullptr;
    auto* anim = Build([&] {
      Button* b = ui::Button("B", canvas, {300, 100});
      b->transform()->SetLocalScale(c.start);
      // The component is made by its registered name, so a kind in the table must derive from
      // ClickAnimation for this cast to hold.
      auto* a = static_cast<ClickAnimation*>(b->gameObject()->AddComponent(c.kind));
      a->useScale = c.useScale;
      a->particleName = "";
      scaled = b->transform();
      if (c.otherTarget) {
        scaled = ui::Rect("Icon", b)->transform();
        // This cast needs a MyButtonClickAnim, so rows with otherTarget have to use that kind.
        static_cast<MyButtonClickAnim*>(a)->scaleTran = scaled;
      }
      return a;
    });
    Wire();
    anim->BtnClick();
    Run(0.2);
    ExpectNear(scaled->localScale(), Vector3::one() * c.press, 0.02f);
    Run(0.12);
    ExpectNear(scaled->localScale(), Vector3::one() * c.rest);
    if (c.otherTarget) ExpectNear(anim->transform()->localScale(), c.start);
    Destroy(anim->gameObject());
    StepFrames(1);
  }
}

TEST_F(ButtonFeedbackTest, ParticleTable) {
  struct Case {
    std::string name;
    std::string spawned;  // empty: nothing
  };
  for (const Case& c :
       std::vector<Case>{{"", ""}, {"SmallSuccess", "SmallSuccessBurst"}, {"Star", "Star"}}) {
    SCOPED_TRACE(c.name);
    auto* anim = Make<MyButtonClickAnim>();
    anim->particleName = c.name;
    Wire();
    anim->BtnClick();
    // Read with no frame in between: the particles are spawned within BtnClick itself.
    const auto spawned = Spawned();
    if (c.spawned.empty()) {
      EXPECT_TRUE(spawned.empty());
    } else {
      ASSERT_EQ(spawned.size(), 1u);
      EXPECT_NE(spawned[0]->name().find(c.spawned), std::string::npos);
      ExpectNear(spawned[0]->transform()->position(), anim->transform()->position());
    }
    // Removed by hand, or the next pass would count them among the canvas's children.
    for (GameObject* go : spawned) Destroy(go);
    Destroy(anim->gameObject());
    StepFrames(1);
  }
}

TEST_F(ButtonFeedbackTest, KeptButtonIsEnabledAgainAfterTheDelayedCallsAreCancelled) {
  auto* anim = Build([&] {
    Canvas* kept = ui::ScreenCanvas("Kept");
    return ui::Button("B", kept, {300, 100})->gameObject()->AddComponent<MyButtonClickAnim>();
  });
  DontDestroyOnLoad(anim->transform()->root()->gameObject());
  auto* button = anim->GetComponent<Button>();
  Wire();
  anim->BtnClick();
  Run(0.1);
  // The button is still disabled at 0.1 s, and cancelling the calls must neither enable it at once
  // nor lose the enabling. So the way back cannot hang on a MySuperInvoke call alone.
  MySuperInvoke::KillAll();  // what every scene change does
  EXPECT_FALSE(button->interactable());
  Run(0.12);
  EXPECT_TRUE(button->interactable());
}

TEST_F(ButtonFeedbackTest, SpringOnTheTargetOrTheOwnTransform) {
  for (bool ownTarget : {true, false}) {
    SCOPED_TRACE(ownTarget ? "own" : "target");
    Transform* other = nullptr;
    auto* effect = Build([&] {
      Button* b = ui::Button("B", canvas, {300, 100});
      auto* e = b->gameObject()->AddComponent<BtnClickEffect>();
      other = ui::Rect("Other", canvas)->transform();
      // With target left empty the effect springs its own transform.
      if (!ownTarget) e->target = other;
      return e;
    });
    Transform* springing = ownTarget ? effect->transform() : other;
    // One frame passes so that the effect has started before the click is raised.
    StepFrames(1);
    effect->GetComponent<Button>()->onClick.Invoke();
    Run(0.05);
    EXPECT_GT(springing->localScale().x, 1.01f);
    Run(0.5);
    ExpectNear(springing->localScale(), Vector3::one());
    Destroy(effect->gameObject());
    Destroy(other->gameObject());
    StepFrames(1);
  }
}

TEST_F(ButtonFeedbackTest, MessageButtonsReachTheirTarget) {
  PanelProbe* probe = nullptr;
  auto [open, close] = Build([&] {
    probe = Make("Panel")->AddComponent<PanelProbe>();
    auto* o = ui::Button("Open", canvas, {-300, 0})->gameObject()->AddComponent<OpenBtn>();
    auto* c = ui::Button("Close", canvas, {300, 0})->gameObject()->AddComponent<CloseBtn>();
    o->targetGO = probe->gameObject();
    c->targetGO = probe->gameObject();
    return std::pair{o, c};
  });
  Pointer finger;
  finger.Tap(ScreenPointOf(open->GetComponent<RectTransform>()));
  finger.Tap(ScreenPointOf(close->GetComponent<RectTransform>()));
  EXPECT_EQ(probe->shown, 1);
  EXPECT_EQ(probe->hidden, 1);

  // With an empty target Click does nothing and logs nothing; Finish still raises finEvent, as it
  // does not need the target.
  open->targetGO = {};
  close->targetGO = {};
  log.Clear();
  open->Click();
  close->Click();
  EXPECT_TRUE(log.Records().empty());
  int finished = 0;
  open->finEvent.AddListener([&] { ++finished; });
  open->Finish();
  EXPECT_EQ(finished, 1);
}

TEST_F(ButtonFeedbackTest, TransparentPixelsLetTouchesThrough) {
  auto [back, front] = Build([&] {
    Button* b = ui::Button("Back", canvas, {0, 0}, {400, 400});
    Image* f = ui::Image("Front", canvas, {0, 0}, {400, 400});
    // Left half alpha 0.05, right half alpha 0.2.
    f->SetSprite(ui::MakeSprite(4, 4, [](int x, int, int, int) {
      // 13 / 255 is about 0.05 and 51 / 255 is 0.2, on either side of the threshold.
      return Color32{255, 255, 255, static_cast<std::uint8_t>(x < 2 ? 13 : 51)};
    }));
    f->gameObject()->AddComponent<TransparentAreaClick>();
    return std::pair{b, f};
  });
  StepFrames(1);
  auto* rect = front->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(front->alphaHitTestMinimumThreshold, TransparentAreaClick::kThreshold);
  // Front was made last and lies over Back, so Back is hit just where Front lets the touch
  // through. 100 to the left of the centre falls in the transparent half, 100 to the right in the
  // other.
  EXPECT_EQ(test_support::HitAt(ScreenPointOf(rect, {-100, 0})), back->gameObject());
  EXPECT_EQ(test_support::HitAt(ScreenPointOf(rect, {100, 0})), front->gameObject());
}

// ------------------------------------------------------------------------------ the default click

// One on the scene: a tap on a button that asks for no sound clicks; a button that sounds by
// itself keeps its own sound alone. The buttons are made after it, as pop-ups are.
TEST_F(ButtonFeedbackTest, TheDefaultClickSoundsForButtonsWithoutASoundOfTheirOwn) {
  // The clips are registered because a request for an unknown clip does not count as a sound: the
  // "nope" case still gets the default click.
  for (const char* clip : {"click_btn", "ok", "dianji"}) Audio::AddClip(AudioClip(clip));
  Build([&] { return Make("Clicks")->AddComponent<DefaultClickSound>(); });
  // A request counts when it is made, not when it is heard: the listener's sound delayed by 0.5 s
  // silences the default click although it is due long after the tap.
  struct Case {
    const char* what;
    std::function<void(Button*)> setUp;
    // Expected number of default clicks, not of sounds in total.
    int clicks;
    bool byCode = false;
  };
  const std::vector<Case> cases = {
      {"a button with no sound", [](Button*) {}, 1},
      {"a listener that plays a sound",
       [](Button* b) { b->onClick.AddListener([] { MyPlaySound::Play("ok"); }); }, 0},
      {"a delayed sound of the listener",
       [](Button* b) { b->onClick.AddListener([] { MyPlaySound::Play("ok", 0.5f); }); }, 0},
      {"a click animation", [](Button* b) { b->gameObject()->AddComponent<MyButtonClickAnim2>(); },
       0},
      {"a button sound",
       [](Button* b) { b->gameObject()->AddComponent<MyButtonSound>()->soundName = "dianji"; }, 0},
      {"a listener asking for a clip that does not exist",
       [](Button* b) { b->onClick.AddListener([] { MyPlaySound::Play("nope"); }); }, 1},
      {"a sound asked for in the frame's update",
       [](Button* b) {
         // The component added by the click asks for its sound in its first Update, so the default
         // click has to hold its decision until the updates of the frame are over.
         b->onClick.AddListener([b] { b->gameObject()->AddComponent<SoundNextUpdate>(); });
       },
       0},
      {"a button not interactable", [](Button* b) { b->SetInteractable(false); }, 0},
      {"a press from code", [](Button*) {}, 0, true},
  };
  Pointer finger;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Button* button = Build([&] { return ui::Button("B", canvas, {300, 100}); });
    c.setUp(button);
    Wire();
    log.Clear();
    if (c.byCode)
      button->Press();
    else
      finger.Tap(ScreenPointOf(button));
    StepFrames(2);
    EXPECT_EQ(test_support::ExactSoundCount(log, "click_btn"), c.clicks);
    Destroy(button->gameObject());
    // Lets the sound delayed by 0.5 s play out, so it cannot land in the log of the next case.
    Run(1);
  }

  // Effects are switched off on a shared manager and stay off, so this part comes after the table.
  MusicManager::Get().SetEffectsOn(false);
  Button* button = Build([&] { return ui::Button("B", canvas, {300, 100}); });
  Wire();
  log.Clear();
  finger.Tap(ScreenPointOf(button));
  StepFrames(2);
  EXPECT_EQ(test_support::ExactSoundCount(log, "click_btn"), 0) << "nothing while effects are off";
}

}  // namespace
}  // namespace game
