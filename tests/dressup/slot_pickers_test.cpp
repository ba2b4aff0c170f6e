// Slots: which variants show and how after each kind of change, the association that follows
// without effect, drops and triggers (at once and delayed), the throttled change effect of each
// kind with its sound, the harder switch of the second slot, and association loops stopped.
#include "dressup/slot_pickers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "foundation/data/display_savers.h"
#include "foundation/services/messages.h"
#include "interaction/drag/drag_item.h"
#include "interaction/trigger_activation.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/effects/particle_effects.h"
#include "tests/interaction/test_guide.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace slot_pickers_test {

using namespace platform;
using game::ChangeDisplayManager;
using game::ChangeDisplayManager2;
using test_support::AlphaOf;
using test_support::ExactSoundCount;
namespace ui = test_support::ui;

// A variant that answers "Show", as a variant with an animation of its own would.
class ShowProbe : public Behaviour {
  COMPONENT(ShowProbe, Behaviour)
 public:
  // A count rather than a flag, so the test can tell that the message arrived exactly once.
  int shows = 0;
  void Show() { ++shows; }
};
// Show is called through a message that names it as a string, so it has to be registered to be
// found.
REGISTER_COMPONENT(ShowProbe, METHOD(Show))

// A custom effect that records where it was played.
class SparkleProbe : public game::DIYParticle {
  COMPONENT(SparkleProbe, game::DIYParticle)
 public:
  Ref<Transform> playedOn;
  // Only notes the target and starts nothing, so the test can check which variant the effect was
  // given without depending on any real animation.
  void Play(Transform* target) override { playedOn = target; }
};
REGISTER_COMPONENT(SparkleProbe)

}  // namespace slot_pickers_test

namespace {

using namespace platform;
using namespace slot_pickers_test;
namespace ui = test_support::ui;

// The order matters: MakeSlot creates the children in this order, States lists them in it, and "a"
// is the first variant found while all of them are still visible.
constexpr const char* kVariants[] = {"a", "b", "c"};

class SlotTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    content::RegisterScenes(world());  // the particle templates
    Build([&] {
      canvas = ui::ScreenCanvas();
      // The default change effect needs its manager in the scene. It is built before the slots so
      // that it is there for the very first change.
      content::particles::BuildParticleManager(canvas);
      slot = MakeSlot<ChangeDisplayManager>("Slot", {-300, 0});
      thumb = MakeSlot<ChangeDisplayManager>("Thumb", {300, 300});
      // The link runs one way, from slot to thumb. A change made on the slot reaches the
      // thumbnail, and the loop test adds the way back itself.
      slot->Association = thumb;
      slot->defSelected = ui::Rect("Default", canvas)->transform();
      slot->defSelected->gameObject()->SetActive(false);
      return 0;
    });
    // The first frame passes before the listeners are added, so the two counters hold only changes
    // made by the tests.
    StepFrames(1);
    slot->changeDisplayEvent.AddListener([this] { ++slotChanges; });
    thumb->changeDisplayEvent.AddListener([this] { ++thumbChanges; });
  }

  // A template, so that the second kind of slot can be built on exactly the same children and
  // checked with the same States helper.
  template <class Slot>
  Slot* MakeSlot(const std::string& name, Vector2 at) {
    RectTransform* root = ui::Rect(name, canvas, at, {200, 200});
    for (const char* v : kVariants) ui::Rect(v, root, {0, 0}, {100, 100});
    return root->gameObject()->AddComponent<Slot>();
  }

  // An item standing for `variant` ("" for none: no GameObjectInfo), a drag item when asked.
  GameObject* Item(const std::string& variant, bool dragItem = false) {
    return Build([&] {
      RectTransform* rect = ui::Rect("Item", canvas, {600, -300}, {80, 80});
      if (!variant.empty())
        rect->gameObject()->AddComponent<game::GameObjectInfo>()->valueName = variant;
      if (dragItem) rect->gameObject()->AddComponent<game::DragItem>();
      return rect->gameObject();
    });
  }

  static Transform* Variant(ChangeDisplayManager* s, const char* name) {
    return s->transform()->Find(name);
  }
  // "on@1" (active, alpha 1), "on@0" or "off" for each variant of the slot, in child order.
  static std::string States(ChangeDisplayManager* s) {
    // Looks up each name of kVariants as a child and reads it without a null check, so it works
    // only on slots built by MakeSlot.
    std::string out;
    for (const char* v : kVariants) {
      const Transform* t = Variant(s, v);
      if (!out.empty()) out += ' ';
      out += std::string(v) + ":";
      // The active flag is read before the alpha, because a variant that is switched off is not
      // seen whatever its alpha is. After a fade to b all three stay active and the result is
      // "a:on@0 b:on@1 c:on@0".
      out += !t->gameObject()->activeSelf() ? "off" : AlphaOf(t) > 0.5f ? "on@1" : "on@0";
    }
    return out;
  }

  test_support::MediaFakes fakes;
  Canvas* canvas = nullptr;
  ChangeDisplayManager* slot = nullptr;
  ChangeDisplayManager* thumb = nullptr;
  int slotChanges = 0, thumbChanges = 0;
};

