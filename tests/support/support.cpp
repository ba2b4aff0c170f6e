// Test harness shared by every suite.
namespace test_support {
int Placeholder() { return 0; }
}  // namespace test_support
