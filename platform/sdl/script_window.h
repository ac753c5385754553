#pragma once
// A scripted run in a real window, with real drawing and sound: the same script, runner, fixed frame
// time, seed and trace as a headless run (see platform/script/headless.h), paced to the display so it
// can be watched. The player's mouse and keys are left out, so the run stays the script's alone.
// `screenshot PATH` saves the frame as a PNG.

#include <ostream>

#include "platform/script/options.h"
#include "platform/script/scripted_run.h"
#include "platform/sdl/desktop_options.h"

namespace platform::sdl {

// Exit status: 0 when the script ran to its end; 1 when the window or the fonts cannot be had, or the
// window was closed first; 2 for a bad script, as headless.
int run_script_in_window(const script::RunOptions& options, const DesktopOptions& desktop,
                         const script::SceneFactory& factory, std::ostream& out, std::ostream& err);

}  // namespace platform::sdl
