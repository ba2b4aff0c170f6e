#include "content/resources.h"

#include <string>

#include "platform/core/world.h"

namespace content {

void RegisterResources(platform::World& world) {
  for (const EmbeddedFile& file : EmbeddedFiles())
    if (file.extension == "csv")
      world.resources().AddText(std::string(file.path), std::string(file.bytes));
}

}  // namespace content
