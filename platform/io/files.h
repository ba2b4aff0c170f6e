// Folders and files: the three root folders the game writes and reads, and safe whole-file
// operations on them.
//
// Roots:
// - Data: persistent data (settings database, saved pictures). Kept between runs.
// - Assets: streaming assets (data tables shipped beside the game; writable on desktop).
// - Cache: temporary cache (downloaded pictures, rasterised art); may be cleaned at any time,
//   and is written without syncs (see WriteBytes).
//
// Each root is chosen, first match wins, by a command-line option (`--data-dir=`,
// `--assets-dir=`, `--cache-dir=`, passed to Folders::Configure), an environment variable
// (GAME_DATA_DIR, GAME_ASSETS_DIR, GAME_CACHE_DIR), or the default:
// - Data:   $XDG_DATA_HOME/<app>, else ~/.local/share/<app>
// - Cache:  $XDG_CACHE_HOME/<app>, else ~/.cache/<app>
// - Assets: "assets" in the folder of the running executable
// (<app> is "carservice" unless Folders::SetAppName says otherwise.) Tests set them directly.
// Relative root settings are made absolute against the working directory once, when set.
//
// Names: every operation takes a name that is either absolute, or relative to the Data root
// ("Photo.png" is <Data>/Photo.png, never a file in the working directory). A relative name
// that climbs out of the Data root with ".." is refused with a warning. Writes and deletes
// (WriteBytes, WriteText, CreateFolder, Delete, DeleteFolder) go only where the real location,
// links resolved, lies inside one of the three roots: an absolute name elsewhere, or a link in
// a root that leads out, is refused. Reads may come from anywhere. Nothing here throws;
// failures are logged and come back as a failed Status or Result saying why. Reads and writes
// may come from any thread (pictures are made ahead into the cache folder off the main thread).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace platform {

enum class Root { Data, Assets, Cache };

namespace Folders {
// Reads the `--data-dir=` style options from the command line (other arguments are left for
// others to read) and the environment, then fills every root not set by them with its
// default.
void Configure(int argc, const char* const* argv);
// The roots. Before Configure or Set they come from the environment and defaults.
std::filesystem::path Data();
std::filesystem::path Assets();
std::filesystem::path Cache();
std::filesystem::path Get(Root root);
// Sets a root directly (tests use temp folders). An empty path returns it to its default.
void Set(Root root, const std::filesystem::path& folder);
// The application folder name used in the XDG defaults.
void SetAppName(std::string_view name);
// Forgets every setting: roots are derived afresh on next use.
void Reset();
// The full path for a name, as described at the top; an empty path when the name is empty or
// a relative name escapes the Data root (logged).
std::filesystem::path Resolve(const std::filesystem::path& name);
}  // namespace Folders

namespace Files {
bool Exists(const std::filesystem::path& name);  // a file or a folder
bool FileExists(const std::filesystem::path& name);
bool FolderExists(const std::filesystem::path& name);
// Creates the folder and its parents; ok if it exists afterwards.
Status CreateFolder(const std::filesystem::path& name);

// Whole-file reads refuse files larger than a cap (a setting; 0 restores the default), so
// that a huge file fails instead of exhausting memory.
inline constexpr std::size_t kDefaultMaxReadBytes = std::size_t(256) << 20;
void SetMaxReadBytes(std::size_t bytes);
std::size_t MaxReadBytes();

// The whole content, or why there is none (with the system's reason): missing (not logged),
// unreadable or too large (logged).
Result<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& name);
Result<std::string> ReadText(const std::filesystem::path& name);  // a UTF-8 BOM dropped
// The lines of a UTF-8 text without their "\n" or "\r\n"; a final line break adds no empty
// line, a leading byte-order mark is dropped.
Result<std::vector<std::string>> ReadLines(const std::filesystem::path& name);
// The whole content read straight into `parts`, one after another, for a large file kept in
// buffers of the caller's own (no copy through a vector of bytes). A file whose size is not
// the parts' total fails without a log line, as a missing one does (e.g. a kept file from
// another version: the caller makes it anew); an unreadable one fails logged.
Status ReadExactly(const std::filesystem::path& name,
                   std::initializer_list<std::span<std::uint8_t>> parts);
// The same, with `each` called on every piece as soon as it is read, in order: a part is read in
// pieces of at most kReadPiece bytes, so each is still in the processor's cache when `each` sees
// it (to checksum what is read without a second pass over memory).
inline constexpr std::size_t kReadPiece = std::size_t(256) << 10;
Status ReadExactly(const std::filesystem::path& name,
                   std::initializer_list<std::span<std::uint8_t>> parts,
                   const std::function<void(std::span<const std::uint8_t>)>& each);
// The file's first `head.size()` bytes read into `head`, and the file's whole size, without
// reading the rest (a kept file's header, to tell whether it is current). A file shorter than
// `head` fails without a log line, as a missing one does; an unreadable one fails logged.
Result<std::uintmax_t> ReadHead(const std::filesystem::path& name, std::span<std::uint8_t> head);

// Creates or replaces the file atomically: the bytes go to a temp file in the same folder that
// is then renamed over the name, so readers (and a crash of the game) see the old content or
// the new, never a part. Missing parent folders are created. Temp names are short
// (".wr-<pid>-<n>.tmp"), so any valid file name can be written; temps a crashed writer left are
// removed the first time their folder is written in a later run.
//
// Durability follows the root the file's real location lies in (the innermost one, when one
// root lies inside another):
// - Data and Assets: durable. The temp file is synced before the rename and the folder after
//   it, so the new content survives a power loss once the call returns.
// - Cache: not synced. A cache can be made again, and a sync per file made a first start wait
//   on the disk. After a power loss (not a crash of the game) a cache file may be missing,
//   empty, short or hold other bytes (zeros) at its full length: whoever reads the cache checks
//   what it reads, its content included (kept pictures carry a checksum: content/art_kept.h).
//
// A failed write is logged as a warning saying why, but in the cache folder one line per cause:
// the first write into it that fails for a reason (the folder is a file, cannot be made, the
// disk is full) is a warning naming the folder; later ones failing the same way are debug lines
// with their count, and the first that works again says so in an info line. So a cache folder
// that cannot be written costs one warning a run, however many pictures a scene keeps; the
// callers go on without what they would have kept.
Status WriteBytes(const std::filesystem::path& name, std::span<const std::uint8_t> bytes);
// The same with UTF-8 text (written as given, no byte-order mark).
Status WriteText(const std::filesystem::path& name, std::string_view text);
// The same atomic, durable write to a path the person running the game chose (a command-line
// option, relative to the working directory), without the roots check. Never for names that
// come from game data, a server or the device.
Status WriteUserFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Deletes one file. A missing file counts as deleted; a folder is refused (see DeleteFolder).
Status Delete(const std::filesystem::path& name);
// Every regular file under the folder (recursively, not following folder links) as full
// paths, sorted, so that walks are deterministic. Empty when the folder is missing.
std::vector<std::string> ListFiles(const std::filesystem::path& folder);
// Deletes a folder (or file) and everything in it. Refused, with a warning and a failure, unless
// the resolved path lies strictly inside one of the three roots: an empty name, a path
// outside the roots ("/Download/Image/"), a link leading out of them, and a root itself are
// all refused, so a cache clean can never remove a user's folder. To empty a root, delete the
// sub-folders it holds. A missing folder counts as deleted.
Status DeleteFolder(const std::filesystem::path& folder);
}  // namespace Files

}  // namespace platform
