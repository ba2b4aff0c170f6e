// Sound effects by name: what is logged, what the effect player is asked, throttling and stops.
#include "foundation/services/sounds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/music_manager.h"
#include "platform/audio/recorder.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::MyPlaySound;
using game::SoundName;
using Kind = AudioRecord::Kind;

// An empty component that only gives PlayWithInterval a caller; two instances stand for two
// independent callers.
class Speaker : public Behaviour {
  COMPONENT(Speaker, Behaviour)
};
REGISTER_COMPONENT(Speaker)

class SoundsTest : public test_support::WorldTest {
 protected:
  // A clip has to be registered before the player can start it. "没有的声音" is left out on purpose, so
  // the unknown-clip case has a request but no start.
  SoundsTest() {
    for (const char* name :
         {"click_btn", "dianji", "小成功", "hecai", "换装小件", "错误音", "失败", "开车"})
      Audio::AddClip(AudioClip(name, false, 0.5));
    Audio::AddClip(AudioClip("烤箱运行Loop", true));
  }
  RecordingAudio& rec() { return *fakes.audio; }
  // Texts in the order they were logged, without levels. Comparing the whole list also catches an
  // extra or repeated line, which a search for one text would miss.
  std::vector<std::string> Logged() const {
    std::vector<std::string> out;
    for (const LogRecord& r : log.Records()) out.push_back(r.text);
    return out;
  }
  test_support::MediaFakes fakes;
};

TEST_F(SoundsTest, EachRequestIsLoggedAndAskedOfTheEffectPlayer) {
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string clip;  // as logged and asked for
    float delay;
    // False for a name that is not registered: the request is still made, but marked as not known,
    // and nothing starts.
    bool plays;
  } cases[] = {
      {"Play now", [] { MyPlaySound::Play("开车"); }, "开车", 0, true},
      {"Play later", [] { MyPlaySound::Play("开车", 0.25f); }, "开车", 0.25f, true},
      {"PlayDef 0", [] { MyPlaySound::PlayDef(SoundName::Btn); }, "click_btn", 0, true},
      {"PlayDef 1", [] { MyPlaySound::PlayDef(SoundName::MusicBtn, 0.5f); }, "dianji", 0.5f, true},
      {"PlayDef 2", [] { MyPlaySound::PlayDef(SoundName::SmallSuccess); }, "小成功", 0, true},
      {"PlayDef 3", [] { MyPlaySound::PlayDef(SoundName::Cheer); }, "hecai", 0, true},
      {"PlayDef 4", [] { MyPlaySound::PlayDef(SoundName::ChangeItem); }, "换装小件", 0, true},
      {"PlayDef 5", [] { MyPlaySound::PlayDef(SoundName::Error); }, "错误音", 0, true},
      {"PlayDef 6", [] { MyPlaySound::PlayDef(SoundName::Failure); }, "失败", 0, true},
      {"PlayDef 7", [] { MyPlaySound::PlayDef(static_cast<SoundName>(7)); }, "", 0, false},
      {"PlayDef -1", [] { MyPlaySound::PlayDef(static_cast<SoundName>(-1)); }, "", 0, false},
      {"SmallSuccess", [] { MyPlaySound::SmallSuccess(); }, "小成功", 0, true},
      {"Success", [] { MyPlaySound::Success(); }, "hecai", 0, true},
      {"unknown clip", [] { MyPlaySound::Play("没有的声音"); }, "没有的声音", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Log and recorder are emptied for each case, because the checks below expect exactly one line
    // and one request.
    log.Clear();
    rec().Clear();
    c.call();
    EXPECT_EQ(Logged(), std::vector<std::string>{"play sound:" + c.clip});
    auto requests = rec().Of(Kind::Request);
    // ASSERT rather than EXPECT, since requests[0] is read next.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, c.clip);
    EXPECT_FLOAT_EQ(requests[0].delay, c.delay);
    EXPECT_FLOAT_EQ(requests[0].volume, 1);
    EXPECT_FLOAT_EQ(requests[0].pitch, 1);
    EXPECT_EQ(requests[0].known, c.plays);
    // Runs just past the delay, for example 0.3 s for a delay of 0.25 s, so a delayed clip has had
    // time to start.
    Advance(c.delay + 0.05);
    EXPECT_EQ(rec().Count(Kind::Start, c.clip), c.plays ? 1 : 0);
  }
}

