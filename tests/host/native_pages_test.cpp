// The native-advert loading page (its count, its two endings per edition, the brand skins, the
// scene loader holding a change for it), the continue button's pointer and the first scene's
// loading overlay, against a silent fake host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "foundation/services/ad_pages.h"
#include "foundation/services/scene_loader.h"
#include "host/adverts/ad_manager.h"
#include "host/adverts/loading_anim.h"
#include "host/adverts/native_pages.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/progress_bars.h"
#include "tests/host/kept_manager.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::LoadingAnim;
using game::MyADManager;
using game::NativeADLoadAnim;
using ADType = game::AdSeam::ADType;
using test_support::AlphaOf;
using test_support::GroupAlphaOf;

// Runs the loading page and its companions on stepped time and checks their look, their end event
// and the calls that reach a fake host. A test that needs a manager opens it first, because the
// page picks its skin from the manager, asks it for an advert on Play and follows its auto-pass
// setting when the count is over. The page then ends by itself or through the continue button, and
// a table gives the result per edition. The loader tests put the same page inside a scene change,
// while the pointer and the overlay are tested apart from it.
class NativePageTest : public test_support::WorldTest {
 protected:
  void SetUp() override { Host::UseBackend(host); }
  void TearDown() override {
    Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }

  MyADManager* Open(ADType edition) {
    // The manager sends host calls of its own while starting. Waiting 1.2 s and then clearing the
    // log lets a test count from zero, so a single "showNative" belongs to the page under test.
    MyADManager* m = test_support::MakeKeptManager(edition);
    Advance(1.2);  // the start-up's delayed steps
    host->ClearCalls();
    return m;
  }
  // A page with every part, its skins and a listener counting the ends.
  NativeADLoadAnim* MakePage() {
    auto* page = Build([&] {
      Canvas* canvas = kit::ScreenCanvas("Canvas");
      auto* anim = canvas->gameObject()->AddComponent<NativeADLoadAnim>();
      RectTransform* pack = kit::Rect("Pack", canvas);
      anim->displayPack = pack->gameObject();
      anim->di = kit::Image("Di", pack);
      anim->fill = kit::Image("Fill", pack);
      anim->text = kit::Text("Percent", pack, "", {}, {300, 60}, 32, kOwnText);
      anim->loading = kit::Image("Loading", canvas);
      anim->loadingTxt = kit::Text("Caption", canvas, "Loading", {}, {300, 60}, 32, kOwnText);
      anim->jiXuBtn = kit::Button("JiXu", canvas, {0, -300});
      // The two brands' sprites differ in colour channel and, within a brand, in value, and the
      // checks compare them by pointer. The images themselves start without a sprite, so a null
      // sprite later means that no skin was applied.
      anim->di_Sprite_Pellory = kit::SolidSprite({1, 0, 0, 255});
      anim->fill_Sprite_Pellory = kit::SolidSprite({2, 0, 0, 255});
      anim->loading_Sprite_Pellory = kit::SolidSprite({3, 0, 0, 255});
      anim->text_Color_Pellory = {1, 0, 0, 1};
      anim->di_Sprite_Corvane = kit::SolidSprite({0, 1, 0, 255});
      anim->fill_Sprite_Corvane = kit::SolidSprite({0, 2, 0, 255});
      anim->loading_Sprite_Corvane = kit::SolidSprite({0, 3, 0, 255});
      anim->text_Color_Corvane = {0, 1, 0, 1};
      return anim;
    });
    StepFrames(1);
    // Added after the first frame and before any Play. Play clears earlier listeners, so `ends`
    // staying at 0 shows that this one was dropped.
    page->finEvent.AddListener([this] { ++ends; });
    return page;
  }
  // Runs one frame that brings the page to `seconds` after its Play.
  void PageAt(double playedAt, double seconds) {
    // The step is worked out from the Play time and not from the last call, so rounding does not
    // add up over several calls. A moment already reached gives no frame at all.
    const double d = playedAt + seconds - Time::timeAsDouble();
    if (d > 0) StepFrames(1, d);
  }
  std::string Percent(const NativeADLoadAnim& page) const { return page.text->text(); }

