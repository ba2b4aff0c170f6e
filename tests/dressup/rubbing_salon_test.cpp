// The second controller: rubbing changes (the part to reveal and the part to rub away), the
// finished reveal, plain changes, the change gate, opening categories, clearing, the outfit, the
// set-up and the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_entity.h"
#include "dressup/dress_up_system_create2.h"
#include "foundation/services/dress_up_seam.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/canvas/image_change.h"
#include "interaction/steps/follow_mouse.h"
#include "platform/core/game_object.h"
#include "platform/image/texture.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/buttons/item_select_effect.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/lists/sample_scroll_view2.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::DressUpDataItem;
using game::DressUpSystemCreate2;
using game::ImageChange;
using game::ViewItemDisplay;
using test_support::GroupAlphaOf;
using test_support::SoundCount;
namespace ui = test_support::ui;

// A rubbing surface's state: whether its part is active, reveals (else erases), and how far.
struct Surface {
  // Mirrors the part's own active flag, not that of its parents.
  bool on = false;
  // Mirrors Hide2Display: true while rubbing uncovers the picture, false while rubbing takes it
  // away.
  bool reveal = true;
  // Runs from 0, untouched, to 1, done. A fully worn part is therefore {true, true, 1}.
  float completion = 0;
  // Compares the float exactly, which works here because the expected completions are constants
  // such as 0, 0.5f and 1 and are not summed up.
  bool operator==(const Surface&) const = default;
};
// Lets a failed EXPECT_EQ print a readable state: {true, false, 0.5f} comes out as "on erase 0.5".
std::ostream& operator<<(std::ostream& os, const Surface& s) {
  return os << (s.on ? "on " : "off ") << (s.reveal ? "reveal " : "erase ") << s.completion;
}

// The model: Hair h1, h2, h3 with 8 x 8 rubbing surfaces under "P_Hair", plain Shoe s1 (shown)
// and s2 under "P_Shoe", a parent "P_Hat" kept apart from the hair by a rule; the tool type
// "tool_Hair" (and "tool_Coat", a rubbing type without parts); item buttons Hair h1, h2, Clear
// and Shoe s1, s2 in an item list; particle templates "fx/big" and "fx/small".
class RubbingSalonTest : public test_support::WorldTest {
 protected:
  // Templates are registered first, then one Build makes the particles, the controller, its
  // parents, the parts, the tools and the item buttons. Parents must precede parts, because Part()
  // finds them by path. The change listener comes last and records what the tests compare in
  // events.
  void SetUp() override {
    world().resources().RegisterTemplate(std::string(game::ItemSelectEffectBG::kTemplate), [] {
      auto* go = GameObject::Create("Highlight");
      go->AddComponent<RectTransform>();
      go->AddComponent<game::ItemSelectEffectBG>();
      return go;
    });
    for (const char* name : {"big", "small"})
      world().resources().RegisterTemplate(std::string("fx/") + name, [name] {
        // The factory runs after the loop has moved on, so it holds its own copy of name.
        // Particles() later matches the "Fx_" prefix, which still fits when a copy's name gains a
        // suffix.
        auto* go = GameObject::Create(std::string("Fx_") + name);
        go->AddComponent<RectTransform>();
        return go;
      });
    Build([&] {
      canvas = ui::ScreenCanvas();
      auto* particles =
          ui::Rect("Particles", canvas)->gameObject()->AddComponent<game::ParticleManager>();
      particles->SuccessPathArray = {"fx/big"};
      particles->SmallSuccessPathArray = {"fx/small"};
      model = ui::Rect("Model", canvas, {0, 0}, {600, 800})
                  ->gameObject()
                  ->AddComponent<DressUpSystemCreate2>();
      for (const char* name : {"P_Hair", "P_Shoe", "P_Hat"})
        model->entityParentList.push_back(ui::Group(name, model, {0, 0}, {300, 300})->transform());
      model->MEList = {{{"Hair"}, {"Hat"}}};
      h1 = Part("P_Hair", "Hair", "h1", true);
      h2 = Part("P_Hair", "Hair", "h2", true);
      h3 = Part("P_Hair", "Hair", "h3", true);
      s1 = Part("P_Shoe", "Shoe", "s1", false);
      s2 = Part("P_Shoe", "Shoe", "s2", false);
      // Part() leaves its object active, so the parts not worn are turned off here. That leaves h1
      // and s1 as the starting outfit.
      h2->gameObject()->SetActive(false);
      h3->gameObject()->SetActive(false);
      s2->gameObject()->SetActive(false);
      for (const char* name : {"tool_Hair", "tool_Coat"}) {
        RectTransform* tool = ui::Rect(name, canvas);
        // The tool is its own item, so the hop lands on the object that Hopped() inspects.
        tool->gameObject()->AddComponent<game::DressUpUseToolAnim>()->item = tool;
        model->dragImageChangeTypes.push_back(tool);
      }
      auto* list = ui::Rect("Items", canvas)->gameObject();
      list->AddComponent<ViewItemDisplay>();
      model->class2View = list->AddComponent<game::SampleScrollView2>();
      // The order matters: the first button of a type is its default, here h1 and s1. Hair h3 has
      // a part but no button.
      for (const auto& [type, item] : std::vector<std::pair<std::string, std::string>>{
               {"Hair", "h1"}, {"Hair", "h2"}, {"Hair", "Clear"}, {"Shoe", "s1"}, {"Shoe", "s2"}})
        model->class2DataList.push_back(Record(list->transform(), type, item));
      return model;
    });
    model->dressUpChangeEvent.AddListener(
        [this](std::string type, std::string item) { events.push_back(type + "|" + item); });
  }

