#pragma once
// A scripted run without a window or sound: checks the script, builds the scene, plays the script at a
// fixed frame time and writes the trace. The scene and any commands of its own come from the factory.

#include <ostream>

#include "platform/script/options.h"
#include "platform/script/scripted_run.h"

namespace platform::script {

// Exit status: 0 when the script ran to its end; 2 for a script that cannot be read, a bad line or a
// failed command, with "FILE:LINE: what is wrong" on err.
int run_headless(const RunOptions& options, const SceneFactory& factory, std::ostream& out,
                 std::ostream& err);

}  // namespace platform::script
