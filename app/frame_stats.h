// The runner's frame statistics (`--frame-stats`): each scene's CPU time per frame and where it
// went.
//
// A frame's time is the CPU time of the world's step. It is split into simulating (the frame
// steps before FrameStep::Render, the UI layout refresh included, and any draw list a hit test
// built on the way), building the draw list for drawing, rasterising (the rest of the renderer's
// frame) and the rest (captures, routines at the end of the frame, frees, a scene switch).
// Frames count for the scene that was active when they began.
#pragma once

#include <string>
#include <vector>

namespace app {

struct FrameSample {
  double total = 0;  // seconds of CPU time
  double simulate = 0, drawList = 0, raster = 0;
};

class FrameStats {
 public:
  // Adds a frame of `scene`. When the scene differs from that of the frames before, their
  // report is returned (and they are forgotten); else "".
  std::string Add(const std::string& scene, const FrameSample& frame);
  // The report of the frames since the last scene change, "" when there are none; forgets them.
  std::string Flush();

  // One scene's report, one line:
  //   Frame stats: 'Map', 600 frames at 1920x1080: CPU per frame median 10.42 ms, p99 23.10 ms,
  //   12 over 8 ms, 3 over 16.7 ms; simulate 12.0 %, draw list 3.1 %, rasterise 80.2 %, rest 4.7 %
  std::string Report(const std::string& scene, const std::vector<FrameSample>& frames) const;

  // The screen size the report names (the runner keeps it up to date).
  int width = 0, height = 0;

 private:
  std::string scene_;
  std::vector<FrameSample> frames_;
};

}  // namespace app
