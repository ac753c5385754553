#pragma once
// The desktop preference store: a flat JSON object in a file, replaced whole on every flush so that a
// crash mid-write leaves either the old file or the new one. A damaged file is moved aside, never lost.

#include <filesystem>

#include "platform/prefs.h"

namespace platform {

class FilePrefStore final : public PrefStore {
public:
    // Loads the file if there is one; a damaged file is kept aside and every readable key salvaged.
    explicit FilePrefStore(std::filesystem::path path);

    // Write failures log one error line; the values stay in memory for the next try.
    void flush() override;

    const std::filesystem::path& path() const { return path_; }

    // $XDG_DATA_HOME/blockfall/prefs.json, else $HOME/.local/share/blockfall/prefs.json.
    static std::filesystem::path default_path();

private:
    void load();
    void keep_damaged(const std::string& reason);

    std::filesystem::path path_;
    // False when a damaged file could not be moved aside: writing would destroy it.
    bool may_write_ = true;
};

}  // namespace platform