  DressUpDataItem* Part(const std::string& parent, const std::string& type, const std::string& item,
                        bool surface) {
    auto* where = GameObject::Find("Canvas/Model/" + parent);
    Image* image = ui::Image(type + "_" + item, where->transform(), {0, 0}, {50, 50});
    auto* data = image->gameObject()->AddComponent<DressUpDataItem>();
    data->typeName = type;
    data->itemName = item;
    image->gameObject()->AddComponent<game::DressUpEntityCtrl>()->modelManager =
        model->gameObject();
    // The texture is filled with full alpha, so a shown picture gives an opaque middle pixel at
    // (4, 4) and Shows() can tell it from a hidden one.
    if (surface) {
      auto* rub = image->gameObject()->AddComponent<ImageChange>();
      rub->width = rub->height = 8;
      rub->originTexture = Texture2D::Create(8, 8);
      rub->originTexture->Fill({200, 120, 40, 255});
    }
    model->entityDataList.push_back(data);
    return data;
  }
  // A record on an object of its own (an item or category button).
  DressUpDataItem* Record(Transform* parent, const std::string& type, const std::string& item) {
    // Does not open a Build of its own. Callers wrap it in one, as SetUp and ItemFor() do.
    auto* go = ui::Rect("Item_" + type + "_" + item, parent, {0, 0}, {80, 80})->gameObject();
    auto* data = go->AddComponent<DressUpDataItem>();
    data->typeName = type;
    data->itemName = item;
    return data;
  }
  // Returns the list's button when there is one, so repeated calls for Hair h1 give the same
  // object. Otherwise, as for Hair h3 or Coat c1, each call builds a fresh record outside the
  // list.
  DressUpDataItem* ItemFor(const std::string& type, const std::string& item) {
    for (const auto& button : model->class2DataList)
      if (button->typeName == type && button->itemName == item) return button.get();
    return Build([&] { return Record(canvas->transform(), type, item); });
  }

