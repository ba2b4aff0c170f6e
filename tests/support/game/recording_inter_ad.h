// A house interstitial for tests: always ready, it notes the game time of every Show().
//
//   auto* inter = Build([&] { return Make("BWInterAD")->AddComponent<RecordingInterAD>(); });
//   ... ; EXPECT_EQ(inter->shows.size(), 1u);
#pragma once

#include <vector>

#include "foundation/services/ad_pages.h"

namespace test_support {

class RecordingInterAD : public game::BWInterADSeam {
  COMPONENT(RecordingInterAD, game::BWInterADSeam)

 public:
  std::vector<float> shows;  // game times
  bool IsReady() const override { return true; }
  void Show() override;
};

}  // namespace test_support
