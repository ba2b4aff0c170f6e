// The game's scenes, registered with a world's scene manager. Build index order is the order
// of registration; "Start" comes first and opens the game.
#pragma once

namespace platform {
class World;
}

namespace content {
void RegisterScenes(platform::World& world);
}  // namespace content