  // Gives null for a part without a surface, such as a shoe. Set(), Of() and Shows() use the
  // result unchecked, so pass them hair parts.
  static ImageChange* Rub(DressUpDataItem* part) { return part->GetComponent<ImageChange>(); }
  // Writes the three values and asks for no repaint, so the picture may not match the completion
  // set here.
  static void Set(DressUpDataItem* part, Surface s) {
    part->gameObject()->SetActive(s.on);
    Rub(part)->Hide2Display = s.reveal;
    Rub(part)->completion = s.completion;
  }
  static Surface Of(DressUpDataItem* part) {
    return {part->gameObject()->activeSelf(), Rub(part)->Hide2Display, Rub(part)->completion};
  }
  // The picture of a surface shows (its map's middle pixel is opaque).
  static bool Shows(DressUpDataItem* part) { return Rub(part)->GetPixel(4, 4).a > 0.5f; }
  static bool Active(DressUpDataItem* part) { return part->gameObject()->activeSelf(); }
  // Particles spawned so far whose template is `name` ("big", "small").
  int Particles(const std::string& name) {
    int n = 0;
    // Spawned particles are direct children of the canvas. The total covers the whole test, so
    // tests compare differences.
    for (Transform* child : canvas->transform()->children())
      n += child->gameObject()->name().rfind("Fx_" + name, 0) == 0;
    return n;
  }
  // Copies of the change-effect template under the controller.
  int Copies() {
    int n = 0;
    for (Transform* child : model->transform()->children())
      n += child->gameObject()->name() == "Effect(Clone)";
    return n;
  }
  // Counts plays of this sound in the log since it was last cleared, so it is also read before and
  // after.
  int ChangeSounds() { return SoundCount(log, "换装小件"); }
  bool Hopped(const std::string& tool) {
    return GameObject::Find("Canvas/" + tool)->GetComponent<game::UIJumpAnim>() != nullptr;
  }

  Canvas* canvas = nullptr;
  DressUpSystemCreate2* model = nullptr;
  DressUpDataItem *h1 = nullptr, *h2 = nullptr, *h3 = nullptr, *s1 = nullptr, *s2 = nullptr;
  std::vector<std::string> events;
};

TEST_F(RubbingSalonTest, ARubbingChangeKeepsTheChosenPartToRevealAndTheWornOneToRubAway) {
  // The tests let two frames pass first, so that the controller's set-up is done. OpeningACategory
  // finds specialTypeNames filled after the same two frames.
  StepFrames(2);
  struct Case {
    const char* what;
    Surface h1, h2, h3;
    const char* choose;
    Surface after1, after2, after3;
    // The expected targetItem, which is the part to reveal, and the expected currentDisplayItem,
    // which is the part worn until now.
    DressUpDataItem *target, *worn;
  };
  const Surface off{false, true, 0};
  // In the third case h1 is rubbed 0.3 and h2 0.5, so h1 counts as worn: it stays on and restarts
  // as an eraser at 0, while h2 goes off and keeps its 0.5. In the last case no part matches h9,
  // so the surfaces stay as they were, yet the change is still reported and the hat still faded.
  const std::vector<Case> cases = {
      {"the worn part again", {true, true, 1}, off, off, "h1", {true, true, 1}, off, off, h1, h1},
      {"another part",
       {true, true, 1},
       off,
       off,
       "h2",
       {true, false, 0},
       {true, true, 0},
       off,
       h2,
       h1},
      {"the rubbed least is worn",
       {true, false, 0.3f},
       {true, true, 0.5f},
       off,
       "h3",
       {true, false, 0},
       {false, true, 0.5f},
       {true, true, 0},
       h3,
       h1},
      {"an item with no part", {true, true, 1}, off, off, "h9", {true, true, 1}, off, off, h1, h1},
  };
  for (const Case& c : cases) {
    Set(h1, c.h1);
    Set(h2, c.h2);
    Set(h3, c.h3);
    events.clear();
    // Put back to 1 for each case, so the 0 found below comes from this change and not from the
    // one before.
    GameObject::Find("Canvas/Model/P_Hat")->GetComponent<CanvasGroup>()->SetAlpha(1);
    model->ChangeItem(ItemFor("Hair", c.choose), false);
    EXPECT_EQ(Of(h1), c.after1) << c.what;
    EXPECT_EQ(Of(h2), c.after2) << c.what;
    EXPECT_EQ(Of(h3), c.after3) << c.what;
    EXPECT_EQ(model->targetItem.get(), c.target) << c.what;
    EXPECT_EQ(model->currentDisplayItem.get(), c.worn) << c.what;
    EXPECT_EQ(Shows(c.target), c.target == c.worn) << c.what;  // a new part starts hidden
    if (c.worn != c.target) {
      EXPECT_TRUE(Shows(c.worn)) << c.what;  // the old one still shows
    }
    EXPECT_EQ(events, std::vector<std::string>{std::string("Hair|") + c.choose}) << c.what;
    EXPECT_EQ(GroupAlphaOf("Canvas/Model/P_Hat"), 0) << c.what;
    // Longer than the tenth of a second the change gate holds, or the next case's change would be
    // dropped.
    Advance(0.3);
  }
}

