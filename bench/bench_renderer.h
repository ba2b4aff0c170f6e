// The renderer opened headless for a benchmark of drawing: every frame drawn, since a frame that
// draws what the last one drew would otherwise be kept and cost next to nothing.
#pragma once

#include "platform/render/renderer.h"

namespace bench {

inline void OpenDrawingEveryFrame() {
  platform::RendererSettings settings;
  settings.keepUnchangedFrames = false;
  platform::Renderer::Get().OpenHeadless(settings);
}

}  // namespace bench
