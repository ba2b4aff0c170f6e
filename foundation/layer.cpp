// The foundation layer's library; its components arrive with their issues.
namespace foundation_layer {
int Placeholder() { return 0; }
}  // namespace foundation_layer