TEST_F(RubbingSalonTest, AFinishedRevealLeavesItsPartAloneWithOneEffect) {
  StepFrames(2);
  model->ChangeItem(ItemFor("Hair", "h2"), true);
  StepFrames(1);  // h2's first frame: its surface reports to it from now on
  // The old part must still be on here, otherwise its being off after the finish would prove
  // nothing.
  ASSERT_TRUE(Active(h1));
  // Taken after the change itself, so the differences below belong to the finish alone.
  const int small = Particles("small"), sounds = ChangeSounds();
  Rub(h2)->DisplayOriginColor();
  Rub(h2)->Finish();  // its finish message reaches the part, which asks the controller
  EXPECT_FALSE(Active(h1));
  EXPECT_TRUE(Rub(h1)->Hide2Display);  // back to a hidden reveal surface
  EXPECT_TRUE(Active(h2));
  EXPECT_EQ(Particles("small"), small + 1);
  EXPECT_EQ(ChangeSounds(), sounds + 1);

  Advance(0.1);
  // Turns the old part on again, half rubbed. Seeing it go off once more shows that the clean-up
  // ran although no particle or sound was added.
  Set(h1, {true, false, 0.4f});
  model->ShowParticle(h2->transform());  // within 0.25 s: the clean-up only
  EXPECT_FALSE(Active(h1));
  EXPECT_EQ(Particles("small"), small + 1);
  EXPECT_EQ(ChangeSounds(), sounds + 1);
}

TEST_F(RubbingSalonTest, TheEffectIsLargeAbove200UnitsOrTheTemplateCopy) {
  StepFrames(2);
  struct Case {
    const char* what;
    Vector2 size;
    bool prefab;
    int big, small, copies;
  };
  // The limit is strict and either side can pass it: 200 x 200 is still small, while 201 x 10 and
  // 10 x 201 are large. A template wins over size, so 400 x 400 gives one copy and no particle.
  const std::vector<Case> cases = {
      {"200 x 200", {200, 200}, false, 0, 1, 0},
      {"201 x 10", {201, 10}, false, 1, 0, 0},
      {"10 x 201", {10, 201}, false, 1, 0, 0},
      {"with a template", {400, 400}, true, 0, 0, 1},
  };
  GameObject* effect = Build([&] {
    GameObject* go = Make("Effect");
    go->SetActive(false);
    return go;
  });
  for (const Case& c : cases) {
    RectTransform* target = Build([&] { return ui::Rect("Target", canvas, {30, 40}, c.size); });
    model->liZiPrefab = c.prefab ? effect : nullptr;
    const int big = Particles("big"), small = Particles("small"), copies = Copies(),
              sounds = ChangeSounds();
    model->ShowParticle(target);
    EXPECT_EQ(Particles("big") - big, c.big) << c.what;
    EXPECT_EQ(Particles("small") - small, c.small) << c.what;
    EXPECT_EQ(Copies() - copies, c.copies) << c.what;
    // The sound plays once whichever effect is chosen.
    EXPECT_EQ(ChangeSounds() - sounds, 1) << c.what;
    // Passes the 0.25 s within which a second effect is held back.
    Advance(0.3);
  }
  // With the flag off the sound is dropped as well.
  model->isShowParticle = false;
  const int sounds = ChangeSounds();
  model->ShowParticle(h1->transform());
  EXPECT_EQ(ChangeSounds(), sounds);
}

