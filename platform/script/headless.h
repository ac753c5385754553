#pragma once
// A scripted run without a window or sound: checks the script, builds the scene, plays the script at a
// fixed frame time and writes the trace. The scene and any commands of its own come from the factory.

#include <functional>
#include <ostream>

#include "platform/script/command_registry.h"
#include "platform/script/options.h"

namespace platform {
class Scene;
}

namespace platform::script {

struct SceneFactory {
    std::function<void(CommandRegistry&)> add_commands;  // before the script is checked
    std::function<void(Scene&)> build;                   // fills the fresh scene, before the first frame
};

// Exit status: 0 when the script ran to its end; 2 for a script that cannot be read, a bad line or a
// failed command, with "FILE:LINE: what is wrong" on err.
int run_headless(const RunOptions& options, const SceneFactory& factory, std::ostream& out, std::ostream& err);

}  // namespace platform::script
