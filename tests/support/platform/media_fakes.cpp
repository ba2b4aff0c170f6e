#include "tests/support/platform/media_fakes.h"

namespace test_support {

MediaFakes::MediaFakes()
    : audio(std::make_shared<platform::RecordingAudio>()),
      microphone(std::make_shared<platform::ScriptedMicrophone>()),
      host(std::make_shared<platform::FakeHost>()),
      share(std::make_shared<platform::RecordingShareSheet>()) {
  platform::Audio::UseBackend(audio);
  platform::Microphone::UseInput(microphone);
  platform::Host::UseBackend(host);
  platform::UseShareSheet(share);
}

}  // namespace test_support
