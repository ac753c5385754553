#include "platform/file_ops.h"
#include "platform/replay/replay_file.h"
#include "platform/replay/replay_shelf.h"

namespace platform::replay {
namespace {

// None kept is no error; one that cannot be read is.
std::optional<std::vector<std::uint8_t>> read_kept(const std::string& path, std::string& error) {
    bool found = false;
    if (system_file_ops().exists(path, found) == 0 && !found) return std::nullopt;
    return read_file(path, error);
}

}  // namespace

ReplayShelf::ReplayShelf(std::filesystem::path beside)
    : write_file_(&write_file), read_file_(&read_kept), beside_(std::move(beside)) {
}

}  // namespace platform::replay
