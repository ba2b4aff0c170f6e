/*
 * Keeps one table of 32 layer names per world and turns names into indices and bit masks. The
 * LayerMask functions fetch the current world's table on each call, so a rename shows in the next
 * lookup, while masks computed earlier keep their bits.
 */
#include "platform/core/layers.h"

#include "platform/base/log.h"
#include "platform/core/world.h"

namespace platform {

LayerNames::LayerNames() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

int LayerNames::IndexOf(std::string_view name) const {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first of
  // them, slot 3 by default.
  if (name.empty()) return -1;
  // Set accepts a name that another layer already has; the lowest index then wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

const std::string& LayerNames::NameOf(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? names_[layer] : none;
}

bool LayerNames::Set(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount || name.empty()) {
    Log::Warning("Layer name refused: index " + std::to_string(layer) + " name '" + name + "'");
    return false;
  }
  names_[layer] = std::move(name);
  return true;
}

namespace LayerMask {
namespace {
LayerNames& Names() { return World::Current().Service<LayerNames>(); }
}  // namespace

int NameToLayer(std::string_view name) { return Names().IndexOf(name); }
std::string LayerToName(int layer) { return Names().NameOf(layer); }

int GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  // {"Water", "UI"} gives 1 << 4 | 1 << 5 = 48; the shift is unsigned so that layer 31 fits.
  for (std::string_view n : names)
    if (int i = NameToLayer(n); i >= 0) mask |= 1u << i;
  return static_cast<int>(mask);
}

bool SetLayerName(int layer, std::string name) { return Names().Set(layer, std::move(name)); }
}  // namespace LayerMask

}  // namespace platform
