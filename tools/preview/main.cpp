// Writes pictures of the game's art to look at, without a window or GL:
//     art_preview OUT_DIR
// (scripts/preview builds and runs it).

#include <filesystem>
#include <iostream>
#include <system_error>

#include "tools/preview/sheets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: art_preview OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::cerr << "art_preview: cannot make " << dir << ": " << error.message() << "\n";
        return 1;
    }
    const bool art = preview::write_art_sheets(dir);
    const bool poses = preview::write_pose_sheets(dir);
    return art && poses ? 0 : 1;
}