// --- which variants show

struct ChangeCase {
  const char* label;
  // Chooses the call under test: ChangeDisplayWithName, which switches objects on and off, or
  // ChangeDisplay, which leaves them active and changes their alpha.
  bool withName;
  const char* name;
  const char* slotStates;
  bool defaultShown;
  int effects;
};

TEST_F(SlotTest, EachChangeShowsItsVariantAndTheAssociationFollowsWithoutEffect) {
  const ChangeCase cases[] = {
      {"fade by name", false, "b", "a:on@0 b:on@1 c:on@0", false, 1},
      {"switch by name", true, "b", "a:off b:on@1 c:off", false, 1},
      {"unknown, faded", false, "zzz", "a:on@0 b:on@0 c:on@0", false, 0},
      {"unknown, switched", true, "zzz", "a:off b:off c:off", false, 0},
      {"empty, faded", false, "", "a:on@0 b:on@0 c:on@0", false, 0},
      {"empty, switched", true, "", "a:off b:off c:off", true, 0},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The switching rows turn variants off, so all are turned on again before each row. The alphas
    // are not reset and carry over from the row before.
    for (ChangeDisplayManager* s : {slot, thumb})
      for (const char* v : kVariants) Variant(s, v)->gameObject()->SetActive(true);
    slot->defSelected->gameObject()->SetActive(false);
    slotChanges = thumbChanges = 0;
    log.Clear();
    // The rows run one after another on the same slot. Without this wait, the effect of the second
    // row would be held back by the first one's and its count would be 0.
    Advance(0.3);  // past the effect's throttle
    if (c.withName)
      slot->ChangeDisplayWithName(c.name, true);
    else
      slot->ChangeDisplay(std::string(c.name));
    EXPECT_EQ(States(slot), c.slotStates);
    EXPECT_EQ(States(thumb), c.slotStates);
    EXPECT_EQ(slot->defSelected->gameObject()->activeSelf(), c.defaultShown);
    // The event is raised once for each change, even in the rows where no variant matches the
    // name.
    EXPECT_EQ(slotChanges, 1);
    EXPECT_EQ(thumbChanges, 1);
    EXPECT_EQ(ExactSoundCount(log, "换装小件"),
              c.effects);  // the slot's effect only, never the thumbnail's
  }
}

TEST_F(SlotTest, TheShownVariantIsTheFirstActiveOneAboveAThirdAlpha) {
  // All three variants are active and fully visible before the first change, so the first child
  // wins although nobody chose it.
  EXPECT_EQ(slot->GetActiveName(), "a");  // nothing faded yet
  slot->ChangeDisplay(std::string("c"));
  EXPECT_EQ(slot->GetActiveName(), "c");
  EXPECT_EQ(slot->GetActiveGO(), Variant(slot, "c")->gameObject());
  // A name that no child has fades every variant out. All are still active, so it is the alpha
  // that leaves the slot with nothing shown.
  slot->ChangeDisplay(std::string("zzz"));
  EXPECT_EQ(slot->GetActiveName(), "");
  EXPECT_EQ(slot->GetActiveGO(), nullptr);
}

