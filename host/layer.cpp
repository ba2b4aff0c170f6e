// The host layer's library; its components arrive with their issues.
namespace host_layer {
int Placeholder() { return 0; }
}  // namespace host_layer
