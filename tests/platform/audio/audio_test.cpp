/*
 * Plays effects, music and sources, and records from a microphone, all against fake devices that
 * keep a list of what they were asked to do. A test registers clips, makes calls, steps frames and
 * then reads that list: a request is noted for every play, while starts, stops and cancels show
 * what became of it. Frame stepping matters throughout, since a clip starts at most once a frame
 * and delays fall due on frames. Two tables of cases pin down how plays in one frame merge and how
 * loud the merged sound is; the microphone tests count samples per frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/microphone.h"
#include "platform/audio/recorder.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using Kind = AudioRecord::Kind;
using test_support::kFrame;

class AudioTest : public test_support::WorldTest {
 protected:
  // Three clips cover the kinds the tests need: a short one-shot of 0.5 s, a longer one of 2 s,
  // and a loop that goes on until it is stopped.
  AudioTest() {
    Audio::AddClip(AudioClip("xiaochenggong", false, 0.5));
    Audio::AddClip(AudioClip("开车", false, 2));
    Audio::AddClip(AudioClip("烤箱Loop", true));
  }
  RecordingAudio& rec() { return *fakes.audio; }
  test_support::MediaFakes fakes;
};

TEST_F(AudioTest, ClipNamesAreExactUtf8Keys) {
  Audio::Play("小成功");  // the Chinese name is another clip, not registered yet
  EXPECT_TRUE(rec().Started().empty());
  Audio::Play("xiaochenggong");
  EXPECT_EQ(rec().Started(), std::vector<std::string>{"xiaochenggong"});

  Audio::AddClip(AudioClip("小成功", false, 3));
  // The two lengths, 3 and 0.5, prove that the later registration made a separate clip and did not
  // replace the one with the Latin name.
  EXPECT_EQ(Audio::FindClip("小成功")->length, 3);
  EXPECT_EQ(Audio::FindClip("xiaochenggong")->length, 0.5);
  Audio::Play("小成功");
  EXPECT_EQ(rec().Started(), (std::vector<std::string>{"xiaochenggong", "小成功"}));
}

TEST_F(AudioTest, UnknownClipPlaysNothingAndIsNoError) {
  Audio::Play("没有这个声音", 1, 0.5f);
  Advance(1);
  EXPECT_TRUE(rec().Started().empty());
  EXPECT_EQ(Audio::PendingCount("没有这个声音"), 0);
  // The request is still recorded, marked as unknown, so a missing clip can be found in the record
  // although nothing is logged.
  auto requests = rec().Of(Kind::Request);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(requests[0].known);
  EXPECT_TRUE(log.Records().empty());
}

TEST_F(AudioTest, RequestsRecordTimeVolumeDelayAndPitch) {
  StepFrames(3);
  Audio::Play("开车", 0.4f, 0.25f, 1.5f);
  auto r = rec().Of(Kind::Request).at(0);
  EXPECT_EQ(r.name, "开车");
  EXPECT_EQ(r.frame, 3);
  // Three steps of one frame put the clock at 3 * kFrame, so the request carries the time of the
  // call and not the time at which its delay of 0.25 s runs out.
  EXPECT_DOUBLE_EQ(r.time, 3 * kFrame);
  EXPECT_FLOAT_EQ(r.volume, 0.4f);
  EXPECT_FLOAT_EQ(r.delay, 0.25f);
  EXPECT_FLOAT_EQ(r.pitch, 1.5f);
  EXPECT_TRUE(r.known);
}

// A delay counts game time: the same 0.5 s take 1 s of real time at half speed.
TEST_F(AudioTest, DelayedPlayStartsAfterTheDelayOnGameTime) {
  for (double scale : {1.0, 0.5, 2.0}) {
    SCOPED_TRACE(scale);
    rec().Clear();
    SetTimeScale(scale);
    const double requested = world().clock().time();
    Audio::Play("开车", 1, 0.5f);
    EXPECT_TRUE(rec().Started().empty()) << "a delayed play never starts inside the call";
    while (rec().Started().empty()) StepFrames(1);
    const AudioRecord start = rec().Of(Kind::Start).at(0);
    EXPECT_GE(start.time - requested, 0.5 - 1e-9);
    EXPECT_LT(start.time - requested, 0.5 + kFrame * scale + 1e-9);
    Audio::StopAll();
  }
}

TEST_F(AudioTest, StopDuringPendingDelayMeansItNeverStarts) {
  Audio::Play("烤箱Loop", 1, 1.0f);
  Advance(0.5);
  EXPECT_EQ(Audio::PendingCount("烤箱Loop"), 1);
  Audio::Stop("烤箱Loop");
  EXPECT_EQ(Audio::PendingCount("烤箱Loop"), 0);
  // Runs well past the moment the play was due (1 s after the request), so a pending entry that
  // had survived the stop would show up as a start.
  Advance(3);
  EXPECT_TRUE(rec().Started().empty());
  EXPECT_FALSE(Audio::IsPlaying("烤箱Loop"));
  EXPECT_EQ(rec().Count(Kind::Cancel, "烤箱Loop"), 1);
}

TEST_F(AudioTest, StopEndsEveryInstanceOfOneClipOnly) {
  Audio::Play("开车");
  // The frame between the two plays is needed: in one frame the second would merge into the first,
  // and there would be one instance to stop instead of two.
  StepFrames(1);
  Audio::Play("开车", 0.5f);
  Audio::Play("烤箱Loop");
  Audio::Play("开车", 1, 0.3f);  // pending: cancelled too
  Audio::Stop("开车");
  // The two running instances are reported as stops; the third play had not started, so it does
  // not count here. The start count after another second, still 2, shows that it was dropped.
  EXPECT_EQ(rec().Count(Kind::Stop, "开车"), 2);
  EXPECT_FALSE(Audio::IsPlaying("开车"));
  EXPECT_TRUE(Audio::IsPlaying("烤箱Loop"));
  Advance(1);
  EXPECT_EQ(rec().Count(Kind::Start, "开车"), 2);
}

TEST_F(AudioTest, StopAllEndsEffectsAndPendingPlaysButNotMusicOrSources) {
  Audio::AddClip(AudioClip("bgm", true));
  Music::Play("bgm");
  auto* go = Build([&] { return Make("Tap"); });
  auto* src = go->AddComponent<AudioSource>();
  src->clip = "烤箱Loop";
  src->loop = true;
  src->Play();
  // The effect player and the source both run the same loop here, which tells them apart
  // afterwards: IsPlaying goes false for the effect, while the source keeps its own sound.
  Audio::Play("烤箱Loop");
  Audio::Play("开车", 1, 0.2f);
  Audio::StopAll();
  Advance(1);
  EXPECT_FALSE(Audio::IsPlaying("烤箱Loop"));
  EXPECT_EQ(rec().Count(Kind::Start, "开车"), 0);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_TRUE(Music::isPlaying());
  EXPECT_TRUE(rec().musicPlaying());
}

TEST_F(AudioTest, ContentLoopFlagLoopsAndOthersEndAfterTheirLength) {
  Audio::Play("烤箱Loop");
  Audio::Play("xiaochenggong");
  EXPECT_TRUE(rec().Of(Kind::Start).at(0).loop);
  EXPECT_FALSE(rec().Of(Kind::Start).at(1).loop);
  // 0.6 s is just past the 0.5 s length of the one-shot, so it has ended by itself while the loop
  // goes on.
  Advance(0.6);
  EXPECT_TRUE(Audio::IsPlaying("烤箱Loop"));
  EXPECT_FALSE(Audio::IsPlaying("xiaochenggong"));
}

TEST_F(AudioTest, MasterVolumeScalesEverythingAndFollowsChanges) {
  Audio::AddClip(AudioClip("bgm", true));
  auto* go = Build([&] { return Make("Tap"); });
  auto* src = go->AddComponent<AudioSource>();
  src->clip = "烤箱Loop";
  src->SetVolume(0.8f);
  src->Play();
  // The source plays before the effect, and the checks below rely on that order: start 0 is the
  // source's voice and start 1 the effect's.
  Audio::Play("烤箱Loop", 0.5f);
  Music::SetVolume(0.6f);
  Music::Play("bgm");

  Audio::SetMasterVolume(0.5f);
  auto starts = rec().Of(Kind::Start);
  EXPECT_FLOAT_EQ(rec().VolumeOf(starts.at(0).voice), 0.4f);   // source 0.8 x 0.5
  EXPECT_FLOAT_EQ(rec().VolumeOf(starts.at(1).voice), 0.25f);  // effect 0.5 x 0.5
  // The music's own 0.6 times the master 0.5.
  EXPECT_FLOAT_EQ(rec().musicVolume(), 0.3f);
  src->SetVolume(1);
  EXPECT_FLOAT_EQ(rec().VolumeOf(starts.at(0).voice), 0.5f);
  // This clip's effect loop has already started in the current frame, so without a step the next
  // play would merge into it and no new start would be recorded.
  StepFrames(1);
  Audio::Play("烤箱Loop");  // new sounds start at the master volume
  EXPECT_FLOAT_EQ(rec().Of(Kind::Start).back().volume, 0.5f);
}

TEST_F(AudioTest, BadNumbersAreClampedOrRefused) {
  Audio::Play("开车", 3.0f, -1.0f);
  EXPECT_FLOAT_EQ(rec().Of(Kind::Start).at(0).volume, 1.0f);  // clamped, and played at once
  Audio::Play("开车", NAN);
  Audio::Play("开车", 1, INFINITY);
  EXPECT_EQ(rec().Of(Kind::Start).size(), 1u);
  // NaN as a volume and infinity as a delay are both refused with a log line, unlike finite values
  // out of range, which are clamped: 3 became 1 and the delay of -1 became none.
  EXPECT_EQ(log.Count("must be finite"), 2);
  Audio::SetMasterVolume(-2);
  EXPECT_EQ(Audio::masterVolume(), 0);
}

// The music channel's flags through a sequence of operations.
TEST_F(AudioTest, MusicFlags) {
  Audio::AddClip(AudioClip("bgm", true));
  Audio::AddClip(AudioClip("bgm2"));
  // One operation and the state expected right after it.
  struct Step {
    std::function<void()> op;
    bool playing, paused, mute;
    const char* clip;
    float deviceVolume;  // what the fake device plays at
  };
  // The rows run on one another's state, so their order matters. The volume of 0.5 set in the
  // third row outlives mute, pause and a change of clip, and is what the device returns to when
  // the mute is lifted.
  const std::vector<Step> steps = {
      {[] { Music::Pause(); }, false, false, false, "", 0},  // nothing to pause
      {[] { Music::Play("bgm"); }, true, false, false, "bgm", 1},
      {[] { Music::SetVolume(0.5f); }, true, false, false, "bgm", 0.5f},
      {[] { Music::SetMute(true); }, true, false, true, "bgm", 0},
      {[] { Music::Pause(); }, false, true, true, "bgm", 0},
      {[] { Music::SetMute(false); }, false, true, false, "bgm", 0.5f},
      {[] { Music::Resume(); }, true, false, false, "bgm", 0.5f},
      {[] { Music::Resume(); }, true, false, false, "bgm", 0.5f},      // not paused: no change
      {[] { Music::Play("nope"); }, true, false, false, "bgm", 0.5f},  // unknown: kept
      {[] { Music::Play("bgm2", false); }, true, false, false, "bgm2", 0.5f},
      {[] { Music::Stop(); }, false, false, false, "", 0.5f},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    steps[i].op();
    EXPECT_EQ(Music::isPlaying(), steps[i].playing);
    EXPECT_EQ(Music::isPaused(), steps[i].paused);
    EXPECT_EQ(Music::mute(), steps[i].mute);
    EXPECT_EQ(Music::clipName(), steps[i].clip);
    EXPECT_EQ(rec().musicClip(), steps[i].clip);
    // With no music playing or paused there is no device volume to compare, so the number in the
    // first and last rows is not checked.
    if (steps[i].playing || steps[i].paused) {
      EXPECT_FLOAT_EQ(rec().musicVolume(), steps[i].deviceVolume);
    }
  }
  EXPECT_FLOAT_EQ(Music::volume(), 0.5f);
  EXPECT_TRUE(log.Contains("Music.Play: no clip 'nope'"));
  // The last music started was bgm2, played with false as its second argument, which must reach
  // the device as no loop.
  EXPECT_FALSE(rec().Of(Kind::MusicPlay).back().loop);
}

// ------------------------------------------------------------------------------ once a frame

// Sounds started in one frame begin on the same sample of the mix: copies of a clip would only
// add up to one louder copy, so a clip starts at most once a frame. Loops count per emitter.
TEST_F(AudioTest, AClipStartsAtMostOnceAFrame) {
  GameObject* go = Build([&] { return Make("Speakers"); });
  // Adds another source to the same object. Two of them hold the same loop, to show that a loop is
  // limited per source, and the third a one-shot, which is limited across all emitters.
  auto source = [&](const char* clip, bool loop) {
    auto* s = go->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    return s;
  };
  AudioSource* hum = source("烤箱Loop", true);
  AudioSource* hum2 = source("烤箱Loop", true);
  AudioSource* drive = source("开车", false);
  struct Case {
    const char* what;
    std::function<void()> plays;
    // How many starts the device must see, whatever the number of plays asked for.
    int starts;
  };
  const std::vector<Case> cases = {
      {"a one-shot twice in a frame", [] { Audio::Play("开车"), Audio::Play("开车"); }, 1},
      {"twelve times in a frame",
       [] {
         for (int i = 0; i < 12; ++i) Audio::Play("开车");
       },
       1},
      {"in two frames", [&] { Audio::Play("开车"), StepFrames(1), Audio::Play("开车"); }, 2},
      {"two clips in a frame", [] { Audio::Play("开车"), Audio::Play("xiaochenggong"); }, 2},
      {"stopped, then again in the frame",
       [] { Audio::Play("开车"), Audio::Stop("开车"), Audio::Play("开车"); }, 2},
      {"delayed plays that fall due in one frame",
       [&] { Audio::Play("开车", 1, 0.1f), Audio::Play("开车", 1, 0.1f), Advance(0.2); }, 1},
      {"a delayed play due in the frame of a direct one",
       [&] { Audio::Play("开车", 1, 2 * kFrame), StepFrames(2), Audio::Play("开车"); }, 1},
      {"an effect loop twice in a frame", [] { Audio::Play("烤箱Loop"), Audio::Play("烤箱Loop"); },
       1},
      {"one source's loop played twice", [&] { hum->Play(), hum->Play(); }, 1},
      {"a loop on two sources", [&] { hum->Play(), hum2->Play(); }, 2},
      {"a loop on a source and on the effect player", [&] { hum->Play(), Audio::Play("烤箱Loop"); },
       2},
      {"a one-shot on a source after the effect player's",
       [&] { Audio::Play("开车"), drive->Play(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a clean start: everything is stopped, then a frame passes so the last case's
    // starts no longer count against this one's, and only then is the record cleared, so that it
    // holds nothing but this case.
    Audio::StopAll();
    for (AudioSource* s : {hum, hum2, drive}) s->Stop();
    StepFrames(1);
    rec().Clear();
    c.plays();
    EXPECT_EQ(rec().Of(Kind::Start).size(), std::size_t(c.starts));
  }
}

TEST_F(AudioTest, TheOneStartOfAFrameTakesTheLoudestVolumeAndStops) {
  Audio::Play("开车", 0.3f);
  Audio::Play("开车", 0.9f);
  Audio::Play("开车", 0.5f);
  ASSERT_EQ(rec().Of(Kind::Start).size(), 1u);
  EXPECT_EQ(rec().Count(Kind::Request, "开车"), 3) << "every request is still seen";
  // The sound starts at 0.3, is raised to 0.9 by the second request and is not lowered by the
  // third. VolumeOf reads the voice's present volume, which may differ from the one in its start
  // record.
  EXPECT_FLOAT_EQ(rec().VolumeOf(rec().Of(Kind::Start)[0].voice), 0.9f);

  Audio::Play("烤箱Loop");
  Audio::Play("烤箱Loop");
  Audio::Stop("烤箱Loop");
  EXPECT_FALSE(Audio::IsPlaying("烤箱Loop")) << "no second loop left running";

  auto* src = Build([&] { return Make("Tap"); })->AddComponent<AudioSource>();
  src->clip = "烤箱Loop";
  src->loop = true;
  // The effect player has already started this loop in the same frame, but loops count per
  // emitter, so the source still gets a sound of its own.
  src->Play();
  src->Play();
  EXPECT_TRUE(src->isPlaying()) << "a source's second play in the frame keeps its sound";
  // Had the source's second play replaced its sound, its stop would have raised this count to 2.
  EXPECT_EQ(rec().Count(Kind::Stop, "烤箱Loop"), 1) << "the effect loop's stop only";
}

// Whichever emitter's start plays, it is as loud as the loudest request it stands for (before
// the master volume, which still scales it), for as long as it plays.
TEST_F(AudioTest, TheOneStartOfAFrameIsAsLoudAsTheLoudestEmitterAsked) {
  GameObject* go = Build([&] { return Make("Speakers"); });
  auto source = [&](float volume, bool mute = false) {
    auto* s = go->AddComponent<AudioSource>();
    s->clip = "开车";
    s->SetVolume(volume);
    s->SetMute(mute);
    return s;
  };
  AudioSource* quiet = source(0.2f);
  AudioSource* loud = source(0.7f);
  // At volume 1 this source would win over each of the others if its mute were ignored; the cases
  // that use it expect the effect player's 0.5 whichever of the two plays first.
  AudioSource* muted = source(1, /*mute=*/true);
  struct Case {
    const char* what;
    std::function<void()> plays;
    float volume;
  };
  // Between them the cases put the louder request both first and second, and let either the effect
  // player or a source own the start that is raised.
  const std::vector<Case> cases = {
      {"the effect player twice", [] { Audio::Play("开车", 0.3f), Audio::Play("开车", 0.9f); },
       0.9f},
      {"a source, then the effect player louder", [&] { quiet->Play(), Audio::Play("开车", 0.9f); },
       0.9f},
      {"the effect player, then a source louder", [&] { Audio::Play("开车", 0.3f), loud->Play(); },
       0.7f},
      {"two sources", [&] { quiet->Play(), loud->Play(); }, 0.7f},
      {"a louder start first", [&] { Audio::Play("开车", 0.9f), quiet->Play(); }, 0.9f},
      {"a muted source, then the effect player", [&] { muted->Play(), Audio::Play("开车", 0.5f); },
       0.5f},
      {"the effect player, then a muted source", [&] { Audio::Play("开车", 0.5f), muted->Play(); },
       0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Audio::StopAll();
    for (AudioSource* s : {quiet, loud, muted}) s->Stop();
    StepFrames(1);
    rec().Clear();
    c.plays();
    ASSERT_EQ(rec().Of(Kind::Start).size(), 1u);
    const AudioBackend::Voice voice = rec().Of(Kind::Start)[0].voice;
    EXPECT_FLOAT_EQ(rec().VolumeOf(voice), c.volume);
    // The master volume must scale the raised level and not the one first asked for: 0.9 becomes
    // 0.45. Once a frame has passed and the master is back at 1, the voice must return to 0.9, so
    // the raised level is kept with the voice.
    Audio::SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(rec().VolumeOf(voice), c.volume * 0.5f) << "scaled by the master volume";
    StepFrames(1);
    Audio::SetMasterVolume(1);
    EXPECT_FLOAT_EQ(rec().VolumeOf(voice), c.volume) << "and kept after its frame";
  }
  // This comes in a later frame, so it is a fresh start. Being raised to 0.7 or 0.9 in the cases
  // above has not changed the source's own 0.2.
  quiet->Play();
  EXPECT_FLOAT_EQ(rec().VolumeOf(rec().Of(Kind::Start).back().voice), 0.2f)
      << "a new sound of the source at its own volume";
}