TEST_F(SlotTest, TheMessageTakesANameOrAnItem) {
  // The same message name serves both forms. The kind of value it carries, a string here and an
  // object below, decides which one runs.
  game::MyMessage::SendMessageOneTime(slot->gameObject(), "ChangeDisplay", {},
                                      Value(std::string("c")));
  EXPECT_EQ(States(slot), "a:on@0 b:on@0 c:on@1");
  game::MyMessage::SendMessageOneTime(slot->gameObject(), "ChangeDisplay", {}, Value(Item("a")));
  EXPECT_EQ(States(slot), "a:on@1 b:on@0 c:on@0");
  EXPECT_EQ(States(thumb), "a:on@1 b:on@0 c:on@0");
}

// --- drops and triggers

TEST_F(SlotTest, ADropEndsTheGuideSendsTheItemHomeAtOnceAndShowsItsVariant) {
  game::Guide* guide = Build([&] { return test_support::BareGuide(canvas); });
  GameObject* item = Item("c", true);
  StepFrames(1);  // the item takes its home
  const Vector3 home = item->transform()->localPosition();
  // The item is moved away from its home, as a real drag would do. Otherwise the position check
  // below would hold even if the drop did not send it back.
  item->transform()->SetLocalPosition(home + Vector3{200, 100, 0});
  guide->CreateAt(slot->transform());
  ASSERT_TRUE(guide->isPointGuide);

  slot->AnimPlay(item);
  EXPECT_FALSE(guide->isPointGuide);
  // No frame is stepped between the drop and this check, so the item has to jump home and not
  // travel there.
  EXPECT_EQ(item->transform()->localPosition(), home);
  EXPECT_EQ(States(slot), "a:on@0 b:on@0 c:on@1");
  EXPECT_EQ(States(thumb), "a:on@0 b:on@0 c:on@1");
}

TEST_F(SlotTest, AnItemNamingNoVariantChangesNothingButRaisesTheEventAndRunsTheAssociation) {
  // The slot is given a known variant first, and the counters are then cleared. The check can thus
  // show that b stays and that the drop alone raised the events.
  slot->ChangeDisplay(std::string("b"));
  slotChanges = thumbChanges = 0;
  slot->AnimPlay(Item("", true));
  EXPECT_EQ(States(slot), "a:on@0 b:on@1 c:on@0");
  EXPECT_EQ(slotChanges, 1);
  EXPECT_EQ(thumbChanges, 1);
}

TEST_F(SlotTest, ADropOfSomethingThatIsNoDragItemStillChangesTheSlot) {
  // The item has a variant name but no DragItem, so there is nothing to send home. That costs a
  // warning and must not stop the change.
  slot->AnimPlay(Item("b"));
  EXPECT_EQ(States(slot), "a:on@0 b:on@1 c:on@0");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "is no drag item"));
}

class SlotTriggerTest : public SlotTest {
 protected:
  void SetUp() override {
    SlotTest::SetUp();
    // A second slot with its trigger from the start (the trigger is listened to at Start).
    Build([&] {
      trigger = MakeSlot<ChangeDisplayManager>("Trigger", {0, -300});
      activation = trigger->gameObject()->AddComponent<game::TriggerActivation>();
      return 0;
    });
    StepFrames(1);
    // Records the item handed to the animation event, so the tests can check both that it was
    // raised and for which item.
    trigger->animEvent.AddListener([this](GameObject* go) { animItems.push_back(go); });
  }
  ChangeDisplayManager* trigger = nullptr;
  game::TriggerActivation* activation = nullptr;
  std::vector<GameObject*> animItems;
};

