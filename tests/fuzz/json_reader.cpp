// libFuzzer target for the JSON reader: any bytes as a document. Parsing never throws; a
// document that parses dumps to text that parses again to the same text, and lookups on
// anything (missing values included) stay safe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/io/json.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogs();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::Json doc = platform::Json::Parse(text);
  if (!doc) {
    if (doc.error().empty()) std::abort();  // a failure always says why
    return 0;
  }
  const std::string dumped = doc.Dump();
  if (platform::Json::Parse(dumped).Dump() != dumped) std::abort();
  for (const platform::Json& item : doc.Items()) (void)item.Text();
  for (const std::string& key : doc.Keys()) (void)doc[key]["status"][0].Int();
  (void)doc["data"]["apps"][3]["app_link"].String();
  return 0;
}
