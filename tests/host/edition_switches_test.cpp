// The edition switches: which objects are active after the first frame for each component,
// edition, brand and with no manager; when each acts; that objects already right are untouched.
#include "host/editions/edition_switches.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/adverts/ad_manager.h"
#include "host/more_games/publisher_http.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/ui/canvas/canvas_group.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using namespace game;
using ADType = MyADManager::ADType;

// Counts its object's activations, to show a switch leaves a settled object alone.
class ActivityProbe : public Behaviour {
  COMPONENT(ActivityProbe, Behaviour)
 public:
  // An object built active counts one enable from its own creation, so 1 and 0 is the untouched
  // reading for it; an object built inactive reads 0 and 0.
  int enables = 0;
  int disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};
REGISTER_COMPONENT(ActivityProbe)

// Records, at its own creation, whether another object is active then.
class AwakeWitness : public Behaviour {
  COMPONENT(AwakeWitness, Behaviour)
 public:
  // Has to be set before Awake, which dereferences it unchecked. The test sets it inside Build,
  // after adding the component.
  Ref<GameObject> watched;
  // Empty until Awake has run, so a witness that never woke equals neither true nor false and
  // fails both checks.
  std::optional<bool> seen;

 protected:
  void Awake() override { seen = watched.get()->activeSelf(); }
};
REGISTER_COMPONENT(AwakeWitness)

struct Edition {
  // These defaults matter to the rows: In replaces only the type and brand, and Fenwick also the
  // games flag, so what they leave out stays as given here.
  ADType aDType = ADType::Quillon;
  CompanyType brand = CompanyType::Pellory;
  bool isFenwickGame = true;
  bool isLunetJuHe = true;
};

class EditionSwitchTest : public test_support::WorldTest {
 public:
  void SetUp() override { Host::UseBackend(host); }
  // The backend is set through a static call and outlives the fixture, so it is cleared here; left
  // in place, it would carry over into the next test.
  void TearDown() override {
    Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }

  // The manager, first in the scene as in "Start".
  void Manager(const Edition& e) {
    GameObject* go = Make("MyADManager");
    // Kept inactive while the fields are filled, so the manager starts up with its final values
    // when it is switched on at the end.
    go->SetActive(false);
    auto* m = go->AddComponent<MyADManager>();
    m->aDType = e.aDType;
    m->companyType = e.brand;
    m->isFenwickGame = e.isFenwickGame;
    m->isLunetJuHe = e.isLunetJuHe;
    // A loopback address, set before the manager is activated, so that a cross-promotion request
    // never leaves the machine.
    game::PublisherServers::Current().crossPromotionBase = "http://127.0.0.1:1";
    go->SetActive(true);
  }
  // Makes an object and records it for Active. Names have to be unique within a test, since a
  // second object of the same name would replace the first in the map.
  GameObject* Obj(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = Make(name, parent);
    objects[name] = go;
    return go;
  }
  // Reads each object's own flag and ignores its parents, so a child that is on under an inactive
  // parent still counts. The object named "switch" only carries the component and is left out,
  // which lets the rows list just the targets.
  std::set<std::string> Active() const {
    std::set<std::string> on;
    for (const auto& [name, go] : objects) {
      if (name != "switch" && go->activeSelf()) on.insert(name);
    }
    return on;
  }

  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>(FakeHost::Profile::Silent);
  std::map<std::string, GameObject*> objects;
};

// ------------------------------------------------------------------ the table

using Builder = std::function<void(EditionSwitchTest&)>;

struct Row {
  // Becomes part of the test's name, so it must be unique within the table and hold only letters,
  // digits and underscores.
  std::string label;
  std::optional<Edition> edition;  // none: no manager in the scene
  // A function and not ready-made objects, because the rows are put together before the fixture
  // and its world exist.
  Builder build;
  std::set<std::string> active;  // of the objects the builder named
};

// GoogleTest finds this by argument type and prints the label for a failing row instead of the raw
// bytes of the struct.
void PrintTo(const Row& row, std::ostream* os) { *os << row.label; }