TEST_F(RubbingSalonTest, APlainChangeSwapsThePartsWithTheShownPartsEffect) {
  StepFrames(2);
  model->ChangeItem(ItemFor("Shoe", "s1"), false);
  // Lets both the change gate and the effect's 0.25 s run out, so the swap to s2 gets its own
  // particle and sound.
  Advance(0.3);
  const int small = Particles("small"), sounds = ChangeSounds();
  model->ChangeItem(ItemFor("Shoe", "s2"), false);
  EXPECT_FALSE(Active(s1));
  EXPECT_TRUE(Active(s2));
  EXPECT_EQ(Particles("small"), small + 1);  // asked for by s2's Show(true)
  EXPECT_EQ(ChangeSounds(), sounds + 1);
  EXPECT_EQ(events, (std::vector<std::string>{"Shoe|s1", "Shoe|s2"}));
}

TEST_F(RubbingSalonTest, TheToolOfTheChangedTypeHopsOnlyWithTheAnimation) {
  StepFrames(2);
  struct Case {
    const char* type;
    const char* item;
    bool displayAnim;
    bool hair, coat;
  };
  // Coat has no parts, yet its tool hops: the hop depends on the type's tool and the animation
  // flag, not on finding a part.
  const std::vector<Case> cases = {
      {"Hair", "h2", false, false, false},
      {"Coat", "c1", true, false, true},
      {"Hair", "h2", true, true, false},
  };
  for (const Case& c : cases) {
    // A hop left from an earlier case would spoil the next: the second case makes tool_Coat hop
    // and the third expects it still. The removal is immediate, so it has taken effect before the
    // checks.
    for (const char* tool : {"tool_Hair", "tool_Coat"})
      if (auto* hop =
              GameObject::Find(std::string("Canvas/") + tool)->GetComponent<game::UIJumpAnim>())
        DestroyImmediate(hop);
    model->ChangeItem(ItemFor(c.type, c.item), c.displayAnim);
    EXPECT_EQ(Hopped("tool_Hair"), c.hair) << c.type << c.displayAnim;
    EXPECT_EQ(Hopped("tool_Coat"), c.coat) << c.type << c.displayAnim;
    Advance(0.2);
  }
}

TEST_F(RubbingSalonTest, ChangesPassAtMostOncePerTenthOfASecond) {
  StepFrames(2);
  struct Case {
    double gap;
    size_t applied;
  };
  // 0.05 s after the first change the gate is still closed and s2 is dropped. After 0.11 s it is
  // open and both changes count.
  for (const Case& c : std::vector<Case>{{0.05, 1}, {0.11, 2}}) {
    Advance(0.5);
    events.clear();
    model->ChangeItem(ItemFor("Shoe", "s1"), false);
    // Steps one frame as long as the gap, so the time between the two calls is exactly the value
    // under test.
    Advance(c.gap, c.gap);
    model->ChangeItem(ItemFor("Shoe", "s2"), false);
    EXPECT_EQ(events.size(), c.applied) << c.gap;
    // A dropped change leaves the current item alone too, so it stays s1.
    EXPECT_EQ(model->currentItemName->itemName, c.applied == 2 ? "s2" : "s1") << c.gap;
  }
}

