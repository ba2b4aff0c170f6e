// Settings saves on a full disk, for the store's own tests and the game's.
#pragma once

#include <sqlite3.h>

namespace test_support {

// A disk that can be made full: the default SQLite file system, whose writes fail as a full disk
// fails them while `full` is set. Installed as the default while it lives, so that it works
// the same for any user (root included) and on any machine.
class FillableDisk {
 public:
  FillableDisk() : base_(sqlite3_vfs_find(nullptr)), vfs_(*base_) {
    vfs_.zName = "fillable-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &OpenFile;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FillableDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(base_, 1);
  }
  FillableDisk(const FillableDisk&) = delete;
  FillableDisk& operator=(const FillableDisk&) = delete;

  bool full = false;

 private:
  // Ours first, the real file's own state right after it.
  struct File {
    sqlite3_file header;
    FillableDisk* disk;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->Real(); }

  static int OpenFile(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags,
                      int* outFlags) {
    auto* disk = static_cast<FillableDisk*>(vfs->pAppData);
    auto* file = reinterpret_cast<File*>(f);
    file->header.pMethods = nullptr;
    file->disk = disk;
    const int rc = disk->base_->xOpen(disk->base_, name, file->Real(), flags, outFlags);
    if (rc == SQLITE_OK) file->header.pMethods = &kMethods;
    return rc;
  }
  static int Write(sqlite3_file* f, const void* data, int size, sqlite3_int64 at) {
    if (reinterpret_cast<File*>(f)->disk->full) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), data, size, at);
  }

  // Everything but writes goes straight to the real file.
  static constexpr sqlite3_io_methods kMethods = {
      3,
      [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
      [](sqlite3_file* f, void* d, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), d, n, at);
      },
      &Write,
      [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); },
      [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
      [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); },
      [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); },
      [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); },
      [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
      [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
      },
      [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
      [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
      [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
      },
      [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
      },
      [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
      [](sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
      },
      [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), at, n, out);
      },
      [](sqlite3_file* f, sqlite3_int64 at, void* p) {
        return Real(f)->pMethods->xUnfetch(Real(f), at, p);
      },
  };

  sqlite3_vfs* base_;
  sqlite3_vfs vfs_;
};

}  // namespace test_support
