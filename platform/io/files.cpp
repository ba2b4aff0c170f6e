#include "platform/io/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <system_error>

#include "platform/base/log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

struct RootInfo {
  const char* option;  // "--data-dir="
  const char* env;
};
constexpr std::array<RootInfo, 3> kRoots{{
    {"--data-dir=", "GAME_DATA_DIR"},
    {"--assets-dir=", "GAME_ASSETS_DIR"},
    {"--cache-dir=", "GAME_CACHE_DIR"},
}};

std::mutex g_folders_mutex;
std::array<fs::path, 3> g_roots;  // empty: not chosen yet
std::string g_app_name = "carservice";

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

fs::path Absolute(const fs::path& p) {
  std::error_code ec;
  fs::path a = fs::absolute(p, ec);
  return (ec ? p : a).lexically_normal();
}

fs::path ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path{} : exe.parent_path();
}

// True if `folder` is a real folder (not a link) of this user that nobody else may enter.
bool IsPrivateFolder(const fs::path& folder) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

// Without a home folder, data goes to a folder of this user under the temp folder, made with
// mode 0700: a name others can predict must not be one they can create first. When that name
// is taken by someone else (or is open to others), a fresh folder with a random name is used.
fs::path PrivateTempFolder() {
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  fs::path mine = temp / (g_app_name + "-" + std::to_string(::getuid()));
  ::mkdir(mine.c_str(), 0700);
  if (IsPrivateFolder(mine)) return mine;
  std::string pattern = (temp / (g_app_name + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data())) {
    Log::Warning("Folders: " + mine.string() + " belongs to someone else or is open to others; " +
                 "using " + pattern);
    return pattern;
  }
  Log::Error("Folders: cannot make a private folder under " + temp.string());
  return mine;
}

// $XDG_<kind>_HOME/<app>, else ~/<fallback>/<app>. The XDG rules ignore relative values.
fs::path XdgFolder(const char* xdg_var, const char* home_relative) {
  fs::path xdg = Env(xdg_var);
  if (xdg.is_absolute()) return xdg / g_app_name;
  fs::path home = Env("HOME");
  if (home.is_absolute()) return home / home_relative / g_app_name;
  fs::path fallback = PrivateTempFolder() / home_relative;
  Log::Warning("Folders: neither " + std::string(xdg_var) + " nor HOME is set; using " +
               fallback.string());
  return fallback;
}

fs::path DefaultRoot(Root root) {
  switch (root) {
    case Root::Data:
      return XdgFolder("XDG_DATA_HOME", ".local/share");
    case Root::Cache:
      return XdgFolder("XDG_CACHE_HOME", ".cache");
    case Root::Assets: {
      fs::path exe = ExecutableFolder();
      if (exe.empty()) {
        Log::Warning("Folders: the executable's folder is unknown; assets from the data folder");
        return DefaultRoot(Root::Data) / "assets";
      }
      return exe / "assets";
    }
  }
  return {};
}

// The root, chosen from the environment or the default on first use; the lock must be held.
const fs::path& RootLocked(Root root) {
  fs::path& slot = g_roots[static_cast<std::size_t>(root)];
  if (slot.empty()) {
    std::string env = Env(kRoots[static_cast<std::size_t>(root)].env);
    slot = Absolute(env.empty() ? DefaultRoot(root) : fs::path(env));
  }
  return slot;
}

// `p` without a trailing separator, so that "/a/b/" and "/a/b" compare equal.
fs::path Trimmed(fs::path p) {
  p = p.lexically_normal();
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

// True if `inner` is `outer` or lies beneath it, comparing whole path elements.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return o == outer.end();
}

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::atomic<unsigned> g_temp_counter{0};

// A failure, logged as a warning.
Status Failed(std::string why) {
  Log::Warning("Files: " + why);
  return Status::Fail(std::move(why));
}

// The name as a path, or a logged refusal when it resolves to nothing.
fs::path Target(const fs::path& name, const char* operation) {
  fs::path p = Folders::Resolve(name);
  if (p.empty() && !name.empty())
    Log::Warning(std::string("Files: ") + operation + " refused for \"" + name.string() + "\"");
  return p;
}

// The real location of `p`: links and ".." resolved in the part that exists. The last element
// is not followed: a write replaces a link there and a delete removes it, never its target.
fs::path RealLocation(const fs::path& p) {
  std::error_code ec;
  fs::path parent = fs::weakly_canonical(p.parent_path(), ec);
  if (ec) return {};
  return Trimmed(p.has_filename() ? parent / p.filename() : parent);
}

