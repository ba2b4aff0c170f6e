// Reward locks against the advert manager and a scripted host: keys, the odd-entry check, when
// an overlay is made, the video's finish and close, the run's unlock list across locks and
// scenes, and the lasting kind through the central game state.
#include "host/rewards/reward_locks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "dressup/dress_up_data_item.h"
#include "foundation/data/display_savers.h"
#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/ad_seam.h"
#include "host/adverts/ad_manager.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/event/event_bus.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "presentation/effects/particle_manager.h"
#include "progression/state/total_game_manager.h"
#include "tests/host/kept_manager.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::AdSeam;
using game::DataInt;
using game::DressUpDataItem;
using game::MyADManager;
using game::RewardBtn;
using game::RewardBtnEvent;
using game::RewardBtnWithTGM;
using game::TotalGameManager;
using ADType = AdSeam::ADType;
namespace ui = test_support::ui;

// The scene "Lv3" with a canvas and the particle manager; `extra` builds more into it.
class RewardLocksTest : public test_support::WorldTest {
 protected:
  // The templates and scenes are registered before "Lv3" is loaded, because loading builds the
  // stage. The frame stepped afterwards lets the load take effect, so that canvas is set before a
  // test adds its first lock.
  void SetUp() override {
    Host::UseBackend(host);
    world().resources().RegisterTemplate("RewardAdBtnPrefab", [this] {
      // Counts how often the template is really built, which lets a test show that locks share one
      // copy.
      ++templateBuilds;
      GameObject* root = ui::Rect("RewardAdBtnPrefab", nullptr, {0, 0}, {120, 120})->gameObject();
      // The template has a child for btnScale to act on but no Button, so the lock has to add one
      // itself.
      ui::Rect("Mark", root->transform(), {0, 0}, {60, 60});
      return root;
    });
    world().resources().RegisterTemplate("fx/small", [this] {
      GameObject* root = Make("SmallSuccessBurst");
      root->AddComponent<ParticleSystem>();
      return root;
    });
    AddScene("Lv3", [this] { BuildStage(); });
    AddScene("Map", [this] { BuildStage(); });
    world().scenes().LoadScene("Lv3");
    StepFrames(1);
    // Every event name is kept in order, while key and object are kept for FinishReward alone.
    EventBus::Subscribe<RewardBtnEvent>(nullptr, [this](const RewardBtnEvent& e) {
      events.push_back(e.EventName);
      if (e.EventName == "FinishReward") finished.push_back({e.rewardKey, e.clickGO});
    });
  }
  void TearDown() override {
    // The backend is set through a static call and not held by the world, so it is taken back here
    // instead of reaching into the next test.
    Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }
  // Runs on every load of "Lv3" or "Map" and points canvas at the new one. Locks and canvases from
  // before a load must not be used after it.
  void BuildStage() {
    canvas = ui::ScreenCanvas();
    auto* m = ui::Rect("Particles", canvas)->gameObject()->AddComponent<game::ParticleManager>();
    // The path has to match the template registered in SetUp, or no burst could be made and
    // counted.
    m->SmallSuccessPathArray = {"fx/small"};
  }

  // A kept manager of the edition (none for ADType::All).
  MyADManager* Open(ADType edition, bool videoLoaded = true) {
    // ADType::All stands for "no manager" here and gives null, so callers that pass it must check
    // the result.
    if (edition == ADType::All) return nullptr;
    MyADManager* m = test_support::MakeKeptManager(edition);
    // Sets directly whether a rewarded video counts as loaded, without a report from the host.
    m->isRewardStandBY = videoLoaded;
    return m;
  }
  TotalGameManager* GameState() {
    return Build([] { return game::CreateTotalGameManager(); });
  }

