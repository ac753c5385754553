#pragma once
// The desktop preference store: a flat JSON object in a file, replaced whole on every flush so that a
// crash mid-write leaves either the old file or the new one. The previous good file is kept beside it
// (PATH.bak, always a file of its own), so that a damaged file can be replaced by the last good state whole;
// a damaged file is moved aside, never lost, and only once the state recovered from it is on disk.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_ops.h"
#include "platform/prefs.h"

namespace platform {

class FilePrefStore final : public PrefStore {
  public:
    // Larger files are damaged: the store's own are a few hundred bytes.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // Loads the file if there is one. A key named in types that holds the other type is damage.
    explicit FilePrefStore(std::filesystem::path path, PrefTypes types = {},
                           FileOps& ops = system_file_ops());

    const std::filesystem::path& path() const { return path_; }

    // $XDG_DATA_HOME/blockfall/prefs.json, else $HOME/.local/share/blockfall/prefs.json.
    static std::filesystem::path default_path();

  private:
    struct Source;

    // A failure logs one error line until a save succeeds again; the values stay in memory and every
    // flush tries again. A good file is never removed or cut short.
    void save() override;

    void load();
    void recover(const Source& damaged, const Source& generation);
    // A file that exists but cannot be read is left as it is and nothing is written.
    void keep_unreadable(const Source& main, const Source& backup);
    // Writes text to a temporary file, syncs it, renames it over path and syncs the folder.
    bool write_whole(const std::string& path, const std::string& text);
    // The first half: a synced temporary file beside path holding text; its name, or empty.
    std::string write_temp(const std::string& path, const std::string& text);
    // The second half.
    bool replace_with(const std::string& temp, const std::string& path);
    std::string temp_name(const std::string& path);
    void remove_stale_temporaries();
    bool make_folders(const std::string& folder);
    // Moves a damaged file to the next of PATH.damaged, PATH.damaged-2, ... (after the highest taken),
    // or writes a copy of its text there, and removes the oldest beyond kKeptDamaged; the name it is
    // kept under, or empty when it could not be kept.
    std::string keep_aside(const std::string& path, const std::string* copy = nullptr);
    void fail(const std::string& step, int err);

    std::filesystem::path path_;  // as given, for messages
    PrefTypes types_;
    FileOps& ops_;
    std::string file_;    // where the file really is: a symbolic link is written through
    std::string backup_;  // the previous generation, file_ + ".bak"

    // The state each file holds on disk, as the text a save writes; empty while not known.
    std::string main_text_;
    std::string backup_text_;
    // A damaged file still in place, until the state recovered from it is on disk elsewhere.
    std::string damaged_;
    std::string recovery_note_;  // logged once the damaged file is kept aside

    bool may_write_ = true;    // false for anything but a regular, readable file, or damage that cannot move
    bool failing_ = false;     // a failure is logged; quiet until a save succeeds
    bool keep_backup_ = true;  // false while something not a regular file stands at the backup's name
    bool unsynced_said_ = false;  // a folder that cannot be synced is said once
};

}  // namespace platform
