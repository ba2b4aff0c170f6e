// A fresh folder for a benchmark's files, removed again by the caller: `where` 0 puts it in
// the temp folder (on disk, so syncs cost what they cost), 1 in /dev/shm when there is one
// (syncs cost nothing and the CPU cost shows).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace bench {

inline std::filesystem::path BenchFolder(const std::string& name, int where) {
  namespace fs = std::filesystem;
  fs::path base =
      where == 1 && fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  fs::path folder = base / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

}  // namespace bench
