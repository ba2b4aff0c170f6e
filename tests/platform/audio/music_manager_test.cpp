// The music manager: its stored settings and what its flags do to the music channel.
#include "platform/audio/music_manager.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/audio.h"
#include "platform/audio/recorder.h"
#include "platform/io/store.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

// Each test starts with a looping-style "bgm" clip registered and with media fakes whose audio
// side shows what reached the channel. The fakes are a member, so they are built before the
// constructor body adds the clip.
class MusicManagerTest : public test_support::WorldTest {
 protected:
  MusicManagerTest() { Audio::AddClip(AudioClip("bgm", true)); }
  test_support::MediaFakes fakes;
};

TEST_F(MusicManagerTest, AbsentKeysLeaveEverythingOnAtFullVolume) {
  MusicManager& m = MusicManager::Get();
  EXPECT_TRUE(m.musicOn());
  EXPECT_TRUE(m.effectsOn());
  EXPECT_FLOAT_EQ(m.musicVolume(), 1);
  EXPECT_FLOAT_EQ(m.effectsVolume(), 1);
  EXPECT_FALSE(Music::mute());
}

TEST_F(MusicManagerTest, StoredValuesAreReadWhenTheManagerIsMade) {
  struct Case {
    const char* what;
    int musicFlag, effectsFlag;
    float musicVolume, effectsVolume;
    bool musicOn, effectsOn;
    float musicVolumeRead, effectsVolumeRead;
  } cases[] = {
      {"off, halves", 0, 0, 0.5f, 0.25f, false, false, 0.5f, 0.25f},
      {"on", 1, 1, 1, 0, true, true, 1, 0},
      {"other flag values are off", 2, -1, 0.75f, 0.75f, false, false, 0.75f, 0.75f},
      {"volumes clamped", 1, 1, 3, -2, true, true, 1, 0},
      {"infinite volume counts as absent", 1, 1, std::numeric_limits<float>::infinity(), 0.5f, true,
       true, 1, 0.5f},
  };
  // Only a flag of exactly 1 reads as on, despite the keys' names: 2 and -1 both give off. Finite
  // volumes are clamped to 0..1, so 3 becomes 1 and -2 becomes 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::SetInt("BGMMute", c.musicFlag);
    Prefs::SetInt("SFXMute", c.effectsFlag);
    Prefs::SetFloat("BGMVol", c.musicVolume);
    Prefs::SetFloat("SFXVol", c.effectsVolume);
    // It must come after the four Set calls, because the values are read during construction. Its
    // destructor writes the keys again at the end of the pass, and the next pass overwrites them
    // before making another.
    MusicManager m;  // a manager of its own, made now
    EXPECT_EQ(m.musicOn(), c.musicOn);
    EXPECT_EQ(m.effectsOn(), c.effectsOn);
    EXPECT_FLOAT_EQ(m.musicVolume(), c.musicVolumeRead);
    EXPECT_FLOAT_EQ(m.effectsVolume(), c.effectsVolumeRead);
    // The mute state is static, so this shows that construction alone already applies the stored
    // flag to the channel.
    EXPECT_EQ(Music::mute(), !c.musicOn);
  }
}

// The inner block ends the manager's life, so its destructor has run before the reads below.
TEST_F(MusicManagerTest, AllFourAreWrittenWhenItIsDestroyed) {
  {
    MusicManager m;
    m.SetMusicOn(false);
    m.SetEffectsOn(false);
    m.SetMusicVolume(0.3f);
    m.SetEffectsVolume(0.6f);
    EXPECT_FALSE(Prefs::HasKey("BGMMute"));  // nothing written before
  }
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(Prefs::GetInt("BGMMute", -1), 0);
  EXPECT_EQ(Prefs::GetInt("SFXMute", -1), 0);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("BGMVol"), 0.3f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SFXVol"), 0.6f);
}

TEST_F(MusicManagerTest, TheMusicFlagMutesTheChannelWithoutStoppingIt) {
  MusicManager& m = MusicManager::Get();
  m.PlayMusic("bgm");
  EXPECT_EQ(fakes.audio->musicClip(), "bgm");
  // Muting takes the channel's volume to 0 while the clip goes on playing, so switching the music
  // on again needs no new PlayMusic.
  m.SetMusicOn(false);
  EXPECT_TRUE(Music::mute());
  EXPECT_TRUE(Music::isPlaying());
  EXPECT_FLOAT_EQ(fakes.audio->musicVolume(), 0);
  m.SetMusicOn(true);
  m.SetMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(fakes.audio->musicVolume(), 0.5f);

  m.PauseMusic();
  EXPECT_TRUE(fakes.audio->musicPaused());
  m.ResumeMusic();
  EXPECT_TRUE(fakes.audio->musicPlaying());
  m.StopMusic();
  EXPECT_FALSE(Music::isPlaying());
}

// Both volumes already stand at 1, where a clamped infinity would land too; the warnings are what
// show that the calls were refused.
TEST_F(MusicManagerTest, NonFiniteVolumesAreRefused) {
  MusicManager& m = MusicManager::Get();
  m.SetMusicVolume(std::numeric_limits<float>::quiet_NaN());
  m.SetEffectsVolume(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(m.musicVolume(), 1);
  EXPECT_FLOAT_EQ(m.effectsVolume(), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "MusicManager.SetMusicVolume"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "MusicManager.SetEffectsVolume"));
}

}  // namespace
