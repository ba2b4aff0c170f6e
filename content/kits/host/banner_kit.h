// The banner's separator strip with placeholder art: a `MyADSlitLine` at the bottom of a canvas,
// its darker background where the host draws the banner and the label "AD".
#pragma once

namespace platform {
class Canvas;
}  // namespace platform

namespace content {

void BuildBannerStrip(platform::Canvas* canvas);

}  // namespace content
