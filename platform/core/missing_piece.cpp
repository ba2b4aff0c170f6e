#include "platform/core/missing_piece.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "platform/base/log.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace platform {
namespace {

// The pieces already reported in a world, by component identity and piece name.
struct ReportedPieces {
  std::set<std::pair<std::uint64_t, std::string>, std::less<>> reported;
};

}  // namespace

void LogMissingPiece(const Component& who, std::string_view piece) {
  World* world = World::TryCurrent();
  if (world && !world->Service<ReportedPieces>()
                    .reported.emplace(who.instanceId(), std::string(piece))
                    .second)
    return;
  Log::Error(who.type().name + " on '" + who.objectName() + "': no " + std::string(piece));
}

}  // namespace platform
