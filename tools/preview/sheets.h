#pragma once
// The pictures the preview tool writes, each into `dir`. False, with the reason printed, when a file
// cannot be written.

#include <filesystem>

namespace preview {

// A contact sheet of every sprite, the background panels side by side, and mock-ups of a run's screen.
bool write_art_sheets(const std::filesystem::path& dir);
// Frames of each of the hero's clips, posed by the animator itself, standing on a block.
bool write_pose_sheets(const std::filesystem::path& dir);

}  // namespace preview
