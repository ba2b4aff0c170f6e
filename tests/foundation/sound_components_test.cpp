// Button sounds, background music, the music switch and the microphone panel.
#include "foundation/scene_components/sound_components.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/scene_components/microphone_panel.h"
#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/sounds.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/music_manager.h"
#include "platform/audio/recorder.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/io/sqlite_store.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using namespace game;
namespace ui = test_support::ui;
using Kind = AudioRecord::Kind;
using test_support::Pointer;
using test_support::ScreenPointOf;

// Components under test refer to sounds by name, so the names they use are registered as clips
// before any test body runs. The played sounds are then read back from the recording backend
// instead of being heard.
class SoundComponentsTest : public test_support::WorldTest {
 protected:
  // The fakes member is constructed before this body runs, so the clips are added with the fakes
  // already in place.
  SoundComponentsTest() {
    for (const char* name : {"click_btn", "dianji", "拍照", "叮"})
      Audio::AddClip(AudioClip(name, false, 0.2));
    Audio::AddClip(AudioClip("bgm", true));
  }
  RecordingAudio& rec() { return *fakes.audio; }
  test_support::MediaFakes fakes;
};

// ---------------------------------------------------------------------------------- MyButtonSound

TEST_F(SoundComponentsTest, ButtonSoundPlaysOnTheClickAndOnThePressOfWhatIsThere) {
  // A tap is a press followed by a click. The button answers the click and the relay answers the
  // press, so an object with both gives 1 + 1 = 2 sounds, and one with neither stays silent.
  struct Case {
    const char* what;
    bool button, pointerDown;
    int soundsPerTap;
  } cases[] = {
      {"button", true, false, 1},
      {"press relay", false, true, 1},
      {"both: on the press and again on the click", true, true, 2},
      {"neither", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The optional parts and soundName are set inside the one Build call, so the component finds
    // them all when it starts looking for something to listen to.
    MyButtonSound* sound = Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      Image* image = ui::Image("Key", canvas, {0, 0}, {200, 200});
      if (c.button) image->gameObject()->AddComponent<Button>();
      if (c.pointerDown) image->gameObject()->AddComponent<PointerDown>();
      auto* s = image->gameObject()->AddComponent<MyButtonSound>();
      s->soundName = "叮";
      return s;
    });
    Pointer finger;
    const Vector2 at = ScreenPointOf(sound);
    // Counts below are per case: the starts recorded by earlier cases are dropped here. The early
    // tap adds 0, so the count after the second tap is that of a single tap.
    rec().Clear();
    finger.Tap(at);  // within the first 0.1 s: no listener yet
    EXPECT_EQ(rec().Count(Kind::Start, "叮"), 0);
    Advance(0.1);
    finger.Tap(at);
    EXPECT_EQ(rec().Count(Kind::Start, "叮"), c.soundsPerTap);
    // Every case puts its image at the same spot. The whole canvas goes, and a frame passes to
    // finish the destruction, so the next case's finger cannot meet this one.
    Destroy(sound->transform()->root()->gameObject());
    StepFrames(1);
  }
}

// soundName is left untouched here, which is what selects "click_btn". Comparing the whole list of
// started sounds also shows that a press plays it once and plays nothing else.
TEST_F(SoundComponentsTest, ButtonSoundDefaultsToTheClickSound) {
  Button* button = Build([&] {
    Button* b = ui::Button("Ok", ui::ScreenCanvas());
    b->gameObject()->AddComponent<MyButtonSound>();
    return b;
  });
  Advance(0.2);
  button->Press();
  EXPECT_EQ(rec().Started(), std::vector<std::string>{"click_btn"});
  EXPECT_TRUE(log.Contains("play sound:click_btn"));
}

// The method is reached by its name through a message, and no frame passes before the checks, so
// the log line and the sound both have to come from within that call.
TEST_F(SoundComponentsTest, ScreenshotSoundLogsAndPlaysTheShutter) {
  auto* shutter = Make("Shutter")->AddComponent<ScreenshotSound>();
  shutter->SendMessage("Sound");
  EXPECT_TRUE(log.Contains("ScreenShot Sound"));
  EXPECT_EQ(rec().Started(), std::vector<std::string>{"拍照"});
}

// ---------------------------------------------------------------------------------- music