  // A 200 x 150 item under `parent` (the canvas when none) carrying a lock of type L.
  template <class L = RewardBtn>
  L* Lock(const std::string& name, Component* parent = nullptr,
          const std::function<void(std::type_identity_t<L>&, GameObject&)>& configure = {}) {
    return Build([&] {
      Button* item = ui::Button(name, parent ? parent : canvas, {0, 0}, {200, 150});
      // The item carries both kinds of input component, because BtnDisable and Clear act on both.
      item->gameObject()->AddComponent<game::PointerDown>();
      GameObject* go = item->gameObject();
      go->SetActive(false);  // settings first, then the creation
      // Added while the object is inactive, so the lock does not set itself up yet. configure can
      // still change its fields or add data components, and SetActive(true) then starts the lock
      // with all of that in place.
      auto* lock = go->AddComponent<L>();
      if (configure) configure(*lock, *go);
      go->SetActive(true);
      return lock;
    });
  }
  // Taps the overlay's button.
  template <class L>
  void Tap(L* lock) {
    // Guards the next line against a lock without an overlay. A failure leaves only this helper,
    // not the calling test.
    ASSERT_NE(lock->overlay(), nullptr);
    lock->overlay()->template GetComponent<Button>()->Press();
  }
  void Reply(const char* name) {
    // Plays a report from the host, such as "RewardFinish", and steps one frame so that its
    // effects can be seen.
    host->Inject(name);
    StepFrames(1);
  }
  int Bursts() {
    int n = 0;
    // Counts the burst objects alive right now, told by the start of their name, so other particle
    // systems in the scene do not matter.
    for (auto* p : FindObjectsOfType<ParticleSystem>())
      if (p->gameObject()->name().starts_with("SmallSuccessBurst")) ++n;
    return n;
  }

  struct Finished {
    std::string key;
    // A Ref turns empty once its object is destroyed, so a stored entry never leaves a dangling
    // pointer.
    Ref<GameObject> go;
  };
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>(FakeHost::Profile::Silent);
  Canvas* canvas = nullptr;
  int templateBuilds = 0;
  std::vector<std::string> events;
  std::vector<Finished> finished;
};

// ------------------------------------------------------------------------------ keys

TEST_F(RewardLocksTest, KeysComposeFromTheSceneAndTheAncestors) {
  Open(ADType::Quillon);
  RewardBtn* nested = Build([&] {
    // This tree stands by itself and is not the stage's canvas. The key is the scene name, then
    // the ancestors from the root down joined by "_", then "__" and the item's own name. Without
    // ancestors that leaves "Lv3__Item5".
    GameObject* root = Make("Canvas");
    GameObject* panel = Make("Panel", root);
    return Make("Item5", panel)->AddComponent<RewardBtn>();
  });
  EXPECT_EQ(nested->key, "Lv3_Canvas_Panel__Item5");
  RewardBtn* top = Build([&] { return Make("Item5")->AddComponent<RewardBtn>(); });
  EXPECT_EQ(top->key, "Lv3__Item5");

  RewardBtn* numbered = Build([&] {
    GameObject* go = Make("Item6");
    auto* lock = go->AddComponent<RewardBtn>();
    auto* numbers = Make("Numbers", go)->AddComponent<DataInt>();
    numbers->intValue1 = 3;
    numbers->intValue2 = 7;
    return lock;
  });
  EXPECT_EQ(numbered->key, "Lv3__Item6") << "at creation the numbers are not read";
  // Called by hand, the update finds the numbers on the child object and appends both: 3 and 7
  // turn "Lv3__Item6" into "Lv3__Item6_3_7".
  numbered->UpdateKey();
  EXPECT_EQ(numbered->key, "Lv3__Item6_3_7");

  RewardBtn* set = Lock("Item7", nullptr, [](RewardBtn& l, GameObject&) { l.key = "given"; });
  EXPECT_EQ(set->key, "given") << "a key from the scene stays";
  // An update asked for by hand replaces even a given key with the composed one, here with the
  // stage's canvas as ancestor.
  set->UpdateKey();
  EXPECT_EQ(set->key, "Lv3_Canvas__Item7");
}

// ------------------------------------------------------------------------------ the odd test

