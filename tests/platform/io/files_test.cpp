#include "platform/io/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>

#include "platform/base/log.h"
#include "platform/image/image_codec.h"
#include "tests/platform/io/temp_folder.h"

namespace {

namespace Folders = platform::Folders;
using platform::LogCapture;
using platform::Texture2D;
namespace ImageCodec = platform::ImageCodec;
using platform::LogLevel;
using platform::LogRecord;
using platform::Result;
using platform::Root;
using platform_test::TempFolder;
namespace Files = platform::Files;
namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  ~ScopedEnv() {
    for (const auto& [name, old] : saved_) {
      if (old) {
        ::setenv(name.c_str(), old->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  void Set(const std::string& name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name.c_str(), value, 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// The three roots in a temp folder, with an "outside" folder next to them.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folders::Set(Root::Data, tmp_ / "data");
    Folders::Set(Root::Assets, tmp_ / "assets");
    Folders::Set(Root::Cache, tmp_ / "cache");
    for (const char* f : {"data", "assets", "cache", "outside"}) fs::create_directories(tmp_ / f);
  }
  void TearDown() override { Folders::Reset(); }

  static std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder tmp_;
};

TEST_F(FilesTest, RelativeNamesResolveAgainstThePersistentFolder) {
  fs::path cwd_file = fs::current_path() / "Photo.png";
  ASSERT_FALSE(fs::exists(cwd_file));
  ASSERT_TRUE(Files::WriteText("Photo.png", "png"));
  EXPECT_TRUE(fs::is_regular_file(tmp_ / "data" / "Photo.png"));
  EXPECT_FALSE(fs::exists(cwd_file));
  EXPECT_TRUE(Files::FileExists("Photo.png"));
  EXPECT_EQ(Files::ReadText(tmp_ / "data" / "Photo.png"), "png");  // absolute names too
  EXPECT_EQ(Folders::Resolve("Pictures/a.png"), tmp_ / "data" / "Pictures" / "a.png");
}

TEST_F(FilesTest, RelativeNamesCannotClimbOutOfThePersistentFolder) {
  LogCapture log;
  for (const char* name : {"../outside/x.txt", "a/../../outside/x.txt", ".."}) {
    EXPECT_EQ(Folders::Resolve(name), fs::path{}) << name;
    EXPECT_FALSE(Files::WriteText(name, "x")) << name;
  }
  EXPECT_TRUE(Names(tmp_ / "outside").empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "leads out of the data folder"));
  EXPECT_EQ(Folders::Resolve("a/../b.txt"), tmp_ / "data" / "b.txt");  // staying inside is fine
}

TEST_F(FilesTest, ExistsAndCreateFolder) {
  EXPECT_FALSE(Files::Exists(""));
  EXPECT_FALSE(Files::CreateFolder(""));
  EXPECT_TRUE(Files::CreateFolder("Download/Image"));
  EXPECT_TRUE(Files::CreateFolder("Download/Image"));  // already there
  EXPECT_TRUE(Files::FolderExists("Download/Image"));
  EXPECT_FALSE(Files::FileExists("Download/Image"));
  EXPECT_TRUE(Files::Exists("Download"));
  Files::WriteText("Download/file", "x");
  EXPECT_FALSE(Files::CreateFolder("Download/file"));  // a file is in the way
  EXPECT_FALSE(Files::FolderExists("Download/file"));
}

TEST_F(FilesTest, BytesRoundTripAndMissingFilesReadAsNothing) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 31));
  ASSERT_TRUE(Files::WriteBytes("deep/er/blob.bin", bytes));  // parent folders created
  EXPECT_EQ(Files::ReadBytes("deep/er/blob.bin"), bytes);
  ASSERT_TRUE(Files::WriteBytes("empty.bin", {}));
  EXPECT_EQ(Files::ReadBytes("empty.bin"), std::vector<std::uint8_t>{});

