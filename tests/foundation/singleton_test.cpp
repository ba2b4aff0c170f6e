// Per-scene singletons and objects kept across scene loads.
#include "foundation/services/singleton.h"

#include <gtest/gtest.h>

#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::DontDestoryGO;
using game::Singleton;

class TestManager : public Singleton<TestManager> {
  COMPONENT(TestManager, Singleton<TestManager>)
 public:
  int value = 0;
  static inline int awakes = 0;
  static inline TestManager* seenInAwake = nullptr;

 protected:
  void Awake() override {
    ++awakes;
    seenInAwake = Instance();
  }
};
REGISTER_COMPONENT(TestManager)

// Asks for the manager while its own object is being destroyed.
class LateAsker : public Behaviour {
  COMPONENT(LateAsker, Behaviour)
 public:
  static inline Ref<TestManager> got;
  static inline std::string gotName;

 protected:
  void OnDestroy() override {
    got = TestManager::Instance();
    gotName = got ? got->objectName() : "";
  }
};
REGISTER_COMPONENT(LateAsker)

class SingletonTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    TestManager::awakes = 0;
    TestManager::seenInAwake = nullptr;
  }
  static int Live() { return static_cast<int>(FindObjectsOfType<TestManager>(true).size()); }
};

TEST_F(SingletonTest, TwoActiveCopiesGiveTheFirstAndCreateNothing) {
  TestManager* first = nullptr;
  Build([&] {
    first = Make("First")->AddComponent<TestManager>();
    Make("Second")->AddComponent<TestManager>();
  });
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(Live(), 2);
  EXPECT_EQ(GameObject::Find("(singleton) TestManager"), nullptr);
}

TEST_F(SingletonTest, AnInactiveCopyIsNotFoundAndOneIsCreatedBesideIt) {
  GameObject* off = Make("Off");
  off->SetActive(false);
  off->AddComponent<TestManager>();

  TestManager* made = TestManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->objectName(), "(singleton) TestManager");
  EXPECT_NE(made->gameObject(), off);
  EXPECT_EQ(Live(), 2);
  EXPECT_EQ(TestManager::Instance(), made);
  // The cache was set before the new instance's Awake asked for it: no second one.
  EXPECT_EQ(TestManager::awakes, 1);
  EXPECT_EQ(TestManager::seenInAwake, made);
}

TEST_F(SingletonTest, ADestroyedInstanceCountsAsMissing) {
  TestManager* made = TestManager::Instance();
  made->value = 7;
  Ref<TestManager> old = made;
  Destroy(made->gameObject());
  TestManager* again = TestManager::Instance();
  EXPECT_FALSE(old);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->value, 0);
  StepFrames(1);  // the old one is freed; the new one stays
  EXPECT_EQ(TestManager::Instance(), again);
}

TEST_F(SingletonTest, EachSceneGetsItsOwnInstance) {
  AddScene("A", [] {});
  AddScene("B", [] {});
  world().scenes().LoadScene("A");
  StepFrames(1);
  TestManager::Instance()->value = 5;
  Ref<TestManager> inA = TestManager::Instance();
  world().scenes().LoadScene("B");
  StepFrames(1);
  EXPECT_FALSE(inA);
  EXPECT_EQ(TestManager::Instance()->value, 0);
  EXPECT_EQ(Live(), 1);
}

TEST_F(SingletonTest, AnInstanceMadeWhileASceneIsTornDownDoesNotReachTheNextScene) {
  AddScene("A", [this] {
    Make("Manager")->AddComponent<TestManager>();  // destroyed before the asker below
    Make("Asker")->AddComponent<LateAsker>();
  });
  AddScene("B", [] {});
  world().scenes().LoadScene("A");
  StepFrames(1);
  ASSERT_EQ(TestManager::Instance()->objectName(), "Manager");

  world().scenes().LoadScene("B");
  StepFrames(1);
  // The asker got a fresh, usable instance during the teardown, which went with scene A...
  EXPECT_EQ(LateAsker::gotName, "(singleton) TestManager");
  EXPECT_FALSE(LateAsker::got);
  // ...and scene B gets one of its own.
  TestManager* inB = TestManager::Instance();
  EXPECT_NE(inB, LateAsker::got.get());
  EXPECT_EQ(inB->gameObject()->scene(), world().scenes().activeScene());
  StepFrames(1);
  EXPECT_EQ(Live(), 1);
  LateAsker::got = nullptr;
}