// The list is captured by value because the builder runs long after this call has returned.
Builder Enable(std::vector<ADType> list) {
  return [list](EditionSwitchTest& t) {
    t.Obj("self")->AddComponent<EnableWithADType>()->typeList = list;
  };
}
// Leaves typeList at the component's own default. The rows show that this default includes Quillon
// and leaves out Ambery.
Builder EnableDefault() {
  return [](EditionSwitchTest& t) { t.Obj("self")->AddComponent<EnableWithADType>(); };
}
Builder DisableDefault() {
  return [](EditionSwitchTest& t) { t.Obj("self")->AddComponent<DisableWithADType>(); };
}
// One entry per type: switches "on" (starting inactive) on and "off" off.
Builder Manager1(ADType type) {
  return [type](EditionSwitchTest& t) {
    GameObject* on = t.Obj("on");
    // Both objects start in the opposite of the wanted state, so an entry that applies gives
    // {"on"} and one that does not gives {"off"}.
    on->SetActive(false);
    GameObject* off = t.Obj("off");
    auto* s = t.Obj("switch")->AddComponent<EnableWithADTypeManager>();
    s->displayGOs.push_back({type, {on}, {off}});
  };
}
// An entry here must match in both type and brand. The starting states are again the reverse of
// the wanted ones, so {"off"} means that nothing was applied.
Builder Manager2(ADType type, CompanyType brand) {
  return [type, brand](EditionSwitchTest& t) {
    GameObject* on = t.Obj("on");
    on->SetActive(false);
    GameObject* off = t.Obj("off");
    auto* s = t.Obj("switch")->AddComponent<EnableWithADTypeManager2>();
    s->displayGOs.push_back({type, brand, {on}, {off}});
  };
}
// Two matching entries over one object: first on, then off (and the reverse).
template <class Switch>
Builder LaterWins(bool lastOn) {
  // With lastOn true, entry 0 disables x and entry 1 enables it, so x must end on; with false the
  // two lists swap and x must end off.
  return [lastOn](EditionSwitchTest& t) {
    GameObject* x = t.Obj("x");
    auto* s = t.Obj("switch")->AddComponent<Switch>();
    s->displayGOs.resize(2);
    for (auto& entry : s->displayGOs) entry.ADType = ADType::Quillon;
    // Decided at compile time because only the second switch's entries have a companyType; an
    // ordinary if would not compile for the first.
    if constexpr (std::is_same_v<Switch, EnableWithADTypeManager2>) {
      for (auto& entry : s->displayGOs) entry.companyType = CompanyType::all;
    }
    (lastOn ? s->displayGOs[0].disableGOList : s->displayGOs[0].enableGOList).push_back(x);
    (lastOn ? s->displayGOs[1].enableGOList : s->displayGOs[1].disableGOList).push_back(x);
  };
}
Builder BothListsEndsOff() {
  return [](EditionSwitchTest& t) {
    GameObject* x = t.Obj("x");
    auto* s = t.Obj("switch")->AddComponent<EnableWithADTypeManager>();
    // One entry names x in both lists, and the row expects x off, so disabling has the last word.
    // The null entries stand before x in one list and after it in the other, to show that they are
    // passed over without ending the work.
    s->displayGOs.push_back({ADType::Quillon, {nullptr, x}, {x, nullptr}});
  };
}
// Both objects start wrong for the expected {"android"}, so the switch has to flip each of them.
// The rows expect the same result with and without a manager.
Builder IosAndroid() {
  return [](EditionSwitchTest& t) {
    GameObject* ios = t.Obj("ios");
    GameObject* android = t.Obj("android");
    android->SetActive(false);
    auto* s = t.Obj("switch")->AddComponent<EnableIosAndroid>();
    s->iosItems = {ios, nullptr};
    s->androidItems = {nullptr, android};
  };
}
// All three objects start in the wrong state for the expected {"corvane"}. One row runs under a
// manager with the Tandrel brand and expects the same, so this component does not follow the
// manager's brand.
Builder VersionItem() {
  return [](EditionSwitchTest& t) {
    auto* s = t.Obj("switch")->AddComponent<GameVersionItem>();
    s->tandrelGO = t.Obj("tandrel");
    s->pelloryGO = t.Obj("pellory");
    GameObject* corvane = t.Obj("corvane");
    corvane->SetActive(false);
    s->corvanGO = corvane;
  };
}
// The start equals the outcome without games, {"hide"}. Only the row with games on needs both
// objects to change.
Builder Fenwick2() {
  return [](EditionSwitchTest& t) {
    auto* s = t.Obj("switch")->AddComponent<FenwickGameDisplay2>();
    GameObject* fenwick = t.Obj("fenwick");
    fenwick->SetActive(false);
    s->fenwickGO = fenwick;
    s->hideGO = t.Obj("hide");
  };
}
Builder StartView() {
  return [](EditionSwitchTest& t) {
    GameObject* view = t.Obj("view");
    view->AddComponent<StartViewMoreGameDisplay>();
    // The component finds its children by exact name, so these names are part of the test. This
    // one starts off, so seeing it on proves that the component switched it.
    t.Obj("fenwickGame", view)->SetActive(false);
    t.Obj("MoreGameBtnAnim_国内", view);
  };
}