  LogCapture log;
  EXPECT_FALSE(Files::ReadBytes("missing.bin"));
  EXPECT_FALSE(Files::ReadLines("missing.txt"));
  EXPECT_EQ(log.Records().size(), 0u);     // a missing file is an answer, not a fault
  EXPECT_FALSE(Files::ReadBytes("deep"));  // a folder is
  EXPECT_TRUE(log.Contains("is not a file"));
}

// A kept picture is read straight into a small header and a large pixel buffer: the bytes land
// in order across the parts, and only a file of exactly their size is read.
TEST_F(FilesTest, ReadExactlyFillsThePartsOrFailsOnAnotherSize) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 100003; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 31));
  ASSERT_TRUE(Files::WriteBytes("kept.bin", bytes));
  std::uint8_t head[3] = {};
  std::vector<std::uint8_t> body(bytes.size() - 3, 0xEE);
  ASSERT_TRUE(Files::ReadExactly("kept.bin", {head, body}));
  EXPECT_TRUE(std::equal(head, head + 3, bytes.begin()));
  EXPECT_TRUE(std::equal(body.begin(), body.end(), bytes.begin() + 3));

  // Seen piece by piece as it comes in, in order, each within one part and none over a piece's
  // size: a file of a few pieces, so the pieces are told apart.
  std::vector<std::uint8_t> large(3 * Files::kReadPiece + 5);
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(Files::WriteBytes("large.bin", large));
  std::vector<std::uint8_t> seen, into(large.size() - 3);
  std::vector<std::size_t> pieces;
  ASSERT_TRUE(Files::ReadExactly("large.bin", {head, into}, [&](std::span<const std::uint8_t> p) {
    seen.insert(seen.end(), p.begin(), p.end());
    pieces.push_back(p.size());
  }));
  EXPECT_EQ(seen, large);
  EXPECT_EQ(pieces.front(), 3u) << "the head alone";
  EXPECT_GE(pieces.size(), 5u);
  EXPECT_LE(*std::max_element(pieces.begin(), pieces.end()), Files::kReadPiece);

  LogCapture log;
  for (std::size_t size : {bytes.size() - 4, bytes.size() - 2}) {
    std::vector<std::uint8_t> other(size, 0xEE);
    EXPECT_FALSE(Files::ReadExactly("kept.bin", {head, other})) << size;
  }
  EXPECT_FALSE(Files::ReadExactly("missing.bin", {head, body}));
  EXPECT_EQ(log.Records().size(), 0u);  // another version or none at all: made anew, no fault
  ASSERT_TRUE(Files::CreateFolder("folder"));
  EXPECT_FALSE(Files::ReadExactly("folder", {head}));
  EXPECT_TRUE(log.Contains("is not a file"));
}

// A header alone, without the rest: the file's size comes back with it; a file shorter than the
// header, or none, fails without a word.
TEST_F(FilesTest, ReadHeadReadsTheStartAndTellsTheSize) {
  ASSERT_TRUE(Files::WriteText("kept.bin", "PIX2 and the rest"));
  std::uint8_t head[4] = {};
  const Result<std::uintmax_t> size = Files::ReadHead("kept.bin", head);
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, 17u);
  EXPECT_EQ(std::string(head, head + 4), "PIX2");
  LogCapture log;
  std::uint8_t large[18] = {};
  EXPECT_FALSE(Files::ReadHead("kept.bin", large));
  EXPECT_FALSE(Files::ReadHead("missing.bin", head));
  EXPECT_EQ(log.Records().size(), 0u);
}