TEST_F(RewardLocksTest, CheckLocksOddEntries) {
  Open(ADType::AmberyHaiWai);
  // Odd entries are locked. The negative row matters because -3 % 2 is -1 in C++, so a test for a
  // remainder of 1 would miss it. Without numbers the entry's place in its list decides, and an
  // item at the root stays free.
  struct Row {
    const char* label;
    bool withNumbers;
    int value;  // intValue1, or the entry's sibling index without numbers
    bool atRoot;
    bool locked;
  } rows[] = {{"3", true, 3, false, true},        {"4", true, 4, false, false},
              {"-3", true, -3, false, true},      {"index 0", false, 0, false, false},
              {"index 1", false, 1, false, true}, {"at the root", false, 0, true, false}};
  int n = 0;
  for (const Row& row : rows) {
    RectTransform* list = Build([&] { return ui::Rect("List" + std::to_string(n), canvas); });
    // Puts `value` siblings in front of the entry, which makes its index equal to value. For -3
    // nothing is added and the index is 0, yet the lock shows: the number counts before the
    // position.
    for (int i = 0; i < row.value; ++i) Build([&] { return ui::Rect("Before", list); });
    RectTransform* entry = Build([&] { return ui::Rect("Entry", row.atRoot ? nullptr : list); });
    auto* lock = Lock("Lock" + std::to_string(n++), entry, [&](RewardBtn& l, GameObject& go) {
      // With automatic creation off, an overlay seen below can only come from Init.
      l.AutoCreate = false;
      if (row.withNumbers) go.AddComponent<DataInt>()->intValue1 = row.value;
    });
    // The entry is already at the root in this row; detaching the lock as well leaves it without
    // any parent whose index could be read.
    if (row.atRoot) lock->transform()->SetParent(nullptr);
    lock->Init();
    EXPECT_EQ(lock->overlay() != nullptr, row.locked) << row.label;
    EXPECT_FALSE(lock->isUsed);
  }

  // The number 1 is odd and would lock this item, so only the recorded key can keep the overlay
  // away.
  auto* used = Lock("Used", nullptr, [](RewardBtn& l, GameObject& go) {
    l.AutoCreate = false;
    go.AddComponent<DataInt>()->intValue1 = 1;
  });
  // The key has to be composed before it is recorded; the list must hold the text that the lock
  // will look for.
  used->UpdateKey();
  RewardBtn::UsedKeys().push_back(used->key);
  used->Create();
  // Reset so that Init has to find the key in the list itself and cannot lean on what Create left
  // behind.
  used->isUsed = false;
  used->Init();
  EXPECT_TRUE(used->isUsed);
  EXPECT_EQ(used->overlay(), nullptr);
}

// ------------------------------------------------------------------------------ Create

struct CreateRow {
  std::string label;
  ADType edition;  // All: no manager
  // The rows fill these fields by position: the three edition flags, always, video, hideAll, used
  // and last the expected overlay. A field added in the middle would shift the values of every
  // longer row.
  bool quillon = true, tovarin = true, ambery = true, always = false;
  bool video = true, hideAll = false, used = false;
  bool overlay = false;
};

// Runs on the full stage of RewardLocksTest, with a fresh world for each row.
class CreateTable : public RewardLocksTest, public testing::WithParamInterface<CreateRow> {};

TEST_P(CreateTable, OverlayOrAStoppingReason) {
  const CreateRow& row = GetParam();
  if (MyADManager* m = Open(row.edition, row.video)) m->IsHideAllAD = row.hideAll;
  // Recorded before the lock is made, because creation looks the key up. The text is what a lock
  // named "Item" on the stage's canvas composes.
  if (row.used) RewardBtn::UsedKeys().push_back("Lv3_Canvas__Item");
  RewardBtn* lock = Lock("Item", nullptr, [&](RewardBtn& l, GameObject&) {
    l.isActiveWhenQuillon = row.quillon;
    l.isActiveWhenTovarin = row.tovarin;
    l.isActiveWhenAmbery = row.ambery;
    l.alwaysActive = row.always;
  });
  EXPECT_EQ(lock->overlay() != nullptr, row.overlay);
}

