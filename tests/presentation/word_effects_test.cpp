// Floating words: one effect's glide, fade and sounds, an effect that removes itself, and the
// manager's copies of its templates.
#include "presentation/effects/word_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/text.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
using test_support::ExpectNear;
using test_support::GroupAlphaOf;
namespace ui = test_support::ui;

using test_support::kFrame100;

// An effect: the word (inactive, a text inside) moving from (0, -50) to (0, 150).
WordFlowEffect* BuildEffect(Component* parent, const std::string& name, bool inactiveText) {
  RectTransform* root = ui::Rect(name, parent, {0, 0}, {10, 10});
  auto* effect = root->gameObject()->AddComponent<WordFlowEffect>();
  RectTransform* word = ui::Rect("Word", root, {0, 0}, {200, 60});
  Text* text = ui::Text("Text", word, name, {0, 0}, {200, 60});
  // GetComponentInChildren needs its inactive flag to find a text switched off here; the "Plain"
  // template uses this to check that a word can still be set.
  if (inactiveText) text->gameObject()->SetActive(false);
  // The word itself stays hidden as a pattern: Play hands back an active copy of it, and this one
  // remains among the effect's children.
  word->gameObject()->SetActive(false);
  effect->MoveItem = word;
  effect->startPos = ui::Rect("Start", root, {0, -50}, {1, 1});
  effect->endPos = ui::Rect("End", root, {0, 150}, {1, 1});
  return effect;
}

class WordEffectsTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }
  WordFlowEffect* Effect(bool destroyWhenFinish = false) {
    return Build([&] {
      auto* e = BuildEffect(canvas, "Effect", false);
      e->destoryWhenFinish = destroyWhenFinish;
      return e;
    });
  }
  void Run(double seconds) { Advance(seconds, kFrame100); }

  Canvas* canvas = nullptr;
};

// Play is followed on one timeline: the glide is over by 1.02 s with the word still nearly opaque,
// and the fade is over by 1.52 s. So the fade belongs after the glide, not alongside it.
TEST_F(WordEffectsTest, AWordGlidesThenFadesWithItsSounds) {
  WordFlowEffect* effect = Effect();
  StepFrames(1, kFrame100);
  EXPECT_FALSE(effect->GetComponent<CanvasGroup>()->blocksRaycasts);
  // Play returns the moving copy, a child of the effect. The checks below must follow this copy,
  // since the word in MoveItem does not move.
  Transform* word = effect->Play()->transform();
  EXPECT_EQ(word->parent(), effect->transform());
  EXPECT_TRUE(word->gameObject()->activeSelf());
  ExpectNear(word->position(), effect->startPos->position());
  EXPECT_EQ(GroupAlphaOf(word), 1);
  std::vector<std::string> sounds;
  // rfind with position 0 can match only at the start of the text, so it works as a prefix test;
  // the prefix is 11 characters long, and substr(11) leaves the bare sound name.
  for (const LogRecord& r : log.Records())
    if (r.text.rfind("play sound:", 0) == 0) sounds.push_back(r.text.substr(11));
  // Comparing whole vectors also fixes the order and rules out a third sound.
  EXPECT_EQ(sounds, (std::vector<std::string>{"呼啦圈成功", "good"}));

  Run(0.5);
  EXPECT_GT(word->position().y, effect->startPos->position().y);
  Run(0.52);
  ExpectNear(word->position(), effect->endPos->position());
  EXPECT_GT(GroupAlphaOf(word), 0.9f);
  Run(0.5);
  EXPECT_NEAR(GroupAlphaOf(word), 0, 1e-4f);
  // An effect that stays keeps its faded copies, one per play.
  effect->Play();
  // Two seconds outlast the 1.52 s that glide and fade need, so the second copy is counted after
  // it has faded too.
  Run(2);
  EXPECT_EQ(effect->transform()->childCount(), 5);  // the word, two markers, two copies
}