// The innermost of the three roots that holds the real location `real` (or is it), if any. A
// root configured as "/" holds nothing here: it would hold everything.
std::optional<Root> InnermostRoot(const fs::path& real) {
  std::optional<Root> found;
  std::size_t depth = 0;
  if (real.empty()) return found;
  for (Root r : {Root::Data, Root::Assets, Root::Cache}) {
    std::error_code ec;
    fs::path root = Trimmed(fs::weakly_canonical(Folders::Get(r), ec));
    if (ec || root.empty() || root == root.root_path() || !IsWithin(real, root)) continue;
    // Deeper wins; on a tie (two roots set to one folder) the earlier, more durable one stays.
    const auto elements = static_cast<std::size_t>(std::distance(root.begin(), root.end()));
    if (!found || elements > depth) found = r, depth = elements;
  }
  return found;
}

// The root that the real location of `p` lies in, or a logged refusal when it is in none.
// Writes and deletes go only there, whatever the name says and wherever links inside lead.
Result<Root> InsideRoots(const fs::path& p, const char* operation) {
  if (std::optional<Root> root = InnermostRoot(RealLocation(p))) return *root;
  return Failed(std::string(operation) + " refused for " + p.string() +
                ": it is outside the data, assets and cache folders");
}

// Temp files of atomic writes: ".wr-<pid>-<n>.tmp", short whatever the target's name.
constexpr std::string_view kTempPrefix = ".wr-";
constexpr std::string_view kTempSuffix = ".tmp";

std::string TempName() {
  return std::string(kTempPrefix) + std::to_string(::getpid()) + "-" +
         std::to_string(g_temp_counter++) + std::string(kTempSuffix);
}

// The writer's pid of one of our temp names, or 0 for any other name.
long TempOwner(const std::string& name) {
  if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return 0;
  const std::string_view middle(name.data() + kTempPrefix.size(),
                                name.size() - kTempPrefix.size() - kTempSuffix.size());
  const auto dash = middle.find('-');
  if (dash == 0 || dash == std::string_view::npos) return 0;
  long pid = 0;
  for (char c : middle.substr(0, dash)) {
    if (c < '0' || c > '9' || pid > 1'000'000'000) return 0;
    pid = pid * 10 + (c - '0');
  }
  for (char c : middle.substr(dash + 1))
    if (c < '0' || c > '9') return 0;
  return middle.size() > dash + 1 ? pid : 0;
}

std::mutex g_swept_mutex;
std::set<fs::path> g_swept;  // folders already cleaned of stale temps in this run

// Removes temp files that a writer which no longer runs left behind (a crash between create
// and rename), the first time a folder is written in a run.
void SweepStaleTemps(const fs::path& folder) {
  {
    std::lock_guard lock(g_swept_mutex);
    if (!g_swept.insert(folder).second) return;
  }
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const long pid = TempOwner(it->path().filename().string());
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running
    std::error_code removeEc;
    if (it->is_regular_file(removeEc)) fs::remove(it->path(), removeEc);
  }
}

std::atomic<std::size_t> g_max_read_bytes{Files::kDefaultMaxReadBytes};

// Whether an atomic write waits for the disk. A sync costs a disk flush (tens of milliseconds on
// a slow card, per file and again per folder), worth it for what cannot be made again.
enum class Sync { FileAndFolder, None };

// Writes through a temp file in the same folder, renamed over `p`. With Sync::FileAndFolder the
// temp file is synced before the rename and the folder after it, so that the new content is on
// the disk once this returns; without, the rename alone keeps readers from seeing a part. A
// failure is not logged here: it gives the system's reason alone in `cause`, for the caller to
// log as its root's rule says.
Status WriteAtomically(const fs::path& p, std::span<const std::uint8_t> bytes, Sync sync,
                       std::string& cause) {
  std::error_code ec;
  fs::path folder = p.parent_path();
  fs::create_directories(folder, ec);
  SweepStaleTemps(folder);

  const auto failed = [&](std::string why) {
    cause = std::move(why);
    return Status::Fail("cannot write " + p.string() + ": " + cause);
  };
  // A hidden name unique to this process and call, in the same folder so the rename is atomic.
  fs::path temp = folder / TempName();
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return failed(ErrnoText());
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && (sync == Sync::None || ::fsync(fd) == 0);
  std::string error = ok ? "" : ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoText();
  }
  if (ok && ::rename(temp.c_str(), p.c_str()) != 0) {
    ok = false;
    error = ErrnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return failed(error);
  }
  if (sync == Sync::FileAndFolder) SyncFolder(folder);
  return {};
}

