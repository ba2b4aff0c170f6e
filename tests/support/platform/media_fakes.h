// Recording stand-ins for sound, microphone, host and share sheet, installed into the current
// world in one line:
//
//   class MyTest : public test_support::WorldTest {
//    protected:
//     test_support::MediaFakes fakes;   // after the world exists (a member of the fixture)
//   };
//   fakes.audio->Started();  fakes.host->Count("ShowBanner");  fakes.share->records();
#pragma once

#include <memory>

#include "platform/audio/microphone.h"
#include "platform/audio/recorder.h"
#include "platform/device/host_fake.h"
#include "platform/device/share.h"

namespace test_support {

struct MediaFakes {
  MediaFakes();

  std::shared_ptr<platform::RecordingAudio> audio;
  std::shared_ptr<platform::ScriptedMicrophone> microphone;
  std::shared_ptr<platform::FakeHost> host;
  std::shared_ptr<platform::RecordingShareSheet> share;
};

}  // namespace test_support