// Quillon, Tovarin and Ambery each show the overlay with their own flag alone and lose it when
// only that flag is off. Ambery also needs a loaded video. Hidden adverts and a used key win even
// over alwaysActive. The label becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Reasons, CreateTable,
    testing::Values(
        CreateRow{"Quillon", ADType::Quillon, true, false, false, false, true, false, false, true},
        CreateRow{"QuillonFlagOff", ADType::Quillon, false, true, true},
        CreateRow{"Tovarin", ADType::Tovarin, false, true, false, false, true, false, false, true},
        CreateRow{"TovarinFlagOff", ADType::Tovarin, true, false, true},
        CreateRow{"Ambery", ADType::Ambery, false, false, true, false, true, false, false, true},
        CreateRow{"AmberyFlagOff", ADType::Ambery, true, true, false},
        CreateRow{"AmberyNoVideo", ADType::Ambery, true, true, true, false, false},
        CreateRow{"HaiWaiHasNoFlag", ADType::AmberyHaiWai},
        CreateRow{"FenwickHasNoFlag", ADType::Fenwick}, CreateRow{"NoManager", ADType::All},
        CreateRow{"NoManagerAlwaysActive", ADType::All, true, true, true, true, true, false, false,
                  true},
        CreateRow{"AdvertsOff", ADType::Quillon, true, true, true, true, true, true},
        CreateRow{"UsedKey", ADType::Quillon, true, true, true, true, true, false, true}),
    [](const testing::TestParamInfo<CreateRow>& info) { return info.param.label; });

TEST_F(RewardLocksTest, TheOverlaySitsOnTheItemAtItsSizeWithTheMarkScaled) {
  Open(ADType::Quillon);
  RewardBtn* first = Lock("Item", nullptr, [](RewardBtn& l, GameObject&) {
    l.btnScale = {0.5f, 0.5f, 1};
  });
  GameObject* overlay = first->overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->transform()->parent(), first->transform());
  EXPECT_EQ(overlay->name(), "RewardAdBtnPrefab");
  EXPECT_EQ(overlay->transform()->localPosition(), (Vector3{0, 0, 0}));
  // The overlay takes the item's size, 200 x 150, and not the template's own 120 x 120.
  EXPECT_EQ(overlay->GetComponent<RectTransform>()->sizeDelta(), (Vector2{200, 150}));
  // btnScale goes to the template's child and not to the overlay itself, which has to keep
  // covering the item.
  EXPECT_EQ(overlay->transform()->children().front()->localScale(), (Vector3{0.5f, 0.5f, 1}));
  EXPECT_NE(overlay->GetComponent<Button>(), nullptr) << "added when missing";
  EXPECT_NE(first->btnPrefab.get(), nullptr) << "kept in the field";

  RewardBtn* second = Lock("Item2");
  // Creating again on both locks must reuse the template already found; three further calls for an
  // overlay after the first still leave one build.
  second->Create();
  first->Create();
  EXPECT_EQ(templateBuilds, 1);
  EXPECT_EQ(first->btnPrefab.get(), second->btnPrefab.get());
}

TEST_F(RewardLocksTest, AGoneTemplateFieldFallsBackToTheResource) {
  Open(ADType::Quillon);
  RewardBtn* lock = Lock("Item", nullptr, [this](RewardBtn& l, GameObject&) {
    // The field points at an object that is destroyed before the lock starts. Such a field has to
    // count as empty, or the lock would try to copy a dead object.
    l.btnPrefab = Make("Gone");
    Destroy(l.btnPrefab.get());
  });
  ASSERT_NE(lock->overlay(), nullptr);
  EXPECT_EQ(lock->overlay()->name(), "RewardAdBtnPrefab");
}

// A world whose resources have no overlay template.
class NoTemplateTest : public test_support::WorldTest {};

TEST_F(NoTemplateTest, AMissingTemplateIsLoggedAndMakesNoOverlay) {
  AddScene("Lv3", [] {});
  world().scenes().LoadScene("Lv3");
  StepFrames(1);
  // A lock with default settings wants an overlay when there is no manager, so creation gets as
  // far as looking for the template, which this world has not registered.
  RewardBtn* lock = Build([&] { return Make("Item")->AddComponent<RewardBtn>(); });
  EXPECT_EQ(lock->overlay(), nullptr);
  EXPECT_TRUE(log.Contains("no resource \"RewardAdBtnPrefab\""));
  EXPECT_EQ(lock->transform()->childCount(), 0);
}

