// Every registered component type alone: added to a bare object in a fresh world with nothing
// wired, its first frames run, it is disabled and enabled and its object deactivated and
// activated, it gets every message it answers that takes no value (called by name, as a scene's
// button or a named delayed call would), a few more seconds of frames run and it is destroyed.
// What it misses is logged (error lines are expected here); it must not crash, read freed memory
// (the sanitizer build), hang, or let an exception past the engine's guard.
//
// Each type runs in a child process of its own, so a type that crashes or hangs is named with
// the step it was in and the sanitizer's report, and the other types still run. The types are
// split by layer, one test per layer, which CTest runs side by side.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using platform::Behaviour;
using platform::Component;
using platform::GameObject;
using platform::Ref;
using platform::TypeInfo;

// The layers in link order: one test each.
struct Layer {
  std::string_view name;
};
void PrintTo(const Layer& layer, std::ostream* os) { *os << layer.name; }
const Layer kLayers[] = {{"platform"},    {"foundation"},  {"presentation"},
                         {"interaction"}, {"progression"}, {"levels"},
                         {"dressup"},     {"host"},        {"content"}};

// How long one type may take before it counts as hanging (real seconds; the sanitizer build
// runs a type in well under one).
constexpr int kHangSeconds = 60;

std::string_view LayerOf(const TypeInfo& type) {
  const std::string_view file = type.file;
  return file.substr(0, file.find('/'));
}

// The types a scene can add: made by a factory, registered by the game's code (not by the test
// harness's fakes).
std::vector<const TypeInfo*> TypesOf(std::string_view layer) {
  std::vector<const TypeInfo*> types;
  for (const TypeInfo* t : TypeInfo::All())
    if (t->create && LayerOf(*t) == layer) types.push_back(t);
  return types;
}

// Every method of the type and its bases that takes no value, by name; a type's own replaces
// its base's of the same name.
std::vector<std::string> MessagesWithoutValue(const TypeInfo& type) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const TypeInfo* t = &type; t; t = t->base)
    for (const platform::MethodEntry& m : t->methods)
      if (m.kind == platform::ValueKind::None && seen.insert(m.name).second)
        names.push_back(m.name);
  return names;
}

// The steps a child has reached, written as they start, so the parent can tell where a crash
// or a hang happened.
class Steps {
 public:
  explicit Steps(int fd) : fd_(fd) {}
  void Begin(const std::string& step) const {
    const std::string line = step + "\n";
    [[maybe_unused]] ssize_t n = ::write(fd_, line.data(), line.size());
  }

 private:
  int fd_;
};

// A fresh world as every test has one: temporary folders, settings in memory, app state reset.
class LoneWorld : public test_support::WorldTest {
  void TestBody() override {}
};

// The whole life of one component alone. Returns normally, or throws what escaped the guard.
void LiveAlone(const TypeInfo& type, const Steps& steps) {
  LoneWorld w;
  w.StepFrames(1);
  steps.Begin("AddComponent (Awake, OnEnable)");
  Ref<GameObject> object = GameObject::Create("Lonely");
  Ref<Component> component = object->AddComponent(type);
  if (!component) return;  // refused, with its log line (a second transform, say)
  steps.Begin("first frames (Start, Update, LateUpdate)");
  w.StepFrames(4);
  if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
    steps.Begin("disabled (OnDisable)");
    b->SetEnabled(false);
    w.StepFrames(1);
    if ((b = dynamic_cast<Behaviour*>(component.get()))) {
      steps.Begin("enabled again (OnEnable)");
      b->SetEnabled(true);
      w.StepFrames(1);
    }
  }
  if (GameObject* go = object.get()) {
    steps.Begin("object deactivated");
    go->SetActive(false);
    w.StepFrames(1);
  }
  if (GameObject* go = object.get()) {
    steps.Begin("object activated");
    go->SetActive(true);
    w.StepFrames(1);
  }
  for (const std::string& message : MessagesWithoutValue(type)) {
    Component* c = component.get();
    if (!c) break;  // a message destroyed it
    steps.Begin("message " + message);
    c->CallMethod(message);
    w.StepFrames(1);
  }
  // Long enough for what the messages delayed (a step's pause, a fade) to come due.
  steps.Begin("frames after the messages");
  w.Advance(3.0, 0.05);
  if (Component* c = component.get()) {
    steps.Begin("component destroyed (OnDisable, OnDestroy)");
    platform::Destroy(c);
    w.StepFrames(1);
  }
  if (GameObject* go = object.get()) {
    steps.Begin("object destroyed");
    platform::Destroy(go);
    w.StepFrames(2);
  }
  steps.Begin("world ending (OnDisable, OnDestroy of what is left)");
}

