#pragma once
// Records what this process asks of the disk while a journal lives: every fsync (of a file, with its
// size at that moment, or of a folder) and every rename. The test binary defines fsync and rename
// itself and hands each call on to the C library unchanged, so nothing else behaves differently.

#include <string>
#include <vector>

namespace platform::testing {

class SyncJournal {
  public:
    // "fsync file PATH SIZE", "fsync folder PATH", "rename FROM TO"; paths as the kernel names them for
    // fsync, as passed for rename.
    SyncJournal();
    ~SyncJournal();
    SyncJournal(const SyncJournal&) = delete;
    SyncJournal& operator=(const SyncJournal&) = delete;

    const std::vector<std::string>& entries() const { return entries_; }

  private:
    std::vector<std::string> entries_;
};

}  // namespace platform::testing