// ---------------------------------------------------------------------------------- kept objects

class KeptObjects : public test_support::WorldTest {
 protected:
  static DontDestoryGO* Keep(GameObject* go, const std::string& key = "") {
    World::BuildScope scope(World::Current());  // set the key before Awake
    auto* keeper = go->AddComponent<DontDestoryGO>();
    keeper->keyName = key;
    return keeper;
  }
  static std::vector<DontDestoryGO*> Kept() { return FindObjectsOfType<DontDestoryGO>(true); }
};

TEST_F(KeptObjects, ReloadingTheSceneDestroysTheNewCopyAndKeepsTheFirst) {
  AddScene("Start", [this] {
    GameObject* root = Make("Keeper");
    Make("Child", root);
    root->AddComponent<DontDestoryGO>();
  });
  world().scenes().LoadScene("Start");
  StepFrames(1);
  ASSERT_EQ(Kept().size(), 1u);
  Ref<DontDestoryGO> first = Kept()[0];
  EXPECT_EQ(first->keyName, "Keeper");  // empty key: the object's name
  EXPECT_EQ(first->gameObject()->scene(), world().scenes().keptScene());

  for (int reload = 0; reload < 2; ++reload) {
    world().scenes().LoadScene("Start");
    StepFrames(1);
  }
  EXPECT_EQ(log.Count("重复的DontDestoryGOKeeper"), 2);
  ASSERT_EQ(Kept().size(), 1u);
  EXPECT_EQ(Kept()[0], first.get());
  EXPECT_NE(GameObject::Find("Keeper/Child"), nullptr);
  EXPECT_EQ(DontDestoryGO::keyNameList(), std::vector<std::string>{"Keeper"});
}

// Keys stay taken for the whole run, so each case keeps its names and keys apart from the
// others' with its own prefix.
TEST_F(KeptObjects, AKeyOnceTakenMakesEveryLaterKeeperDestroyItsObject) {
  enum How { Apart, FirstDestroyed, SameObject };
  struct Case {
    const char* name1;
    const char* key1;
    const char* name2;
    const char* key2;
    How how;
    bool firstLives, secondLives;
  } cases[] = {
      {"Ads", "", "Ads", "", Apart, true, false},       // same object name, no keys
      {"Ads", "a", "Ads", "b", Apart, true, true},      // same name, different keys
      {"Ads", "k", "State", "k", Apart, true, false},   // different names, same key
      {"Ads", "", "Other", "Ads", Apart, true, false},  // a key equal to the other's name
      {"Ads", "", "State", "", Apart, true, true},
      {"Ads", "", "Ads", "", FirstDestroyed, false, false},  // the key outlives its object
      {"Ads", "", "Ads", "", SameObject, false, false},      // a second keeper on the kept one
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string prefix = std::to_string(index++) + ":";
    auto own = [&](const char* s) { return *s ? prefix + s : std::string(); };
    SCOPED_TRACE(own(c.name1) + "/" + c.key1 + " vs " + own(c.name2) + "/" + c.key2);
    log.Clear();
    Ref<GameObject> a = Make(own(c.name1));
    Keep(a.get(), own(c.key1));
    if (c.how == FirstDestroyed) Destroy(a.get());
    Ref<GameObject> b = c.how == SameObject ? a : Ref<GameObject>(Make(own(c.name2)));
    Keep(b.get(), own(c.key2));
    EXPECT_EQ(static_cast<bool>(a), c.firstLives);
    EXPECT_EQ(static_cast<bool>(b), c.secondLives);
    const std::string firstKey = own(*c.key1 ? c.key1 : c.name1);
    EXPECT_EQ(log.Count("重复的DontDestoryGO" + firstKey), c.secondLives ? 0 : 1);
    EXPECT_EQ(DontDestoryGO::keyNameList()[0], "0:Ads");  // never given back
  }
}

}  // namespace