Edition In(ADType type, CompanyType brand = CompanyType::Pellory) { return {type, brand}; }
Edition Fenwick(bool games) { return {ADType::Fenwick, CompanyType::Pellory, games}; }

// ADType::All is left out because it serves as a wildcard in entries, not as an edition to run
// under; the first manager switch does not honour even that.
const std::vector<ADType> kEditions = {ADType::Quillon,      ADType::Tovarin, ADType::Ambery,
                                       ADType::AmberyHaiWai, ADType::Fenwick, ADType::Lunet};

// The fixed rows cover the special cases, and the loop at the end adds three rows for each of the
// six editions, 18 in all. For Ambery these are DisableAmbery, Manager2AllAmbery and
// Manager1OwnAmbery.
std::vector<Row> Rows() {
  std::vector<Row> rows = {
      {"EnableDefaultAmberyOff", In(ADType::Ambery), EnableDefault(), {}},
      {"EnableDefaultQuillonOn", In(ADType::Quillon), EnableDefault(), {"self"}},
      {"EnableListedLunetOn",
       In(ADType::Lunet),
       Enable({ADType::Fenwick, ADType::Lunet}),
       {"self"}},
      {"EnableEmptyListOff", In(ADType::Quillon), Enable({}), {}},
      {"EnableNoManagerOn", std::nullopt, EnableDefault(), {"self"}},
      {"DisableNoManagerOn", std::nullopt, DisableDefault(), {"self"}},
      {"Manager1AllNeverApplies", In(ADType::Quillon), Manager1(ADType::All), {"off"}},
      {"Manager1OtherEditionNotApplied", In(ADType::Lunet), Manager1(ADType::Fenwick), {"off"}},
      {"Manager1NoManager", std::nullopt, Manager1(ADType::Quillon), {"off"}},
      {"Manager1LaterEntryWinsOn",
       In(ADType::Quillon),
       LaterWins<EnableWithADTypeManager>(true),
       {"x"}},
      {"Manager1LaterEntryWinsOff",
       In(ADType::Quillon),
       LaterWins<EnableWithADTypeManager>(false),
       {}},
      {"Manager1BothListsEndsOff", In(ADType::Quillon), BothListsEndsOff(), {}},
      {"Manager2PelloryUnderTandrelNotApplied",
       In(ADType::Quillon, CompanyType::Tandrel),
       Manager2(ADType::Quillon, CompanyType::Pellory),
       {"off"}},
      {"Manager2AllBrandsApplied",
       In(ADType::Quillon, CompanyType::Tandrel),
       Manager2(ADType::Quillon, CompanyType::all),
       {"on"}},
      {"Manager2OwnBrandApplied",
       In(ADType::Ambery, CompanyType::Corvane),
       Manager2(ADType::Ambery, CompanyType::Corvane),
       {"on"}},
      {"Manager2OtherEditionNotApplied",
       In(ADType::Ambery),
       Manager2(ADType::Lunet, CompanyType::all),
       {"off"}},
      {"Manager2NoManager", std::nullopt, Manager2(ADType::All, CompanyType::all), {"off"}},
      {"Manager2LaterEntryWinsOff",
       In(ADType::Quillon),
       LaterWins<EnableWithADTypeManager2>(false),
       {}},
      {"IosAndroidNoManager", std::nullopt, IosAndroid(), {"android"}},
      {"IosAndroidLunet", In(ADType::Lunet), IosAndroid(), {"android"}},
      {"VersionItemNoManager", std::nullopt, VersionItem(), {"corvane"}},
      {"VersionItemTandrelManager",
       In(ADType::Quillon, CompanyType::Tandrel),
       VersionItem(),
       {"corvane"}},
      {"Fenwick2GamesOn", Fenwick(true), Fenwick2(), {"fenwick"}},
      {"Fenwick2GamesOff", Fenwick(false), Fenwick2(), {"hide"}},
      {"Fenwick2Quillon", In(ADType::Quillon), Fenwick2(), {"hide"}},
      {"Fenwick2NoManager", std::nullopt, Fenwick2(), {"hide"}},
      {"StartViewGamesOn",
       Fenwick(true),
       StartView(),
       {"view", "fenwickGame", "MoreGameBtnAnim_国内"}},
      {"StartViewGamesOff", Fenwick(false), StartView(), {"view", "MoreGameBtnAnim_国内"}},
      {"StartViewNoManager", std::nullopt, StartView(), {"view", "MoreGameBtnAnim_国内"}},
  };
  for (ADType e : kEditions) {
    const std::string name(NameOf(e));
    // The default list of DisableWithADType takes in Quillon and none of the other five, so self
    // goes off in that one edition.
    std::set<std::string> selfOn;
    if (e != ADType::Quillon) selfOn.insert("self");
    rows.push_back({"Disable" + name, In(e), DisableDefault(), selfOn});
    // The entry's brand matches because In falls back to Pellory, which leaves the All wildcard as
    // the thing under test.
    rows.push_back(
        {"Manager2All" + name, In(e), Manager2(ADType::All, CompanyType::Pellory), {"on"}});
    rows.push_back({"Manager1Own" + name, In(e), Manager1(e), {"on"}});
  }
  return rows;
}