// The removal comes while the word of an effect that stays would still be above 0.9 alpha. The
// word is a child of the effect, so it goes too, without a finished fade.
TEST_F(WordEffectsTest, AnEffectThatRemovesItselfGoesAtOneSecond) {
  // A Ref turns false once its object is destroyed, which a raw pointer cannot show; 0.98 s and
  // then 1.02 s bracket the moment.
  Ref<WordFlowEffect> effect = Effect(true);
  effect->Play();
  Run(0.98);
  EXPECT_TRUE(effect);
  Run(0.04);
  EXPECT_FALSE(effect);
}

// A null MoveItem makes Play return null and log a warning, yet the sound is still played, so
// callers must check the result before using it.
TEST_F(WordEffectsTest, WithoutAWordOnlyTheSoundsPlay) {
  WordFlowEffect* effect = Effect();
  effect->MoveItem = nullptr;
  EXPECT_EQ(effect->Play(), nullptr);
  EXPECT_TRUE(log.Contains("play sound:good"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no word to move"));
}

class WordManagerTest : public WordEffectsTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the manager and the place are both built under its
    // canvas.
    WordEffectsTest::SetUp();
    // Each template's text is its own name, so a case can tell which template was copied. The
    // factory captures its own copies of name and hidden, since the list ends with the loop while
    // the factory may be called later.
    for (const auto& [path, name, hidden] :
         std::vector<std::tuple<std::string, std::string, bool>>{{"w/good", "Good", false},
                                                                 {"w/bad", "Bad", false},
                                                                 {"w/plain", "Plain", true},
                                                                 {"w/down", "Down", false}})
      world().resources().RegisterTemplate(path, [name = name, hidden = hidden] {
        return BuildEffect(nullptr, name, hidden)->gameObject();
      });
    auto load = [this](const char* path) {
      return Ref<WordFlowEffect>(
          world().resources().LoadTemplate(path)->GetComponent<WordFlowEffect>());
    };
    // The manager stands at (-400, 0) and the place at (300, 200), so a copy that merely stayed at
    // its parent's origin would fail the position check.
    manager = Build([&] {
      auto* m = ui::Rect("Words", canvas, {-400, 0}, {10, 10})
                    ->gameObject()
                    ->AddComponent<WordFlowEffectManager>();
      m->successItems = {load("w/good")};
      m->failItems = {load("w/bad")};
      // The order matters: ShowWordUp2Down needs the second entry, and cutting the list to one
      // makes it return null.
      m->wordFlowEffects = {load("w/plain"), load("w/down")};
      return m;
    });
    place = Build([&] { return ui::Rect("Place", canvas, {300, 200}, {1, 1}); });
  }
  static std::string TextOf(WordFlowEffect* e) {
    return e->gameObject()->GetComponentInChildren<Text>(true)->text();
  }

  WordFlowEffectManager* manager = nullptr;
  Transform* place = nullptr;
};