  static constexpr Color kOwnText{0.2f, 0.2f, 0.2f, 1};
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>(FakeHost::Profile::Silent);
  int ends = 0;
};

// ------------------------------------------------------------------------------ the count

TEST_F(NativePageTest, ThePageCountsToAHundredInFourSecondsAndAPlayStartsAgain) {
  NativeADLoadAnim* page = MakePage();
  int before = 0;
  page->finEvent.AddListener([&] { ++before; });
  int finished = 0;
  const double played = Time::timeAsDouble();
  page->Play([&] { ++finished; });
  EXPECT_EQ(Percent(*page), "0");
  EXPECT_EQ(page->fill->fillAmount(), 0);
  EXPECT_FALSE(page->jiXuBtn->gameObject()->activeSelf());
  // The count is linear over 4 s: 1 s is 25%, 2 s is 50%, and 2.25 s is 56.25, shown as 56. Text
  // and bar are checked together because the bar keeps the fraction while the text is rounded.
  PageAt(played, 1);
  EXPECT_EQ(Percent(*page), "25%");
  EXPECT_FLOAT_EQ(page->fill->fillAmount(), 0.25f);
  PageAt(played, 2);
  EXPECT_EQ(Percent(*page), "50%");
  PageAt(played, 2.25);  // halves go to even: 56.25 -> 56
  EXPECT_EQ(Percent(*page), "56%");
  const double again = Time::timeAsDouble();
  page->Play([&] { ++finished; });
  EXPECT_EQ(Percent(*page), "0") << "a second Play starts from the beginning";
  // The first count would have ended 1.75 s after the second Play. With 3.9 s gone and no end
  // counted, the restart has replaced it rather than run beside it.
  PageAt(again, 3.9);
  EXPECT_EQ(finished, 0);
  PageAt(again, 4);
  EXPECT_EQ(Percent(*page), "100%");
  EXPECT_EQ(finished, 1) << "no manager: it passes on by itself";
  EXPECT_EQ(before, 0) << "Play leaves its action the only listener";
  EXPECT_EQ(ends, 0);
  Advance(1);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(host->calls().empty());
}

TEST_F(NativePageTest, AnEmptyActionLeavesTheEventWithNoListener) {
  NativeADLoadAnim* page = MakePage();
  // An empty action still clears the event, so the fixture's listener is gone and nothing takes
  // its place. The count runs to its end, and the extra Finish() shows that raising the event
  // without a listener does no harm.
  page->Play({});
  Advance(4.1);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(page->playing());
  page->Finish();
  EXPECT_EQ(ends, 0);
}

// ------------------------------------------------------------------------------ the endings

struct EndRow {
  std::string label;
  bool manager;
  ADType edition;
  bool autoPass;
  bool byButton;  // else it passes on by itself after 4 s
  bool closed;    // "closeNative" sent
};

class EndTable : public NativePageTest, public testing::WithParamInterface<EndRow> {};

// Plays the page once per table row and follows the advert twice: up to the page's own end, and
// then through the end of the scene change.
TEST_P(EndTable, ThePageEndsOnceAndClosesTheAdvertWhereItsEditionDoes) {
  const EndRow& row = GetParam();
  MyADManager* m = row.manager ? Open(row.edition) : nullptr;
  if (m) m->IsAutoPassLoading = row.autoPass;
  NativeADLoadAnim* page = MakePage();
  int finished = 0;
  page->Play([&] { ++finished; });
  EXPECT_EQ(host->Count("showNative"), row.manager ? 1 : 0);
  Advance(4.1);
  // Only a manager with auto-pass off makes the page wait. The continue button then replaces the
  // progress pack, so the two are expected in opposite states; without a manager the page goes on
  // by itself.
  const bool waits = row.manager && !row.autoPass;
  EXPECT_EQ(page->jiXuBtn->gameObject()->activeSelf(), waits);
  EXPECT_EQ(page->displayPack->activeSelf(), !waits);
  if (row.byButton) page->jiXuBtn->onClick.Invoke();
  Advance(0.5);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(page->jiXuBtn->gameObject()->activeSelf());
  EXPECT_EQ(host->Count("closeNative"), row.closed ? 1 : 0);
  if (m) {
    EXPECT_EQ(m->isNativeADShowing, !row.closed);
    // The log is cleared so that the count below covers OnSceneLoadEnd alone. Quillon, Ambery and
    // AmberyHaiWai send "closeNative" there even when the page has already sent one, while Fenwick
    // and Tovarin send none.
    host->ClearCalls();
    MyADManager::OnSceneLoadEnd();
    const bool nativeEdition = row.edition == ADType::Quillon || row.edition == ADType::Ambery ||
                               row.edition == ADType::AmberyHaiWai;
    EXPECT_EQ(host->Count("closeNative"), nativeEdition ? 1 : 0) << "the change's end";
  }
}

