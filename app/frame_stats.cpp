/*
 * Collects CPU times for a run of frames in one scene and turns them into a one-line summary. Add
 * gathers samples until the scene name changes, then Flush formats the finished run through Report
 * and empties the buffer. The last run has no later change to end it, so it needs a direct Flush.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace app {

std::string FrameStats::Add(const std::string& scene, const FrameSample& frame) {
  std::string report;
  if (scene != scene_) {
    // Flush must come before scene_ changes, since it labels the old frames with it.
    report = Flush();
    scene_ = scene;
  }
  frames_.push_back(frame);
  return report;
}

std::string FrameStats::Flush() {
  std::string report = frames_.empty() ? std::string() : Report(scene_, frames_);
  frames_.clear();
  return report;
}

std::string FrameStats::Report(const std::string& scene,
                               const std::vector<FrameSample>& frames) const {
  if (frames.empty()) return {};
  std::vector<double> ms;
  ms.reserve(frames.size());
  FrameSample sum;
  for (const FrameSample& f : frames) {
    ms.push_back(f.total * 1e3);
    sum.total += f.total;
    sum.simulate += f.simulate;
    sum.drawList += f.drawList;
    sum.raster += f.raster;
  }
  std::sort(ms.begin(), ms.end());
  // At least 1 here, so the indexes below stay in range: 10 frames give ceil(9.9) - 1 = 9, the
  // slowest.
  const std::size_t n = ms.size();
  const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) * 0.5;
  // Nearest rank: the smallest time at least 99 % of the frames do not exceed.
  const double p99 = ms[std::size_t(std::ceil(0.99 * double(n))) - 1];
  const auto over = [&](double limit) {
    // Strictly over: a frame of exactly 8 ms is not counted.
    return long(ms.end() - std::upper_bound(ms.begin(), ms.end(), limit));
  };
  const auto share = [&](double part) {
    // A negative part, possible for the subtracted rest, shows as 0.
    return sum.total > 0 ? std::max(0.0, part) / sum.total * 100 : 0.0;
  };
  const double rest = sum.total - sum.simulate - sum.drawList - sum.raster;
  char line[512];
  std::snprintf(line, sizeof line,
                "Frame stats: '%s', %zu frames at %dx%d: CPU per frame median %.2f ms, p99 %.2f "
                "ms, %ld over 8 ms, %ld over 16.7 ms; simulate %.1f %%, draw list %.1f %%, "
                "rasterise %.1f %%, rest %.1f %%",
                scene.c_str(), n, width, height, median, p99, over(8), over(16.7),
                share(sum.simulate), share(sum.drawList), share(sum.raster), share(rest));
  return line;
}

}  // namespace app
