// Entry point. Headless: blockfall --headless --script FILE [--seed N] [--prefs PATH] [--dt S] [--size WxH]
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/headless.h"
#include "platform/script/options.h"

namespace {

constexpr int kUsageError = 2;
constexpr const char* kUsage =
    "usage: blockfall --headless --script FILE [--seed N] [--prefs PATH] [--dt SECONDS] [--size WxH]\n";

// Where the game's scene builder and its own script commands plug in; until then the scene is empty.
platform::script::SceneFactory scene_factory() { return {}; }

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const auto options = platform::script::parse_options(args, error);
    if (!options) {
        std::cerr << "blockfall: " << error << '\n' << kUsage;
        return kUsageError;
    }
    if (!options->headless) {
        std::cerr << "blockfall: there is no window yet; run it headless\n" << kUsage;
        return kUsageError;
    }
    return platform::script::run_headless(*options, scene_factory(), std::cout, std::cerr);
}