// Quillon and Ambery close the advert when the page passes on by itself, but not on the button.
// Fenwick is the other way round, and Tovarin closes it in neither case.
INSTANTIATE_TEST_SUITE_P(
    EditionsAndEndings, EndTable,
    testing::Values(EndRow{"NoManager", false, ADType::Quillon, true, false, false},
                    EndRow{"QuillonAuto", true, ADType::Quillon, true, false, true},
                    EndRow{"QuillonButton", true, ADType::Quillon, false, true, false},
                    EndRow{"AmberyAuto", true, ADType::Ambery, true, false, true},
                    EndRow{"AmberyButton", true, ADType::Ambery, false, true, false},
                    EndRow{"HaiWaiAuto", true, ADType::AmberyHaiWai, true, false, true},
                    EndRow{"FenwickAuto", true, ADType::Fenwick, true, false, false},
                    EndRow{"FenwickButton", true, ADType::Fenwick, false, true, true},
                    EndRow{"TovarinAuto", true, ADType::Tovarin, true, false, false},
                    EndRow{"TovarinButton", true, ADType::Tovarin, false, true, false}),
    [](const testing::TestParamInfo<EndRow>& info) { return info.param.label; });

TEST_F(NativePageTest, WithEveryAdvertHiddenThePageStillRunsButAsksForNone) {
  MyADManager* m = Open(ADType::Quillon);
  // Set before Play, because Play is where the advert would be asked for. The page still counts
  // its 4 s and finishes, so whatever waits for it is not held up by the missing advert.
  m->IsHideAllAD = true;
  NativeADLoadAnim* page = MakePage();
  int finished = 0;
  page->Play([&] { ++finished; });
  EXPECT_EQ(host->Count("showNative"), 0);
  EXPECT_FALSE(m->isNativeADShowing);
  Advance(4.1);
  EXPECT_EQ(finished, 1);
}

TEST_F(NativePageTest, TheManagersNativeCallsAndTheHostsReplies) {
  MyADManager* m = Open(ADType::AmberyHaiWai);
  m->isNativeADReady = true;
  // Showing uses up the loaded advert, so the ready flag drops as the showing flag rises. Ready
  // comes back with the host's onNativeSuccess reply and not with the IsNativeReady question, and
  // the replies add nothing to the call list checked at the end.
  MyADManager::StaticShowNative();
  EXPECT_TRUE(m->isNativeADShowing);
  EXPECT_FALSE(m->isNativeADReady) << "the loaded one is in use";
  m->IsNativeReady();
  m->onNativeSuccess("");
  EXPECT_TRUE(m->isNativeADReady);
  m->onNativeClose("");
  EXPECT_TRUE(m->isNativeADShowing) << "the host's close only logs";
  MyADManager::StaticCloseNative();
  EXPECT_FALSE(m->isNativeADShowing);
  EXPECT_EQ(host->CallNames(),
            (std::vector<std::string>{"showNative", "IsNativeReady", "closeNative"}));
}

// ------------------------------------------------------------------------------ skins

