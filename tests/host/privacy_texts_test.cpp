// The privacy texts: the two cleaners, and the overseas and domestic views fetching from the
// fake publisher server, laying out in landscape and failing without losing the text shown.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "host/adverts/ad_manager.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/publisher_http.h"
#include "host/privacy/privacy_policy_view.h"
#include "host/privacy/privacy_texts.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/content_size_fitter.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"
#include "tests/host/host_bridge_fixture.h"

namespace {
using namespace platform;
using game::MyADManager;
using ADType = game::AdSeam::ADType;

// ------------------------------------------------------------------------------ cleaning

TEST(PrivacyTextCleaning, OverseasTagsAndEntitiesGoWhole) {
  struct Case {
    const char* html;
    const char* shown;
  };
  // An entity is removed, not decoded, so "&amp;" leaves nothing, while the "&" in "a&b" stays
  // because no ";" closes it. The order of the steps shows in "<</p>p>x": taking out "</p>" first
  // joins the rest into "<p>x", and the tag pass then leaves "x".
  for (const Case& c : {
           Case{"a<b></b>c</p>d&amp;e", "acde"},
           Case{"x<y", "x<y"},       // no end: stays
           Case{"a<b>c<d", "ac<d"},  // a stray start ends the pass
           Case{"&nbsp;a&emsp;b", "ab"},
           Case{"a&b", "a&b"},
           Case{"<p>Hi</p><p>there</p>", "Hithere"},
           Case{"<</p>p>x", "x"},   // the paragraph marks go first
           Case{"a<<b>>c", "a>c"},  // from the first "<" to the first ">"
           Case{"", ""},
       }) {
    EXPECT_EQ(game::CleanOverseasPrivacyText(c.html), c.shown) << c.html;
  }
}

TEST(PrivacyTextCleaning, DomesticPiecesBecomeLinesWithNoBreakSpaces) {
  struct Case {
    const char* html;
    const char* shown;
  };
  // The text is cut at the br and p marks, and a piece with something in it becomes a line ending
  // in "\n". In the first row the empty piece between "<br/>" and "<br/>" adds no blank line, and
  // "<br></p>" has no filled piece at all, so it gives an empty string. Plain spaces and "&nbsp;"
  // both turn into U+00A0.
  for (const Case& c : {
           Case{"a b<br>c&nbsp;d<br/><br/>e</p><i>f</i>", "a\u00A0b\nc\u00A0d\ne\nf\n"},
           Case{"<br></p>", ""},
           Case{"one", "one\n"},
           Case{"<span class=\"x\">t</span>", "t\n"},  // spaces inside tags go with the tag
           Case{"x<y<br>z", "x<y\nz\n"},
       }) {
    EXPECT_EQ(game::CleanDomesticPrivacyText(c.html), c.shown) << c.html;
  }
}

TEST(PrivacyTextCleaning, RemovalsStopAtTheLimit) {
  std::string pairs;
  // One pair more than the limit, so exactly one "<>" must survive when the limit is reached.
  for (int i = 0; i < game::kMaxMarkupRemovals + 1; ++i) pairs += "<>";
  EXPECT_EQ(game::RemoveEnclosed(pairs, '<', '>'), "<>");
  EXPECT_EQ(game::CleanOverseasPrivacyText(pairs), "<>");
  // The fourth argument replaces the default limit: with 1, "<a>" goes and "<b>" stays.
  EXPECT_EQ(game::RemoveEnclosed("<a><b>c", '<', '>', 1), "<b>c");
}

// ------------------------------------------------------------------------------ the views

class PrivacyTextTest : public test_support::HostBridgeTest {
 protected:
  // The parts of a text view: a 2000 x 1000 root holding the scroll view, its content and a
  // text that grows with its lines.
  void Parts(game::PrivacyTextParts& parts, Component* owner) {
    // The owner must already have a RectTransform, since the result is used without a check.
    RectTransform* root = owner->GetComponent<RectTransform>();
    root->SetSizeDelta({2000, 1000});
    RectTransform* scroll = kit::Rect("ScrollView", owner, {0, 0}, {1200, 700});
    RectTransform* content = kit::Rect("Content", scroll, {0, 0}, {1200, 700});
    // "before" is the marker text: a test that still reads it knows that no reply has replaced it.
    Text* text = kit::Text("Text", content, "before", {0, 0}, {1200, 100}, 32);
    // The fitter works on the height alone. The width stays what the view sets, and the height
    // follows the lines, which the tests then compare with the content's height.
    text->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    auto* bar = kit::Rect("Bar", owner)->gameObject()->AddComponent<Scrollbar>();
    // Starts at 0 so that a later value of 1 proves the view's delayed step has run.
    bar->SetValue(0);
    parts.root = root;
    parts.scrollView = scroll;
    parts.content = content;
    parts.txt = text;
    parts.scrollbar = bar;
    parts.waitImage = kit::Rect("Wait", owner)->gameObject();
    parts.closeBtn = kit::Button("Close", owner);
    parts.isHorizontal = true;
  }