TEST_F(SoundsTest, PlayWithIntervalThrottlesPerComponentOnGameTime) {
  auto* a = Make("A")->AddComponent<Speaker>();
  auto* b = Make("B")->AddComponent<Speaker>();
  for (int frame = 0; frame < 600; ++frame) {  // 10 s at 60 frames a second
    MyPlaySound::PlayWithInterval("开车", 0.5f, a);
    MyPlaySound::PlayWithInterval("开车", 0.5f, b);
    StepFrames(1);
  }
  // Each component: at once, then at the first frame more than 0.5 s after the last play (both
  // ask in the same frames, so the effect player starts each pair once).
  const int plays = rec().Count(Kind::Request, "开车");
  // Half a second is 30 frames, and the gap must be exceeded, so plays fall 30 or 31 frames apart.
  // At 31 they come in frames 0, 31, up to 589, which is 20 per component. The lower bound leaves
  // room for one play less each. A throttle shared by both components would give about 20 requests
  // in total and fail here.
  EXPECT_GE(plays, 2 * 19);
  EXPECT_LE(plays, 2 * 20);
  EXPECT_EQ(plays % 2, 0);
  EXPECT_EQ(log.Count("play sound:开车"), plays);
}

TEST_F(SoundsTest, PlayWithIntervalAtTimeScaleZeroPlaysOnce) {
  auto* a = Make("A")->AddComponent<Speaker>();
  // Game time stands still while frames go on, so the interval never runs out. The first call does
  // not wait for an interval and still plays.
  SetTimeScale(0);
  for (int frame = 0; frame < 120; ++frame) {
    MyPlaySound::PlayWithInterval("开车", 0.5f, a);
    StepFrames(1);
  }
  EXPECT_EQ(rec().Count(Kind::Start, "开车"), 1);
}

TEST_F(SoundsTest, StopEndsPlayingInstancesAndCancelsPendingPlays) {
  MyPlaySound::Play("烤箱运行Loop");
  // Two requests for one clip in the same frame start it once. The frame between them gives two
  // instances, which the two stops counted below depend on.
  StepFrames(1);
  MyPlaySound::Play("烤箱运行Loop");
  MyPlaySound::Play("开车");
  ASSERT_TRUE(Audio::IsPlaying("烤箱运行Loop"));
  MyPlaySound::Stop("烤箱运行Loop");
  EXPECT_FALSE(Audio::IsPlaying("烤箱运行Loop"));
  // One Stop call ends both instances, and each is recorded separately.
  EXPECT_EQ(rec().Count(Kind::Stop, "烤箱运行Loop"), 2);
  EXPECT_TRUE(Audio::IsPlaying("开车"));  // other clips play on

  // A loop stopped during its delay never starts.
  rec().Clear();
  MyPlaySound::Play("烤箱运行Loop", 0.25f);
  Advance(0.1);
  MyPlaySound::Stop("烤箱运行Loop");
  // Runs to 1.1 s after the request, far beyond its 0.25 s delay, so a start that had not been
  // cancelled would show.
  Advance(1);
  EXPECT_EQ(rec().Count(Kind::Start, "烤箱运行Loop"), 0);
  EXPECT_EQ(rec().Count(Kind::Cancel, "烤箱运行Loop"), 1);
}

TEST_F(SoundsTest, EffectsSwitchedOffAreLoggedButNotPlayed) {
  // The switch takes effect between the log line and the effect player: the line is written, yet
  // no request arrives.
  MusicManager::Get().SetEffectsOn(false);
  MyPlaySound::Play("开车");
  EXPECT_TRUE(log.Contains("play sound:开车"));
  EXPECT_TRUE(rec().Of(Kind::Request).empty());

  MusicManager::Get().SetEffectsOn(true);
  MusicManager::Get().SetEffectsVolume(0.5f);
  MyPlaySound::Play("开车");
  // The recorder was not cleared, so a size of 1 also confirms that the switched-off play left no
  // request behind.
  ASSERT_EQ(rec().Of(Kind::Request).size(), 1u);
  // The manager's effects volume reaches the request; with the volume untouched, the first test
  // expects 1.
  EXPECT_FLOAT_EQ(rec().Of(Kind::Request)[0].volume, 0.5f);
}

}  // namespace