class Table : public EditionSwitchTest, public testing::WithParamInterface<Row> {};

TEST_P(Table, ActiveAfterTheFirstFrame) {
  const Row& row = GetParam();
  // The manager is made before the row's objects, so it comes first in the scene and the switches
  // can find it when they start.
  Build([&] {
    if (row.edition) Manager(*row.edition);
    row.build(*this);
  });
  StepFrames(1);
  // Compares the whole set, so an object left on by mistake fails the row just as a missing one
  // does.
  EXPECT_EQ(Active(), row.active);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "switch")) << "no complaint about none entries";
}

INSTANTIATE_TEST_SUITE_P(EditionSwitches, Table, testing::ValuesIn(Rows()),
                         [](const auto& info) { return info.param.label; });

// ------------------------------------------------------------------ canvas groups

struct AlphaRow {
  std::string label;
  std::optional<Edition> edition;
  float noticeAlpha;
};

class Notice : public EditionSwitchTest, public testing::WithParamInterface<AlphaRow> {};

TEST_P(Notice, AgeRatingNoticeAlpha) {
  const AlphaRow& row = GetParam();
  CanvasGroup* group = Build([&] {
    if (row.edition) Manager(*row.edition);
    GameObject* notice = Make("notice");
    auto* g = notice->AddComponent<CanvasGroup>();
    // Starts at 0, so a row expecting 1 passes only if the component raised the alpha itself.
    g->SetAlpha(0);
    notice->AddComponent<LunetShiLingYouXi>();
    return g;
  });
  StepFrames(1);
  EXPECT_FLOAT_EQ(group->alpha(), row.noticeAlpha);
}

