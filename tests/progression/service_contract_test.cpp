// What the game's progression, level, dress-up and host code leans on of the services below it:
// one row per service line, each checking its call, set-up and expected result. The services'
// own suites test them in depth; a row here fails when a service drifts from what its callers
// above rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "foundation/data/picture_files.h"
#include "foundation/data/player_save_data.h"
#include "foundation/data/read_csv.h"
#include "foundation/language/app_language.h"
#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/services/scene_loader.h"
#include "foundation/utilities/array_tools.h"
#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/lists/list_drag_out.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace contract {
using namespace platform;
using namespace game;

// Writes its object's name to `order` when destroyed.
class DestroyOrder : public Behaviour {
  COMPONENT(DestroyOrder, Behaviour)
 public:
  // The list is static and so outlives the objects that write to it, but also the test: whoever
  // reads it has to clear it first.
  static inline std::vector<std::string> order;

 protected:
  void OnDestroy() override { order.push_back(objectName()); }
};
REGISTER_COMPONENT(DestroyOrder)

// A type that cannot be made: adding it fails.
class AbstractPart : public Behaviour {
  COMPONENT(AbstractPart, Behaviour)
 public:
  // The pure virtual method makes the class abstract, so no object of it can be created although
  // the type is registered.
  virtual void Shape() = 0;
};
REGISTER_COMPONENT(AbstractPart)

// Counts the "Ping" messages it receives.
class PingCounter : public Behaviour {
  COMPONENT(PingCounter, Behaviour)
 public:
  int pings = 0;
  void Ping() { ++pings; }
};
// C++ cannot look a method up by its text, so Ping is registered here under its name for the rows
// that send "Ping" as a string.
REGISTER_COMPONENT(PingCounter, METHOD(Ping))

class ServiceContract;
// One row of the table. The line becomes part of the test's name, so it has to be unique and made
// of letters, digits and underscores. The check receives the running fixture because a lambda in a
// table is no member of it.
struct Row {
  const char* line;
  std::function<void(ServiceContract&)> check;
};

// The helpers are public because the rows call them from outside the class. Every row runs on a
// fixture of its own, so objects made by one row are not seen by the next.
class ServiceContract : public test_support::WorldTest, public ::testing::WithParamInterface<Row> {
 public:
  // The objects are made in the order of the names, so under an empty parent the index in the
  // result is also the child index. A name may occur twice, which the name lookups below make use
  // of.
  std::vector<Transform*> Children(GameObject* parent, std::vector<std::string> names) {
    std::vector<Transform*> out;
    for (const std::string& n : names) out.push_back(Make(n, parent)->transform());
    return out;
  }
  // Keeps the order of the items and looks at each object's own switch, so an inactive parent
  // would not empty the result.
  static std::vector<std::string> ActiveNames(const std::vector<Transform*>& items) {
    std::vector<std::string> out;
    for (Transform* t : items)
      if (t->gameObject()->activeSelf()) out.push_back(t->gameObject()->name());
    return out;
  }
};

// A failed ASSERT inside a row leaves only the row's lambda, but as nothing follows the call here,
// that ends the test as well.
TEST_P(ServiceContract, Holds) { GetParam().check(*this); }

using Names = std::vector<std::string>;

