// The sounds demo scene (content/checks/foundation/sounds.h) played through its pads and buttons
// with real taps, as a player would.
#include "content/checks/foundation/sounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes.h"
#include "foundation/scene_components/sound_components.h"
#include "foundation/scene_components/title_reveal.h"
#include "platform/audio/audio.h"
#include "platform/audio/music_manager.h"
#include "platform/audio/recorder.h"
#include "platform/core/world.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using Kind = AudioRecord::Kind;
using test_support::TapOn;

// Each test starts with the "Sounds" scene loaded and two frames run, then taps objects under
// "Canvas" by name. The fake audio keeps what was started and the log keeps what was reported, so
// the tests compare those with the state of the scene.
class SoundsDemoTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("Sounds");
    StepFrames(2);
    demo = FindObjectOfType<SoundsDemo>();
    // A fatal failure here makes the test framework skip the test body, so the tests use the
    // pointer without checking it.
    ASSERT_NE(demo, nullptr);
  }
  void Tap(const std::string& name) { TapOn("Canvas/" + name, finger); }
  int Sparks() { return GameObject::Find("Canvas/Sparks")->transform()->childCount(); }

  test_support::MediaFakes fakes;  // before the scene loads: it plays into the recorder
  SoundsDemo* demo = nullptr;
  test_support::Pointer finger;
};

TEST_F(SoundsDemoTest, TheTitleIsRevealedWithItsSoundAndTheMusicRuns) {
  // Already counted during the two frames of SetUp, since the recorder exists before the scene
  // loads.
  EXPECT_EQ(fakes.audio->Count(Kind::Start, "开屏按钮"), 1);
  EXPECT_TRUE(Music::isPlaying());
  EXPECT_EQ(Music::clipName(), "bgm");
  const Image* title = demo->title->title.get();
  EXPECT_LT(title->fillAmount(), 0.05f);
  Advance(2.4);
  EXPECT_FLOAT_EQ(title->fillAmount(), 1);
  Tap("Replay");
  // Replay empties the picture again at once and starts the sound a second time, hence the count
  // of 2 below.
  EXPECT_FLOAT_EQ(title->fillAmount(), 0);
  EXPECT_EQ(fakes.audio->Count(Kind::Start, "开屏按钮"), 2);
}

TEST_F(SoundsDemoTest, EachPadPlaysItsFixedSoundOnThePress) {
  const std::vector<std::string> clips = {"click_btn", "dianji", "小成功", "hecai",
                                          "换装小件",  "错误音", "失败"};
  Advance(0.2);  // the pads listen 0.1 s after their first frame
  // Drops what the opening has played, so that the whole list of starts can be compared with the
  // seven taps, order included.
  fakes.audio->Clear();
  // The index is part of the object's name: Sound0 must play the first clip in the list and Sound6
  // the last.
  for (std::size_t i = 0; i < clips.size(); ++i) Tap("Sound" + std::to_string(i));
  EXPECT_EQ(fakes.audio->Started(), clips);
  for (const std::string& clip : clips) EXPECT_TRUE(log.Contains("play sound:" + clip)) << clip;
}

TEST_F(SoundsDemoTest, ASparkAppearsWithItsSoundAndRemovesItself) {
  Tap("Spark");
  Tap("Spark");
  // The second tap comes before the first spark's time is up, so both are alive together; 1.6 s
  // later neither is left.
  EXPECT_EQ(Sparks(), 2);
  EXPECT_EQ(fakes.audio->Count(Kind::Start, "小成功"), 2);
  Advance(1.6);
  EXPECT_EQ(Sparks(), 0);
}

TEST_F(SoundsDemoTest, TheMusicSwitchSilencesEverythingUntilSwitchedBack) {
  Advance(0.6);  // the switch listens half a second after its first frame
  Tap("Music");
  EXPECT_FALSE(MusicManager::Get().musicOn());
  EXPECT_TRUE(Music::mute());
  EXPECT_FLOAT_EQ(Audio::masterVolume(), 0);
  const auto* sw = FindObjectOfType<game::MusicBtnScript>();
  EXPECT_EQ(sw->btn->GetComponent<Image>()->sprite(), sw->closeSprite);
  Tap("Music");
  EXPECT_TRUE(MusicManager::Get().musicOn());
  EXPECT_FLOAT_EQ(Audio::masterVolume(), 1);
  // One press sound for each tap, whether it switches the music off or on.
  EXPECT_EQ(fakes.audio->Count(Kind::Start, "dianji"), 2);
  for (const LogRecord& r : log.Records()) EXPECT_EQ(r.level, LogLevel::Info) << r.text;
}

}  // namespace
}  // namespace content