TEST_F(WordManagerTest, CopiesPlayAtThePlaceAndGoAfterFourSeconds) {
  struct Case {
    std::string what;
    std::function<WordFlowEffect*()> show;
    std::string text;
  };
  // Success and fail keep the text of their template, while the other two calls must replace it
  // with the text passed in.
  const std::vector<Case> cases = {
      {"success", [&] { return manager->ShowSuccess(place); }, "Good"},
      {"fail", [&] { return manager->ShowFail(place); }, "Bad"},
      {"word, its text inactive", [&] { return manager->ShowWord(place, "锁住了"); }, "锁住了"},
      {"up to down", [&] { return manager->ShowWordUp2Down(place, "+5"); }, "+5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<WordFlowEffect> copy = c.show();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform()->parent(), manager->transform());
    ExpectNear(copy->transform()->position(), place->position());
    EXPECT_EQ(TextOf(copy.get()), c.text);
    // BuildEffect gives an effect three children (word, start, end), and Play adds its moving copy
    // after them, so the last child is the one that glides.
    Transform* word = copy->transform()->GetChild(copy->transform()->childCount() - 1);
    Run(1.02);
    ExpectNear(word->position(), copy->endPos->position());
    EXPECT_GT(GroupAlphaOf(word), 0.9f);
    Run(0.5);
    EXPECT_NEAR(GroupAlphaOf(word), 0, 1e-4f);
    // The runs add up to 3.96 s here and to 4.02 s after the next one, on either side of the four
    // seconds.
    Run(2.44);
    EXPECT_TRUE(copy);
    Run(0.06);
    EXPECT_FALSE(copy);
  }
}

// The templates' words glide up from 50 below the place to 150 above it, 60 units high: near an
// edge the way turns to the other side of the place when it fits there, else the copy moves in
// just so far that the word is whole on the screen at both ends.
TEST_F(WordManagerTest, AWordShownNearTheEdgeStaysOnTheScreen) {
  struct Case {
    const char* what;
    Vector2 at;     // the place, canvas units from the centre of the 1920 x 1080 canvas
    Vector2 shift;  // how far the copy moves in
    float startY;   // where the word starts, from the place
  };
  // At 440 the upward way would end at 590, its top at 620, past 540; turned, it starts at 490
  // with its top at 520 and fits. At 470 the turned top would be 550, so the way stays upward and
  // moves down by 650 - 540 = 110. In the corner the right side reaches 1000 and the bottom -600,
  // hence -40 and +60.
  const Case cases[] = {
      {"a counter at the top: the word glides down onto it", {-780, 440}, {0, 0}, 50},
      {"too near the top to turn: moved down", {-780, 470}, {0, -110}, -50},
      {"at the bottom-right corner: moved in", {900, -520}, {-40, 60}, -50},
      {"in the middle: left as it is", {0, 0}, {0, 0}, -50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectOf(place)->SetAnchoredPosition(c.at);
    Ref<WordFlowEffect> copy = manager->ShowWordUp2Down(place, "-300");
    ASSERT_TRUE(copy);
    const Vector3 at = copy->transform()->position();
    // One world unit is 100 canvas units, so the shift is scaled by 0.01 here and positions by 100
    // below.
    ExpectNear(at, place->position() + Vector3(c.shift * 0.01f), 1e-4f);
    EXPECT_NEAR((copy->startPos->position().y - at.y) * 100, c.startY, 1e-3f);
    // Half the word's size, 100 by 30, is added around each end and held against half the canvas,
    // 960 by 540, with a little slack for float rounding.
    for (Transform* end : {copy->startPos.get(), copy->endPos.get()}) {
      const Vector3 p = end->position() * 100;  // canvas units from the centre
      EXPECT_LE(p.y + 30, 540.01f);
      EXPECT_GE(p.y - 30, -540.01f);
      EXPECT_LE(p.x + 100, 960.01f);
      EXPECT_GE(p.x - 100, -960.01f);
    }
    // The copy would otherwise live on for four seconds and overlap the next case.
    Destroy(copy->gameObject());
    Run(0.01);
  }
}

// The two template failures share one message, hence the count of 2; the null place has its own
// warning. No children at the end means that no failed call left a copy behind.
TEST_F(WordManagerTest, MissingTemplatesAndPlacesAreSaid) {
  manager->successItems.clear();
  EXPECT_EQ(manager->ShowSuccess(place), nullptr);
  manager->wordFlowEffects.resize(1);
  EXPECT_EQ(manager->ShowWordUp2Down(place, "+1"), nullptr);
  EXPECT_EQ(manager->ShowWord(nullptr, "x"), nullptr);
  EXPECT_EQ(log.Count("no word template"), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ShowWord: no place"));
  EXPECT_EQ(manager->transform()->childCount(), 0);
}

TEST_F(WordManagerTest, TestShowsAPraiseAtTheManager) {
  manager->Test();
  // ASSERT stops the test here, because GetChild(0) below needs a child to exist.
  ASSERT_EQ(manager->transform()->childCount(), 1);
  ExpectNear(manager->transform()->GetChild(0)->position(), manager->transform()->position());
}

}  // namespace
}  // namespace game