TEST_F(NativePageTest, TheBrandsSkinsAndThePagesOwnLook) {
  struct Row {
    game::CompanyType brand;
    int sprite;  // the red or green channel the skin's sprites carry; 0: the page's own look
    Color text;
  };
  for (const Row row :
       {Row{game::CompanyType::Pellory, 1, {1, 0, 0, 1}},
        Row{game::CompanyType::Corvane, 1, {0, 1, 0, 1}},
        Row{game::CompanyType::Tandrel, 0, kOwnText}, Row{game::CompanyType::all, 0, kOwnText}}) {
    MyADManager* m = Open(ADType::Quillon);
    // The brand has to be set before MakePage, whose first frame applies the skin. A later change
    // would leave the page in its own look.
    m->companyType = row.brand;
    NativeADLoadAnim* page = MakePage();
    const std::string brand(game::NameOf(row.brand));
    EXPECT_EQ(page->text->color(), row.text) << brand;
    EXPECT_EQ(page->loadingTxt->color(), row.text) << brand;
    if (row.sprite == 0) {
      EXPECT_EQ(page->di->sprite(), nullptr) << brand;
      EXPECT_EQ(page->loading->sprite(), nullptr) << brand;
    } else {
      const bool pellory = row.brand == game::CompanyType::Pellory;
      EXPECT_EQ(page->di->sprite(), pellory ? page->di_Sprite_Pellory : page->di_Sprite_Corvane);
      EXPECT_EQ(page->fill->sprite(),
                pellory ? page->fill_Sprite_Pellory : page->fill_Sprite_Corvane);
      EXPECT_EQ(page->loading->sprite(),
                pellory ? page->loading_Sprite_Pellory : page->loading_Sprite_Corvane);
    }
    // Page and manager both go before the next brand, and a frame is stepped so that the next Open
    // starts without the old pair.
    Destroy(page->gameObject());
    Destroy(m->gameObject());
    StepFrames(1);
  }
}

TEST_F(NativePageTest, APageWithoutItsPartsSkipsThemWithALogLine) {
  Open(ADType::Quillon);
  auto* page = Build([&] { return Make("Bare")->AddComponent<NativeADLoadAnim>(); });
  StepFrames(1);
  EXPECT_TRUE(log.Contains("NativeADLoadAnim: no continue button on 'Bare'"));
  EXPECT_TRUE(log.Contains("NativeADLoadAnim: no di skin to apply"));
  int finished = 0;
  page->Play([&] { ++finished; });
  // Set after Play and still obeyed, which shows that the setting is read when the count ends.
  // With no button to press the page would wait on, so the test ends it through AnimEnd().
  MyADManager::Instance()->IsAutoPassLoading = false;
  Advance(4.1);
  EXPECT_FALSE(page->playing()) << "counted without a text or bar; waits for a button it lacks";
  EXPECT_EQ(finished, 0);
  page->AnimEnd();
  EXPECT_EQ(finished, 1);
}

// ------------------------------------------------------------------------------ through the loader

class NativeLoaderTest : public NativePageTest {
 protected:
  void SetUp() override {
    NativePageTest::SetUp();
    // The scene change needs "Map" to be known to the world, so the scenes are registered before a
    // test asks for one.
    content::RegisterScenes(world());
  }
  std::string Active() { return world().scenes().activeScene()->name(); }
  NativeADLoadAnim* LoaderPage() {
    // The loader keeps its native page in yuanSheng. The result is null while there is no loader
    // or it has no such page, and the first loader test asserts on that before using it.
    game::MySceneLoader* loader = game::MySceneLoader::Instance();
    return loader && loader->yuanSheng ? loader->yuanSheng->GetComponent<NativeADLoadAnim>()
                                       : nullptr;
  }
};

TEST_F(NativeLoaderTest, TheNativePageHoldsTheChangeUntilItEnds) {
  for (bool autoPass : {true, false}) {
    MyADManager* m = Open(ADType::Quillon);
    m->IsAutoPassLoading = autoPass;
    // Starts each pass from a scene other than "Map". The second pass would otherwise begin where
    // the first ended, and the check of the active scene would pass without any change.
    world().scenes().LoadScene("LoaderCheck");
    StepFrames(2);
    game::MySceneLoader::LoadScene("Map");
    NativeADLoadAnim* page = LoaderPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->gameObject()->activeSelf());
    EXPECT_EQ(host->Count("showNative"), 1);
    game::MySceneLoader* loader = game::MySceneLoader::Instance();
    Advance(3.8);
    EXPECT_TRUE(loader->Loading) << "the page counts";
    EXPECT_EQ(host->Count("closeNative"), 0);
    // 9.8 s have now gone by. That is ample for the 4 s count and the change behind it when the
    // page passes on by itself, so a loader still busy here can only be waiting for the button.
    Advance(6);
    if (!autoPass) {
      EXPECT_TRUE(loader->Loading) << "waits for the continue button";
      ASSERT_TRUE(page->jiXuBtn->gameObject()->activeSelf());
      page->jiXuBtn->onClick.Invoke();
      Advance(4);
    }
    EXPECT_FALSE(loader->Loading) << autoPass;
    EXPECT_EQ(Active(), "Map") << autoPass;
    // The two passes reach this by different ways: with auto-pass the page closes the advert as it
    // ends, and after a button press in this edition the end of the scene change does it.
    EXPECT_FALSE(m->isNativeADShowing) << "closed at the page's or the change's end";
    Destroy(m->gameObject());
    StepFrames(1);
    host->ClearCalls();
  }
}