// Writes into a cache folder that cannot be written are told one line per cause: the first a
// warning naming the folder and why, each later one of that cause a debug line with the count,
// and the first that works again an info line. Writes elsewhere warn each time, as before; a
// cache folder set anew starts afresh.
TEST_F(FilesTest, ACacheFolderThatCannotBeWrittenIsOneWarningPerCause) {
  const fs::path notAFolder = tmp_ / "cache-file";
  std::ofstream(notAFolder) << "x";
  Folders::Set(Root::Cache, notAFolder);
  LogCapture log;
  log.EnableDebug();
  for (int i = 0; i < 5; ++i)
    EXPECT_FALSE(Files::WriteText(notAFolder / "art" / (std::to_string(i) + ".px"), "x"));
  const auto count = [&](LogLevel level) {
    int n = 0;
    for (const LogRecord& r : log.Records()) n += r.level == level;
    return n;
  };
  EXPECT_EQ(count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot write into the cache folder " +
                                                  notAFolder.string() + ": Not a directory"));
  EXPECT_EQ(count(LogLevel::Debug), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Debug, "(5 writes into the cache folder failed so)"));

  // Elsewhere every failure is a warning of its own.
  fs::create_directories(tmp_ / "data" / "taken");
  EXPECT_FALSE(Files::WriteText("taken", "x"));
  EXPECT_FALSE(Files::WriteText("taken", "x"));
  EXPECT_EQ(count(LogLevel::Warning), 3);

  // The folder set anew: its own first failure is a warning again.
  Folders::Set(Root::Cache, notAFolder);
  EXPECT_FALSE(Files::WriteText(notAFolder / "a.px", "x"));
  EXPECT_EQ(count(LogLevel::Warning), 4);

  // The folder made writable again: one line says so, later writes none.
  log.Clear();
  fs::remove(notAFolder);
  EXPECT_TRUE(Files::WriteText(notAFolder / "b.px", "x"));
  EXPECT_TRUE(Files::WriteText(notAFolder / "c.px", "x"));
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(log.Records()[0].level, LogLevel::Info);
  EXPECT_NE(log.Records()[0].text.find("works again, after 1 writes failed"), std::string::npos)
      << log.Records()[0].text;
}

