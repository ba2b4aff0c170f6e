// Every registered component type alone: added to a bare object in a fresh world with nothing
// wired, its first frames run, it is disabled and enabled and its object deactivated and
// activated, it gets every message it answers that takes no value (called by name, as a scene's
// button or a named delayed call would), a few more seconds of frames run and it is destroyed.
// What it misses is logged (error lines are expected here); it must not crash, read freed memory
// (the sanitizer build), hang, or throw: an exception the engine's guard (or the delayed-call
// facade's) ends is counted from the log, step by step, and fails the type unless its behaviour
// is to throw there (`kThrowsByDesign`, with the reason).
//
// Each type runs in a child process of its own, so a type that crashes or hangs is named with
// the step it was in and the sanitizer's report, and the other types still run. The types are
// split by layer, one test per layer, which CTest runs side by side.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "foundation/services/execution.h"
#include "platform/base/log.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "tests/support/platform/test_world.h"

namespace content {

// Types registered by this test alone (its layer, "tests", is played by no layer's test): each
// throws in one place, where the test must see it.
class LonelyThrowsInUpdate : public platform::Behaviour {
  COMPONENT(LonelyThrowsInUpdate, platform::Behaviour)
 protected:
  void Update() override { throw std::runtime_error("an update that always throws"); }
};
REGISTER_COMPONENT(LonelyThrowsInUpdate)

class LonelyThrowsInMessage : public platform::Behaviour {
  COMPONENT(LonelyThrowsInMessage, platform::Behaviour)
 public:
  void Poke() { throw std::runtime_error("a poke that throws"); }
};
REGISTER_COMPONENT(LonelyThrowsInMessage, METHOD(Poke))

class LonelyThrowsInDelayedCall : public platform::Behaviour {
  COMPONENT(LonelyThrowsInDelayedCall, platform::Behaviour)
 protected:
  void Start() override {
    game::MySuperInvoke::Run(
        0.5f, {this, [] { throw std::runtime_error("a delayed call that throws"); }});
  }
};
REGISTER_COMPONENT(LonelyThrowsInDelayedCall)

// The control: lives quietly.
class LonelyQuiet : public platform::Behaviour {
  COMPONENT(LonelyQuiet, platform::Behaviour)
 public:
  void Poke() {}

 protected:
  void Update() override {}
};
REGISTER_COMPONENT(LonelyQuiet, METHOD(Poke))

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

// Exceptions a type may throw alone because its behaviour is to throw there: the type, a part of
// the exception's text, and why.
struct ThrowsByDesign {
  std::string_view type;
  std::string_view text;
  std::string_view reason;
};
const ThrowsByDesign kThrowsByDesign[] = {
    {"MySceneLoader", "Fade Image is required!",
     "a loader created without its fade image refuses to be made: its Awake throws this text "
     "(and the object goes), so a broken loader never replaces a working one"},
};

bool ThrowsThereByDesign(const TypeInfo& type, std::string_view text) {
  for (const ThrowsByDesign& t : kThrowsByDesign)
    if (t.type == type.name && text.find(t.text) != std::string_view::npos) return true;
  return false;
}

// A record of an exception that a guard ended: the engine's ("Exception in <what> (<Type> on
// '<object>'): <error>", hooks, messages, routines, listeners) or the delayed-call facade's
// ("MySuperInvoke:<error> (...)").
bool IsEndedException(const platform::LogRecord& r) {
  return r.level == platform::LogLevel::Error &&
         (r.text.starts_with("Exception in ") || r.text.starts_with("MySuperInvoke:"));
}

void WriteLine(int fd, std::string line) {
  std::replace(line.begin(), line.end(), '\n', ' ');
  line += '\n';
  [[maybe_unused]] ssize_t n = ::write(fd, line.data(), line.size());
}

// The steps a child has reached, written as they start, so the parent can tell where a crash
// or a hang happened; and the exceptions logged in each step, "<step>\t<record>", written when
// the next step starts (so those of a step that hangs are lost with it).
class Steps {
 public:
  Steps(int stepsFd, int exceptionsFd) : stepsFd_(stepsFd), exceptionsFd_(exceptionsFd) {}
  // Reads the exceptions of `log` from now on (none: stops reading).
  void Watch(const platform::LogCapture* log) {
    log_ = log;
    seen_ = log ? log->Records().size() : 0;
  }
  void Begin(const std::string& step) {
    Flush();
    WriteLine(stepsFd_, step);
    step_ = step;
  }
  void Flush() {
    if (!log_) return;
    const std::vector<platform::LogRecord> records = log_->Records();
    for (std::size_t i = seen_; i < records.size(); ++i)
      if (IsEndedException(records[i])) WriteLine(exceptionsFd_, step_ + "\t" + records[i].text);
    seen_ = records.size();
  }