// ------------------------------------------------------------------------------ a video

TEST_F(RewardLocksTest, QuillonFinishRecordsTheKeyAndSparklesAtClose) {
  Open(ADType::Quillon);
  RewardBtn* lock = Lock("Item");
  Tap(lock);
  EXPECT_EQ(host->Count("ShowRewardVideo"), 1);
  EXPECT_TRUE(events.empty()) << "Quillon raises no RefreshAll at the tap";
  // No close is played in this test. On Quillon the finish report alone records the key, removes
  // the overlay, raises the event and starts the burst.
  Reply("RewardFinish");
  EXPECT_EQ(RewardBtn::UsedKeys(), std::vector<std::string>{"Lv3_Canvas__Item"});
  EXPECT_EQ(lock->overlay(), nullptr);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].key, "Lv3_Canvas__Item");
  EXPECT_EQ(finished[0].go.get(), lock->gameObject());
  EXPECT_EQ(Bursts(), 1);
  EXPECT_TRUE(lock->finished());
  EXPECT_EQ(events, std::vector<std::string>{"FinishReward"});

  // The host may report the same finish again; an unlocked item must neither raise its event nor
  // sparkle a second time.
  Reply("RewardFinish");  // a repeated report
  EXPECT_EQ(finished.size(), 1u) << "unlocked once";
  EXPECT_EQ(Bursts(), 1);
}

TEST_F(RewardLocksTest, QuillonClosedEarlyKeepsTheLock) {
  Open(ADType::Quillon);
  RewardBtn* lock = Lock("Item");
  Tap(lock);
  // A close without a finish before it earns nothing: no key, no event, no burst, and the overlay
  // stays for another try.
  Reply("RewardClose");
  EXPECT_NE(lock->overlay(), nullptr);
  EXPECT_TRUE(RewardBtn::UsedKeys().empty());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Bursts(), 0);
}

TEST_F(RewardLocksTest, AmberyLocksFollowTheLoadedVideo) {
  // Without a loaded video Ambery shows no lock, as there would be nothing to watch for the
  // unlock.
  MyADManager* m = Open(ADType::Ambery, false);
  RewardBtn* a = Lock("A");
  RewardBtn* b = Lock("B");
  EXPECT_EQ(a->overlay(), nullptr) << "no video: free";
  EXPECT_EQ(b->overlay(), nullptr);
  // The host's report of a loaded video is enough to refresh the locks already standing in the
  // scene; none of them is made anew.
  Reply("RewardSuccess");
  EXPECT_NE(a->overlay(), nullptr) << "a loaded video brings the locks back";
  EXPECT_NE(b->overlay(), nullptr);

  // Drops what has been raised so far, so the next check sees the tap's own event.
  events.clear();
  Tap(a);
  EXPECT_EQ(events, std::vector<std::string>{"RefreshAll"}) << "at the tap";
  // The tap uses up the loaded video, and the refresh it raises then takes the overlay off the
  // untouched lock as well.
  EXPECT_FALSE(m->isRewardStandBY);
  EXPECT_EQ(b->overlay(), nullptr) << "the video is used: every lock goes";
  events.clear();
  Reply("RewardClose");
  EXPECT_EQ(events, std::vector<std::string>{"RefreshAll"}) << "at the close";
  EXPECT_TRUE(RewardBtn::UsedKeys().empty());
}

TEST_F(RewardLocksTest, AdvertsOffUnlockInsideTheOverlaysOwnClick) {
  MyADManager* m = Open(ADType::Quillon);
  RewardBtn* lock = Lock("Item");
  // Switched off after the overlay was made, so the tap finds adverts hidden and unlocks at once.
  // The overlay is thus removed while its own button is still handling the press, which the
  // removal has to survive.
  m->IsHideAllAD = true;
  Tap(lock);
  EXPECT_EQ(lock->overlay(), nullptr);
  EXPECT_TRUE(lock->finished());
  // overlay() is empty right away; the child is counted after two frames, when the destroyed
  // object has left the item.
  StepFrames(2);
  EXPECT_EQ(lock->transform()->childCount(), 0);
}

