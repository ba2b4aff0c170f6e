// The picture cache of the promotion tiles: a picture address gives a texture, from a file of
// the cache folder when there is one, else from a download that is then stored there.
//
//   DownloadCachesMgr::Instance()->LoadImage(url, {[this](auto texture) {
//     if (texture) Show(texture);   // none: the download failed, keep the placeholder
//   }, this});                      // tied to the tile: a gone tile gets no call
//
// Files live in `ImagePathName`, named by `StrToMD5(url)`, holding the picture as PNG. The
// component is one per scene (`Singleton`) and empties the folder when it is made, so a picture
// is cached for one scene visit. Downloads are routines of the component: a scene change ends
// them and their callbacks never run.
//
// A download that fails (no connection, a status outside 2xx, a body that is no picture) writes
// no file and calls back with none, with one log line saying why. A cache file that no longer
// decodes is deleted and the picture downloaded again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "foundation/services/singleton.h"
#include "platform/core/bound.h"
#include "platform/core/routine.h"
#include "platform/event/event.h"
#include "platform/image/texture.h"

namespace game {

class DownloadCachesMgr : public Singleton<DownloadCachesMgr> {
  COMPONENT(DownloadCachesMgr, Singleton<DownloadCachesMgr>)

 public:
  // Receives the picture, or none when it could not be had.
  using ImageCallback = platform::Bound<std::function<void(std::shared_ptr<platform::Texture2D>)>>;

  platform::Event<> finEvent;  // raised by Finish()

  // Folder names (texts ending in "/") under the Data root; nothing uses the config folder.
  static std::string AssetCachesDir();  // <Data>/Download/
  static std::string ImagePathName();   // <Data>/Download/Image/
  static std::string TextPathName();    // <Data>/Download/Config/

  // 32 lower-case hex digits of the MD5 of the text's UTF-32LE bytes (ill-formed UTF-8 counts
  // as U+FFFD).
  static std::string StrToMD5(std::string_view str);
  std::string GetFileName(std::string_view url) const { return StrToMD5(url); }

  // A cached picture calls back before this returns; a new one after its download, frames
  // later. An empty address never calls back.
  void LoadImage(const std::string& url, ImageCallback callBack);
  // Logs "Brimwell插页:" + the address, downloads it and calls back with the decoded picture
  // (none on failure). An empty address ends it without a callback.
  platform::Routine DownloadImage(std::string imageUrl, ImageCallback callBack);

  // Makes the folder when missing, then tells whether the file is there.
  bool CheckFileExists(const std::string& path, const std::string& name);
  // Makes the folder when missing and replaces the file atomically.
  bool CreateFile(const std::string& path, const std::string& name,
                  std::span<const std::uint8_t> bytes);
  // Deletes every file below the folder whose name does not end in ".meta". False for a
  // missing folder, and (logged) for an empty path, a root folder or one outside the roots.
  bool DeleteAllFile(const std::string& fullPath);

  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;

 private:
  // Decodes a cache file; a file that does not decode is deleted (none comes back).
  std::shared_ptr<platform::Texture2D> ReadCached(const std::string& name);
};

}  // namespace game
