// The progression layer's library; its components arrive with their issues.
namespace progression_layer {
int Placeholder() { return 0; }
}  // namespace progression_layer
