/*
 * Passes a file with a subject and text to the current world's share sheet. DesktopShareSheet, the
 * default, only checks that the file exists and logs the outcome; RecordingShareSheet keeps a
 * record of each request, good or bad, with what it found out about the file. UseShareSheet swaps
 * the sheet for that world, and later Share calls go to the new one.
 */
#include "platform/device/share.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/base/log.h"
#include "platform/core/world.h"

namespace platform {

namespace {
struct ShareService {
  std::shared_ptr<ShareSheet> sheet = std::make_shared<DesktopShareSheet>();
};

std::string Describe(const std::filesystem::path& file, std::string_view subject,
                     std::string_view text) {
  return "'" + file.string() + "' (subject '" + std::string(subject) + "', text '" +
         std::string(text) + "')";
}
}  // namespace

bool IsPngFile(const std::filesystem::path& file) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::ifstream f(file, std::ios::binary);
  unsigned char head[8] = {};
  // A file that can't be opened or holds fewer than 8 bytes fails here. Only the first 8 bytes are
  // compared, so a PNG cut short after them still passes.
  if (!f.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  return std::equal(std::begin(head), std::end(head), std::begin(kSignature));
}

void DesktopShareSheet::Share(const std::filesystem::path& file, std::string_view subject,
                              std::string_view text) {
  // The error_code overload turns a file system error into false instead of an exception.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Warning("Share: no file " + Describe(file, subject, text) + "; nothing shared");
    return;
  }
  Log::Info("Share: " + Describe(file, subject, text));
}

void RecordingShareSheet::Share(const std::filesystem::path& file, std::string_view subject,
                                std::string_view text) {
  ShareRecord r;
  r.file = file;
  r.subject = std::string(subject);
  r.text = std::string(text);
  if (World* w = World::TryCurrent()) {
    r.frame = w->clock().frameCount();
    r.time = w->clock().time();
  }
  std::error_code ec;
  r.fileExists = std::filesystem::is_regular_file(file, ec);
  r.isPng = r.fileExists && IsPngFile(file);
  if (!r.isPng)
    Log::Warning("Share: " + Describe(file, subject, text) +
                 (r.fileExists ? " is not a PNG file" : " does not exist"));
  records_.push_back(std::move(r));
}

void Share(const std::filesystem::path& file, std::string_view subject, std::string_view text) {
  World::Current().Service<ShareService>().sheet->Share(file, subject, text);
}

void UseShareSheet(std::shared_ptr<ShareSheet> sheet) {
  // Null restores the desktop sheet, so the stored pointer is never null and Share needs no check.
  World::Current().Service<ShareService>().sheet =
      sheet ? std::move(sheet) : std::make_shared<DesktopShareSheet>();
}

}  // namespace platform