// The pairs differ in one flag each. Lunet shows the notice when isLunetJuHe is false and hides it
// when true; Fenwick shows it when isFenwickGame is true and hides it when false.
INSTANTIATE_TEST_SUITE_P(
    EditionSwitches, Notice,
    testing::Values(
        AlphaRow{"LunetDirect", Edition{ADType::Lunet, CompanyType::Pellory, true, false}, 1},
        AlphaRow{"LunetAggregation", Edition{ADType::Lunet, CompanyType::Pellory, true, true}, 0},
        AlphaRow{"FenwickGames", Fenwick(true), 1}, AlphaRow{"FenwickNoGames", Fenwick(false), 0},
        AlphaRow{"Quillon", In(ADType::Quillon), 0}, AlphaRow{"NoManager", std::nullopt, 0}),
    [](const auto& info) { return info.param.label; });

TEST_F(EditionSwitchTest, MoreGamesButtonShownAndBlockingOutsideTheGamesChannel) {
  CanvasGroup* group = Build([&] {
    Manager(Fenwick(false));
    GameObject* view = Make("view");
    view->AddComponent<StartViewMoreGameDisplay>();
    Make("fenwickGame", view)->SetActive(false);
    GameObject* button = Make("MoreGameBtnAnim_国内", view);
    auto* g = button->AddComponent<CanvasGroup>();
    // Alpha and raycast blocking both start off, since a visible button that lets clicks through
    // would be of no use; the component has to set the two together.
    g->SetAlpha(0);
    g->blocksRaycasts = false;
    return g;
  });
  StepFrames(1);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(EditionSwitchTest, MissingNamedChildIsLoggedOnce) {
  Build([&] {
    Manager(Fenwick(true));
    GameObject* view = Make("view");
    view->AddComponent<StartViewMoreGameDisplay>();
    Make("fenwickGame_old", view);  // not the exact name
  });
  // Three frames, because a lookup repeated every frame would log three times where one report is
  // expected.
  StepFrames(3);
  EXPECT_EQ(log.Count("no child \"fenwickGame\""), 1);
  EXPECT_TRUE(log.Contains("StartViewMoreGameDisplay"));
}

TEST_F(EditionSwitchTest, MissingRequiredObjectsAreLoggedAndOnlyThatStepSkipped) {
  GameObject* tandrel = Build([&] {
    Manager(Fenwick(true));
    auto* item = Make("brand")->AddComponent<GameVersionItem>();
    GameObject* t = Make("tandrel");
    // Being the one field that is set, it shows that the missing ones do not stop the rest:
    // tandrel must still be switched off below.
    item->tandrelGO = t;  // pellory and corvane left unset
    Make("display")->AddComponent<FenwickGameDisplay2>();
    return t;
  });
  StepFrames(1);
  EXPECT_FALSE(tandrel->activeSelf());
  // The log names the fields as they are spelled in the components, so renaming a field there
  // means changing these strings too.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "corvanGO"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "pelloryGO"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "fenwickGO"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "hideGO"));
}

// ------------------------------------------------------------------ timing and state

TEST_F(EditionSwitchTest, RunWhenWakeAppliesAtCreationElseBeforeTheFirstFrame) {
  std::vector<AwakeWitness*> witnesses;  // [0] after a runWhenWake switch, [1] after one without
  Build([&] {
    Manager(In(ADType::Quillon));
    // Each round makes a target, its switch and then a witness. That order matters: the witness is
    // created after the switch and so records whether the switch has already acted.
    for (bool wake : {true, false}) {
      GameObject* target = Make("target");
      target->SetActive(false);
      auto* s = Make("switch")->AddComponent<EnableWithADTypeManager2>();
      s->runWhenWake = wake;
      s->displayGOs.push_back({ADType::All, CompanyType::all, {target}, {}});
      auto* w = Make("witness")->AddComponent<AwakeWitness>();
      w->watched = target;
      witnesses.push_back(w);
    }
  });
  // No frame has run yet. The first switch acted during creation, so its witness saw the target
  // on; the second was still waiting, so its witness saw it off.
  EXPECT_EQ(witnesses[0]->seen, true);
  EXPECT_EQ(witnesses[1]->seen, false);
  StepFrames(1);
  for (AwakeWitness* w : witnesses) EXPECT_TRUE(w->watched.get()->activeSelf());
}

TEST_F(EditionSwitchTest, PlayAppliesAgainAfterTheSceneChangedAnObjectBack) {
  GameObject* target = nullptr;
  auto* s = Build([&] {
    Manager(In(ADType::Lunet));
    target = Make("target");
    auto* sw = Make("switch")->AddComponent<EnableWithADTypeManager2>();
    sw->displayGOs.push_back({ADType::Lunet, CompanyType::all, {}, {target}});
    return sw;
  });
  StepFrames(1);
  ASSERT_FALSE(target->activeSelf());
  // Undoes the switch's work from outside. The next frame must leave this alone, and only the
  // explicit Play evaluates the entries again.
  target->SetActive(true);
  StepFrames(1);
  EXPECT_TRUE(target->activeSelf()) << "nothing listens for changes";
  s->Play();
  EXPECT_FALSE(target->activeSelf());
}

TEST_F(EditionSwitchTest, EnableWithADTypeAfterTheManagerActsAtCreation) {
  GameObject* self = Build([&] {
    Manager(In(ADType::Ambery));
    GameObject* go = Make("self");
    go->AddComponent<EnableWithADType>();
    return go;
  });
  EXPECT_FALSE(self->activeSelf()) << "already at the end of the build, before any frame";
  // Switching the object back on would bring a second evaluation if the component acted on every
  // enable; under Ambery that would turn it off again.
  self->SetActive(true);
  StepFrames(1);
  EXPECT_TRUE(self->activeSelf()) << "a reactivated switch does not act again";
}

TEST_F(EditionSwitchTest, ObjectsAlreadyInTheWantedStateAreNotTouched) {
  std::vector<ActivityProbe*> probes;
  Build([&] {
    Manager(In(ADType::Quillon));
    GameObject* on = Make("on");
    GameObject* off = Make("off");
    off->SetActive(false);
    // The probes go on the targets, not on the switches, so they notice even an off-and-on flicker
    // that the final state would hide.
    probes = {on->AddComponent<ActivityProbe>(), off->AddComponent<ActivityProbe>()};
    auto* s = Make("switch")->AddComponent<EnableWithADTypeManager>();
    s->displayGOs.push_back({ADType::Quillon, {on, nullptr}, {off}});
    auto* io = Make("io")->AddComponent<EnableIosAndroid>();
    // The lists agree with the present states, off for iOS and on for Android, so this second
    // switch has nothing to change either.
    io->iosItems = {off};
    io->androidItems = {on};
  });
  StepFrames(2);
  // The single enable comes from building the object; a needless SetActive that toggled it would
  // raise one of these counts.
  EXPECT_EQ(probes[0]->enables, 1);
  EXPECT_EQ(probes[0]->disables, 0);
  EXPECT_EQ(probes[1]->enables, 0);
  EXPECT_EQ(probes[1]->disables, 0);
}

TEST_F(EditionSwitchTest, ADestroyedManagerCountsAsNone) {
  Build([&] { Manager(In(ADType::Ambery)); });
  StepFrames(1);
  // The manager is destroyed after it has run for a frame, so any reference to it kept from then
  // must no longer count.
  world().DestroyImmediate(MyADManager::Instance()->gameObject());
  StepFrames(1);
  GameObject* self = Build([&] {
    GameObject* go = Make("self");
    go->AddComponent<EnableWithADType>();
    return go;
  });
  // With the Ambery manager still in force the default list would have turned this object off, as
  // the EnableDefaultAmberyOff row shows.
  EXPECT_TRUE(self->activeSelf());
}

TEST_F(EditionSwitchTest, FinishRaisesFinEvent) {
  int raised = 0;
  Build([&] {
    auto* a = Make("a")->AddComponent<GameVersionManager>();
    auto* b = Make("b")->AddComponent<EnableWithADTypeManager2>();
    a->finEvent.AddListener([&] { ++raised; });
    b->finEvent.AddListener([&] { ++raised; });
    // Play must not raise the event by itself: with one Finish on each component the total stays
    // at 2.
    a->Play();
    a->Finish();
    b->Finish();
  });
  EXPECT_EQ(raised, 2);
  // Read through the class, not through a component, so the brand is shared by all instances and
  // does not depend on one being in the scene.
  EXPECT_EQ(GameVersionManager::companyType, CompanyType::Corvane);
}

}  // namespace
