#pragma once
// The calls through which the file preference store reaches the disk, so that tests can put a disk
// that loses power in their place. Every call returns 0 or the errno value of its failure.

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

enum class FileKind { missing, regular, other };

class FileOps {
  public:
    virtual ~FileOps() = default;

    // Up to limit + 1 bytes of a regular file (more means it is larger than limit). A path that is not
    // a regular file is not opened, or read: kind says so and text stays empty. Never blocks.
    virtual int read_file(const std::string& path, std::size_t limit, std::string& text, FileKind& kind) = 0;
    // Where writes to path go: the final target of a symbolic link, whether or not that exists yet,
    // else path itself.
    virtual std::string resolve(const std::string& path) = 0;
    virtual int exists(const std::string& path, bool& found) = 0;
    // Whether two paths are names of one file; false when either is missing.
    virtual int same_file(const std::string& a, const std::string& b, bool& same) = 0;

    // A new file, which must not exist yet (EEXIST otherwise), open for writing.
    virtual int create(const std::string& path, int& fd) = 0;
    virtual int write(int fd, const char* data, std::size_t size, std::size_t& written) = 0;
    virtual int sync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int unlink(const std::string& path) = 0;
    // One folder, in a parent that exists; EEXIST when it is there already.
    virtual int make_folder(const std::string& path) = 0;
    // Makes the entries of a folder (creations, renames, removals) durable.
    virtual int sync_folder(const std::string& path) = 0;
    // The names of the entries in a folder.
    virtual int list_folder(const std::string& path, std::vector<std::string>& names) = 0;

    // This process's id, and whether one of that id runs: temporary files are named after their writer.
    virtual int process_id() = 0;
    virtual bool process_running(int id) = 0;
};

// The real calls.
FileOps& system_file_ops();

}  // namespace platform
