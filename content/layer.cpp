// The content layer's library; its components arrive with their issues.
namespace content_layer {
int Placeholder() { return 0; }
}  // namespace content_layer
