// fake_publisher: the tests' fake publisher server (tests/support/platform/fake_publisher_server.h)
// on a port of 127.0.0.1, for running the publisher check scenes by hand. It prints its address,
// serves the built-in replies and stops after the given seconds (600 by default) or at Ctrl-C.
//
//   ./build/tests/fake_publisher [SECONDS] &
//   bash scripts/run.sh --headless --scene PictureCacheCheck --publisher-base=<printed address>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "tests/support/platform/fake_publisher_server.h"

namespace {
std::atomic<bool> stop{false};
void Stop(int) { stop = true; }
}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 600;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: fake_publisher [SECONDS]  (a number above 0)\n");
    return 2;
  }
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  test_support::FakePublisherServer server;
  std::printf("%s\n", server.url().c_str());
  std::fflush(stdout);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!stop && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return 0;
}
