/*
 * Moves a replay's bytes to and from disk through the system's FileOps, without looking at their
 * format. A status of 0 means success, and the first other one skips the remaining steps and
 * becomes the message. Messages begin with the path the caller gave, not the resolved one.
 */
#include "platform/replay/replay_file.h"

#include <cstring>

#include "platform/file_ops.h"
#include "platform/replay/replay_codec.h"

namespace platform::replay {
namespace {

std::string reason(int status) {
    return std::strerror(status);
}

}  // namespace

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    FileOps& ops = system_file_ops();
    // The temporary name is built on the resolved path, so the rename stays within one folder:
    // process 42 writes target.tmp-42.
    const std::string target = ops.resolve(path);
    const std::string temporary = target + ".tmp-" + std::to_string(ops.process_id());
    ops.unlink(temporary);  // one left by a writer of this id that died
    int fd = -1;
    int status = ops.create(temporary, fd);
    if (status == 0) {
        std::size_t done = 0;
        // A write may take only part of the bytes; done marks where the next one goes on.
        while (status == 0 && done < bytes.size()) {
            std::size_t written = 0;
            status = ops.write(fd, reinterpret_cast<const char*>(bytes.data()) + done, bytes.size() - done,
                               written);
            done += written;
        }
        if (status == 0) status = ops.sync(fd);
        // Closed even after a failed write, so the descriptor is not leaked; an earlier failure
        // keeps its status.
        const int closed = ops.close(fd);
        if (status == 0) status = closed;
        if (status == 0) status = ops.rename(temporary, target);
        if (status != 0) ops.unlink(temporary);
    }
    if (status != 0) error = path + ": " + reason(status);
    return status == 0;
}

std::optional<std::vector<std::uint8_t>> read_file(const std::string& path, std::string& error) {
    std::string text;
    FileKind kind = FileKind::missing;
    const int status = system_file_ops().read_file(path, kMaxFileBytes, text, kind);
    if (kind == FileKind::missing && status == 0) {
        error = path + ": no such file";
        return std::nullopt;
    }
    if (kind == FileKind::other) {
        error = path + ": not a regular file";
        return std::nullopt;
    }
    if (status != 0) {
        error = path + ": " + reason(status);
        return std::nullopt;
    }
    // Exactly 4194304 bytes still pass; one more is refused.
    if (text.size() > kMaxFileBytes) {
        error = path + ": the replay is too long (more than " + std::to_string(kMaxFileBytes) + " bytes)";
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace platform::replay