TEST_F(NativeLoaderTest, OverseasAsksFirstAndShowsTheNativePageOnceOneIsReady) {
  MyADManager* m = Open(ADType::AmberyHaiWai);
  world().scenes().LoadScene("LoaderCheck");
  StepFrames(2);
  game::MySceneLoader::LoadScene("Map");
  // The overseas edition has no advert ready at its first change, so it asks the host and shows
  // the common page meanwhile. The reply below comes after that change is over and so serves the
  // next one, which shows the native page.
  EXPECT_EQ(host->Count("IsNativeReady"), 1);
  EXPECT_FALSE(LoaderPage()->gameObject()->activeSelf()) << "the common page this time";
  Advance(8);
  ASSERT_EQ(Active(), "Map");
  m->onNativeSuccess("");
  game::MySceneLoader::LoadScene("Map");
  EXPECT_TRUE(LoaderPage()->gameObject()->activeSelf());
  EXPECT_EQ(host->Count("showNative"), 1);
}

// ------------------------------------------------------------------------------ the pointer

TEST_F(NativePageTest, ThePointerSlidesEveryPeriodWhileItsButtonIsActive) {
  game::NativeContinueBtn* button = nullptr;
  Image* pointer = nullptr;
  Build([&] {
    Canvas* canvas = kit::ScreenCanvas("Canvas");
    Button* jiXu = kit::Button("JiXu", canvas);
    pointer = kit::Image("Pointer", jiXu, {0, 0}, {40, 40});
    button = jiXu->gameObject()->AddComponent<game::NativeContinueBtn>();
    button->image = pointer;
    return button;
  });
  auto x = [&] { return pointer->rectTransform()->anchoredPosition().x; };
  const double start = Time::timeAsDouble();
  EXPECT_EQ(x(), 0);
  EXPECT_EQ(GroupAlphaOf(pointer), 1);
  double t0 = start;
  for (int cycle = 0; cycle < 2; ++cycle) {
    // One period as seen from t0: at 0.3 s the pointer is on its way at full alpha, by 0.61 s it
    // is at x = 70 and faded out, it rests there at 0.71 s, and the step past 0.72 s puts it back
    // at the start.
    StepFrames(1, t0 + 0.3 - Time::timeAsDouble());
    EXPECT_GT(x(), 10) << cycle;
    EXPECT_LT(x(), 69) << cycle;
    EXPECT_EQ(GroupAlphaOf(pointer), 1) << cycle << ": the fade takes the last quarter";
    StepFrames(1, t0 + 0.61 - Time::timeAsDouble());
    EXPECT_NEAR(x(), 70, 1e-3) << cycle;
    EXPECT_NEAR(GroupAlphaOf(pointer), 0, 1e-3) << cycle;
    StepFrames(1, t0 + 0.71 - Time::timeAsDouble());
    EXPECT_NEAR(x(), 70, 1e-3) << cycle << ": waits out the period";
    StepFrames(1, 0.02);  // crosses 0.72 s
    EXPECT_NEAR(x(), 0, 8) << cycle << ": back at the start";
    EXPECT_EQ(GroupAlphaOf(pointer), 1) << cycle;
    // The new cycle counts from the frame that restarted it, about 0.73 s after the old start, and
    // not from 0.72 s exactly. Adding a fixed period instead would shift the samples of the second
    // pass.
    t0 = Time::timeAsDouble();  // the loop started again in this frame
  }
  StepFrames(1, 0.2);
  const float stoppedAt = x();
  button->gameObject()->SetActive(false);
  // 2 s would cover more than two periods, so a slide that went on while inactive would show.
  // Activating again starts from x = 0 at once and does not resume at the old place.
  Advance(2);
  EXPECT_EQ(x(), stoppedAt) << "no move after deactivation";
  button->gameObject()->SetActive(true);
  EXPECT_EQ(x(), 0);
  Advance(0.3);
  EXPECT_GT(x(), 10) << "moving again";
}