// Writes into the cache folder that fail, told one line per cause: a cache folder that cannot
// be written (a file in its place, a parent the player cannot write, a full disk) fails every
// picture a scene keeps, and a line for each would drown the log. The first failure of a cause
// is a warning naming the folder; later ones of the same cause are debug lines with a count;
// the first write that works again says so once. Writes come from the main thread and the
// picture maker's, hence the lock. Forgotten when the cache folder is set again.
struct CacheFailures {
  std::mutex mutex;
  std::string cause;  // of the failures being counted, "" while writes work
  long failed = 0;
};
CacheFailures g_cache_failures;

void ForgetCacheFailures() {
  std::lock_guard lock(g_cache_failures.mutex);
  g_cache_failures.cause.clear();
  g_cache_failures.failed = 0;
}

void CacheWriteFailed(const fs::path& p, const std::string& cause) {
  std::lock_guard lock(g_cache_failures.mutex);
  CacheFailures& f = g_cache_failures;
  if (cause == f.cause) {
    ++f.failed;
    Log::Debug("Files: cannot write " + p.string() + ": " + cause + " (" +
               std::to_string(f.failed) + " writes into the cache folder failed so)");
    return;
  }
  f.cause = cause;
  f.failed = 1;
  Log::Warning("Files: cannot write into the cache folder " + Folders::Cache().string() + ": " +
               cause + " (" + p.string() + "); what it would keep is made again when needed, " +
               "and later writes failing the same way are debug lines");
}

void CacheWriteWorked() {
  std::lock_guard lock(g_cache_failures.mutex);
  CacheFailures& f = g_cache_failures;
  if (f.failed == 0) return;
  Log::Info("Files: writing into the cache folder " + Folders::Cache().string() +
            " works again, after " + std::to_string(f.failed) + " writes failed");
  f.cause.clear();
  f.failed = 0;
}

}  // namespace

// ---- Folders ----

void Folders::Configure(int argc, const char* const* argv) {
  for (int i = 1; i < argc && argv && argv[i]; ++i) {
    std::string_view arg = argv[i];
    for (std::size_t r = 0; r < kRoots.size(); ++r) {
      std::string_view option = kRoots[r].option;
      if (arg.substr(0, option.size()) == option && arg.size() > option.size())
        Set(static_cast<Root>(r), fs::path(arg.substr(option.size())));
    }
  }
  std::lock_guard lock(g_folders_mutex);
  for (Root r : {Root::Data, Root::Assets, Root::Cache}) RootLocked(r);
}

fs::path Folders::Get(Root root) {
  std::lock_guard lock(g_folders_mutex);
  return RootLocked(root);
}
fs::path Folders::Data() { return Get(Root::Data); }
fs::path Folders::Assets() { return Get(Root::Assets); }
fs::path Folders::Cache() { return Get(Root::Cache); }

void Folders::Set(Root root, const fs::path& folder) {
  if (root == Root::Cache) ForgetCacheFailures();
  std::lock_guard lock(g_folders_mutex);
  g_roots[static_cast<std::size_t>(root)] = folder.empty() ? fs::path{} : Absolute(folder);
}

void Folders::SetAppName(std::string_view name) {
  std::lock_guard lock(g_folders_mutex);
  g_app_name = name.empty() ? "carservice" : std::string(name);
}

void Folders::Reset() {
  ForgetCacheFailures();
  std::lock_guard lock(g_folders_mutex);
  for (auto& r : g_roots) r.clear();
  g_app_name = "carservice";
}

fs::path Folders::Resolve(const fs::path& name) {
  if (name.empty()) return {};
  if (name.is_absolute()) return name.lexically_normal();
  fs::path data = Data();
  fs::path full = (data / name).lexically_normal();
  if (!IsWithin(Trimmed(full), Trimmed(data))) {
    Log::Warning("Files: \"" + name.string() + "\" leads out of the data folder");
    return {};
  }
  return full;
}

// ---- Files ----

bool Files::Exists(const fs::path& name) {
  fs::path p = Folders::Resolve(name);
  std::error_code ec;
  return !p.empty() && fs::exists(p, ec);
}