// In the child: nothing reaches the network (every connection goes to a closed local port) and
// the child ends without the parent's exit handlers (nor the leak check: a lonely component's
// leaks are not this test's subject).
[[noreturn]] void Child(const TypeInfo& type, int stepsFd) {
  for (const char* proxy :
       {"ALL_PROXY", "all_proxy", "HTTPS_PROXY", "https_proxy", "HTTP_PROXY", "http_proxy"})
    ::setenv(proxy, "http://127.0.0.1:9", 1);
  ::unsetenv("NO_PROXY");
  ::unsetenv("no_proxy");
  const Steps steps(stepsFd);
  try {
    LiveAlone(type, steps);
  } catch (const std::exception& e) {
    steps.Begin(std::string("escaped the guard: ") + e.what());
    ::_exit(3);
  } catch (...) {
    steps.Begin("escaped the guard: unknown exception");
    ::_exit(3);
  }
  steps.Begin("done");
  ::_exit(0);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string LastLine(const std::string& text) {
  std::string_view t = text;
  while (!t.empty() && t.back() == '\n') t.remove_suffix(1);
  return std::string(t.substr(t.rfind('\n') + 1));
}

// The first lines of a sanitizer's report in `errors`, or "" when there is none.
std::string SanitizerReport(const std::string& errors) {
  std::size_t at = errors.find("ERROR: AddressSanitizer");
  if (at == std::string::npos) at = errors.find("runtime error:");
  if (at == std::string::npos) return {};
  at = errors.rfind('\n', at);
  at = at == std::string::npos ? 0 : at + 1;
  std::size_t end = at;
  for (int lines = 0; lines < 14 && end != std::string::npos; ++lines)
    end = errors.find('\n', end + 1);
  return errors.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// A temporary file, open for writing; removed by the caller.
int TempFile(std::string& path) {
  std::string pattern = (std::filesystem::temp_directory_path() / "lonely-XXXXXX").string();
  const int fd = ::mkstemp(pattern.data());
  path = pattern;
  return fd;
}

// Plays `type` alone in a child; "" when it lived and died quietly, else what went wrong.
std::string PlayAlone(const TypeInfo& type) {
  std::string stepsPath, errorsPath;
  const int stepsFd = TempFile(stepsPath), errorsFd = TempFile(errorsPath);
  if (stepsFd < 0 || errorsFd < 0) return "no temporary file for the child";
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(errorsFd, STDERR_FILENO);
    Child(type, stepsFd);
  }
  ::close(stepsFd);
  ::close(errorsFd);
  if (pid < 0) return "fork failed";

  int status = 0;
  bool hung = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kHangSeconds);
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      hung = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const std::string step = LastLine(ReadAll(stepsPath)), errors = ReadAll(errorsPath);
  std::remove(stepsPath.c_str());
  std::remove(errorsPath.c_str());

  const std::string report = SanitizerReport(errors);
  std::string fault;
  if (hung)
    fault = "hangs (more than " + std::to_string(kHangSeconds) + " s)";
  else if (WIFSIGNALED(status))
    fault = std::string("crashes (") + ::strsignal(WTERMSIG(status)) + ")";
  else if (WEXITSTATUS(status) == 3)
    fault = "lets an exception past the guard";
  else if (!report.empty())
    fault = "fails a sanitizer check";
  else if (WEXITSTATUS(status) != 0)
    fault = "ends with status " + std::to_string(WEXITSTATUS(status));
  if (fault.empty()) return {};
  return type.name + " (" + std::string(type.file) + ") " + fault + " at: " + step +
         (report.empty() ? "" : "\n" + report);
}

class LonelyComponent : public ::testing::TestWithParam<Layer> {};

TEST_P(LonelyComponent, EveryTypeLivesAndDiesAloneWithoutCrashing) {
  const std::string_view layer = GetParam().name;
  const std::vector<const TypeInfo*> types = TypesOf(layer);
  ASSERT_FALSE(types.empty()) << "no component type registered in " << layer;
  std::vector<std::string> faults;
  for (const TypeInfo* type : types)
    if (std::string fault = PlayAlone(*type); !fault.empty()) faults.push_back(fault);
  std::string list;
  for (const std::string& f : faults) list += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " of " << types.size() << " types of " << layer
                              << " fail alone:" << list;
}

INSTANTIATE_TEST_SUITE_P(ByLayer, LonelyComponent, ::testing::ValuesIn(kLayers));

// A type registered outside the layers above would be played by no test.
TEST(LonelyComponentLayers, EveryRegisteredTypeIsInALayerPlayedAlone) {
  std::set<std::string_view> layers;
  for (const Layer& layer : kLayers) layers.insert(layer.name);
  for (const TypeInfo* t : TypeInfo::All()) {
    if (!t->create || LayerOf(*t) == "tests") continue;
    EXPECT_TRUE(layers.count(LayerOf(*t))) << t->name << " (" << t->file << ")";
  }
}

}  // namespace
}  // namespace content
