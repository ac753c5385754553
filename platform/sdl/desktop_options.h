#pragma once
// The desktop's own command-line options, taken out before the shared ones are parsed:
//   --font-dir DIR             where the fonts are (default: "fonts" beside the executable)
//   --exit-after-first-frame   end once the first frame is shown (start-up timing)

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

struct DesktopOptions {
    std::filesystem::path font_dir;  // empty: the default
    bool exit_after_first_frame = false;
};

// Removes the desktop options from args. False on a missing value or a repeated option, with the
// reason in error.
bool take_desktop_options(std::vector<std::string_view>& args, DesktopOptions& options, std::string& error);

}  // namespace platform::sdl