TEST_F(AudioTest, RequestCountCountsPlaysOfKnownClips) {
  // The count is compared with its value before the plays, so the test does not depend on where
  // the counter stood.
  const std::uint64_t before = Audio::requestCount();
  Audio::Play("开车");
  Audio::Play("开车");        // dropped, still asked for
  Audio::Play("开车", 1, 1);  // delayed
  Audio::Play("没有这个声音");
  auto* src = Build([&] { return Make("Tap"); })->AddComponent<AudioSource>();
  src->clip = "xiaochenggong";
  src->Play();
  // Three plays of the one clip, merged and delayed ones included, plus the source's play make 4;
  // the unregistered name adds nothing.
  EXPECT_EQ(Audio::requestCount() - before, 4u);
}

// ------------------------------------------------------------------------------ audio source

TEST_F(AudioTest, SourcePlaysOnlyWhileEnabledOnAnActiveObject) {
  auto* go = Build([&] { return Make("Tap"); });
  auto* src = go->AddComponent<AudioSource>();
  src->clip = "开车";
  src->loop = true;
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  // The clip was registered without the loop flag, so the loop seen by the device comes from the
  // source.
  EXPECT_TRUE(rec().Of(Kind::Start).at(0).loop);
  src->SetEnabled(false);
  EXPECT_FALSE(src->isPlaying());
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(log.Contains("disabled or inactive"));

  src->SetEnabled(true);
  src->Play();
  go->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  go->SetActive(true);
  src->Play();
  // In the same frame a repeated play would keep the running sound; after a step it stops the old
  // one and starts anew.
  StepFrames(1);
  src->Play();  // replaces its own sound
  // One stop each for disabling the source, deactivating its object and replacing its sound. The
  // play refused while disabled adds none.
  EXPECT_EQ(rec().Count(Kind::Stop, "开车"), 3);
  Destroy(go);
  EXPECT_EQ(rec().Count(Kind::Stop, "开车"), 4);
  StepFrames(1);
}