TEST_F(SoundComponentsTest, MusicStartsBeforeTheFirstFrame) {
  Build([&] { Make("Music")->AddComponent<PlayBGMusic>()->BGMusic = "bgm"; });
  StepFrames(1);
  EXPECT_EQ(fakes.audio->musicClip(), "bgm");
  EXPECT_TRUE(Music::isPlaying());
}

// The controls are called on the class, without a component at hand: they act on the one music
// channel, whichever object started the music.
TEST_F(SoundComponentsTest, BackgroundSoundPlaysWhenSetAndControlsTheChannel) {
  Build([&] { Make("Silent")->AddComponent<BGSoundPlay>(); });
  StepFrames(1);
  EXPECT_TRUE(rec().Of(Kind::MusicPlay).empty());  // no clip set: nothing asked

  Build([&] { Make("Music")->AddComponent<BGSoundPlay>()->BGMusic = "bgm"; });
  StepFrames(1);
  EXPECT_TRUE(Music::isPlaying());
  BGSoundPlay::Pause();
  EXPECT_TRUE(Music::isPaused());
  BGSoundPlay::Resume();
  EXPECT_TRUE(Music::isPlaying());
  BGSoundPlay::Stop();
  EXPECT_FALSE(Music::isPlaying());
  BGSoundPlay::PlaySound("bgm");
  EXPECT_EQ(Music::clipName(), "bgm");
}

// ---------------------------------------------------------------------------------- MusicBtnScript

std::shared_ptr<Sprite> OneSprite() { return Sprite::Create(Texture2D::Create(4, 4)); }

// Plain pointers into the current world, which owns the objects; they must not be used once that
// world is gone.
struct MusicSwitch {
  MusicBtnScript* script;
  Button* button;
  Image* image;
};

// The component is added before its button and sprites are assigned. The build scope lasts until
// the return, so the component wakes with all three set.
MusicSwitch BuildMusicSwitch(std::shared_ptr<Sprite> open, std::shared_ptr<Sprite> close) {
  World::BuildScope scope(World::Current());
  Button* b = ui::Button("Music", ui::ScreenCanvas());
  auto* s = b->gameObject()->AddComponent<MusicBtnScript>();
  s->btn = b;
  s->openSprite = std::move(open);
  s->closeSprite = std::move(close);
  return MusicSwitch{s, b, b->GetComponent<Image>()};
}

TEST_F(SoundComponentsTest, MusicSwitchShowsAndFlipsTheStateAfterItsInit) {
  auto open = OneSprite(), close = OneSprite();
  MusicSwitch sw = BuildMusicSwitch(open, close);
  // This press must leave the flag on. If it were heard, the music would already be off and each
  // expectation below would be reversed.
  sw.button->Press();  // before "Init": nobody listens
  EXPECT_TRUE(MusicManager::Get().musicOn());
  Advance(0.5);  // the first frame starts it; "Init" is due half a second later
  EXPECT_EQ(sw.image->sprite(), nullptr);
  // Two more frames carry the clock past the due time. The sprite, still null above, is the
  // visible sign that "Init" has run.
  StepFrames(2);
  EXPECT_EQ(sw.image->sprite(), open);
  EXPECT_FLOAT_EQ(Audio::masterVolume(), 1);

  // One press changes four things together: the saved flag, the master volume, the sprite and a
  // "dianji" sound. The count of 1 also confirms that the press before "Init" made no sound.
  sw.button->Press();
  EXPECT_FALSE(MusicManager::Get().musicOn());
  EXPECT_FLOAT_EQ(Audio::masterVolume(), 0);
  EXPECT_EQ(sw.image->sprite(), close);
  EXPECT_EQ(rec().Count(Kind::Start, "dianji"), 1);
  EXPECT_TRUE(log.Contains("play sound:dianji"));

  sw.button->Press();
  EXPECT_TRUE(MusicManager::Get().musicOn());
  EXPECT_FLOAT_EQ(Audio::masterVolume(), 1);
  EXPECT_EQ(sw.image->sprite(), open);
}

// Neither a button nor sprites are assigned, and no frame runs: the two toggles work without
// "Init". Both flags are first turned off by message, so that the direct calls have something to
// turn back on.
TEST_F(SoundComponentsTest, MusicSwitchTogglesSetTheFlags) {
  auto* s = Make("Switch")->AddComponent<MusicBtnScript>();
  s->SendMessage("ToggleBGMusic", false);
  s->SendMessage("ToggleSoundFx", false);
  EXPECT_FALSE(MusicManager::Get().musicOn());
  EXPECT_FALSE(MusicManager::Get().effectsOn());
  s->ToggleBGMusic(true);
  s->ToggleSoundFx(true);
  EXPECT_TRUE(MusicManager::Get().musicOn());
  EXPECT_TRUE(MusicManager::Get().effectsOn());
}

