#include "platform/base/shared_library.h"

#include <SDL_error.h>
#include <SDL_loadso.h>

#include <utility>

#include "platform/base/log.h"

namespace platform {

SharedLibrary::SharedLibrary(std::string user, std::vector<std::string> files, std::string fallback)
    : user_(std::move(user)), fallback_(std::move(fallback)), files_(std::move(files)) {}

bool SharedLibrary::Open() {
  std::lock_guard lock(mutex_);
  if (tried_) return handle_ != nullptr;
  tried_ = true;
  std::string why = "no file names given";
  for (const std::string& name : files_) {
    if ((handle_ = SDL_LoadObject(name.c_str()))) {
      file_ = name;
      return true;
    }
    why = SDL_GetError();
  }
  Fail(why);
  return false;
}

void* SharedLibrary::Function(const char* name) {
  std::lock_guard lock(mutex_);
  if (!handle_) return nullptr;
  void* function = SDL_LoadFunction(handle_, name);
  if (!function) Fail(std::string("it has no function ") + name);
  return function;
}

// The handle is not closed: the functions bound before the missing one are dropped with the
// table, but their library may have started threads of its own on load.
void SharedLibrary::Fail(const std::string& why) {
  handle_ = nullptr;
  const std::string& name = file_.empty() && !files_.empty() ? files_.front() : file_;
  Log::Warning(user_ + ": cannot load " + name + " (" + why + "); " + fallback_);
}

}  // namespace platform