bool Files::FileExists(const fs::path& name) {
  fs::path p = Folders::Resolve(name);
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

bool Files::FolderExists(const fs::path& name) {
  fs::path p = Folders::Resolve(name);
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

Status Files::CreateFolder(const fs::path& name) {
  fs::path p = Target(name, "create folder");
  if (p.empty()) return Status::Fail("cannot create folder \"" + name.string() + "\"");
  if (Result<Root> inside = InsideRoots(p, "create folder"); !inside) return inside.status();
  std::error_code ec;
  fs::create_directories(p, ec);
  if (fs::is_directory(p, ec)) return {};
  return Failed("cannot create folder " + p.string());
}

void Files::SetMaxReadBytes(std::size_t bytes) {
  g_max_read_bytes = bytes == 0 ? kDefaultMaxReadBytes : bytes;
}
std::size_t Files::MaxReadBytes() { return g_max_read_bytes; }

namespace {
// A regular file open for reading; its descriptor is closed with it.
struct ReadableFile {
  int fd = -1;
  std::uintmax_t size = 0;
  ReadableFile() = default;
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;
  ~ReadableFile() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens `p` into `file`: a missing file is a plain failure (an answer, not logged), anything
// else that stops the read (no access, not a regular file) is logged.
Status OpenReadable(const fs::path& p, ReadableFile& file) {
  file.fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) {
    std::string why = "cannot read " + p.string() + ": " + ErrnoText();
    return errno == ENOENT ? Status::Fail(why) : Failed(why);
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return Failed("cannot read " + p.string() + ": " + ErrnoText());
  if (!S_ISREG(st.st_mode)) return Failed(p.string() + " is not a file");
  file.size = static_cast<std::uintmax_t>(st.st_size);
  return {};
}
}  // namespace

Result<std::vector<std::uint8_t>> Files::ReadBytes(const fs::path& name) {
  fs::path p = Target(name, "read");
  if (p.empty()) return Status::Fail("cannot read \"" + name.string() + "\"");
  ReadableFile file;
  if (Status opened = OpenReadable(p, file); !opened) return opened;
  const int fd = file.fd;
  // Whole-file reads have a cap, so a huge file is a failure instead of an exhausted memory.
  const std::size_t cap = MaxReadBytes();
  auto tooLarge = [&] {
    return Failed("cannot read " + p.string() + ": larger than " + std::to_string(cap) + " bytes");
  };
  if (file.size > cap) return tooLarge();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size));
  std::size_t got = 0;
  while (true) {
    if (got == bytes.size()) {
      // The file may have grown since fstat: a small read tells, before the buffer grows (for
      // the usual file, read whole already, growing would copy it all for nothing).
      std::uint8_t more[4096];
      const ssize_t n = ::read(fd, more, sizeof more);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Failed("cannot read " + p.string() + ": " + ErrnoText());
      if (n == 0) break;
      if (bytes.size() + static_cast<std::size_t>(n) > cap) return tooLarge();
      bytes.resize(std::min(cap + 1, std::max<std::size_t>(bytes.size() * 2, 64 * 1024)));
      std::memcpy(bytes.data() + got, more, static_cast<std::size_t>(n));
      got += static_cast<std::size_t>(n);
      continue;
    }
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failed("cannot read " + p.string() + ": " + ErrnoText());
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > cap) return tooLarge();
  bytes.resize(got);
  return bytes;
}

Status Files::ReadExactly(const fs::path& name,
                          std::initializer_list<std::span<std::uint8_t>> parts) {
  return ReadExactly(name, parts, {});
}

Status Files::ReadExactly(const fs::path& name,
                          std::initializer_list<std::span<std::uint8_t>> parts,
                          const std::function<void(std::span<const std::uint8_t>)>& each) {
  fs::path p = Target(name, "read");
  if (p.empty()) return Status::Fail("cannot read \"" + name.string() + "\"");
  ReadableFile file;
  if (Status opened = OpenReadable(p, file); !opened) return opened;
  const int fd = file.fd;
  std::uintmax_t total = 0;
  for (std::span<std::uint8_t> part : parts) total += part.size();
  const auto wrongSize = [&] { return Status::Fail(p.string() + " is not of the size expected"); };
  if (file.size != total) return wrongSize();
  // Without `each`, a part is asked for whole: fewer calls.
  const std::size_t piece = each ? kReadPiece : std::numeric_limits<std::size_t>::max();
  for (std::span<std::uint8_t> part : parts) {
    for (std::size_t got = 0; got < part.size();) {
      const ssize_t n = ::read(fd, part.data() + got, std::min(piece, part.size() - got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Failed("cannot read " + p.string() + ": " + ErrnoText());
      if (n == 0) return wrongSize();  // shrunk since fstat
      if (each) each(part.subspan(got, static_cast<std::size_t>(n)));
      got += static_cast<std::size_t>(n);
    }
  }
  return {};
}

Result<std::uintmax_t> Files::ReadHead(const fs::path& name, std::span<std::uint8_t> head) {
  fs::path p = Target(name, "read");
  if (p.empty()) return Status::Fail("cannot read \"" + name.string() + "\"");
  ReadableFile file;
  if (Status opened = OpenReadable(p, file); !opened) return opened;
  const auto tooShort = [&] { return Status::Fail(p.string() + " is shorter than its head"); };
  if (file.size < head.size()) return tooShort();
  for (std::size_t got = 0; got < head.size();) {
    const ssize_t n = ::read(file.fd, head.data() + got, head.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failed("cannot read " + p.string() + ": " + ErrnoText());
    if (n == 0) return tooShort();  // shrunk since fstat
    got += static_cast<std::size_t>(n);
  }
  return file.size;
}

Result<std::string> Files::ReadText(const fs::path& name) {
  auto bytes = ReadBytes(name);
  if (!bytes) return bytes.status();
  std::string text(bytes->begin(), bytes->end());
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

Result<std::vector<std::string>> Files::ReadLines(const fs::path& name) {
  auto text = ReadText(name);
  if (!text) return text.status();
  std::vector<std::string> lines;
  std::string_view rest = *text;
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  return lines;
}

Status Files::WriteBytes(const fs::path& name, std::span<const std::uint8_t> bytes) {
  fs::path p = Target(name, "write");
  if (p.empty() || !p.has_filename())
    return Failed("cannot write \"" + name.string() + "\": no file name");
  const Result<Root> inside = InsideRoots(p, "write");
  if (!inside) return inside.status();
  const bool cache = *inside == Root::Cache;
  std::string cause;
  Status written = WriteAtomically(p, bytes, cache ? Sync::None : Sync::FileAndFolder, cause);
  if (!cache) {
    if (!written) Log::Warning("Files: " + written.error());
  } else if (written) {
    CacheWriteWorked();
  } else {
    CacheWriteFailed(p, cause);
  }
  return written;
}

Status Files::WriteUserFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec).lexically_normal();
  if (ec || !p.has_filename())
    return Failed("cannot write \"" + path.string() + "\": no file name");
  std::string cause;
  Status written = WriteAtomically(p, bytes, Sync::FileAndFolder, cause);
  if (!written) Log::Warning("Files: " + written.error());
  return written;
}

Status Files::WriteText(const fs::path& name, std::string_view text) {
  return WriteBytes(name, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

Status Files::Delete(const fs::path& name) {
  fs::path p = Target(name, "delete");
  if (p.empty()) return Status::Fail("cannot delete \"" + name.string() + "\"");
  if (Result<Root> inside = InsideRoots(p, "delete"); !inside) return inside.status();
  std::error_code ec;
  auto status = fs::symlink_status(p, ec);
  if (!fs::exists(status)) return {};
  if (fs::is_directory(status))
    return Failed(p.string() + " is a folder; Delete removes only files");
  if (!fs::remove(p, ec) && ec) return Failed("cannot delete " + p.string() + ": " + ec.message());
  return {};
}

std::vector<std::string> Files::ListFiles(const fs::path& folder) {
  std::vector<std::string> files;
  fs::path p = Target(folder, "list");
  std::error_code ec;
  if (p.empty() || !fs::is_directory(p, ec)) return files;
  fs::recursive_directory_iterator it(p, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (it->is_regular_file(type_ec)) files.push_back(it->path().string());
  }
  if (ec) Log::Warning("Files: listing " + p.string() + " stopped early: " + ec.message());
  std::sort(files.begin(), files.end());
  return files;
}

Status Files::DeleteFolder(const fs::path& folder) {
  auto refuse = [&](std::string_view why) {
    return Failed("refused to delete \"" + folder.string() + "\": " + std::string(why));
  };
  if (folder.empty()) return refuse("empty path");
  fs::path p = Folders::Resolve(folder);
  if (p.empty()) return refuse("not a usable path");

  // Compare real locations, so neither ".." nor a link inside a root can lead elsewhere.
  std::error_code ec;
  fs::path real = Trimmed(fs::weakly_canonical(p, ec));
  if (ec) return refuse("cannot resolve it: " + ec.message());
  bool inside = false;
  for (Root r : {Root::Data, Root::Assets, Root::Cache}) {
    fs::path root = Trimmed(fs::weakly_canonical(Folders::Get(r), ec));
    if (ec || root.empty() || root == root.root_path()) continue;  // "/" contains everything
    if (real == root) return refuse("it is a root folder");
    inside = inside || IsWithin(real, root);
  }
  if (!inside) return refuse("it is outside the data, assets and cache folders");

  fs::remove_all(p, ec);
  if (ec) return Failed("cannot delete " + p.string() + " completely: " + ec.message());
  return {};
}

}  // namespace platform
