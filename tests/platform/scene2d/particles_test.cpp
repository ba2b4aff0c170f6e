#include <gtest/gtest.h>

#include "platform/scene2d/particles.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using test_support::kFrame;

// ------------------------------------------------------------------------------ particles

// Root (system) -> A (system) -> A1 (system, inactive)
//               -> B (inactive) -> B1 (system)
//               -> C (no system)
class ParticlesTest : public test_support::WorldTest {
 protected:
  ParticlesTest() {
    root = Build([&] {
      auto* r = Make("Root");
      r->AddComponent<ParticleSystem>();
      auto* a = Make("A", r);
      a->AddComponent<ParticleSystem>();
      auto* a1 = Make("A1", a);
      a1->AddComponent<ParticleSystem>();
      a1->SetActive(false);
      auto* b = Make("B", r);
      b->SetActive(false);
      Make("B1", b)->AddComponent<ParticleSystem>();
      Make("C", r);
      return r;
    });
  }
  static std::vector<std::string> Names(const std::vector<ParticleSystem*>& list) {
    std::vector<std::string> out;
    for (auto* p : list) out.push_back(p->objectName());
    return out;
  }
  // The system at a path below the root ("" for the root's own).
  ParticleSystem* Of(std::string_view path) {
    Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
    return t->gameObject()->GetComponent<ParticleSystem>();
  }
  GameObject* root;
};

TEST_F(ParticlesTest, DiscoveryActiveOnlyOrInactiveIncluded) {
  EXPECT_EQ(Names(ParticleSystemsUnder(*root, false)), (std::vector<std::string>{"Root", "A"}));
  EXPECT_EQ(Names(ParticleSystemsUnder(*root, true)),
            (std::vector<std::string>{"Root", "A", "A1", "B1"}));
  auto* b = root->transform()->Find("B")->gameObject();
  EXPECT_TRUE(ParticleSystemsUnder(*b, false).empty()) << "an inactive start hides its subtree";
  EXPECT_EQ(ParticleSystemUnder(*b, true)->objectName(), "B1");
  EXPECT_EQ(ParticleSystemUnder(*b, false), nullptr);
  auto* c = root->transform()->Find("C")->gameObject();
  EXPECT_EQ(ParticleSystemUnder(*c, true), nullptr);
}

TEST_F(ParticlesTest, PlayOnActivationIsOnByDefaultAndRestartsOnReactivation) {
  EXPECT_TRUE(Of("A")->isPlaying());
  EXPECT_FALSE(Of("A/A1")->isPlaying());
  auto* a1 = root->transform()->Find("A/A1")->gameObject();
  a1->SetActive(true);
  EXPECT_TRUE(Of("A/A1")->isPlaying());
  a1->SetActive(false);
  EXPECT_FALSE(Of("A/A1")->isPlaying());
  a1->SetActive(true);
  EXPECT_EQ(Of("A/A1")->playCount(), 2);

  auto* quiet = Build([&] {
    auto* g = Make("Quiet");
    g->AddComponent<ParticleSystem>()->playOnAwake = false;
    return g;
  });
  EXPECT_FALSE(quiet->GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(ParticlesTest, PlayAndStopReachTheSubtreeUnlessToldOtherwise) {
  Of("")->Stop();
  EXPECT_FALSE(Of("")->isPlaying());
  EXPECT_FALSE(Of("A")->isPlaying());
  Of("")->Play(false);
  EXPECT_TRUE(Of("")->isPlaying());
  EXPECT_FALSE(Of("A")->isPlaying());
  Of("")->Play();
  EXPECT_TRUE(Of("A")->isPlaying());
  EXPECT_FALSE(Of("B/B1")->isPlaying()) << "inactive systems do not start";
  Of("B/B1")->Play();
  EXPECT_FALSE(Of("B/B1")->isPlaying());
  root->SendMessage("Stop");
  EXPECT_FALSE(Of("A")->isPlaying());
}

TEST_F(ParticlesTest, OneShotSystemStopsAfterItsDurationOfGameTime) {
  auto* ps = Of("A");
  ps->loop = false;
  ps->duration = 0.5f;
  SetTimeScale(0.5);
  ps->Play(false);
  Advance(0.9);
  EXPECT_TRUE(ps->isPlaying());
  Advance(0.15);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticlesTest, RendererSettingsAreKeptAndCopiedWithTemplates) {
  auto* ps = Of("A");
  ps->renderer.sortingLayerName = "UI";
  ps->renderer.sortingOrder = 88;
  auto* copy = Instantiate(*ps);
  EXPECT_EQ(copy->renderer.sortingLayerName, "UI");
  EXPECT_EQ(copy->renderer.sortingOrder, 88);
  EXPECT_TRUE(copy->isPlaying());
  Destroy(copy->gameObject());  // a playing system just goes
  StepFrames(1);
}

}  // namespace
