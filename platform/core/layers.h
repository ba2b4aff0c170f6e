// Layer names and layer masks.
//
// Every game object has a `layer` (0..31, game_object.h). Physics queries take a mask of layers:
// bit i set = layer i takes part. In this engine a mask of 0 means "every layer" (the same as
// `kAllLayers`), so a caller that never thinks about layers never filters anything out.
//
// The names live in the world (a fresh world starts with the defaults below), so content can
// name its own layers at start-up with `LayerMask::SetLayerName`.
//   0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// Every layer; also what a mask of 0 means.
inline constexpr int kAllLayers = -1;
inline constexpr int kLayerCount = 32;

// The world's table of layer names (a world service; use the LayerMask functions).
class LayerNames {
 public:
  LayerNames();
  int IndexOf(std::string_view name) const;
  const std::string& NameOf(int layer) const;
  bool Set(int layer, std::string name);

 private:
  std::array<std::string, kLayerCount> names_;
};

namespace LayerMask {
// The index of a named layer, or -1 when no layer has that name.
int NameToLayer(std::string_view name);
// The name of a layer, or "" for an unnamed or out-of-range index.
std::string LayerToName(int layer);
// The mask of the named layers; unknown names add nothing (a mask of only unknown names is 0,
// which queries read as every layer — name the layers you filter on).
int GetMask(std::initializer_list<std::string_view> names);
// Names (or renames) a layer; false, with a log line, for an index outside 0..31 or an empty name.
bool SetLayerName(int layer, std::string name);
// True if `mask` lets objects of `layer` take part (any layer when mask is 0).
constexpr bool Includes(int mask, int layer) {
  if (mask == 0) return true;
  if (layer < 0 || layer >= kLayerCount) return false;
  return (static_cast<unsigned>(mask) >> layer) & 1u;
}
}  // namespace LayerMask

}  // namespace platform