 private:
  int stepsFd_, exceptionsFd_;
  const platform::LogCapture* log_ = nullptr;
  std::size_t seen_ = 0;
  std::string step_ = "before the component";
};

// A fresh world as every test has one: temporary folders, settings in memory, app state reset.
class LoneWorld : public test_support::WorldTest {
  void TestBody() override {}
};

// The life of one component alone in `w`. Returns normally, or throws what escaped the guard.
void Play(LoneWorld& w, const TypeInfo& type, Steps& steps) {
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
}

// The whole life of one component alone, in a fresh world that ends with it.
void LiveAlone(const TypeInfo& type, Steps& steps) {
  LoneWorld w;
  steps.Watch(&w.log);
  // Also when an exception escapes: the log goes with the world.
  struct Unwatch {
    Steps& steps;
    ~Unwatch() {
      steps.Flush();
      steps.Watch(nullptr);
    }
  } unwatch{steps};
  Play(w, type, steps);
  steps.Begin("world ending (OnDisable, OnDestroy of what is left)");
  w.TearDown();
}

// In the child: nothing reaches the network (every connection goes to a closed local port) and
// the child ends without the parent's exit handlers (nor the leak check: a lonely component's
// leaks are not this test's subject).
[[noreturn]] void Child(const TypeInfo& type, int stepsFd, int exceptionsFd) {
  for (const char* proxy :
       {"ALL_PROXY", "all_proxy", "HTTPS_PROXY", "https_proxy", "HTTP_PROXY", "http_proxy"})
    ::setenv(proxy, "http://127.0.0.1:9", 1);
  ::unsetenv("NO_PROXY");
  ::unsetenv("no_proxy");
  Steps steps(stepsFd, exceptionsFd);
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

// The exceptions a child wrote, by step in the order the steps came: how many, and the distinct
// texts (the first few).
struct StepExceptions {
  std::string step;
  int count = 0;
  std::vector<std::string> texts;
};

constexpr std::size_t kTextsShown = 3;

// Reads "<step>\t<record>" lines; those `allowed` keeps are left out and counted in `allowedCount`.
template <class Allowed>
std::vector<StepExceptions> ReadExceptions(const std::string& lines, Allowed allowed,
                                           int& allowedCount) {
  std::vector<StepExceptions> steps;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string step = line.substr(0, tab), text = line.substr(tab + 1);
    if (allowed(text)) {
      ++allowedCount;
      continue;
    }
    if (steps.empty() || steps.back().step != step) steps.push_back({step, 0, {}});
    StepExceptions& s = steps.back();
    ++s.count;
    if (s.texts.size() < kTextsShown &&
        std::find(s.texts.begin(), s.texts.end(), text) == s.texts.end())
      s.texts.push_back(text);
  }
  return steps;
}

// The first steps in full, the rest counted: a hook that throws every frame throws in most.
constexpr std::size_t kStepsShown = 6;

std::string Describe(const std::vector<StepExceptions>& steps) {
  std::string out;
  int later = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const StepExceptions& s = steps[i];
    if (i >= kStepsShown) {
      later += s.count;
      continue;
    }
    out += "\n    " + std::to_string(s.count) + " in " + s.step + ":";
    for (const std::string& text : s.texts) out += "\n      " + text;
  }
  if (later > 0)
    out += "\n    and " + std::to_string(later) + " more in " +
           std::to_string(steps.size() - kStepsShown) + " later steps";
  return out;
}

// How one type lived alone: "" when it lived and died quietly, else what went wrong; and how many
// of its exceptions were those it throws by design.
struct Outcome {
  std::string fault;
  int thrownByDesign = 0;
};