  game::YinSiZhengCeView* Overseas(ADType edition, game::CompanyType brand) {
    game::YinSiZhengCeView* view = nullptr;
    // The view is created inside the callback and returned afterwards, so Open has to run the
    // callback before it returns.
    Open(edition, [&](MyADManager& m) {
      m.companyType = brand;
      game::PublisherServers::Current().statisticsBase = server.url();
      Make("Canvas_Start_Ambery_overseas")->AddComponent<game::Canvas_Start_Ambery_overseas>();
      Canvas* canvas = kit::ScreenCanvas("Texts");
      RectTransform* root = kit::Rect("YinSiZhengCeView", canvas);
      root->gameObject()->AddComponent<game::ViewItemDisplay>();
      view = root->gameObject()->AddComponent<game::YinSiZhengCeView>();
      // The view is passed twice: as the set of parts to fill and as the component whose object
      // becomes the root.
      Parts(*view, view);
      view->showBtn = kit::Button("Show", canvas);
    });
    StepFrames(2);
    return view;
  }

  game::YinSiZhengCe_GuoNeiView* Domestic() {
    game::YinSiZhengCe_GuoNeiView* view = nullptr;
    Open(ADType::Ambery, [&](MyADManager&) {
      Canvas* canvas = kit::ScreenCanvas("Texts");
      RectTransform* root = kit::Rect("YinSiZhengCe_GuoNeiView", canvas);
      view = root->gameObject()->AddComponent<game::YinSiZhengCe_GuoNeiView>();
      Parts(*view, view);
      // A child of the view's root, so hiding it leaves the view's own object active.
      view->displayView = kit::Rect("displayView", root)->gameObject();
    });
    // The domestic text is fetched from the cross-promotion base, the overseas one from the
    // statistics base. Both point at the same fake server in these tests.
    game::PublisherServers::Current().crossPromotionBase = server.url();
    StepFrames(1);
    return view;
  }