TEST_F(RubbingSalonTest, OpeningACategory) {
  StepFrames(2);
  // The names follow the order of dragImageChangeTypes, with "tool_" taken off.
  ASSERT_EQ(model->specialTypeNames, (std::vector<std::string>{"Hair", "Coat"}));
  DressUpDataItem* shoe = Build([&] { return Record(canvas->transform(), "Shoe", ""); });
  DressUpDataItem* hair = Build([&] { return Record(canvas->transform(), "Hair", ""); });
  auto* list = model->class2View.get();

  model->ChangeClass1(shoe);
  EXPECT_TRUE(list->isShowing());
  EXPECT_EQ(model->currentTypeName, "Shoe");
  for (const auto& button : model->class2DataList)
    EXPECT_EQ(button->gameObject()->activeSelf(), button->typeName == "Shoe") << button->itemName;
  EXPECT_EQ(list->toTopCount, 1);
  EXPECT_TRUE(events.empty());  // a plain type gets no automatic item

  // The open category again: the list shows, nothing else.
  list->Hide();
  // Turned on by hand as a marker. Opening the category afresh would filter the buttons and turn
  // this hair button off again, so its staying on shows the early return.
  ItemFor("Hair", "h1")->gameObject()->SetActive(true);
  model->ChangeClass1(shoe);
  EXPECT_TRUE(list->isShowing());
  EXPECT_TRUE(ItemFor("Hair", "h1")->gameObject()->activeSelf());
  EXPECT_EQ(list->toTopCount, 1);

  // A rubbing type gets its first item unless the last choice is already its own.
  struct Case {
    const char* what;
    const char* lastType;
    const char* lastItem;
    bool automatic;
  };
  // Clear belongs to Hair but does not count as a choice, so opening Hair after it still applies
  // h1. After Hair h2 nothing is applied.
  const std::vector<Case> cases = {
      {"after another type's item", "Shoe", "s2", true},
      {"after its Clear", "Hair", "Clear", true},
      {"after its own item", "Hair", "h2", false},
  };
  for (const Case& c : cases) {
    Advance(0.3);
    // Without this, Hair would already be the open category from the second case on, and the call
    // would just show the list.
    model->currentTypeName = "Shoe";
    model->currentItemName = ItemFor(c.lastType, c.lastItem);
    events.clear();
    model->ChangeClass1(hair);
    EXPECT_EQ(events,
              c.automatic ? std::vector<std::string>{"Hair|h1"} : std::vector<std::string>{})
        << c.what;
  }
}

TEST_F(RubbingSalonTest, ClearingATypeFromAButtonWithOrWithoutASurface) {
  StepFrames(2);
  for (bool surface : {false, true}) {
    // Both parts are left on in mid-change, one erasing and one revealing, so the clearing has to
    // deal with each kind.
    Set(h1, {true, false, 0.5f});
    Set(h2, {true, true, 0.2f});
    DressUpDataItem* button = Build([&] {
      DressUpDataItem* b = Record(canvas->transform(), "Hair", "Clear");
      // The surface sits on the button, not on a part. Its presence is the one difference between
      // the two rounds.
      if (surface) b->gameObject()->AddComponent<ImageChange>();
      return b;
    });
    model->ClearType(button);
    for (DressUpDataItem* part : {h1, h2, h3}) EXPECT_FALSE(Active(part)) << surface;
    // Only the surface button turns the parts back into reveal surfaces.
    EXPECT_EQ(Rub(h1)->Hide2Display, surface);
    // Clearing through ClearType sends no change event.
    EXPECT_TRUE(events.empty());
  }
}

