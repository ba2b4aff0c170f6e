// The picture cache check: one scene ("PictureCacheCheck") showing pictures that come through
// the picture cache (host/more_games/download_caches.h) from the cross-promotion server.
//
//   bash scripts/run.sh --headless --scene PictureCacheCheck --publisher-base=http://127.0.0.1:PORT
//
// Three tiles ask for "/img/a.png", "/img/b.jpg" and the missing "/img/none.png" under the
// cross-promotion base as the scene starts. Under each a line names the picture and how it came:
// "cached" (from the cache folder, at once), "downloaded" or "failed" (the grey placeholder
// stays); "loading" while a download runs. "Load again" asks for all three once more. Without a
// usable base address every tile says "failed" and nothing is requested.
//
// With `fake_publisher` (built with the tests) serving on a port, the committed script
// tests/data/scripts/pictures.input presses "Load again" at frame 120.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/image/texture.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace content {

class PictureCacheCheck : public platform::Behaviour {
  COMPONENT(PictureCacheCheck, platform::Behaviour)
 public:
  static constexpr std::array<const char*, 3> kPaths = {"/img/a.png", "/img/b.jpg",
                                                        "/img/none.png"};
  std::array<platform::Ref<platform::Image>, 3> tiles;
  std::array<platform::Ref<platform::Text>, 3> lines;

  // Asks the cache for the three pictures.
  void Load();

 protected:
  void Start() override { Load(); }

 private:
  void Show(int tile, const std::string& how, std::shared_ptr<platform::Texture2D> picture);

  int loading_ = -1;  // the tile whose LoadImage call is running
};

// Builds the scene into the world (call it inside a scene build, or register it).
void BuildPictureCacheCheck();

}  // namespace content
