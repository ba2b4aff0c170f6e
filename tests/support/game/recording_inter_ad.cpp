/*
 * Each Show() appends the current game time, so `shows` keeps call order.
 */
#include "tests/support/game/recording_inter_ad.h"

#include "platform/core/clock.h"

namespace test_support {

REGISTER_COMPONENT(RecordingInterAD)

void RecordingInterAD::Show() { shows.push_back(platform::Time::time()); }

}  // namespace test_support