// ------------------------------------------------------------------------------ keys across locks

TEST_F(RewardLocksTest, TheRunsListFreesLocksWithTheKeyInLaterScenesToo) {
  Open(ADType::Quillon);
  RewardBtn* lock = Lock("Item");
  Tap(lock);
  Reply("RewardFinish");
  RewardBtn* twin = Lock("Item");  // the same composed key
  EXPECT_TRUE(twin->isUsed);
  EXPECT_EQ(twin->overlay(), nullptr);

  // The unlock list does not belong to the scene, so a reload builds new objects but still finds
  // the recorded key.
  world().scenes().LoadScene("Lv3");
  StepFrames(1);
  RewardBtn* again = Lock("Item");
  EXPECT_TRUE(again->isUsed) << "after a reload";
  EXPECT_EQ(again->overlay(), nullptr);
  RewardBtn* other = Lock("Other");
  EXPECT_NE(other->overlay(), nullptr);
}

TEST_F(RewardLocksTest, SameTypeLocksClearTogetherForTheMoment) {
  MyADManager* m = Open(ADType::Quillon);
  // Gives back a configure function that marks the item as a "Hat". The lock takes its typeKey
  // from typeName, so red, blue and gold form one group.
  auto typed = [](const char* item) {
    return [item](RewardBtn&, GameObject& go) {
      auto* data = go.AddComponent<DressUpDataItem>();
      data->typeName = "Hat";
      data->itemName = item;
    };
  };
  RewardBtn* red = Lock("Red", nullptr, typed("Red"));
  RewardBtn* blue = Lock("Blue", nullptr, typed("Blue"));
  RewardBtn* inactive = Lock("Gold", nullptr, typed("Gold"));
  // Switched off after its overlay was made, to show that the search for locks of the same type
  // reaches inactive objects.
  inactive->gameObject()->SetActive(false);
  RewardBtn* plain = Lock("Plain");
  EXPECT_EQ(red->typeKey, "Hat");
  Tap(red);
  Reply("RewardFinish");
  EXPECT_EQ(blue->overlay(), nullptr);
  EXPECT_EQ(inactive->overlay(), nullptr) << "inactive ones too";
  EXPECT_NE(plain->overlay(), nullptr) << "another type";
  // Only the watched item's key is recorded. The other hats merely lose their overlay, which is
  // why blue is locked again after the reload below.
  EXPECT_EQ(RewardBtn::UsedKeys(), std::vector<std::string>{"Lv3_Canvas__Red"});

  world().scenes().LoadScene("Lv3");
  StepFrames(1);
  RewardBtn* blueAgain = Lock("Blue", nullptr, typed("Blue"));
  EXPECT_NE(blueAgain->overlay(), nullptr) << "its key was not recorded";

  // Untyped locks are one type: finishing one clears the others for the moment.
  RewardBtn* u1 = Lock("U1");
  RewardBtn* u2 = Lock("U2");
  Advance(1.1);
  // Marks a video as loaded again, so that the second tap has one to show.
  m->isRewardStandBY = true;
  Tap(u1);
  Reply("RewardFinish");
  EXPECT_EQ(u2->overlay(), nullptr);
  // This one is a "Hat", and the untyped group does not reach it.
  EXPECT_NE(blueAgain->overlay(), nullptr);

  // Without the same-type rule only the finished lock goes.
  m->isRewardUnlockSameType = false;
  RewardBtn* u3 = Lock("U3");
  RewardBtn* u4 = Lock("U4");
  Advance(1.1);
  m->isRewardStandBY = true;
  Tap(u3);
  Reply("RewardFinish");
  EXPECT_EQ(u3->overlay(), nullptr);
  EXPECT_NE(u4->overlay(), nullptr);
}

TEST_F(RewardLocksTest, RefreshAllReachesEnabledLocksOnly) {
  MyADManager* m = Open(ADType::Ambery, true);
  RewardBtn* on = Lock("On");
  RewardBtn* off = Lock("Off");
  off->SetEnabled(false);
  // Set on the manager without an event, so nothing changes until RefreshAll is raised on the next
  // line.
  m->isRewardStandBY = false;
  RewardBtn::RefreshAll();
  EXPECT_EQ(on->overlay(), nullptr);
  EXPECT_NE(off->overlay(), nullptr) << "a disabled lock ignores it";
}

