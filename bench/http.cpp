// Cost of the once-per-frame HTTP poll, idle and with requests waiting on a silent server.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/io/http.h"

namespace {

// A listening socket that never accepts: connections sit in the backlog and no reply comes,
// so requests stay in flight for the whole run.
struct SilentServer {
  int fd = -1;
  int port = 0;
  SilentServer() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd, 64);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  ~SilentServer() { close(fd); }
};

void BM_PollIdle(benchmark::State& state) {
  platform::HttpClient client;
  for (auto _ : state) benchmark::DoNotOptimize(client.Poll());
}
BENCHMARK(BM_PollIdle);

void BM_PollWithRequestsInFlight(benchmark::State& state) {
  platform::LogCapture quiet;
  SilentServer server;
  platform::HttpClient::Settings settings;
  settings.totalTimeoutSeconds = 3600;
  platform::HttpClient client(settings);
  std::vector<platform::HttpRequest> requests;
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/v1/api/Click";
  for (int i = 0; i < state.range(0); ++i) {
    requests.push_back(client.PostFormAsync(url, {{"country", "en-US"}, {"app_code", "1"}}));
  }
  for (int i = 0; i < 10; ++i) client.Poll();  // connected and sent
  for (auto _ : state) benchmark::DoNotOptimize(client.Poll());
}
BENCHMARK(BM_PollWithRequestsInFlight)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
