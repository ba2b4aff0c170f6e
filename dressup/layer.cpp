// The dressup layer's library; its components arrive with their issues.
namespace dressup_layer {
int Placeholder() { return 0; }
}  // namespace dressup_layer