TEST_F(SlotTriggerTest, WithoutAnAnimTimeTheTriggerChangesAtOnce) {
  activation->Activation(Item("b"));
  EXPECT_EQ(States(trigger), "a:on@0 b:on@1 c:on@0");
  EXPECT_TRUE(animItems.empty());
}

TEST_F(SlotTriggerTest, WithAnAnimTimeTheAnimEventComesFirstAndTheChangeThatLater) {
  trigger->animTime = 0.5f;
  GameObject* item = Item("b");
  activation->Activation(item);
  EXPECT_EQ(animItems, std::vector<GameObject*>{item});
  // The starting state, with every variant visible, is still there: the event has been raised but
  // the slot itself has not been touched.
  EXPECT_EQ(States(trigger), "a:on@1 b:on@1 c:on@1");
  // Stops just short of the 0.5 s. The next step goes to 0.55 s, so the change is pinned between
  // the two.
  Advance(0.45);
  EXPECT_EQ(States(trigger), "a:on@1 b:on@1 c:on@1");
  Advance(0.1);
  EXPECT_EQ(States(trigger), "a:on@0 b:on@1 c:on@0");
}

TEST_F(SlotTriggerTest, ADelayedChangeOfAnItemNamingNoVariantIsLoggedAndChangesNothing) {
  trigger->animTime = 0.5f;
  // The animation event is raised before the name is looked at, so it still counts 1. The error
  // comes at once, and the full second that follows shows that no change was left waiting.
  activation->Activation(Item(""));
  EXPECT_EQ(animItems.size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "names no variant"));
  Advance(1);
  EXPECT_EQ(States(trigger), "a:on@1 b:on@1 c:on@1");
}

