/*
 * Splits the argument list in one pass: recognised options go into options, the others are kept in
 * their original order, and args is replaced only once the whole list has been accepted.
 */
#include "platform/sdl/desktop_options.h"

namespace platform::sdl {

bool take_desktop_options(std::vector<std::string_view>& args, DesktopOptions& options, std::string& error) {
    std::vector<std::string_view> rest;
    bool font_dir_seen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--exit-after-first-frame") {
            // The flag itself records that the option was seen, so options must come in with it
            // false.
            if (options.exit_after_first_frame) {
                error = "--exit-after-first-frame is given twice";
                return false;
            }
            options.exit_after_first_frame = true;
        } else if (arg == "--font-dir") {
            if (font_dir_seen) {
                error = "--font-dir is given twice";
                return false;
            }
            // An empty argument counts as missing, since an empty font_dir means the default
            // folder.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--font-dir needs a folder";
                return false;
            }
            font_dir_seen = true;
            options.font_dir = std::filesystem::path(args[++i]);
        } else {
            rest.push_back(arg);
        }
    }
    args = std::move(rest);
    return true;
}

}  // namespace platform::sdl