// Plays `type` alone in a child.
Outcome PlayAlone(const TypeInfo& type) {
  std::string stepsPath, errorsPath, exceptionsPath;
  const int stepsFd = TempFile(stepsPath), errorsFd = TempFile(errorsPath),
            exceptionsFd = TempFile(exceptionsPath);
  const auto removeFiles = [&] {
    for (const std::string* path : {&stepsPath, &errorsPath, &exceptionsPath})
      if (!path->empty()) std::remove(path->c_str());
  };
  if (stepsFd < 0 || errorsFd < 0 || exceptionsFd < 0) {
    removeFiles();
    return {"no temporary file for the child"};
  }
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(errorsFd, STDERR_FILENO);
    Child(type, stepsFd, exceptionsFd);
  }
  ::close(stepsFd);
  ::close(errorsFd);
  ::close(exceptionsFd);
  if (pid < 0) {
    removeFiles();
    return {"fork failed"};
  }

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
  const std::string step = LastLine(ReadAll(stepsPath)), errors = ReadAll(errorsPath),
                    exceptionLines = ReadAll(exceptionsPath);
  removeFiles();

  Outcome outcome;
  const std::vector<StepExceptions> exceptions = ReadExceptions(
      exceptionLines, [&type](std::string_view text) { return ThrowsThereByDesign(type, text); },
      outcome.thrownByDesign);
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
  const std::string who = type.name + " (" + std::string(type.file) + ") ";
  if (!fault.empty())
    outcome.fault = who + fault + " at: " + step + (report.empty() ? "" : "\n" + report);
  if (!exceptions.empty())
    outcome.fault += (outcome.fault.empty() ? who : "\n  and ") +
                     "throws (the exceptions a guard ended):" + Describe(exceptions);
  return outcome;
}

class LonelyComponent : public ::testing::TestWithParam<Layer> {};

TEST_P(LonelyComponent, EveryTypeLivesAndDiesAloneWithoutCrashingOrThrowing) {
  const std::string_view layer = GetParam().name;
  const std::vector<const TypeInfo*> types = TypesOf(layer);
  ASSERT_FALSE(types.empty()) << "no component type registered in " << layer;
  std::vector<std::string> faults;
  std::set<std::string_view> threwByDesign;
  for (const TypeInfo* type : types) {
    Outcome outcome = PlayAlone(*type);
    if (!outcome.fault.empty()) faults.push_back(std::move(outcome.fault));
    if (outcome.thrownByDesign > 0) threwByDesign.insert(type->name);
  }
  std::string list;
  for (const std::string& f : faults) list += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " of " << types.size() << " types of " << layer
                              << " fail alone:" << list;
  // The list stays true: a type listed as throwing by design still throws so alone.
  for (const ThrowsByDesign& t : kThrowsByDesign)
    for (const TypeInfo* type : types) {
      if (type->name != t.type) continue;
      EXPECT_TRUE(threwByDesign.count(type->name))
          << t.type << " is listed as throwing \"" << t.text << "\" alone but did not";
    }
}

INSTANTIATE_TEST_SUITE_P(ByLayer, LonelyComponent, ::testing::ValuesIn(kLayers));

// The check itself: a type that throws where a scene would reach it is named with the step and
// the exception's text; the quiet one passes.
struct ThrowingCase {
  std::string_view type;
  std::string_view step;  // empty: no fault
  std::string_view text;
};
void PrintTo(const ThrowingCase& c, std::ostream* os) { *os << c.type; }

class LonelyComponentSeesExceptions : public ::testing::TestWithParam<ThrowingCase> {};

TEST_P(LonelyComponentSeesExceptions, TheStepAndTheTextAreNamed) {
  const ThrowingCase& c = GetParam();
  const TypeInfo* type = TypeInfo::Find(c.type);
  ASSERT_NE(type, nullptr);
  const Outcome outcome = PlayAlone(*type);
  if (c.step.empty()) {
    EXPECT_EQ(outcome.fault, "");
    return;
  }
  EXPECT_NE(outcome.fault.find(std::string(c.type) + " (tests/content/"), std::string::npos)
      << outcome.fault;
  EXPECT_NE(outcome.fault.find("throws (the exceptions a guard ended)"), std::string::npos)
      << outcome.fault;
  EXPECT_NE(outcome.fault.find(" in " + std::string(c.step) + ":"), std::string::npos)
      << outcome.fault;
  EXPECT_NE(outcome.fault.find(c.text), std::string::npos) << outcome.fault;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LonelyComponentSeesExceptions,
    ::testing::Values(
        ThrowingCase{"LonelyThrowsInUpdate", "first frames (Start, Update, LateUpdate)",
                     "Exception in Update (LonelyThrowsInUpdate on 'Lonely'): an update that "
                     "always throws"},
        ThrowingCase{"LonelyThrowsInMessage", "message Poke",
                     "Exception in Poke (LonelyThrowsInMessage on 'Lonely'): a poke that throws"},
        ThrowingCase{"LonelyThrowsInDelayedCall", "frames after the messages",
                     "MySuperInvoke:a delayed call that throws"},
        ThrowingCase{"LonelyQuiet", "", ""}));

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
