/*
 * Checks how a game's calls reach the installed host backend and how the host's replies come back
 * into a running world. Replies are queued and then handed by method name to the receiver object
 * in a later frame, ahead of Update, where HostReceiver notes them with the frame number. The
 * tests step frames by hand and compare that trace, so exact frame numbers are part of what they
 * check. HostTest runs against the scriptable FakeHost; DesktopHostTest swaps in a DesktopHost
 * after the base fixture has set the receiver, so both use the same receiver and trace.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/device/host.h"
#include "platform/device/host_desktop.h"
#include "platform/device/host_fake.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using test_support::kFrame;

// Stands in for the advert manager: notes every reply and every Update, with the frame.
class HostReceiver : public Behaviour {
  COMPONENT(HostReceiver, Behaviour)
 public:
  std::vector<std::string> trace;
  // One id per reply and none for Update, so its size is the number of replies delivered so far.
  std::vector<std::thread::id> threads;
  std::function<void(const std::string&)> onReply;

  void SetCountry(std::string t) { Note("SetCountry", t); }
  void getBannerHeight(std::string t) { Note("getBannerHeight", t); }
  void RewardFinish(std::string t) { Note("RewardFinish", t); }
  void RewardClose(std::string t) { Note("RewardClose", t); }
  void RewardSuccess(std::string t) { Note("RewardSuccess", t); }
  void RewardFailed(std::string t) { Note("RewardFailed", t); }
  void SetAppList(std::string t) { Note("SetAppList", t); }
  void SetZentariPara(std::string t) { Note("SetZentariPara", t); }
  void ADInterIsReady(std::string t) { Note("ADInterIsReady", t); }
  void onNativeSuccess(std::string t) { Note("onNativeSuccess", t); }
  void ZentariInterFinish(std::string t) { Note("ZentariInterFinish", t); }
  void LunetLoginEnd() { Note("LunetLoginEnd", ""); }  // no parameter: called without the text
  void Count(int) {}                                   // an int method takes no text reply

 protected:
  void Update() override { trace.push_back("Update@" + std::to_string(Time::frameCount())); }

 private:
  // An entry reads name:text@frame, such as SetCountry:US@3. It is stored before onReply runs, so
  // a hook that posts further replies finds the trace already up to date.
  void Note(const std::string& name, const std::string& text) {
    trace.push_back(name + ":" + text + "@" + std::to_string(Time::frameCount()));
    threads.push_back(std::this_thread::get_id());
    if (onReply) onReply(name);
  }
};
// Replies find their method by name through this table. Count is listed as well, so its rejection
// in the dropped-reply test comes from its int parameter and not from a missing entry.
REGISTER_COMPONENT(HostReceiver, METHOD(SetCountry), METHOD(getBannerHeight), METHOD(RewardFinish),
                   METHOD(RewardClose), METHOD(RewardSuccess), METHOD(RewardFailed),
                   METHOD(SetAppList), METHOD(SetZentariPara), METHOD(ADInterIsReady),
                   METHOD(onNativeSuccess), METHOD(ZentariInterFinish), METHOD(LunetLoginEnd),
                   METHOD(Count))

class HostTest : public test_support::WorldTest {
 protected:
  HostTest() {
    Host::UseBackend(host);
    manager = Build([&] { return Make("MyADManager"); });
    receiver = manager->AddComponent<HostReceiver>();
    Host::SetReceiver(manager);
  }
  // The replies only, without the Update marks.
  std::vector<std::string> Replies() const {
    std::vector<std::string> out;
    for (const auto& t : receiver->trace)
      if (t.rfind("Update@", 0) != 0) out.push_back(t);
    return out;
  }
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  GameObject* manager;
  HostReceiver* receiver;
};

TEST_F(HostTest, RepliesArriveAtTheInputStepBeforeUpdate) {
  StepFrames(2);
  Host::Call("GetCountry");
  Host::Call("ShowBanner");
  StepFrames(1);
  // Both calls were made after frame 2, so their answers carry frame 3 and stand ahead of that
  // frame's Update, in the order of the calls.
  EXPECT_EQ(receiver->trace, (std::vector<std::string>{"Update@1", "Update@2", "SetCountry:US@3",
                                                       "getBannerHeight:120@3", "Update@3"}));
}

TEST_F(HostTest, CallsAreRecordedWithFrameTimeAndText) {
  // Halving the scale separates the two clocks: after four frames the game time is two frames
  // long, the real time four.
  SetTimeScale(0.5);
  StepFrames(4);
  Host::Call("onApp", "market://details?id=com.example.game");
  Host::Call("RateUs");
  ASSERT_EQ(host->calls().size(), 2u);
  const HostCall& c = host->calls()[0];
  EXPECT_EQ(c.name, "onApp");
  EXPECT_TRUE(c.hasText);
  EXPECT_EQ(c.text, "market://details?id=com.example.game");
  EXPECT_EQ(c.frame, 4);
  EXPECT_DOUBLE_EQ(c.time, 4 * kFrame * 0.5);
  EXPECT_DOUBLE_EQ(c.realTime, 4 * kFrame);
  EXPECT_FALSE(host->calls()[1].hasText);
  EXPECT_EQ(host->Last("RateUs"), &host->calls()[1]);
}

TEST_F(HostTest, RepliesKeepTheirOrderAndTextsPassUnchanged) {
  host->Inject("SetAppList", "com.a,com.b");
  host->Inject("SetCountry", "");
  host->Inject("SetZentariPara", "app|com.例子 🚗");
  Host::Post("RewardSuccess", "x");
  StepFrames(1);
  EXPECT_EQ(Replies(),
            (std::vector<std::string>{"SetAppList:com.a,com.b@1", "SetCountry:@1",
                                      "SetZentariPara:app|com.例子 🚗@1", "RewardSuccess:x@1"}));
}

TEST_F(HostTest, UndeliverableRepliesAreDroppedWithALogLine) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* reply;
    const char* logged;
  };
  // The cases share one world and their changes add up: the object made inactive in the third case
  // is still inactive in the fourth, where the missing receiver is what gets logged.
  const std::vector<Case> cases = {
      {"unknown method", [] {}, "NoSuchCallback", "no method of that name"},
      {"method taking no text", [] {}, "Count", "no method of that name"},
      {"inactive receiver", [this] { manager->SetActive(false); }, "SetCountry", "inactive"},
      {"no receiver", [] { Host::SetReceiver(nullptr); }, "SetCountry", "no receiver"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    c.arrange();
    host->Inject(c.reply, "US");
    StepFrames(1);
    EXPECT_TRUE(Replies().empty());
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Host"));
  }
  // A destroyed receiver counts as none.
  Host::SetReceiver(manager);
  manager->SetActive(true);
  Destroy(manager);
  host->Inject("SetCountry", "US");
  StepFrames(1);
  EXPECT_TRUE(log.Contains("no receiver"));
}

TEST_F(HostTest, ParameterlessCallbacksAreCalledWithoutTheText) {
  host->Inject("LunetLoginEnd", "ignored");
  StepFrames(1);
  EXPECT_EQ(Replies(), std::vector<std::string>{"LunetLoginEnd:@1"});
}

TEST_F(HostTest, RepliesFromAnotherThreadArriveOnTheMainThreadInOrder) {
  auto queue = Host::replies();
  constexpr int kReplies = 200;
  // The thread keeps its own copy of the queue handle and only posts to it; delivery happens in
  // the frames stepped by the main thread.
  std::thread t([queue] {
    for (int i = 0; i < kReplies; ++i) queue->Post("SetCountry", std::to_string(i));
  });
  // The main thread runs frames while the other thread posts.
  while (receiver->threads.size() < kReplies) {
    StepFrames(1);
    // Ends the loop if replies go missing, so the count check below fails instead of the test
    // hanging.
    if (Time::frameCount() > 10000) break;
  }
  t.join();
  // After the join nothing more can be posted by that thread, so one more frame delivers what is
  // still queued.
  StepFrames(1);
  std::vector<std::string> texts;
  for (const auto& r : Replies()) {
    const auto colon = r.find(':');
    // For SetCountry:17@42 the colon is at 10 and the @ at 13, so two characters starting at 11
    // are taken: 17.
    texts.push_back(r.substr(colon + 1, r.find('@') - colon - 1));
  }
  ASSERT_EQ(texts.size(), static_cast<std::size_t>(kReplies));
  for (int i = 0; i < kReplies; ++i) EXPECT_EQ(texts[i], std::to_string(i));
  for (auto id : receiver->threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(HostTest, RepliesPostedDuringDeliveryWaitForTheNextFrame) {
  // The hook posts from inside delivery. Were the new reply handed over in the same pass, two
  // callbacks that answer each other could keep a frame from ending.
  receiver->onReply = [](const std::string& name) {
    if (name == "SetCountry") Host::Post("getBannerHeight", "90");
  };
  host->Inject("SetCountry", "US");
  StepFrames(1);
  EXPECT_EQ(Replies(), std::vector<std::string>{"SetCountry:US@1"});
  StepFrames(1);
  EXPECT_EQ(Replies().back(), "getBannerHeight:90@2");
}

TEST_F(HostTest, CooperativeRewardVideoFinishesAfterOneRealSecond) {
  SetTimeScale(0);  // the game pauses under the video; the host's clock does not
  Host::Call("ShowRewardVideo");
  // This covers 59 frames, one short of a full second, so the next step is the first in which the
  // video can have ended.
  Advance(1 - kFrame);
  EXPECT_TRUE(Replies().empty());
  StepFrames(1);
  EXPECT_EQ(Replies(), std::vector<std::string>{"RewardFinish:@60"});
  EXPECT_EQ(host->videosShown(), 1);
}

TEST_F(HostTest, HostViewFollowsTheCalls) {
  Host::Call("ShowBanner");
  EXPECT_TRUE(host->bannerShown());
  Host::Call("HideBanner");
  EXPECT_FALSE(host->bannerShown());
  host->videoLoaded = false;
  Host::Call("ShowRewardVideo");
  StepFrames(1);
  // The earlier ShowBanner also left a height reply for this frame, so only the last entry is
  // compared. A video that is not loaded fails on the next frame and is not counted as shown.
  EXPECT_EQ(Replies().back(), "RewardFailed:@1");
  EXPECT_EQ(host->videosShown(), 0);
}

TEST_F(HostTest, SilentProfileAndScriptedOverrides) {
  host->SetProfile(FakeHost::Profile::Silent);
  Host::Call("GetCountry");
  Advance(2);
  EXPECT_TRUE(Replies().empty());

  // An entry gives the reply, its text, a delay in frames and, if wanted, one in real seconds.
  // Replies come out by due time, not by list order: the third entry arrives first, one frame
  // after the call.
  host->Script("GetCountry", {{"SetCountry", "CN", 2},
                              {"SetCountry", "CN", 2},        // duplicate
                              {"getBannerHeight", "abc", 1},  // malformed text
                              {"UnknownReply", "", 1},        // nobody handles it
                              {"RewardClose", "", 0, 0.5}});  // after real seconds
  const auto start = Time::frameCount();
  Host::Call("GetCountry");
  EXPECT_EQ(host->pendingReplies(), 5u);
  Advance(1);
  // Turns an offset from the call into the trace's frame mark. The half-second delay is 30 frames,
  // at 60 frames a second.
  const auto f = [&](int n) { return "@" + std::to_string(start + n); };
  EXPECT_EQ(Replies(),
            (std::vector<std::string>{"getBannerHeight:abc" + f(1), "SetCountry:CN" + f(2),
                                      "SetCountry:CN" + f(2), "RewardClose:" + f(30)}));
  EXPECT_TRUE(log.Contains("UnknownReply"));

  host->Script("ShowBanner", {});  // an override can silence a cooperative answer
  host->SetProfile(FakeHost::Profile::Cooperative);
  Host::Call("ShowBanner");
  host->ClearScript("GetCountry");
  Host::Call("GetCountry");
  StepFrames(2);
  // Clearing the script gives GetCountry its profile answer back. Advance(1) took 60 frames, so
  // the next frame is start + 61; the empty ShowBanner script adds nothing.
  EXPECT_EQ(Replies().back(), "SetCountry:US" + f(61));
}

TEST_F(HostTest, NoHostMeansCallsGoNowhereWithALogLine) {
  Host::UseBackend(nullptr);
  Host::Call("ShowBanner");
  EXPECT_TRUE(log.Contains("no host"));
  Host::Call("");
  EXPECT_TRUE(log.Contains("needs a name"));
}

// ------------------------------------------------------------------------------ desktop host

class DesktopHostTest : public HostTest {
 protected:
  void UseDesktop(DesktopHostSettings s) {
    desktop = std::make_shared<DesktopHost>(std::move(s));
    Host::UseBackend(desktop);
  }
  std::shared_ptr<DesktopHost> desktop;
};

TEST_F(DesktopHostTest, RewardVideoWatchedOrClosed) {
  struct Case {
    bool ready, watched;
    std::vector<std::string> replies;
  };
  // RewardFinish or RewardClose tells how the video ended. RewardSuccess follows in both cases, so
  // it does not mean that the video was watched to the end.
  const std::vector<Case> cases = {
      {true, true, {"RewardFinish", "RewardSuccess"}},
      {true, false, {"RewardClose", "RewardSuccess"}},
      {false, true, {"RewardFailed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ready " << c.ready << " watched " << c.watched);
    receiver->trace.clear();
    DesktopHostSettings s;
    s.rewardReady = c.ready;
    s.rewardWatched = c.watched;
    s.videoSeconds = 2;
    UseDesktop(s);
    Host::Call("ShowRewardVideo");
    Advance(1.5);
    // The failure reply need not wait for the two seconds, so the check at 1.5 seconds holds only
    // for a video that plays.
    if (c.ready) {
      EXPECT_TRUE(Replies().empty()) << "still watching";
    }
    Advance(1);
    std::vector<std::string> names;
    for (const auto& r : Replies()) names.push_back(r.substr(0, r.find(':')));
    EXPECT_EQ(names, c.replies);
  }
}

TEST_F(DesktopHostTest, NetworkInterstitialsEndAfterTheirTime) {
  DesktopHostSettings s;
  s.interSeconds = 1;
  UseDesktop(s);
  SetTimeScale(0.1);  // the player's close is real time
  for (const char* call :
       {"ShowAdmobInterstitial", "ShowChartBoostInterstitial", "ShowInterstitialJuHe"})
    Host::Call(call);
  Advance(0.9);
  EXPECT_TRUE(Replies().empty()) << "still showing";
  // Now 1.1 real seconds have passed, beyond the one-second setting. On the scaled clock it would
  // be only 0.11, and nothing would have ended yet.
  Advance(0.2);
  std::vector<std::string> got;
  for (const auto& r : Replies()) got.push_back(r.substr(0, r.find('@')));
  EXPECT_EQ(got, std::vector<std::string>(3, "ZentariInterFinish:"));

  desktop->settings.interReady = false;
  receiver->trace.clear();
  Host::Call("ShowAdmobInterstitial");
  Advance(2);
  EXPECT_TRUE(Replies().empty()) << "no interstitial loaded: nothing showed, nothing ends";
}

TEST_F(DesktopHostTest, AnswersLikeADevice) {
  DesktopHostSettings s;
  s.country = "DE";
  s.appList = "com.a,com.b";
  s.para = "code|com.example";
  s.interReady = false;
  s.bannerHeight = 96;
  UseDesktop(s);
  // Eight calls give five replies: with interReady false the interstitial question stays
  // unanswered, IsBannerReady is only logged, and the message below covers the native one.
  for (const char* call : {"GetCountry", "GetAppList", "GetPara", "IsRewardVideoReady",
                           "IsInterViewReady", "IsNativeReady", "IsBannerReady", "ShowBanner"})
    Host::Call(call);
  EXPECT_TRUE(desktop->bannerShown());
  StepFrames(1);
  std::vector<std::string> got;
  for (const auto& r : Replies()) got.push_back(r.substr(0, r.find('@')));
  EXPECT_EQ(got, (std::vector<std::string>{"SetCountry:DE", "SetAppList:com.a,com.b",
                                           "SetZentariPara:code|com.example",
                                           "RewardSuccess:", "getBannerHeight:96"}))
      << "no native advert to show: \"IsNativeReady\" has no answer";
  EXPECT_TRUE(log.Contains("Host (desktop): IsBannerReady()"));
  Host::Call("HideBanner");
  EXPECT_FALSE(desktop->bannerShown());
}

// A PC draws no native advert: by default the host answers as a device with none to show, so a
// loader that asks keeps its common page; told it has one, it answers as such a device does.
TEST_F(DesktopHostTest, NativeAdvertReadyOnlyWhenSaidSo) {
  for (const bool ready : {false, true}) {
    SCOPED_TRACE(testing::Message() << "ready " << ready);
    receiver->trace.clear();
    DesktopHostSettings s;
    // Set only for the true case, so the false case tests the default of nativeReady.
    if (ready) s.nativeReady = true;
    UseDesktop(s);
    Host::Call("showNative");
    Host::Call("IsNativeReady");
    StepFrames(2);
    std::vector<std::string> got;
    for (const auto& r : Replies()) got.push_back(r.substr(0, r.find('@')));
    EXPECT_EQ(got,
              ready ? std::vector<std::string>{"onNativeSuccess:"} : std::vector<std::string>{});
  }
}

}  // namespace