  // Runs frames until the reply, which comes on the server's own thread, is in (at most 5 s of
  // real time).
  void UntilLogged(std::string_view line) {
    // The log is looked at before a frame is run, so a line left from an earlier step ends the
    // wait at once; clear the log before starting what is to be waited for. Running out of time is
    // not reported here, and the caller's next expectations have to catch it.
    for (int i = 0; i < 5000 && !log.Contains(line); ++i) {
      StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Waits (at most 5 s of real time) until the server has seen a request to `path`: a report
  // sent beside the fetch may arrive after the fetch's reply.
  void UntilRequested(const std::string& path) {
    // A request recorded earlier also ends this wait, so clear the requests first when the same
    // path is asked for repeatedly.
    for (int i = 0; i < 5000 && server.RequestsTo(path).empty(); ++i) {
      StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  static float Width(const Ref<RectTransform>& r) { return r->rect().width; }

  // GoogleTest builds a new fixture object for each test, so replies and recorded requests do not
  // carry over from one test to the next.
  test_support::FakePublisherServer server;
};

TEST_F(PrivacyTextTest, OverseasShowReportsFetchesByBrandAndHidesTheBanner) {
  test_support::PublisherData data = server.data();
  data.privacy_html = "<p>Privacy</p><b>policy</b>&amp;";
  server.SetData(data);
  game::YinSiZhengCeView* view = Overseas(ADType::Quillon, game::CompanyType::Pellory);
  // Three brands but two paths: Tandrel is served from Pellory's. The same view is shown again
  // after the brand changes, so the path has to be chosen at the time of showing, not when the
  // view is created.
  for (auto [brand, path] : {std::pair{game::CompanyType::Corvane, "/v1/api/protocolCorvane"},
                             std::pair{game::CompanyType::Pellory, "/v1/api/protocolPellory"},
                             std::pair{game::CompanyType::Tandrel, "/v1/api/protocolPellory"}}) {
    SCOPED_TRACE(path);
    MyADManager::Instance()->companyType = brand;
    // From here to the click, everything the checks read is reset. Otherwise the results of the
    // previous brand would satisfy the wait and the expectations for this one.
    server.ClearRequests();
    log.Clear();
    view->txt->SetText("before");
    view->waitImage->SetActive(true);
    host->ClearCalls();
    view->showBtn->onClick.Invoke();
    // No frame has run since the click, so hiding the banner and showing the view must both happen
    // inside the click handler, without waiting for the reply.
    EXPECT_EQ(host->Count("HideBanner"), 1);
    EXPECT_TRUE(view->GetComponent<game::ViewItemDisplay>()->isShowing());
    // This line is logged when the text is laid out, which makes it the sign that the reply has
    // been applied.
    UntilLogged("scrollView:");
    EXPECT_EQ(view->txt->text(), "Privacypolicy");
    EXPECT_FALSE(view->waitImage->activeSelf());
    // An ASSERT, because the next line indexes the first request.
    ASSERT_EQ(server.RequestsTo(path).size(), 1u);
    EXPECT_EQ(server.RequestsTo(path)[0].Field("country"), "en-US");
    UntilRequested("/v1/api/Protocol");
    EXPECT_EQ(server.RequestsTo("/v1/api/Protocol").size(), 1u);
  }
}

TEST_F(PrivacyTextTest, LandscapeSizesAndTheContentFitsTheTextATenthOfASecondLater) {
  game::YinSiZhengCeView* view = Overseas(ADType::Quillon, game::CompanyType::Pellory);
  // Hands the reply straight to the view, so the layout is tested with no server or thread
  // involved.
  view->ShowItem(R"({"status":200,"data":{"content":"<p>one</p>two"}})");
  EXPECT_FLOAT_EQ(Width(view->scrollView), 1324.7362f);
  EXPECT_FLOAT_EQ(Width(view->txt->rectTransform()), 1324.7362f);
  EXPECT_FLOAT_EQ(view->scrollView->rect().height, 700) << "the scroll view's height is kept";
  // The log rounds to two decimals: 1324.7362 is written as 1324.74.
  EXPECT_TRUE(log.Contains("scrollView:(1324.74, 700.00)"));
  EXPECT_EQ(view->txt->text(), "onetwo");
  // 0.09 s is still short of the tenth of a second; the next frame brings the total to 0.11 s and
  // passes it.
  StepFrames(1, 0.09);
  EXPECT_EQ(view->scrollbar->value(), 0);
  StepFrames(1, 0.02);
  EXPECT_FLOAT_EQ(view->content->rect().height, view->txt->rectTransform()->height() + 150);
  EXPECT_EQ(view->scrollbar->value(), 1);
}

TEST_F(PrivacyTextTest, AFailedReplyKeepsTheTextAndHidesTheWaitingIndicator) {
  game::YinSiZhengCeView* view = Overseas(ADType::AmberyHaiWai, game::CompanyType::Pellory);
  // Three ways to fail: a status other than 200 even though content is present, text that is not
  // JSON, and an empty reply. The "x" of the first must not reach the screen.
  for (const char* reply : {R"({"status":500,"data":{"content":"x"}})", "not json", ""}) {
    SCOPED_TRACE(reply);
    log.Clear();
    view->waitImage->SetActive(true);
    view->ShowItem(reply);
    EXPECT_EQ(view->txt->text(), "before");
    EXPECT_FALSE(view->waitImage->activeSelf());
    EXPECT_TRUE(log.Contains("获取数据失败"));
  }
  // The same failure again, this time through a real request. The log is cleared because the loop
  // above left the very line that is waited for next.
  server.FailWithStatus("/v1/api/protocolPellory", 500, "oops");
  log.Clear();
  view->Show();
  UntilLogged("获取数据失败");
  EXPECT_EQ(view->txt->text(), "before");
}

TEST_F(PrivacyTextTest, OverseasCloseHidesAfterAQuarterSecondAndAsksForTheBannerLater) {
  game::YinSiZhengCeView* view = Overseas(ADType::AmberyHaiWai, game::CompanyType::Pellory);
  auto* display = view->GetComponent<game::ViewItemDisplay>();
  display->ShowImmediately();
  Advance(1.5);  // past the start-up's banner
  host->ClearCalls();
  const double closed = Time::timeAsDouble();
  view->closeBtn->onClick.Invoke();
  // Fine frames: each of the three delayed steps starts when the one before has run.
  auto until = [&](double t) { Advance(closed + t - Time::timeAsDouble(), 0.005); };
  // The argument counts from the moment of closing, and only the remainder is run: after 0.24,
  // until(0.26) advances about 0.02 s.
  until(0.24);
  EXPECT_TRUE(display->isShowing());
  until(0.26);
  EXPECT_FALSE(display->isShowing());
  // The banner is asked for between 0.94 and 0.98 s after the close, long after the view has gone.
  // That narrow window is why the frames are 0.005 s: longer ones would add their delay at each of
  // the three steps.
  until(0.94);
  EXPECT_EQ(host->Count("ShowBanner"), 0);
  until(0.98);
  EXPECT_EQ(host->Count("ShowBanner"), 1);
}

TEST_F(PrivacyTextTest, DomesticShowFetchesBlockingAndShowsTheLines) {
  test_support::PublisherData data = server.data();
  data.domestic_privacy_html = "a b<br>c&nbsp;d<br/><br/>e</p><i>f</i>";
  server.SetData(data);
  game::YinSiZhengCe_GuoNeiView* view = Domestic();
  EXPECT_FALSE(view->displayView->activeSelf());
  EXPECT_EQ(game::YinSiZhengCe_GuoNeiView::Instance(), view);
  host->ClearCalls();
  view->Show();
  EXPECT_TRUE(view->displayView->activeSelf());
  EXPECT_EQ(server.RequestsTo("/port/api/protocal").size(), 1u) << "asked within the call";
  EXPECT_EQ(server.RequestsTo("/port/api/protocal")[0].Query("p_type"), "1");
  // The reply is already in, as the fetch blocks, but the text changes only in the frame that
  // follows.
  EXPECT_EQ(view->txt->text(), "before");
  StepFrames(1);
  EXPECT_EQ(view->txt->text(), "a\u00A0b\nc\u00A0d\ne\nf\n");
  EXPECT_FALSE(view->waitImage->activeSelf());
  EXPECT_EQ(host->Count("HideBanner") + host->Count("ShowBanner"), 0) << "banner untouched";
  view->closeBtn->onClick.Invoke();
  // Unlike the overseas view, this one hides at once, with no frame in between.
  EXPECT_FALSE(view->displayView->activeSelf());
}

TEST_F(PrivacyTextTest, DomesticResizeWaitsATenthOfASecondTimesTheTimeScale) {
  game::YinSiZhengCe_GuoNeiView* view = Domestic();
  SetTimeScale(2);
  view->ShowItem("x");
  EXPECT_FLOAT_EQ(Width(view->scrollView), 1324.7362f);
  // At a time scale of 2 the wait is 0.1 x 2 = 0.2 s of game time. This frame reaches 0.19 s, and
  // the next adds 0.02 s for 0.21 s, so in real time the wait is still a tenth of a second.
  StepFrames(1, 0.095);  // 0.19 s of game time
  EXPECT_EQ(view->scrollbar->value(), 0);
  StepFrames(1, 0.01);
  EXPECT_EQ(view->scrollbar->value(), 1);
  EXPECT_FLOAT_EQ(view->content->rect().height, view->txt->rectTransform()->height() + 150);
}

TEST_F(PrivacyTextTest, ADomesticFailureKeepsTheText) {
  game::YinSiZhengCe_GuoNeiView* view = Domestic();
  server.ReplyNotJson("/port/api/protocal");
  view->Show();
  // One frame is enough here, with no waiting on the log, because Show has the reply before it
  // returns.
  StepFrames(1);
  EXPECT_EQ(view->txt->text(), "before");
  EXPECT_TRUE(log.Contains("获取数据失败"));
}

TEST_F(PrivacyTextTest, TheConsentLinkOpensTheDomesticText) {
  game::YinSiZhengCe_GuoNeiView* view = Domestic();
  game::PrivacyPolicyView* consent = nullptr;
  Build([&] {
    Canvas* canvas = kit::ScreenCanvas("Consent");
    consent = canvas->gameObject()->AddComponent<game::PrivacyPolicyView>();
    // The consent view is given its button and no reference to the text view; it has to find that
    // one by itself.
    consent->linkBtn = kit::Button("Link", canvas);
    return 0;
  });
  StepFrames(1);
  consent->linkBtn->onClick.Invoke();
  EXPECT_TRUE(view->displayView->activeSelf());
  StepFrames(1);
  // The test sets no text of its own, so this is the fake server's default, cleaned into a single
  // line.
  EXPECT_EQ(view->txt->text(), "隐私政策\n");
}

}  // namespace
