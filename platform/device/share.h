// The share sheet: hands a file (a saved screenshot) with a subject and a text to the system's
// sharing dialog.
//
//   Share(cachePath / "shared img.png", "Thanks for playing", "Enjoy Game!");
//
// Fire and forget: nothing comes back. A missing file shares nothing and logs. The sheet is
// replaceable: the desktop one (the default) only logs what would be shared; tests use the
// recording one, which also checks that the file exists and is a PNG. State lives in the current
// world. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void Share(const std::filesystem::path& file, std::string_view subject,
                     std::string_view text) = 0;
};

// Logs the request (and a warning when the file is missing).
class DesktopShareSheet : public ShareSheet {
 public:
  void Share(const std::filesystem::path& file, std::string_view subject,
             std::string_view text) override;
};

struct ShareRecord {
  std::filesystem::path file;
  std::string subject, text;
  std::int64_t frame = 0;
  double time = 0;  // game time
  bool fileExists = false;
  bool isPng = false;  // the file starts with the PNG signature
};

class RecordingShareSheet : public ShareSheet {
 public:
  const std::vector<ShareRecord>& records() const { return records_; }
  void Share(const std::filesystem::path& file, std::string_view subject,
             std::string_view text) override;

 private:
  std::vector<ShareRecord> records_;
};

// True if the file exists and begins with the eight PNG signature bytes.
bool IsPngFile(const std::filesystem::path& file);

void Share(const std::filesystem::path& file, std::string_view subject, std::string_view text);
// None restores the desktop sheet.
void UseShareSheet(std::shared_ptr<ShareSheet> sheet);

}  // namespace platform