TEST_F(SlotTriggerTest, ADelayedChangeDiesWithItsSlot) {
  trigger->animTime = 0.5f;
  activation->Activation(Item("b"));
  // The slot component goes while its change is still pending. The second that follows is twice
  // the delay, long enough for a leftover change to run on the destroyed slot and be noticed.
  Destroy(trigger);
  Advance(1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// --- the change effect

TEST_F(SlotTest, QuickChoicesShowTheEffectAtMostEveryQuarterSecond) {
  const char* names[] = {"a", "b", "c", "a", "b"};  // 0.1 s apart: effects at 0 and 0.3 s
  for (const char* n : names) {
    slot->ChangeDisplay(std::string(n));
    Advance(0.1);
  }
  // The choice at 0.3 s is allowed because the last effect was at 0. The one at 0.4 s comes only
  // 0.1 s after that effect and stays silent, though its variant is still shown.
  EXPECT_EQ(ExactSoundCount(log, "换装小件"), 2);
}

TEST_F(SlotTest, EachKindOfEffectGoesUnderTheRootAtTheVariantWithItsSound) {
  GameObject* sparkleTemplate = Make("Sparkle");
  sparkleTemplate->AddComponent<SparkleProbe>();
  GameObject* particleTemplate = Make("Burst");
  particleTemplate->AddComponent<ParticleSystem>();
  // The template is kept inactive and its copy would start out the same way, so the slot has to
  // activate the copy before it can play.
  particleTemplate->SetActive(false);
  Transform* root = canvas->transform();
  Transform* c = Variant(slot, "c");
  // The variant is moved off the slot's centre. Left there, an effect placed on the slot would
  // pass for one placed on the variant.
  c->SetLocalPosition({40, -20, 0});

  slot->dIYParticlePrefab = sparkleTemplate->GetComponent<SparkleProbe>();
  slot->ChangeDisplay(std::string("c"));
  Transform* sparkle = root->Find("Sparkle(Clone)");
  ASSERT_NE(sparkle, nullptr);
  EXPECT_EQ(sparkle->GetComponent<SparkleProbe>()->playedOn.get(), c);
  EXPECT_EQ(sparkle->position(), c->position());
  EXPECT_EQ(ExactSoundCount(log, "换装"), 1);

  // Each part waits out the quarter second of the throttle first. Without the wait, a missing
  // effect could not be told from one that was merely held back.
  Advance(0.3);
  slot->dIYParticlePrefab = nullptr;
  slot->particlePrefab = particleTemplate;
  slot->ChangeDisplay(std::string("c"));
  Transform* burst = root->Find("Burst(Clone)");
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->gameObject()->activeSelf());
  EXPECT_TRUE(burst->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_EQ(burst->position(), c->position());
  EXPECT_EQ(ExactSoundCount(log, "换装"), 2);

  Advance(0.3);
  slot->particlePrefab = nullptr;
  slot->ChangeDisplay(std::string("c"));
  EXPECT_EQ(ExactSoundCount(log, "换装"), 2);  // the default effect has its own sound instead
  EXPECT_EQ(ExactSoundCount(log, "换装小件"), 1);
  for (const LogRecord& r : log.Records()) EXPECT_NE(r.level, LogLevel::Error) << r.text;

  Advance(0.3);
  // The throttle has run out by now, so the unchanged count below is due to this flag alone.
  slot->IsShowParticle = false;
  slot->ChangeDisplay(std::string("c"));
  EXPECT_EQ(ExactSoundCount(log, "换装小件"), 1);
}

// --- the second slot

TEST_F(SlotTest, TheSecondSlotSwitchesItemsHardAndSendsShow) {
  ChangeDisplayManager2* hard = Build([&] {
    auto* s = MakeSlot<ChangeDisplayManager2>("Hard", {0, 300});
    Variant(s, "b")->gameObject()->AddComponent<ShowProbe>();
    return s;
  });
  StepFrames(1);
  // Called with an item, this slot turns the other variants off instead of fading them, and the
  // chosen one is told to show itself.
  hard->ChangeDisplay(Item("b"), true);
  EXPECT_EQ(States(hard), "a:off b:on@1 c:off");
  EXPECT_EQ(Variant(hard, "b")->GetComponent<ShowProbe>()->shows, 1);

  hard->ChangeDisplay(std::string("c"));  // by name: the base's fade
  // The fade works on top of what the hard switch left behind. It activates c again and fades b
  // out, but a was already off and is not turned back on.
  EXPECT_EQ(States(hard), "a:off b:on@0 c:on@1");
}

// --- association loops

TEST_F(SlotTest, AnAssociationLoopChangesEachSlotOnceAndStopsWithOneWarning) {
  thumb->Association = slot;  // slot -> thumb -> slot
  const struct {
    const char* label;
    // Each entry is a lambda without captures, so it converts to a plain function pointer. All
    // forms take the item, and those that work by name ignore it.
    void (*change)(ChangeDisplayManager*, GameObject*);
  } forms[] = {
      {"by name", [](ChangeDisplayManager* s, GameObject*) { s->ChangeDisplay(std::string("b")); }},
      {"by item", [](ChangeDisplayManager* s, GameObject* item) { s->ChangeDisplay(item); }},
      {"switched",
       [](ChangeDisplayManager* s, GameObject*) { s->ChangeDisplayWithName("b", true); }},
  };
  GameObject* item = Item("b");
  for (const auto& form : forms) {
    SCOPED_TRACE(form.label);
    slotChanges = thumbChanges = 0;
    log.Clear();
    form.change(slot, item);
    EXPECT_EQ(slotChanges, 1);
    EXPECT_EQ(thumbChanges, 1);
    // The change runs slot, then thumb, and is stopped when thumb leads back to slot. That is one
    // warning and one event for each slot, whichever form began it.
    EXPECT_EQ(log.Count("its associations lead back to it"), 1);
    EXPECT_EQ(Variant(thumb, "b")->gameObject()->activeSelf(), true);
    // The loop is not left marked: the next change runs again.
    form.change(slot, item);
    // Only the slot's own count is checked again. A guard still set from the first run would have
    // turned this second change away and left it at 1.
    EXPECT_EQ(slotChanges, 2);
  }
}

}  // namespace