// ------------------------------------------------------------------------------ LoadingAnim

class LoadingAnimTest : public NativePageTest {
 protected:
  LoadingAnim* MakeOverlay() {
    return Build([&] {
      Canvas* canvas = kit::ScreenCanvas("Overlay");
      auto* overlay = canvas->gameObject()->AddComponent<LoadingAnim>();
      Image* back = kit::Image("Bar", canvas);
      auto* bar = back->gameObject()->AddComponent<game::ProgressBar2>();
      RectTransform* area = kit::Rect("Display", back);
      auto* display = area->gameObject()->AddComponent<game::ProgressBarDisplay>();
      display->fill = kit::Image("Fill", area);
      // The fill has to be of the Filled type and start at 0, since the test reads the bar's
      // progress from its fill amount.
      display->fill->imageType = Image::Type::Filled;
      display->fill->SetFillAmount(0);
      bar->display = display;
      overlay->progressBar = bar;
      overlay->valueTxt = kit::Text("Value", canvas, "");
      return overlay;
    });
  }
};

TEST_F(LoadingAnimTest, TheBarFillsInSevenSecondsAndTheOverlayFadesAway) {
  LoadingAnim* overlay = MakeOverlay();
  EXPECT_EQ(LoadingAnim::Instance(), overlay);
  StepFrames(1);
  overlay->Play();
  EXPECT_TRUE(overlay->playing());
  Image* fill = overlay->progressBar->display->fill.get();
  // Half of the 7 s gives half a bar, within 0.02 for the frame steps. The next 3.6 s end at 7.1
  // s, just past the full time, where the amount has to be exactly 1.
  Advance(3.5);
  EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.02f);
  Advance(3.6);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1);

  int finished = 0;
  overlay->finEvent.AddListener([&] { ++finished; });
  // Finish raises the event and lets input through at once, while the picture takes longer: it is
  // still visible after 0.25 s and gone by 0.55 s. The count is read again at the end to show that
  // the finished fade does not raise the event a second time.
  overlay->Finish();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(overlay->GetComponent<CanvasGroup>()->blocksRaycasts) << "input passes at once";
  Advance(0.25);
  EXPECT_GT(AlphaOf(overlay), 0.1f);
  Advance(0.3);
  EXPECT_EQ(AlphaOf(overlay), 0);
  EXPECT_EQ(finished, 1);
}

TEST_F(LoadingAnimTest, StopHideImmediatelyAndTheLatestInstance) {
  LoadingAnim* overlay = MakeOverlay();
  StepFrames(1);
  overlay->Play();
  overlay->StandbyShowAD();
  // Stop hides the bar and the text but leaves the overlay up and covering the screen. Taking that
  // away is a separate step, done here by HideImmediately, which skips the fade.
  overlay->Stop();
  EXPECT_FALSE(overlay->playing());
  EXPECT_EQ(AlphaOf(overlay->progressBar.get()), 0);
  EXPECT_EQ(AlphaOf(overlay->valueTxt.get()), 0);
  EXPECT_EQ(AlphaOf(overlay), 1) << "the overlay itself stays";
  overlay->HideImmediately();
  EXPECT_EQ(AlphaOf(overlay), 0);
  EXPECT_FALSE(overlay->GetComponent<CanvasGroup>()->blocksRaycasts);

  // The newer overlay takes over Instance() although the first still exists. Destroying the newer
  // one leaves null, so code that uses Instance() has to expect null even while an older overlay
  // is in the scene.
  LoadingAnim* second = MakeOverlay();
  EXPECT_EQ(LoadingAnim::Instance(), second);
  Destroy(second->gameObject());
  EXPECT_EQ(LoadingAnim::Instance(), nullptr) << "the earlier one does not come back";
}

}  // namespace
