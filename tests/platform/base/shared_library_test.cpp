#include "platform/base/shared_library.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/log.h"

// A function the C library does not have: declared for its type only, never called.
extern "C" int no_such_function_in_libc(int);

namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::SharedLibrary;

#define LIBC_FUNCTIONS(X) X(strlen) X(atoi)
struct Libc {
  LIBC_FUNCTIONS(PLATFORM_LIBRARY_SLOT)
};
#define LIBC_WITH_MISSING_FUNCTIONS(X) X(strlen) X(no_such_function_in_libc) X(atoi)
struct LibcWithMissing {
  LIBC_WITH_MISSING_FUNCTIONS(PLATFORM_LIBRARY_SLOT)
};

std::optional<Libc> LoadLibc(SharedLibrary& library) {
  return library.Load<Libc>(
      [](SharedLibrary& lib, Libc& t) { return LIBC_FUNCTIONS(PLATFORM_LIBRARY_BIND) true; });
}

TEST(SharedLibrary, TakesTheFirstFileThatOpensAndCallsItsFunctions) {
  LogCapture log;
  SharedLibrary library("Test", {"libno-such-library.so.9", "libc.so.6"}, "doing without");
  const std::optional<Libc> libc = LoadLibc(library);
  ASSERT_TRUE(libc);
  EXPECT_EQ(library.file(), "libc.so.6");
  EXPECT_EQ(libc->strlen("four"), 4u);
  EXPECT_EQ(libc->atoi("-3"), -3);
  EXPECT_TRUE(library.Open());
  EXPECT_TRUE(log.Records().empty());  // a name tried before the one that opens is no fault
}

// Each way a library can be missing logs one warning naming who needs it, why and what it does
// instead; every later use is quiet and finds it missing still.
TEST(SharedLibrary, AMissingLibraryOrFunctionLogsOnceAndStaysMissing) {
  struct Case {
    std::vector<std::string> files;
    bool functionMissing;
    const char* why;
  };
  const Case cases[] = {
      {{"libno-such-library.so.9"}, false, "libno-such-library.so.9"},
      {{"libno-such-library.so.9", "libno-such-library.so"}, false, "libno-such-library.so"},
      {{}, false, "no file names given"},
      {{"libc.so.6"}, true, "no function no_such_function_in_libc"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    SharedLibrary library("Test", c.files, "doing without");
    std::optional<LibcWithMissing> table;
    for (int attempt = 0; attempt < 3; ++attempt) {
      table = library.Load<LibcWithMissing>([](SharedLibrary& lib, LibcWithMissing& t) {
        return LIBC_WITH_MISSING_FUNCTIONS(PLATFORM_LIBRARY_BIND) true;
      });
      EXPECT_FALSE(table);
    }
    EXPECT_FALSE(library.Open());
    std::size_t (*strlenSlot)(const char*) = nullptr;
    EXPECT_FALSE(library.Bind(strlenSlot, "strlen"));
    EXPECT_EQ(strlenSlot, nullptr);
    const std::vector<platform::LogRecord> records = log.Records();
    ASSERT_EQ(records.size(), 1u) << c.why;
    EXPECT_EQ(records[0].level, LogLevel::Warning);
    EXPECT_EQ(records[0].text.rfind("Test: cannot load ", 0), 0u) << records[0].text;
    EXPECT_NE(records[0].text.find(c.why), std::string::npos) << records[0].text;
    EXPECT_NE(records[0].text.find("; doing without"), std::string::npos) << records[0].text;
  }
}

TEST(SharedLibrary, OpenedFromManyThreadsAtOnceLogsOnce) {
  LogCapture log;
  SharedLibrary library("Test", {"libno-such-library.so.9"}, "doing without");
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&library] {
      EXPECT_FALSE(library.Open());
      SDL_TLSCleanup();  // the failed open's error text, kept by SDL for this thread
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(log.Count("cannot load"), 1);
}

}  // namespace