TEST_F(AudioTest, SourceWithPlayOnAwakeStartsOnEveryEnable) {
  // The fields are set inside the Build step, in time for the first enable: the source is already
  // playing when Build returns, with no call to Play.
  auto* go = Build([&] {
    auto* g = Make("Tap");
    auto* s = g->AddComponent<AudioSource>();
    s->clip = "烤箱Loop";
    s->playOnAwake = true;
    return g;
  });
  EXPECT_TRUE(go->GetComponent<AudioSource>()->isPlaying());
  go->SetActive(false);
  go->SetActive(true);
  // Switching the object off ended the first sound, so the start on the second enable is not
  // merged away although no frame has passed.
  EXPECT_EQ(rec().Count(Kind::Start, "烤箱Loop"), 2);
  EXPECT_TRUE(go->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioTest, SourceWithUnknownClipIsSilent) {
  auto* go = Build([&] { return Make("Tap"); });
  auto* src = go->AddComponent<AudioSource>();
  src->clip = "nope";
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(rec().Started().empty());
}

// ------------------------------------------------------------------------------ microphone

TEST_F(AudioTest, MicrophoneRecordsByRealTimeIntoARingClip) {
  EXPECT_EQ(Microphone::devices(), std::vector<std::string>{"Scripted Microphone"});
  // Every sample's value is its own running number, so a value read back tells exactly which
  // sample was written there.
  fakes.microphone->signal = [](std::int64_t n) { return static_cast<float>(n); };
  auto clip = Microphone::Start("", true, 1, 600);  // 600 samples, 10 per frame at 60 fps
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples.size(), 600u);
  EXPECT_EQ(fakes.microphone->openDevice(), "Scripted Microphone");
  EXPECT_EQ(fakes.microphone->openFrequency(), 600);
  EXPECT_TRUE(Microphone::IsRecording(""));
  EXPECT_TRUE(Microphone::IsRecording("Scripted Microphone"));

  SetTimeScale(0);  // a paused game still records
  StepFrames(3);
  EXPECT_EQ(Microphone::GetPosition(""), 30);
  // Three frames wrote samples 0 to 29; reading four from offset 28 gives the last two and then
  // slots that are still zero.
  EXPECT_EQ(clip->GetData(28, 4), (std::vector<float>{28, 29, 0, 0}));

  StepFrames(60);  // 630 samples: wrapped round
  EXPECT_EQ(Microphone::GetPosition(""), 30);
  // A negative offset counts back from the end of the ring: -2 is slot 598. The read then wraps to
  // slots 0 and 1, which the second lap has overwritten with samples 600 and 601.
  EXPECT_EQ(clip->GetData(-2, 4), (std::vector<float>{598, 599, 600, 601}));
  EXPECT_TRUE(clip->GetData(0, -1).empty());

  // Ending takes effect for the device that is recording, whether it is named or meant by the
  // empty default name; another name leaves the recording alone.
  Microphone::End("other device");  // not this recording
  EXPECT_TRUE(Microphone::IsRecording(""));
  Microphone::End("");
  EXPECT_FALSE(Microphone::IsRecording(""));
  EXPECT_FALSE(fakes.microphone->isOpen());
  EXPECT_EQ(Microphone::GetPosition(""), 0);
}