TEST_F(RubbingSalonTest, TheOutfitIsTheDefaultsThenTheStoredText) {
  StepFrames(2);
  model->LoadData();  // nothing stored: each type's first button
  EXPECT_TRUE(log.Contains("没有服装存档,使用默认服装"));
  EXPECT_EQ(Of(h1), (Surface{true, true, 1}));
  EXPECT_FALSE(Active(h2));
  EXPECT_TRUE(Active(s1));
  model->SaveData();
  // Each worn part is written as {type|item} followed by "&", hair before shoe as in the part
  // list.
  EXPECT_EQ(Prefs::GetString("DressUpData"), "{Hair|h1}&{Shoe|s1}&");

  // The defaults list: every part off, the defaults on, their parents faded out.
  model->DefItemList = {h2};
  model->DefTypeList = {GameObject::Find("Canvas/Model/P_Shoe")->transform()};
  // Replaces the outfit saved above, which this load would otherwise find.
  Prefs::SetString("DressUpData", "");
  model->LoadData();
  EXPECT_EQ(Of(h2), (Surface{true, true, 1}));
  for (DressUpDataItem* part : {h1, h3, s1, s2}) EXPECT_FALSE(Active(part));
  EXPECT_EQ(GroupAlphaOf("Canvas/Model/P_Shoe"), 0);

  // A display model gets no exemption from the type filter.
  model->DefItemList.clear();
  model->isDisplayModel = true;
  model->loadTypes = {"Shoe"};
  // Before this load h2 is on and h1 off. The filter skips the stored hair, so Hair goes back to
  // its default h1, while Shoe takes the stored s2.
  Prefs::SetString("DressUpData", "{Hair|h2}&{Shoe|s2}&");
  model->LoadData();
  EXPECT_TRUE(Active(h1));
  EXPECT_FALSE(Active(h2));
  EXPECT_TRUE(Active(s2));
}

TEST_F(RubbingSalonTest, AMissingPieceEndsOnlyItsCall) {
  StepFrames(2);
  // The broken part is neither worn nor chosen, yet the change to h2 stops before it shows a part
  // or reports an event.
  DestroyImmediate(Rub(h3));
  model->ChangeItem(ItemFor("Hair", "h2"), false);
  EXPECT_TRUE(log.Contains("a rubbing part has no ImageChange: Hair_h3"));
  EXPECT_FALSE(Active(h2));
  EXPECT_TRUE(events.empty());
  Advance(0.2);
  model->ChangeItem(ItemFor("Shoe", "s2"), false);  // other types still change
  EXPECT_TRUE(Active(s2));

  // The missing button stands last, after valid ones. The worn s2 is still on afterwards instead
  // of the default s1, so the list is checked before defaults are applied.
  model->class2DataList.push_back(nullptr);
  model->SetDefModel();
  EXPECT_TRUE(log.Contains("an item button is missing"));
  EXPECT_TRUE(Active(s2));  // nothing applied
}

TEST_F(RubbingSalonTest, AColouringCanvasBelowFindsNoChangeRecorder) {
  // Places the canvas directly below this controller. The report from it returns false, so a
  // caller must cope with having no recorder here.
  auto* face = Build([&] {
    return ui::Rect("yanying", model, {0, 0}, {10, 10})
        ->gameObject()
        ->AddComponent<game::ImageChange3>();
  });
  StepFrames(2);
  EXPECT_FALSE(game::DressUpChangeRecorder::ReportChange(face->gameObject(), "yanying"));
}