// Two runs of the game on one settings file: the music flag survives, the master volume does
// not, so effects sound at full volume until a music switch has initialised.
TEST(MusicSwitchRuns, TheFlagIsRestoredButTheSilenceWaitsForTheSwitch) {
  // A plain test instead of the fixture, because it needs two worlds one after the other, each
  // with its own audio backend.
  LogCapture log;
  // The process id keeps test processes that run at the same time out of each other's settings.
  const auto dir =
      std::filesystem::temp_directory_path() / ("game-music-runs-" + std::to_string(::getpid()));
  // A file left by an earlier process with the same id could hold "music off", and the press in
  // the first run would then turn the music on. The first run has to begin without stored
  // settings.
  std::filesystem::remove_all(dir);
  const auto file = dir / "settings.db";
  auto open = OneSprite(), close = OneSprite();
  // Gives the volume of the newest started sound. The list must not be empty, so each caller plays
  // a sound first.
  auto firstFrameVolume = [](RecordingAudio& rec) { return rec.Of(Kind::Start).back().volume; };
  {
    Prefs::Use(OpenStoreFile(file));
    World world;
    auto rec = std::make_shared<RecordingAudio>();
    Audio::UseBackend(rec);
    Audio::AddClip(AudioClip("叮", false, 0.1));
    MusicSwitch sw = BuildMusicSwitch(open, close);
    // Three frames of 0.25 s: the first starts the component, and the other two make up the half
    // second until "Init".
    world.Step(0.25, 3);  // past "Init"
    sw.button->Press();   // music off
    ASSERT_FALSE(MusicManager::Get().musicOn());
    MyPlaySound::Play("叮");
    EXPECT_FLOAT_EQ(firstFrameVolume(*rec), 0);
  }  // the run ends: the manager writes its settings
  {
    Prefs::Use(OpenStoreFile(file));  // read back from the file
    World world;
    auto rec = std::make_shared<RecordingAudio>();
    Audio::UseBackend(rec);
    Audio::AddClip(AudioClip("叮", false, 0.1));
    EXPECT_FALSE(MusicManager::Get().musicOn());
    // The restored flag mutes the music channel but leaves the master volume alone, which is why
    // the effect below still starts at 1.
    EXPECT_TRUE(Music::mute());
    MyPlaySound::Play("叮");
    EXPECT_FLOAT_EQ(firstFrameVolume(*rec), 1);  // full volume: nothing silenced it yet

    // Nobody presses the button in this run. The closed sprite and the zero volume come from
    // "Init" applying the restored flag.
    MusicSwitch sw = BuildMusicSwitch(open, close);
    world.Step(0.25, 3);
    EXPECT_EQ(sw.image->sprite(), close);
    EXPECT_FLOAT_EQ(Audio::masterVolume(), 0);
    MyPlaySound::Play("叮");
    EXPECT_FLOAT_EQ(firstFrameVolume(*rec), 0);
  }
  Prefs::Use(nullptr);
  std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------------------------- UseMicrophone

class MicrophonePanelTest : public SoundComponentsTest {
 protected:
  // The panel with its buttons and texts; its start runs in the first frame.
  UseMicrophone* BuildPanel() {
    // The fields are assigned after the component is added, so all the wiring sits inside Build.
    // The music object starts "bgm" by itself in the first frame; a test that wants to see a
    // button start the music has to stop it first.
    return Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      auto* panel = ui::Rect("Panel", canvas)->gameObject()->AddComponent<UseMicrophone>();
      panel->aud = panel->gameObject()->AddComponent<AudioSource>();
      panel->txt = ui::Rect("Txt", canvas)->gameObject()->AddComponent<Text>();
      panel->soundPowerTxt = ui::Rect("Power", canvas)->gameObject()->AddComponent<Text>();
      panel->Startbtn = ui::Button("Start", canvas, {-300, 0});
      panel->Endbtn = ui::Button("End", canvas, {0, 0});
      panel->Playbtn = ui::Button("Play", canvas, {300, 0});
      panel->bGSoundPlay = Make("Music")->AddComponent<BGSoundPlay>();
      panel->bGSoundPlay->BGMusic = "bgm";
      return panel;
    });
  }
};

