/*
 * Serves pictures by address from a disk folder and goes to the network on a miss. LoadImage
 * hashes the address into a file name and tries ReadCached; otherwise it starts DownloadImage with
 * a wrapped callback that stores the PNG through CreateFile before passing the texture on. The
 * folder itself is the record of what is cached, so no index has to be kept in step. Awake empties
 * it through DeleteAllFile, whose path check keeps deletion below the known roots.
 */
#include "host/more_games/download_caches.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/base/hash.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/core/http_service.h"
#include "platform/image/http_image.h"
#include "platform/image/image_codec.h"
#include "platform/io/files.h"

namespace game {

namespace fs = std::filesystem;
namespace Files = platform::Files;
namespace Folders = platform::Folders;
namespace Log = platform::Log;
using platform::Texture2D;

REGISTER_COMPONENT(DownloadCachesMgr, METHOD(Play), METHOD(Finish))

namespace {

// The real place of a folder, without a trailing separator.
fs::path Real(const fs::path& p) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(p, ec).lexically_normal();
  // A path such as /a/data/ iterates with an empty last element. Left in, it would make a root
  // look one level deeper than itself and pass BelowARoot, so it is cut here.
  if (!real.has_filename() && real.has_parent_path()) real = real.parent_path();
  return real;
}

// Strictly below one of the data, assets and cache roots: never a root itself, never outside.
bool BelowARoot(const fs::path& folder) {
  const fs::path real = Real(folder);
  for (platform::Root root :
       {platform::Root::Data, platform::Root::Assets, platform::Root::Cache}) {
    const fs::path top = Real(Folders::Get(root));
    // Paths are compared element by element, not as text: with root /a/data, /a/data/Download
    // leaves Download over and passes, /a/database differs at its last name and fails, and /a/data
    // itself leaves nothing over and fails.
    const auto [t, r] = std::mismatch(top.begin(), top.end(), real.begin(), real.end());
    if (t == top.end() && r != real.end()) return true;
  }
  return false;
}

}  // namespace

std::string DownloadCachesMgr::AssetCachesDir() { return Folders::Data().string() + "/Download/"; }
std::string DownloadCachesMgr::ImagePathName() { return AssetCachesDir() + "Image/"; }
std::string DownloadCachesMgr::TextPathName() { return AssetCachesDir() + "Config/"; }

std::string DownloadCachesMgr::StrToMD5(std::string_view str) {
  return platform::Md5Hex(platform::Utf8ToUtf32Le(str));
}

void DownloadCachesMgr::Awake() { DeleteAllFile(ImagePathName()); }

// ------------------------------------------------------------------------------ pictures

void DownloadCachesMgr::LoadImage(const std::string& url, ImageCallback callBack) {
  const std::string name = StrToMD5(url);
  if (CheckFileExists(ImagePathName(), name)) {
    // A file that exists may still give no texture; ReadCached has then tried to remove it, and
    // control falls through to the download.
    if (std::shared_ptr<Texture2D> cached = ReadCached(name)) {
      callBack.Call("cached picture", std::move(cached));
      return;
    }
  }
  // The caller's callback is copied in because the download ends after LoadImage has returned.
  // Storing comes first since the texture is moved away at the end; a failed encode or write costs
  // only the cache file, and the caller still gets the picture.
  auto store = [this, name, callBack](std::shared_ptr<Texture2D> texture) mutable {
    if (texture) {
      std::vector<std::uint8_t> png;
      if (platform::Status s = platform::ImageCodec::EncodePng(*texture, png); !s)
        Log::Warning("Picture cache: could not encode " + name + ": " + s.error());
      else
        CreateFile(ImagePathName(), name, png);
    }
    callBack.Call("downloaded picture", std::move(texture));
  };
  StartRoutine(DownloadImage(url, ImageCallback(std::move(store), this)));
}

// Both parameters are taken by value: the coroutine keeps its own copies across the wait, where
// references to the caller's objects could dangle.
platform::Routine DownloadCachesMgr::DownloadImage(std::string imageUrl, ImageCallback callBack) {
  Log::Info("Brimwell插页:" + imageUrl);
  if (imageUrl.empty()) co_return;
  platform::HttpRequest request = platform::Http().Download(imageUrl);
  auto done = platform::WaitUntilDone(request);
  co_await done;
  auto texture = Texture2D::Create();
  if (platform::Status s = platform::DecodeDownload(request.response(), *texture); !s) {
    Log::Warning("Picture cache: " + imageUrl + ": " + s.error());
    texture = nullptr;
  }
  callBack.Call("picture download", std::move(texture));
}

std::shared_ptr<Texture2D> DownloadCachesMgr::ReadCached(const std::string& name) {
  const fs::path file = fs::path(ImagePathName()) / name;
  auto texture = Texture2D::Create();
  platform::Status s;
  if (auto bytes = Files::ReadBytes(file); !bytes)
    s = platform::Status::Fail(bytes.error());
  else
    s = platform::ImageCodec::Decode(*bytes, *texture, platform::ImageCodec::kDownloadMaxPixels);
  // Read and decode errors meet here, so a file that vanished after the existence check is handled
  // like a broken one.
  if (s) return texture;
  Log::Warning("Picture cache: " + file.string() + " does not decode (" + s.error() +
               "); downloading it again");
  (void)Files::Delete(file);
  return nullptr;
}

// ------------------------------------------------------------------------------ files

bool DownloadCachesMgr::CheckFileExists(const std::string& path, const std::string& name) {
  (void)Files::CreateFolder(path);
  return Files::FileExists(fs::path(path) / name);
}

bool DownloadCachesMgr::CreateFile(const std::string& path, const std::string& name,
                                   std::span<const std::uint8_t> bytes) {
  (void)Files::CreateFolder(path);
  const platform::Status s = Files::WriteBytes(fs::path(path) / name, bytes);
  if (!s) Log::Warning("Picture cache: could not write " + name + ": " + s.error());
  return s.ok();
}

bool DownloadCachesMgr::DeleteAllFile(const std::string& fullPath) {
  const fs::path folder = fullPath.empty() ? fs::path() : Folders::Resolve(fullPath);
  if (folder.empty() || !BelowARoot(folder)) {
    Log::Warning("Picture cache: refused to empty '" + fullPath +
                 "' (only folders inside the data, assets or cache folder)");
    return false;
  }
  if (!Files::FolderExists(folder)) return false;
  const std::vector<std::string> files = Files::ListFiles(folder);
  Log::Info("Picture cache: " + std::to_string(files.size()) + " files in " + fullPath);
  for (const std::string& file : files) {
    if (file.ends_with(".meta")) continue;
    Log::Info("Picture cache: delete " + file);
    (void)Files::Delete(file);  // one already gone counts as deleted
  }
  // True means the folder was accepted and walked; an empty folder or a file that could not be
  // deleted gives it too.
  return true;
}

}  // namespace game