TEST_F(RubbingSalonTest, SetUp) {
  ViewItemDisplay* categories = Build([&] {
    return ui::Rect("Categories", canvas)->gameObject()->AddComponent<ViewItemDisplay>();
  });
  struct Case {
    const char* what;
    bool displayModel, missingTool;
  };
  for (const Case& c :
       std::vector<Case>{{"display model", true, false}, {"missing tool type", false, true}}) {
    // The first case logs the line about no stored outfit, and the second requires it to be
    // absent, so the log starts empty each time.
    log.Clear();
    DressUpSystemCreate2* other = Build([&] {
      auto* go = ui::Rect(std::string("Other ") + c.what, canvas)->gameObject();
      auto* v2 = go->AddComponent<DressUpSystemCreate2>();
      v2->isDisplayModel = c.displayModel;
      v2->Class1View = categories;
      v2->autoLoad = true;
      // The null sits between two tools. Hair is collected before it, and "plain" behind it is not
      // reached.
      v2->dragImageChangeTypes = {ui::Rect("tool_Hair", canvas)->transform(), nullptr,
                                  ui::Rect("plain", canvas)->transform()};
      // The display case runs without the gap, so its empty type list comes from being a display
      // model and not from the missing tool.
      if (!c.missingTool) v2->dragImageChangeTypes.erase(v2->dragImageChangeTypes.begin() + 1);
      return v2;
    });
    StepFrames(2);
    if (c.displayModel) {
      EXPECT_FALSE(other->GetComponent<CanvasGroup>()->blocksRaycasts);
      EXPECT_TRUE(categories->gameObject()->activeSelf());  // views kept as built
      // A display model skips the tools altogether, although "tool_Hair" is in its list.
      EXPECT_TRUE(other->specialTypeNames.empty());
      EXPECT_TRUE(log.Contains("没有服装存档"));  // it still loads
    } else {
      EXPECT_EQ(other->specialTypeNames, std::vector<std::string>{"Hair"});
      EXPECT_TRUE(log.Contains("rubbing tool type is missing"));
      EXPECT_FALSE(log.Contains("没有服装存档"));  // the set-up ended before loading
    }
  }
}

TEST_F(RubbingSalonTest, PlayAimsTheToolsAndShowsTheMenus) {
  game::FollowMouse* tool = Build([&] {
    model->Class1View =
        ui::Rect("Categories", canvas)->gameObject()->AddComponent<ViewItemDisplay>();
    model->classAllHideBtn = ui::Rect("HideAll", canvas)->transform();
    model->dragItemParent = ui::Rect("Tools", canvas)->transform();
    // The tool's type comes from its parent's name: "tool_Hair_1" still means Hair despite the
    // number at the end.
    return ui::Rect("Sponge", ui::Rect("tool_Hair_1", model->dragItemParent.get()))
        ->gameObject()
        ->AddComponent<game::FollowMouse>();
  });
  StepFrames(2);
  model->Play();
  EXPECT_TRUE(model->Class1View->isShowing());
  // The button was built without a view, so finding one here shows that the controller added it.
  EXPECT_TRUE(model->classAllHideBtn->GetComponent<ViewItemDisplay>()->isShowing());
  // One trigger for each hair part, in the order of entityDataList. The assert ends the test
  // before index 2 is read from a shorter list.
  ASSERT_EQ(tool->targetTriggers.size(), 3u);
  EXPECT_EQ(tool->targetTriggers[2].get(), h3->transform());
}

TEST_F(RubbingSalonTest, FinishNeedsTheFinishButtonsView) {
  Button* finish = Build([&] {
    auto* b = ui::Button("Finish", canvas);
    // Set during the build, so the controller knows the button before its first frames run.
    model->finishBtn = b->transform();
    return b;
  });
  StepFrames(2);
  int finished = 0;
  model->finEvent.AddListener([&] { ++finished; });
  // Without a view the press saves the outfit and then stops, so finEvent does not fire.
  finish->Press();
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(log.Contains("has no ViewItemDisplay"));
  EXPECT_EQ(Prefs::GetString("DressUpData"), "{Hair|h1}&{Shoe|s1}&");  // saved before that

  auto* view = Build([&] { return finish->gameObject()->AddComponent<ViewItemDisplay>(); });
  view->Show();
  Advance(1);
  finish->Press();
  // The event fires within the press itself, before time passes. The total is 1 because the first
  // press added nothing.
  EXPECT_EQ(finished, 1);
  Advance(1);
  EXPECT_FALSE(view->isShowing());
  EXPECT_FALSE(model->GetComponent<CanvasGroup>()->blocksRaycasts);
  // Shown again first, so that HideClass2() has an open list to close.
  model->class2View->Show();
  Advance(1);
  model->HideClass2();
  Advance(1);
  EXPECT_FALSE(model->class2View->isShowing());
}

}  // namespace