TEST_F(AudioTest, MicrophoneSingleRecordingStopsWhenFull) {
  fakes.microphone->Feed({0.5f, -0.5f});
  auto clip = Microphone::Start("Scripted Microphone", false, 1, 120);  // 2 samples a frame
  StepFrames(1);
  EXPECT_EQ(clip->GetData(0, 3), (std::vector<float>{0.5f, -0.5f, 0}));
  // 61 frames at 2 samples each would be 122, more than the 120 the clip holds, so the recording
  // ends and closes the device without a call to End.
  StepFrames(60);
  EXPECT_FALSE(Microphone::IsRecording(""));
  EXPECT_FALSE(fakes.microphone->isOpen());
}

TEST_F(AudioTest, MicrophoneRefusesBadRequests) {
  struct Case {
    const char* device;
    int length, frequency;
    const char* message;
  };
  // Each row spoils one value and keeps the others acceptable, so the logged message belongs to
  // that value.
  for (const Case& c : std::vector<Case>{{"Nope", 10, 44100, "no such device"},
                                         {"", 0, 44100, "length must be"},
                                         {"", 4000, 44100, "length must be"},
                                         {"", 10, 0, "frequency must be"},
                                         {"", 10, 500000, "frequency must be"}}) {
    SCOPED_TRACE(c.message);
    EXPECT_FALSE(Microphone::Start(c.device, true, c.length, c.frequency));
    EXPECT_TRUE(log.Contains(c.message));
    EXPECT_FALSE(Microphone::IsRecording(""));
  }
  // With the device list empty even the default device cannot be opened, and the message differs
  // from the one for a wrong name.
  fakes.microphone->devices.clear();
  EXPECT_FALSE(Microphone::Start("", true, 10, 44100));
  EXPECT_TRUE(log.Contains("no microphone"));
}

}  // namespace
