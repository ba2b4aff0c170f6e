// The levels layer's library; its components arrive with their issues.
namespace levels_layer {
int Placeholder() { return 0; }
}  // namespace levels_layer
