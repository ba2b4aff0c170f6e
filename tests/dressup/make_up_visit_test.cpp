// The two-phase salon visit on the model fixture (the make-up controller, its canvas "yanying"
// saving a face picture) and a bare dress-up controller: the timeline of the transition, the
// saves, one listener per finish however often it is played, and the shared outfit key.
#include <gtest/gtest.h>

#include <filesystem>

#include "dressup/make_up_visit.h"
#include "platform/core/transform.h"
#include "platform/io/files.h"
#include "platform/io/store.h"
#include "presentation/views/view_item_display.h"
#include "tests/dressup/model_fixture.h"
#include "tests/support/platform/probes.h"

namespace {

using namespace platform;
using game::HuaZhuangAndHuanZhuangGameManager;
namespace ui = test_support::ui;

using test_support::kFrame64;

class MakeUpVisitTest : public test_support::DressUpModelTest {
 protected:
  void SetUp() override {
    DressUpModelTest::SetUp();
    Folders::Set(Root::Data, TempDir());
    visit = Build([&] {
      RectTransform* dress = ui::Rect("Dress", canvas, {0, 0}, {600, 800});
      dressUp = dress->gameObject()->AddComponent<game::DressUpSystemCreate3>();
      dressUp->classAllHideBtn = ui::Rect("HideAll", dress)->transform();
      slot = ui::Rect("Slot", dress, {100, -100}, {10, 10})->transform();
      head = ui::Rect("Head", model, {50, 60}, {100, 100})->transform();
      head->SetLocalScale({2, 2, 1});
      auto* v = ui::Rect("Visit", canvas)
                    ->gameObject()
                    ->AddComponent<HuaZhuangAndHuanZhuangGameManager>();
      v->huaZhuang = model;
      v->huanZhuang = dressUp;
      v->tou = head;
      v->touSlot = slot;
      return v;
    });
    visit->finEvent.AddListener([this] { ++finishes; });
    yanying->SetSaveKey("face");
    StepFrames(1, kFrame64);
    yanying->Play();
  }
  void TearDown() override { Folders::Reset(); }
  bool DressUpPlayed() const {
    return dressUp->classAllHideBtn->GetComponent<game::ViewItemDisplay>();
  }
  void Run(double seconds) { Advance(seconds, kFrame64); }

  HuaZhuangAndHuanZhuangGameManager* visit = nullptr;
  game::DressUpSystemCreate3* dressUp = nullptr;
  Transform *head = nullptr, *slot = nullptr;
  int finishes = 0;
};

TEST_F(MakeUpVisitTest, TheMakeUpFinishSavesThenTheDressUpRunsAfterTheBlack) {
  EXPECT_EQ(visit->huaZhuangPack.get(), model->gameObject());
  EXPECT_TRUE(model->gameObject()->activeSelf());
  EXPECT_FALSE(dressUp->gameObject()->activeSelf());
  visit->Play();
  model->finEvent.Invoke();  // the make-up model's finish
  EXPECT_EQ(log.Count("保存成功"), 1);
  EXPECT_TRUE(std::filesystem::exists(TempDir() / "face.png"));
  EXPECT_NE(Prefs::GetString("DressUpData").find("{Hair|h1}"), std::string::npos);

  Run(0.45);
  EXPECT_TRUE(model->gameObject()->activeSelf());
  Run(0.1);  // the dark point
  EXPECT_FALSE(model->gameObject()->activeSelf());
  EXPECT_TRUE(dressUp->gameObject()->activeSelf());
  EXPECT_EQ(head->parent(), slot);
  EXPECT_EQ(head->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(head->localScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(DressUpPlayed());
  Run(0.5);
  EXPECT_TRUE(DressUpPlayed());

  EXPECT_EQ(finishes, 0);
  dressUp->finEvent.Invoke();
  EXPECT_EQ(finishes, 1);
  // Both controllers write "DressUpData": the dress-up outfit (nothing worn) replaces the
  // make-up's.
  EXPECT_EQ(Prefs::GetString("DressUpData"), "");
  EXPECT_EQ(head->parent(), slot);  // the head stays
}

TEST_F(MakeUpVisitTest, PlayingTwiceStillRunsEachStepOnce) {
  visit->Play();
  visit->Play();
  model->finEvent.Invoke();
  EXPECT_EQ(log.Count("保存成功"), 1);
  Run(1.1);
  dressUp->finEvent.Invoke();
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(log.Count("保存成功"), 1);  // the dress-up model has no canvas
}

TEST_F(MakeUpVisitTest, TheTransitionDiesWithTheManager) {
  visit->Play();
  model->finEvent.Invoke();
  Destroy(visit->gameObject());
  Run(1.1);
  EXPECT_TRUE(model->gameObject()->activeSelf());
  EXPECT_FALSE(dressUp->gameObject()->activeSelf());
}

}  // namespace