TEST_F(RewardLocksTest, RefreshAllSurvivesLocksChangingAsItRuns) {
  MyADManager* m = Open(ADType::Ambery, false);
  std::vector<RewardBtn*> locks;
  for (int i = 0; i < 3; ++i) locks.push_back(Lock("L" + std::to_string(i)));
  // A handler between the locks destroys one whose turn has not come.
  Ref<GameObject> doomedGo;
  // Subscribed after the first three locks and before the last three, so it comes up in the middle
  // of the event's round. The Ref is empty until it is set below, which keeps the handler idle
  // while the remaining locks are made.
  EventBus::Subscribe<RewardBtnEvent>(locks[0], [&](const RewardBtnEvent&) {
    if (doomedGo) Destroy(doomedGo.get());
  });
  for (int i = 3; i < 6; ++i) locks.push_back(Lock("L" + std::to_string(i)));
  // Lock 4 comes after the handler, so it is destroyed before its own turn. From then on locks[4]
  // dangles, which is why the loops below leave out index 4.
  doomedGo = locks[4]->gameObject();
  m->isRewardStandBY = true;
  RewardBtn::RefreshAll();
  for (int i : {0, 1, 2, 3, 5}) EXPECT_NE(locks[i]->overlay(), nullptr) << i;
  EXPECT_FALSE(doomedGo);
  // The second round goes the other way and removes overlays. The handler finds its Ref empty and
  // destroys nothing more.
  m->isRewardStandBY = false;
  RewardBtn::RefreshAll();
  for (int i : {0, 1, 2, 3, 5}) EXPECT_EQ(locks[i]->overlay(), nullptr) << i;
  // One more frame lets the clean-up of the destroyed lock and overlays run while the test is
  // still watching.
  StepFrames(1);
}

TEST_F(RewardLocksTest, TheOwnButtonIsTurnedOffOnlyWhenAsked) {
  Open(ADType::Quillon);
  RewardBtn* lock = Lock("Item");
  auto* own = lock->GetComponent<Button>();
  auto* down = lock->GetComponent<game::PointerDown>();
  // isDisableBtn is off by default, and BtnDisable then leaves the item's input alone. Once it is
  // set, both the button and the pointer component go off, and Clear turns both on again.
  lock->BtnDisable();
  EXPECT_TRUE(own->enabled());
  lock->isDisableBtn = true;
  lock->BtnDisable();
  EXPECT_FALSE(own->enabled());
  EXPECT_FALSE(down->enabled());
  lock->Clear();
  EXPECT_TRUE(own->enabled());
  EXPECT_TRUE(down->enabled());
}

// ------------------------------------------------------------------------------ no manager

TEST_F(RewardLocksTest, WithoutAManagerOnlyAlwaysActiveLocksShowAndTapsDoNothing) {
  // alwaysActive is on by default, as this lock shows without a manager while the table's
  // NoManager row, with it off, does not.
  RewardBtn* lock = Lock("Item");
  ASSERT_NE(lock->overlay(), nullptr);
  // Without a manager there is nobody to ask for a video, so the tap reaches neither the host nor
  // the lock's state.
  Tap(lock);
  EXPECT_NE(lock->overlay(), nullptr);
  EXPECT_TRUE(host->calls().empty());
  lock->Refresh();
  EXPECT_NE(lock->overlay(), nullptr) << "refreshing needs a manager";

  RewardBtnWithTGM* lasting = Lock<RewardBtnWithTGM>("Hat");
  EXPECT_EQ(lasting->overlay(), nullptr);
  TotalGameManager* tgm = GameState();
  // Set before the second lock is made, since creation reads it. It brings up the overlay that the
  // lasting kind otherwise lacks without a manager.
  tgm->isTest = true;
  RewardBtnWithTGM* test = Lock<RewardBtnWithTGM>("Hat2");
  EXPECT_NE(test->overlay(), nullptr) << "isTest";
}

