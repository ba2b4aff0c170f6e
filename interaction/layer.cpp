// The interaction layer's library; its components arrive with their issues.
namespace interaction_layer {
int Placeholder() { return 0; }
}  // namespace interaction_layer
