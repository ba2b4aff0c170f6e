// The presentation layer's library; its components arrive with their issues.
namespace presentation_layer {
int Placeholder() { return 0; }
}  // namespace presentation_layer