// ------------------------------------------------------------------------------ the lasting kind

TEST_F(RewardLocksTest, TheLastingKindStoresItsKeyInTheGameState) {
  Open(ADType::Quillon);
  TotalGameManager* tgm = GameState();
  auto hat = [](const char* item) {
    return [item](RewardBtnWithTGM&, GameObject& go) {
      auto* data = go.AddComponent<DressUpDataItem>();
      data->typeName = "Hat";
      data->itemName = item;
    };
  };
  RewardBtnWithTGM* red = Lock<RewardBtnWithTGM>("Red", nullptr, hat("Red"));
  // A lock on a dress-up item is keyed by type and item, joined by "|", and not by its place in
  // the scene. The unlock therefore holds wherever the same item appears.
  EXPECT_EQ(red->key, "Hat|Red");
  ASSERT_NE(red->overlay(), nullptr);
  Tap(red);
  Reply("RewardFinish");
  EXPECT_TRUE(tgm->IsDressUpItemUnLock("Hat|Red"));
  EXPECT_EQ(red->overlay(), nullptr);
  EXPECT_EQ(Bursts(), 1);
  EXPECT_TRUE(finished.empty()) << "no event";

  // Another object name but the same item gives the same key, so it is found unlocked and gets no
  // overlay. The log line says that the button is already unlocked.
  RewardBtnWithTGM* again = Lock<RewardBtnWithTGM>("Red2", nullptr, hat("Red"));
  EXPECT_EQ(again->overlay(), nullptr);
  EXPECT_TRUE(log.Contains("按钮已经解锁"));
}

TEST_F(RewardLocksTest, TheLastingKindWithSaveKeyStoresNothingAndComesBack) {
  MyADManager* m = Open(ADType::Tovarin);
  TotalGameManager* tgm = GameState();
  RewardBtnWithTGM* lock = Lock<RewardBtnWithTGM>(
      "Item", nullptr, [](RewardBtnWithTGM& l, GameObject&) { l.SaveKey = true; });
  // With SaveKey set the key is composed from the scene and ancestors, as for the run-only kind.
  EXPECT_EQ(lock->key, "Lv3_Canvas__Item");
  Tap(lock);
  Reply("RewardFinish");
  EXPECT_EQ(lock->overlay(), nullptr);
  // Finishing the video clears the overlay but stores nothing in the game state, so the next
  // refresh with a loaded video locks the item again.
  EXPECT_FALSE(tgm->IsDressUpItemUnLock(lock->key));
  m->isRewardStandBY = true;
  RewardBtn::RefreshAll();
  EXPECT_NE(lock->overlay(), nullptr);
}

TEST_F(RewardLocksTest, IsTestUnlocksTheLastingKindWithoutAVideo) {
  Open(ADType::Quillon);
  TotalGameManager* tgm = GameState();
  tgm->isTest = true;
  RewardBtnWithTGM* lasting = Lock<RewardBtnWithTGM>("Hat");
  RewardBtn* plain = Lock("Plain");
  // With isTest on, the tap unlocks and stores the key straight away; the host is never asked for
  // a video.
  Tap(lasting);
  EXPECT_EQ(lasting->overlay(), nullptr);
  EXPECT_TRUE(tgm->IsDressUpItemUnLock(lasting->key));
  EXPECT_EQ(host->Count("ShowRewardVideo"), 0);
  Tap(plain);
  EXPECT_EQ(host->Count("ShowRewardVideo"), 1) << "the run-only kind still asks";
}

TEST_F(RewardLocksTest, TheLastingKindWithoutAGameStateLogsTheUnlock) {
  Open(ADType::Quillon);
  RewardBtnWithTGM* lock = Lock<RewardBtnWithTGM>("Item");
  // The video is still rewarded without a game state: the overlay goes, but the key has nowhere to
  // be kept, and the log says so.
  Tap(lock);
  Reply("RewardFinish");
  EXPECT_EQ(lock->overlay(), nullptr);
  EXPECT_TRUE(log.Contains("no game state to keep the unlock"));
}

}  // namespace