TEST_F(MicrophonePanelTest, WithoutAMicrophoneTheButtonsOnlyStartAndStopTheMusic) {
  // The device list is set before the panel is built, since the panel reads it in its first frame
  // to fill in the text.
  fakes.microphone->devices.clear();
  UseMicrophone* panel = BuildPanel();
  StepFrames(1);
  EXPECT_EQ(panel->txt->text(), "设备没有麦克风");
  BGSoundPlay::Stop();

  panel->Startbtn->Press();
  EXPECT_TRUE(Music::isPlaying());
  EXPECT_FALSE(Microphone::IsRecording(""));
  panel->Endbtn->Press();
  panel->Playbtn->Press();
  EXPECT_FALSE(Music::isPlaying());
  EXPECT_FALSE(panel->aud->isPlaying());
  EXPECT_FLOAT_EQ(panel->GetMaxVolume(), 0);
  EXPECT_FALSE(fakes.microphone->isOpen());
}

TEST_F(MicrophonePanelTest, RecordsTenSecondsFromTheFirstMicrophoneAndPlaysThemBack) {
  fakes.microphone->devices = {"Front Mic", "Back Mic"};
  UseMicrophone* panel = BuildPanel();
  StepFrames(1);
  EXPECT_EQ(panel->txt->text(), "设备有麦克风:Front Mic");

  panel->Startbtn->Press();
  EXPECT_TRUE(Music::isPlaying());
  ASSERT_TRUE(Microphone::IsRecording("Front Mic"));
  EXPECT_EQ(fakes.microphone->openFrequency(), 44100);
  panel->Startbtn->Press();  // already recording: the recording goes on
  EXPECT_TRUE(Microphone::IsRecording("Front Mic"));

  panel->Playbtn->Press();  // still recording: only the music stops
  EXPECT_FALSE(Music::isPlaying());
  EXPECT_FALSE(panel->aud->isPlaying());

  // Half a second is recorded, yet the clip checked below has its full length of 10 s × 44100 =
  // 441000 samples: ending early does not shorten it.
  Advance(0.5);
  panel->Endbtn->Press();
  EXPECT_FALSE(Microphone::IsRecording(""));
  panel->Playbtn->Press();
  EXPECT_TRUE(panel->aud->isPlaying());
  auto clip = Audio::FindClip(panel->aud->clip);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples.size(), 10u * 44100u);
}

TEST_F(MicrophonePanelTest, LoudnessReadsTheWindowJustRecordedNeverBeforeTheStart) {
  // Sample n has the value n / 10000, so a volume tells which sample it came from: 0.4872 is
  // sample 4872.
  fakes.microphone->signal = [](std::int64_t n) { return static_cast<float>(n) / 10000; };
  UseMicrophone* panel = BuildPanel();
  StepFrames(1);
  // The dash marks a text nobody has written to, which tells "not updated yet" from a written "0".
  panel->soundPowerTxt->SetText("-");
  panel->Startbtn->Press();
  // The window is the 128 samples before the position, and the expected volume is the value of its
  // first sample: 5000 - 128 = 4872 gives 0.4872, and 129 - 128 = 1 gives 0.0001. Below 128 there
  // is no full window, so the volume is 0 and the text stays as it was.
  struct Case {
    int position;
    float volume;
    const char* shown;
  } cases[] = {
      {0, 0, "-"},
      {127, 0, "-"},
      {128, 0, "0"},              // samples 0..127: the first is 0
      {129, 0.0001f, "0"},        // at most 0.01 shows as "0"
      {5000, 0.4872f, "0.4872"},  // samples 4872..4999
  };
  int at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // One frame lasts exactly as long as the missing samples, for example 4871 / 44100 s to get
    // from 129 to 5000. Positions must therefore rise from case to case; the first, at 0, needs no
    // frame.
    if (c.position > at) StepFrames(1, (c.position - at) / 44100.0);
    at = c.position;
    // Guards the cases themselves: if rounding the frame time lost a sample, the test would stop
    // here instead of reporting a wrong volume.
    ASSERT_EQ(Microphone::GetPosition(""), c.position);
    EXPECT_FLOAT_EQ(panel->GetMaxVolume(), c.volume);
    EXPECT_EQ(panel->soundPowerTxt->text(), c.shown);
  }
}

}  // namespace