TEST_F(FilesTest, AtomicWritesReplaceTheFileAndLeaveNoTempFiles) {
  ASSERT_TRUE(Files::WriteText("save.json", "old"));
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(Files::WriteText("save.json", std::to_string(i)));
  EXPECT_EQ(Files::ReadText("save.json"), "19");
  EXPECT_EQ(Names(tmp_ / "data"), std::vector<std::string>{"save.json"});
  // The same in the other roots (the cache folder's writes are not synced, but as atomic), and
  // in a cache folder set inside the data folder.
  for (const fs::path& folder : {tmp_ / "assets", tmp_ / "cache", tmp_ / "data" / "cache"}) {
    if (folder == tmp_ / "data" / "cache") Folders::Set(Root::Cache, folder);
    for (int i = 0; i < 20; ++i)
      ASSERT_TRUE(Files::WriteText(folder / "kept.px", std::to_string(i)));
    EXPECT_EQ(Files::ReadText(folder / "kept.px"), "19") << folder;
    EXPECT_EQ(Names(folder), std::vector<std::string>{"kept.px"}) << folder;
  }
  fs::remove_all(tmp_ / "data" / "cache");

  // A failed write (a folder has the name) leaves nothing behind either.
  fs::create_directories(tmp_ / "data" / "taken");
  fs::create_directories(tmp_ / "data" / "taken" / "inner");
  LogCapture log;
  EXPECT_FALSE(Files::WriteText("taken", "x"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot write"));
  EXPECT_EQ(Names(tmp_ / "data"), (std::vector<std::string>{"save.json", "taken"}));
  EXPECT_TRUE(fs::is_directory(tmp_ / "data" / "taken" / "inner"));
}

TEST_F(FilesTest, TextLines) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\n\n", {"", ""}},
      {"\xEF\xBB\xBF"
       "汽车\n",
       {"汽车"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Files::WriteText("lines.txt", c.text));
    EXPECT_EQ(Files::ReadLines("lines.txt"), c.lines) << c.text;
  }
  ASSERT_TRUE(Files::WriteText("bom.txt", "\xEF\xBB\xBFx"));
  EXPECT_EQ(Files::ReadText("bom.txt"), "x");
  EXPECT_EQ(Files::ReadBytes("bom.txt")->size(), 4u);  // written as given
}

TEST_F(FilesTest, DeleteRemovesFilesOnly) {
  Files::WriteText("a.txt", "x");
  EXPECT_TRUE(Files::Delete("a.txt"));
  EXPECT_FALSE(Files::Exists("a.txt"));
  EXPECT_TRUE(Files::Delete("a.txt"));  // missing is fine
  EXPECT_TRUE(Files::Delete("no/such/folder/a.txt"));
  Files::CreateFolder("keep");
  Files::WriteText("keep/inside", "x");
  LogCapture log;
  EXPECT_FALSE(Files::Delete("keep"));
  EXPECT_TRUE(Files::FileExists("keep/inside"));
  EXPECT_TRUE(log.Contains("removes only files"));
}

TEST_F(FilesTest, ListFilesIsRecursiveSortedAndFull) {
  for (const char* name : {"b.png", "a/z.png", "a/b/c.txt", "a/a.png"})
    Files::WriteText(fs::path("Image") / name, "x");
  Files::CreateFolder("Image/empty");
  const fs::path base = tmp_ / "data" / "Image";
  EXPECT_EQ(Files::ListFiles("Image"),
            (std::vector<std::string>{base / "a/a.png", base / "a/b/c.txt", base / "a/z.png",
                                      base / "b.png"}));
  EXPECT_TRUE(Files::ListFiles("Nothing").empty());
  EXPECT_TRUE(Files::ListFiles("").empty());
}

// What a cache clean may and may not remove.
TEST_F(FilesTest, RecursiveDeleteIsRefusedOutsideTheRoots) {
  std::ofstream(tmp_ / "outside" / "precious.txt") << "keep me";
  fs::create_symlink(tmp_ / "outside", tmp_ / "cache" / "link");
  const fs::path refused[] = {
      "",
      "/Download/Image/",
      "/",
      tmp_ / "outside",
      tmp_ / "data",            // a root itself
      tmp_ / "cache/",          // also with a trailing separator
      tmp_ / "cache/x/../..",   // climbs out
      tmp_ / "cache" / "link",  // a link inside that leads out
      tmp_ / "cache" / "link" / "precious.txt",
      tmp_ / "data_other",  // shares a prefix with a root, but is not inside it
  };
  for (const fs::path& p : refused) {
    LogCapture log;
    EXPECT_FALSE(Files::DeleteFolder(p)) << p;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused to delete")) << p;
  }
  EXPECT_EQ(Files::ReadText(tmp_ / "outside" / "precious.txt"), "keep me");
  EXPECT_TRUE(fs::is_directory(tmp_ / "data"));
  EXPECT_TRUE(fs::is_directory(tmp_ / "cache"));
}

TEST_F(FilesTest, RecursiveDeleteInsideARootRemovesEverything) {
  Files::WriteText(tmp_ / "cache" / "Image" / "a" / "1.png", "x");
  Files::WriteText(tmp_ / "cache" / "Image" / "2.png", "x");
  Files::WriteText("Download/Image/3.png", "x");  // relative: in the data folder
  EXPECT_TRUE(Files::DeleteFolder(tmp_ / "cache" / "Image"));
  EXPECT_FALSE(fs::exists(tmp_ / "cache" / "Image"));
  EXPECT_TRUE(Files::DeleteFolder("Download/Image/"));
  EXPECT_FALSE(fs::exists(tmp_ / "data" / "Download" / "Image"));
  EXPECT_TRUE(fs::is_directory(tmp_ / "data" / "Download"));
  EXPECT_TRUE(Files::DeleteFolder(tmp_ / "cache" / "never-made"));
}

TEST_F(FilesTest, AFilesystemRootAsARootContainsNothing) {
  Folders::Set(Root::Cache, "/");
  LogCapture log;
  EXPECT_FALSE(Files::DeleteFolder(tmp_ / "outside"));
}

// Writes and deletes follow the real location: neither a link inside a root nor an absolute
// name reaches a file elsewhere. Reads may come from anywhere.
TEST_F(FilesTest, WritesAndDeletesStayInsideTheRootsWhateverTheName) {
  const fs::path precious = tmp_ / "outside" / "precious.txt";
  std::ofstream(precious) << "keep me";
  fs::create_directory_symlink(tmp_ / "outside", tmp_ / "data" / "escape");
  LogCapture log;
  EXPECT_FALSE(Files::WriteText("escape/new.txt", "x"));
  EXPECT_FALSE(Files::WriteText("escape/precious.txt", "overwritten"));
  EXPECT_FALSE(Files::CreateFolder("escape/sub"));
  EXPECT_FALSE(Files::Delete("escape/precious.txt"));
  EXPECT_FALSE(Files::Delete(precious));  // absolute, outside every root
  EXPECT_FALSE(Files::WriteText(tmp_ / "outside" / "other.txt", "x"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "outside the data, assets and cache folders"));
  EXPECT_EQ(Files::ReadText(precious), "keep me");
  EXPECT_EQ(Names(tmp_ / "outside"), std::vector<std::string>{"precious.txt"});

  // Absolute names inside a root are fine; a link there is removed, never what it points to.
  EXPECT_TRUE(Files::WriteText(tmp_ / "cache" / "c.txt", "c"));
  EXPECT_TRUE(Files::Delete(tmp_ / "cache" / "c.txt"));
  fs::create_symlink(precious, tmp_ / "data" / "link.txt");
  EXPECT_TRUE(Files::Delete("link.txt"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(tmp_ / "data" / "link.txt")));
  EXPECT_EQ(Files::ReadText(precious), "keep me");
}

TEST_F(FilesTest, WholeFileReadsHaveASizeCapAndSayWhyTheyFail) {
  fs::resize_file((std::ofstream(tmp_ / "data" / "huge.bin"), tmp_ / "data" / "huge.bin"),
                  std::uintmax_t(64) << 30);  // sparse: 64 GiB that take no room
  LogCapture log;
  auto huge = Files::ReadBytes("huge.bin");
  EXPECT_FALSE(huge);
  EXPECT_NE(huge.error().find("larger than"), std::string::npos) << huge.error();
  Texture2D texture;
  EXPECT_FALSE(ImageCodec::ReadFile(tmp_ / "data" / "huge.bin", texture));

  Files::SetMaxReadBytes(4);
  ASSERT_TRUE(Files::WriteText("four.txt", "1234"));
  ASSERT_TRUE(Files::WriteText("five.txt", "12345"));
  EXPECT_EQ(Files::ReadText("four.txt"), "1234");
  EXPECT_FALSE(Files::ReadText("five.txt"));
  Files::SetMaxReadBytes(0);  // back to the default
  EXPECT_EQ(Files::MaxReadBytes(), Files::kDefaultMaxReadBytes);
  EXPECT_EQ(Files::ReadText("five.txt"), "12345");

  auto missing = Files::ReadBytes("missing.bin");
  EXPECT_NE(missing.error().find(std::strerror(ENOENT)), std::string::npos) << missing.error();
}

TEST_F(FilesTest, LongNamesWriteAndStaleTempFilesAreCleanedUp) {
  const std::string name(250, 'n');
  ASSERT_TRUE(Files::WriteText(name, "long"));
  EXPECT_EQ(Files::ReadText(name), "long");

  // Temps left by a writer that no longer runs go the first time their folder is written.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const fs::path folder = tmp_ / "cache" / "pictures";
  fs::create_directories(folder);
  const std::string stale = ".wr-" + std::to_string(dead) + "-3.tmp";
  const std::string running = ".wr-1-0.tmp";  // pid 1 always runs
  for (const std::string& n : {stale, running, std::string(".wr-x-1.tmp"), std::string("a.png")})
    std::ofstream(folder / n) << "partial";
  ASSERT_TRUE(Files::WriteText(folder / "b.png", "b"));
  EXPECT_EQ(Names(folder),
            (std::vector<std::string>{".wr-1-0.tmp", ".wr-x-1.tmp", "a.png", "b.png"}));
}

// ---- Where the roots come from ----

class FolderSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    Folders::Reset();
    for (const char* v :
         {"GAME_DATA_DIR", "GAME_ASSETS_DIR", "GAME_CACHE_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
      env_.Set(v, nullptr);
  }
  void TearDown() override { Folders::Reset(); }
  ScopedEnv env_;
};

TEST_F(FolderSettings, OptionsWinOverEnvironmentWhichWinsOverDefaults) {
  env_.Set("GAME_DATA_DIR", "/env/data");
  env_.Set("GAME_CACHE_DIR", "/env/cache");
  env_.Set("XDG_DATA_HOME", "/xdg/data");
  const char* argv[] = {"game", "--data-dir=/opt/data", "--frames=3", "--assets-dir=/opt/assets",
                        "--cache-dir="};
  Folders::Configure(5, argv);
  EXPECT_EQ(Folders::Data(), "/opt/data");
  EXPECT_EQ(Folders::Assets(), "/opt/assets");
  EXPECT_EQ(Folders::Cache(), "/env/cache");  // an empty option sets nothing
}

TEST_F(FolderSettings, XdgDefaults) {
  env_.Set("HOME", "/home/kid");
  EXPECT_EQ(Folders::Data(), "/home/kid/.local/share/carservice");
  EXPECT_EQ(Folders::Cache(), "/home/kid/.cache/carservice");
  EXPECT_EQ(Folders::Assets().filename(), "assets");
  EXPECT_TRUE(Folders::Assets().is_absolute());

  Folders::Reset();
  env_.Set("XDG_DATA_HOME", "/xdg/data");
  env_.Set("XDG_CACHE_HOME", "relative/is/ignored");
  Folders::SetAppName("othergame");
  EXPECT_EQ(Folders::Data(), "/xdg/data/othergame");
  EXPECT_EQ(Folders::Cache(), "/home/kid/.cache/othergame");
}

// Without a home folder, data goes to a folder of this user that nobody else can enter, and a
// name someone else took first is not used.
TEST_F(FolderSettings, WithoutHomeTheDataFolderIsPrivateToThisUser) {
  TempFolder temp;
  env_.Set("HOME", nullptr);
  env_.Set("TMPDIR", temp.path().c_str());
  const fs::path mine = temp / ("carservice-" + std::to_string(::getuid()));
  EXPECT_EQ(Folders::Data(), mine / ".local/share");
  struct stat st {};
  ASSERT_EQ(::lstat(mine.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::getuid());

  Folders::Reset();
  fs::remove_all(mine);
  fs::create_directory_symlink(temp.path(), mine);  // a squatter's link
  const fs::path data = Folders::Data();
  EXPECT_NE(data.parent_path().parent_path(), mine);
  EXPECT_EQ(data.parent_path().parent_path().parent_path(), temp.path());
  ASSERT_EQ(::lstat(data.parent_path().parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(FolderSettings, RelativeSettingsBecomeAbsoluteOnce) {
  Folders::Set(Root::Data, "rel/data");
  EXPECT_EQ(Folders::Data(), fs::current_path() / "rel/data");
  Folders::Set(Root::Data, "");  // back to the default
  env_.Set("GAME_DATA_DIR", "/env/data");
  EXPECT_EQ(Folders::Data(), "/env/data");
}

}  // namespace