const Row kRows[] = {
    {"GetRandomItemSubset",
     [](ServiceContract&) {
       const std::vector<int> five{1, 2, 3, 4, 5};
       std::vector<int> all = ArrayTools::GetRandomItem(five, 9);  // above the length: all
       // The order of the result is random, so it is sorted before it is compared with the full
       // list.
       std::ranges::sort(all);
       EXPECT_EQ(all, five);
       EXPECT_TRUE(ArrayTools::GetRandomItem(five, 0).empty());
       EXPECT_TRUE(ArrayTools::GetRandomItem(std::vector<int>{}, 3).empty());
       const std::vector<std::string> names{"a", "b", "c"};
       std::vector<std::string> two = ArrayTools::GetRandomItem(names, 2);
       ASSERT_EQ(two.size(), 2u);
       // The three names differ from each other, so two unequal results prove that no position was
       // drawn twice.
       EXPECT_NE(two[0], two[1]);  // distinct positions
     }},
    {"CreateEntity",
     [](ServiceContract& t) {
       GameObject* parent = t.Make("Parent");
       GameObject* original = t.Make("Wheel");
       // Position and scale are set to unusual values so that the copy's zero position and unit
       // scale can only come from a reset under the new parent.
       original->transform()->SetLocalPosition({3, 4, 0});
       original->transform()->SetLocalScale({2, 2, 2});
       GameObject* copy = GameObjectTools::CreateEntity(original, parent->transform());
       ASSERT_NE(copy, nullptr);
       EXPECT_EQ(copy->name(), "Wheel");
       EXPECT_EQ(copy->transform()->parent(), parent->transform());
       EXPECT_EQ(copy->transform()->localPosition(), Vector3(0, 0, 0));
       EXPECT_EQ(copy->transform()->localScale(), Vector3(1, 1, 1));
       // The form taking a path gives null for an unknown one and logs it, so callers have to
       // check the result.
       EXPECT_EQ(GameObjectTools::CreateEntity("No/Such", parent->transform()), nullptr);
       EXPECT_TRUE(t.log.Contains("不存在的prefab"));
     }},
    {"LimitExecNegativeIntervalAndFreshPerScene",
     [](ServiceContract& t) {
       t.AddScene("One", [] {});
       t.AddScene("Two", [] {});
       t.world().scenes().LoadScene("One");
       t.StepFrames(2);
       GameObject* asker = t.Make("Asker");
       // The asker survives the scene change, so the same component asks all three times. The last
       // yes is then owed to the new scene and not to a new asker.
       DontDestroyOnLoad(asker);
       const Component* who = asker->transform();
       // With an interval of -1 the first request is granted and later ones are refused for as
       // long as the scene lasts; thirty frames of waiting do not change that.
       EXPECT_TRUE(LimitExec::Instance()->IsUsable("Game3", -1, who));
       t.StepFrames(30);
       EXPECT_FALSE(LimitExec::Instance()->IsUsable("Game3", -1, who));
       t.world().scenes().LoadScene("Two");
       t.StepFrames(2);
       EXPECT_TRUE(LimitExec::Instance()->IsUsable("Game3", -1, who));  // a new scene, new state
     }},
    {"LoopExecAddFirstRun",
     [](ServiceContract& t) {
       int runs = 0;
       LoopExec::Instance()->Add([&] { ++runs; }, 0.5f, "JianDaoCtrlPlay");
       EXPECT_EQ(runs, 0);  // not inside the call
       t.StepFrames(1);
       EXPECT_EQ(runs, 1);  // the next frame
       // The interval counts from the first run: 0.45 s is still short of 0.5 s, and the further
       // 0.1 s passes it. The key given to Add is the one Remove needs to stop the loop.
       t.Advance(0.45);
       EXPECT_EQ(runs, 1);
       t.Advance(0.1);
       EXPECT_EQ(runs, 2);
       LoopExec::Instance()->Remove("JianDaoCtrlPlay");
       t.Advance(1);
       EXPECT_EQ(runs, 2);
     }},
    {"GetOrAddComponentError",
     [](ServiceContract& t) {
       GameObject* go = t.Make("Car");
       // A component that cannot be made gives null and an error naming the type, not an
       // exception, so a caller must be ready for null.
       EXPECT_EQ(MethodExtensionForObjects::GetOrAddComponent<AbstractPart>(go), nullptr);
       EXPECT_TRUE(t.log.Contains(LogLevel::Error, "__type:AbstractPart"));
       auto* added = MethodExtensionForObjects::GetOrAddComponent<PingCounter>(go);
       // The second request finds the component added just before and returns the same one instead
       // of adding another.
       EXPECT_EQ(MethodExtensionForObjects::GetOrAddComponent<PingCounter>(go), added);
     }},
    {"DestoryAllChild",
     [](ServiceContract& t) {
       DestroyOrder::order.clear();
       GameObject* parent = t.Make("Parent");
       for (const char* n : {"A", "B", "C"}) t.Make(n, parent)->AddComponent<DestroyOrder>();
       // Children go from last to first, and they are gone when the call returns. Callers can
       // therefore refill the parent in the same frame without mixing old and new children.
       MethodExtensionForTransform::DestoryAllChild(parent->transform());
       EXPECT_EQ(parent->transform()->childCount(), 0);  // at once
       EXPECT_EQ(DestroyOrder::order, (Names{"C", "B", "A"}));
     }},
    {"SetParentLastChild",
     [](ServiceContract& t) {
       GameObject* from = t.Make("From");
       GameObject* to = t.Make("To");
       // X and Y take places 0 and 1, so index 2 below shows that the newcomer was put at the end.
       t.Children(to, {"X", "Y"});
       GameObject* moved = t.Make("Moved", from);
       moved->transform()->SetPosition({5, 6, 0});
       TransformTools::SetParent(moved->transform(), to->transform());
       EXPECT_EQ(to->transform()->GetChild(2), moved->transform());
       // The world position is kept across the change of parent, unlike with CreateEntity, which
       // resets the local one.
       EXPECT_EQ(moved->transform()->position(), Vector3(5, 6, 0));
     }},
    {"SetActiveTranFourForms",
     [](ServiceContract& t) {
       GameObject* parent = t.Make("Parent");
       // Two children share the name W1 so that choosing by index, which shows one of them, can be
       // told from choosing by name, which shows both.
       const std::vector<Transform*> items = t.Children(parent, {"W0", "W1", "W1", "W2"});
       EXPECT_EQ(TransformTools::SetActiveTran(items, 2), items[2]);
       EXPECT_EQ(ServiceContract::ActiveNames(items), (Names{"W1"}));
       // Index 4 is one past the end: everything is hidden and null comes back, so a bad index
       // leaves nothing of the earlier choice on show.
       EXPECT_EQ(TransformTools::SetActiveTran(items, 4), nullptr);
       EXPECT_TRUE(ServiceContract::ActiveNames(items).empty());
       // Both namesakes become active, and the one returned is the last match, not the first.
       EXPECT_EQ(TransformTools::SetActiveTran(items, std::string_view("W1")), items[2]);
       EXPECT_EQ(ServiceContract::ActiveNames(items), (Names{"W1", "W1"}));
       EXPECT_EQ(TransformTools::SetActiveTran(items, std::string_view("None")), nullptr);
       TransformTools::SetActiveTran(items, Names{"W0", "W2"});
       EXPECT_EQ(ServiceContract::ActiveNames(items), (Names{"W0", "W2"}));
       // The object passed in belongs to another parent and is not among the items, so the match
       // is made by name and not by identity.
       const std::vector<Transform*> shown = t.Children(t.Make("Other"), {"W1"});
       TransformTools::SetActiveTran(items, ObjectList<Transform>(shown));
       EXPECT_EQ(ServiceContract::ActiveNames(items), (Names{"W1", "W1"}));
     }},
    {"ReStartIgnoredDuringALoad",
     [](ServiceContract& t) {
       content::RegisterScenes(t.world());
       int firstBuilds = 0, secondBuilds = 0;
       t.AddScene("First", [&] { ++firstBuilds; });
       t.AddScene("Second", [&] { ++secondBuilds; });
       t.world().scenes().LoadScene("First");
       t.StepFrames(2);
       MySceneLoader::LoadScene("Second");
       // The active scene is still First at this point. Had the restart been obeyed, First would
       // have been built a second time, which the count of 1 below rules out.
       MySceneLoader::ReStart();  // a load runs: ignored
       t.Advance(8);
       EXPECT_EQ(t.world().scenes().activeScene()->name(), "Second");
       EXPECT_EQ(firstBuilds, 1);
       EXPECT_EQ(secondBuilds, 1);
       MySceneLoader::ReStart();  // now it reloads the active scene
       t.Advance(8);
       EXPECT_EQ(secondBuilds, 2);
       EXPECT_EQ(firstBuilds, 1);
     }},
    {"ReadMissingTableGivesNoRows",
     [](ServiceContract&) { EXPECT_TRUE(MyReadCSV::Read("/ConstData/nothing.csv").empty()); }},
    {"SendMessageOneTimeNeedsTheComponent",
     [](ServiceContract& t) {
       GameObject* go = t.Make("Target");
       auto* counter = go->AddComponent<PingCounter>();
       MyMessage::SendMessageOneTime(go, "Ping", "DestroyOrder");  // not on it: nothing
       EXPECT_EQ(counter->pings, 0);
       MyMessage::SendMessageOneTime(go, "Ping", "PingCounter");
       MyMessage::SendMessageOneTime(go, "Ping");
       // One ping comes from the call naming the right component and one from the call naming
       // none, which sends without that condition.
       EXPECT_EQ(counter->pings, 2);
     }},
    {"GetActiveTranSkipsFadedAndHidden",
     [](ServiceContract& t) {
       GameObject* parent = t.Make("Parent");
       const std::vector<Transform*> items = t.Children(parent, {"Hidden", "Faded", "Shown"});
       items[0]->gameObject()->SetActive(false);
       // The limit itself counts as hidden: an alpha of exactly 0.3 is not enough, even though the
       // object is active.
       items[1]->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.3f);  // not above 0.3
       EXPECT_EQ(TransformTools::GetActiveTran(ObjectList<Transform>(items)), items[2]);
       EXPECT_EQ(TransformTools::GetActiveTranIndex(ObjectList<Transform>(items)), 2);
       EXPECT_FALSE(TransformTools::IsActiveTran(items[1]));
       items[2]->gameObject()->SetActive(false);
       // With one item switched off, one faded and now the last one hidden too, the index is -1,
       // so callers must test it before using it.
       EXPECT_EQ(TransformTools::GetActiveTranIndex(ObjectList<Transform>(items)), -1);
     }},
    {"ChildrenAndLookupsByName",
     [](ServiceContract& t) {
       GameObject* parent = t.Make("Parent");
       EXPECT_TRUE(MethodExtensionForTransform::GetAllChild(parent->transform()).empty());
       const std::vector<Transform*> items = t.Children(parent, {"A", "B", "C"});
       EXPECT_EQ(MethodExtensionForTransform::GetAllChild(parent->transform()), items);
       EXPECT_EQ(MethodExtensionForTransform::GetAllChildGO(parent->transform()).size(), 3u);
       EXPECT_EQ(TransformTools::GetTran(ObjectList<Transform>(items), "B"), items[1]);
       EXPECT_EQ(TransformTools::GetTran(ObjectList<Transform>(items), "Z"), nullptr);
       // C is asked for before A, yet A comes first: the result follows the list searched and not
       // the list of names.
       EXPECT_EQ(TransformTools::GetTrans(ObjectList<Transform>(items), {"C", "A"}),
                 (std::vector<Transform*>{items[0], items[2]}));  // in the array's order
       // A null entry is left out, so the result can be shorter than its source and indices need
       // not match between them.
       std::vector<GameObject*> withNone{items[0]->gameObject(), nullptr, items[2]->gameObject()};
       EXPECT_EQ(TransformTools::GameObject2Tran(ObjectList<GameObject>(withNone)),
                 (std::vector<Transform*>{items[0], items[2]}));
     }},
    {"DestroyAndSetActiveOfNothing",
     [](ServiceContract& t) {
       // Null is accepted by both helpers. The casts give the bare null a type so that the
       // overload for objects is picked.
       GameObjectTools::Destroy(static_cast<GameObject*>(nullptr));
       GameObjectTools::SetActive(static_cast<GameObject*>(nullptr), true);
       GameObject* go = t.Make("Go");
       auto* counter = go->AddComponent<PingCounter>();
       // Given a component, both helpers act on the whole object that carries it. The reference
       // below turns false once that object is destroyed.
       GameObjectTools::SetActive(counter, false);
       EXPECT_FALSE(go->activeSelf());
       const Ref<GameObject> ref = go;
       GameObjectTools::Destroy(counter);  // the object carrying it
       EXPECT_FALSE(ref);
       EXPECT_FALSE(t.log.Contains(LogLevel::Error, ""));
     }},
    {"MySuperInvokeCatchesAndNeverRunsInside",
     [](ServiceContract& t) {
       int runs = 0;
       // The failing call is queued first with the same delay, so the second one runs only if the
       // exception is caught and does not cut off the calls after it.
       MySuperInvoke::Run(0.5f, [&] { throw std::runtime_error("boom"); });
       MySuperInvoke::Run(0.5f, [&] { ++runs; });
       EXPECT_EQ(runs, 0);
       t.Advance(0.6);
       EXPECT_EQ(runs, 1);  // the call after the failing one still ran
       EXPECT_TRUE(t.log.Contains(LogLevel::Error, "MySuperInvoke:"));
     }},
    {"MyMessageWithoutTarget",
     [](ServiceContract& t) {
       // False means that there was no target to send to. True says only that a target existed,
       // not that anything received the message, as the call to "Nobody" shows.
       EXPECT_FALSE(MyMessage().SendMessage());
       GameObject* go = t.Make("Target");
       auto* counter = go->AddComponent<PingCounter>();
       EXPECT_TRUE(MyMessage(go, "Nobody", "", {}).SendMessage());  // no receiver: no error
       EXPECT_TRUE(MyMessage(go, "Ping", "PingCounter", {}).SendMessage());
       EXPECT_EQ(counter->pings, 1);
     }},
    {"StoredSettingsHelpers",
     [](ServiceContract&) {
       EXPECT_EQ(PlayerSaveData::GetInt("nothing", 7), 7);
       EXPECT_FALSE(Prefs::HasKey("nothing"));  // no write
       // The passed level only ever rises: storing 2 after 3 leaves 3. Going back takes the clear
       // below, which writes -1 and does not remove the key.
       PlayerSaveData::SetPassedLevel(3);
       PlayerSaveData::SetPassedLevel(2);
       EXPECT_EQ(PlayerSaveData::GetPassedLevel(), 3);
       PlayerSaveData::ClearPassedLevel();
       EXPECT_EQ(Prefs::GetInt("PassedLevel"), -1);
       EXPECT_EQ(PlayerSaveDataEx::GetPassTime(2), 0);
       // The key is the prefix followed by the level number, so level 2 reads "levelPassTime2".
       // Before it is written the time reads 0.
       Prefs::SetInt("levelPassTime2", 4);
       EXPECT_EQ(PlayerSaveDataEx::GetPassTime(2), 4);
     }},
    {"LanguageFromTheSystemName",
     [](ServiceContract&) {
       // Any of these spellings counts as Chinese, the made-up "chi_x" included, so the check does
       // not depend on an exact system name.
       for (const char* name : {"ChineseSimplified", "ChineseTraditional", "Chinese", "chi_x"})
         EXPECT_EQ(MyAppLanguage::FromSystemLanguage(name), MyAppLanguageType::Chinese) << name;
       EXPECT_EQ(MyAppLanguage::FromSystemLanguage("English"), MyAppLanguageType::English);
       MyAppLanguage::Instance()->Set(MyAppLanguageType::Chinese);
       // The choice is stored at once, as 1 for Chinese, so a write to the settings is part of
       // setting the language.
       EXPECT_EQ(Prefs::GetInt("MyAppLanguage"), 1);
       EXPECT_TRUE(MyAppLanguage::Instance()->IsChinese());
     }},
    {"MissingPictureFile",
     [](ServiceContract&) { EXPECT_EQ(Texture2DSL::LoadTexture("NoSuchPicture"), nullptr); }},
    {"DragItemTrigger1TimePlayAfterAHiddenDisplayShows",
     [](ServiceContract& t) {
       // With the display already showing, Play makes the item active at once. From a hidden
       // display it first starts the showing, and the item becomes active only when that is over,
       // within 0.55 s. The display reports that it is showing right after Play in both passes.
       for (bool showing : {false, true}) {
         auto* step = t.Build([&] {
           Image* icon = test_support::ui::Image("Cup", test_support::ui::ScreenCanvas());
           icon->gameObject()->AddComponent<DragItem>()->AddActionTrigger();
           icon->gameObject()->AddComponent<ViewItemDisplay>();
           return icon->gameObject()->AddComponent<DragItemTrigger1Time>();
         });
         t.StepFrames(1);
         auto* view = step->GetComponent<ViewItemDisplay>();
         if (showing) view->ShowImmediately();
         step->Play();
         auto* item = step->GetComponent<DragItem>();
         EXPECT_EQ(item->isActive, showing);
         EXPECT_TRUE(view->isShowing());
         t.Advance(0.55);
         EXPECT_TRUE(item->isActive);
       }
     }},
    {"DragItemTrigger1TimeTriggerEventAfterTheGlideAndFade",
     [](ServiceContract& t) {
       // -1 marks an event that has not come. Both events store their time so that the gap between
       // them can be measured, whatever the length of the drag.
       double hit = -1, reported = -1;
       auto* step = t.Build([&] {
         Canvas* canvas = test_support::ui::ScreenCanvas();
         RectTransform* place = test_support::ui::Rect("Place", canvas, {0, 0}, {50, 50});
         Image* icon = test_support::ui::Image("Cup", canvas, {300, 0});
         auto* item = icon->gameObject()->AddComponent<DragItem>();
         ItemActionTrigger* detector = item->AddActionTrigger();
         detector->targetTrans = {place};
         detector->triggerEvent.AddListener([&](GameObject*) { hit = Time::time(); });
         auto* s = icon->gameObject()->AddComponent<DragItemTrigger1Time>();
         s->triggerPos = place;
         s->fadeTime = 0.2f;
         s->triggerEvent.AddListener([&] { reported = Time::time(); });
         return s;
       });
       t.StepFrames(1);
       auto* item = step->GetComponent<DragItem>();
       item->Play();
       test_support::Pointer finger;
       // The middle of the screen is (960, 540), so the icon at 300 is pressed at 1260 and the
       // place at 0 is reached at 960.
       finger.Press({1260, 540});
       finger.MoveTo({960, 540}, 4);  // onto the place, held
       t.Advance(1);
       // This one has to stop the row: if the hit never came, the difference below would be taken
       // from -1 and mean nothing.
       ASSERT_GE(hit, 0);
       EXPECT_NEAR(reported - hit, 0.45, 0.05);  // 0.25 s onto the place, then the fade
       EXPECT_TRUE(item->isFinish);
     }},
    {"DragBtnCreaterCopyHitsItsTargetAndSendsItsMessage",
     [](ServiceContract& t) {
       GameObject* target = nullptr;
       PingCounter* pings = nullptr;
       t.Build([&] {
         Canvas* canvas = test_support::ui::ScreenCanvas();
         // The centre lies at 960 + 500 = 1460 on the screen and the width is 200, so the drag to
         // 1460 below ends in the middle of the target.
         target = test_support::ui::Image("Target", canvas, {500, 0}, {200, 200})->gameObject();
         pings = t.Make("Pings")->AddComponent<PingCounter>();
         Image* cell = test_support::ui::Image("Cell", canvas, {0, 0}, {150, 150});
         Image* picture = test_support::ui::Image("Picture", cell, {0, 0}, {100, 100});
         auto* btn = picture->gameObject()->AddComponent<DragBtn>();
         btn->myTriggerCheck.targetTriggers = {target};
         btn->triggerMessage = MyMessage(pings->gameObject(), "Ping", "", {});
         auto* creator = cell->gameObject()->AddComponent<DragBtnCreater>();
         creator->isVerticalListener = false;  // outside a list: a sideways pull
         return 0;
       });
       t.StepFrames(1);
       test_support::Pointer finger;
       finger.Press({960, 540});
       // The first short move goes purely sideways, the direction the creator listens for here, so
       // the copy is made before the long drag to the target.
       finger.MoveTo({1000, 540});
       finger.MoveTo({1460, 540}, 10);
       finger.Release();
       EXPECT_EQ(pings->pings, 1);
       // After the release no copy may stay in the shared list of active buttons, or it would
       // still be there for whatever reads that list next.
       EXPECT_TRUE(DragBtn::ActiveDragBtns().empty());
     }},
    {"DragDirectionCheckBtnDecidesOncePerPress",
     [](ServiceContract& t) {
       int horizontal = 0, vertical = 0;
       ScrollRect* list = nullptr;
       auto* check = t.Build([&] {
         Canvas* canvas = test_support::ui::ScreenCanvas();
         Image* back = test_support::ui::Image("List", canvas, {0, 0}, {600, 600});
         list = back->gameObject()->AddComponent<ScrollRect>();
         // The list scrolls only vertically, and the check takes its own settings from that: the
         // two expectations after the first frame find vertical on and horizontal off.
         list->horizontal = false;
         list->content = test_support::ui::Rect("Content", back, {0, 0}, {600, 1800});
         Image* cell = test_support::ui::Image("Cell", list->content.get(), {0, 0}, {150, 150});
         return cell->gameObject()->AddComponent<DragDirectionCheckBtn>();
       });
       check->HorizontalEvent.AddListener([&] { ++horizontal; });
       check->VerticalEvent.AddListener([&] { ++vertical; });
       t.StepFrames(1);
       EXPECT_TRUE(check->checkVertical);
       EXPECT_FALSE(check->checkHorizontal);
       test_support::Pointer finger;
       finger.Press({960, 540});
       finger.MoveTo({990, 543});  // 30 > 9 x 3: sideways, vertical scrolling off
       EXPECT_FALSE(list->vertical);
       // The finger now goes far up within the same press. The direction is already decided, so no
       // vertical event follows, and the release gives the list its scrolling back.
       finger.MoveTo({990, 640});
       finger.Release();
       EXPECT_TRUE(list->vertical);
       finger.Press({960, 540});
       finger.MoveTo({1020, 550});  // neither: no event
       finger.Release();
       finger.Press({960, 540});
       // Forty up against five across is clearly vertical. Over the three presses this makes one
       // horizontal event, none, and one vertical event, as counted below.
       finger.MoveTo({965, 580});
       finger.Release();
       EXPECT_EQ(horizontal, 1);
       EXPECT_EQ(vertical, 1);
     }},
    {"WordAlertViewShow",
     [](ServiceContract& t) {
       Text* text = nullptr;
       auto* alert = t.Build([&] {
         RectTransform* panel =
             test_support::ui::Rect("Panel", test_support::ui::ScreenCanvas(), {0, 0}, {600, 300});
         auto* a = panel->gameObject()->AddComponent<WordAlertView>();
         // The same text object goes to the view and to the local pointer, so the row can read
         // what the view has written.
         a->contentTxt = text = test_support::ui::Text("Text", panel, "");
         a->content = panel->gameObject()->AddComponent<ViewItemDisplay>();
         return a;
       });
       t.StepFrames(1);
       // The view is reached through its shared instance, as callers do, and not through the
       // pointer from the build. The text is there when the call returns, while the display is
       // given a second to appear.
       WordAlertView::Instance()->Show("金币不足");
       EXPECT_EQ(text->text(), "金币不足");  // at once
       t.Advance(1);
       EXPECT_TRUE(alert->content->isShowing());
     }},
};

INSTANTIATE_TEST_SUITE_P(Foundation, ServiceContract, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           // The name has to be a valid test name, and two rows with the same line
                           // would clash when the suite is set up.
                           return std::string(info.param.line);
                         });

}  // namespace contract
