// The publisher check: one scene ("PublisherCheck") that asks both publisher servers what the
// start canvases and dialogs ask, and shows what the readers made of each reply
// (host/more_games/publisher_protocol.h).
//
//   bash scripts/run.sh --headless --scene PublisherCheck --edition=Fenwick
//     --publisher-base=http://127.0.0.1:PORT --stats-base=http://127.0.0.1:PORT
//
// "Fetch" runs the three cross-promotion list fetches (types 2, 5 and 1, blocking), the domestic
// privacy fetch and the statistics list post (across frames). Each row shows the request's
// path, then its titles and "num" or the privacy text's first line, or "failed: <reason>". The
// tile shows the top list's first picture through the picture cache. The advert manager is
// built first, as the edition of --edition, so the requests carry that edition's values.
#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace content {

class PublisherCheck : public platform::Behaviour {
  COMPONENT(PublisherCheck, platform::Behaviour)
 public:
  // Rows: the lists of type 2, 5 and 1, the privacy text, the statistics list.
  std::array<platform::Ref<platform::Text>, 5> rows;
  platform::Ref<platform::Image> picture;

  void Fetch();

 private:
  void FetchList(int row, const char* type);
  void FetchPrivacy();
  platform::Routine FetchStatistics();
  void Show(int row, const std::string& text);
};

void BuildPublisherCheck();

}  // namespace content
