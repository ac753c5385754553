// Entry point. Headless: blockfall --headless --script FILE [--seed N] [--prefs PATH] [--dt S] [--size WxH]
// Desktop: blockfall [--script FILE ...] [--font-dir DIR] [--exit-after-first-frame]: the game, or a
// script played in a window of --size points (540x960 by default).
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/scene_factory.h"
#if !defined(__EMSCRIPTEN__)
#include "platform/http/http_transport.h"
#endif
#include "platform/script/headless.h"
#include "platform/script/options.h"
#if BLOCKFALL_DESKTOP
#include "platform/sdl/desktop_options.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/script_window.h"
#endif

namespace {

// Turns the command line into one of three runs: a script without a window, a script played in a
// window, or the game itself. The arguments go through the desktop parser, where it is built in,
// then the general one, and then the server address is settled; a failure at any of these prints
// its reason with the usage text and ends with status 2. One scene factory is built around the
// server link and handed to the chosen run, whose result is the exit status.
constexpr int kUsageError = 2;
constexpr const char* kUsage =
    "usage: blockfall --headless --script FILE [--seed N] [--prefs PATH] [--dt SECONDS] [--size WxH]\n"
    "                 [--record FILE] [--date YYYY-MM-DD] [--challenge TEXT] [--server URL]\n"
    "       blockfall [--script FILE] [--seed N] [--prefs PATH] [--dt SECONDS] [--size WxH]\n"
    "                 [--record FILE] [--date YYYY-MM-DD] [--challenge TEXT] [--server URL] [--font-dir "
    "DIR]\n"
    "                 [--exit-after-first-frame]\n";

// The world boards' server: --server, else (for the game itself, not a script's run) BLOCKFALL_SERVER.
// Nothing with neither; a transport to it otherwise, or nothing and the reason for an address that is none.
std::optional<std::shared_ptr<platform::world::Transport>> world_link(
    const platform::script::RunOptions& options, std::string& error) {
    std::optional<std::string> address = options.server;
    const char* variable = std::getenv("BLOCKFALL_SERVER");
    // The variable is only a fallback: --server wins over it, and a headless or scripted run
    // ignores it, so such a run does not change with the environment. A variable set to empty text
    // counts as unset.
    if (!address && !options.headless && options.script.empty() && variable && *variable) address = variable;
    // This is a filled optional holding a null pointer: no server is wanted, which is no failure.
    // The empty optional is kept for errors, and main tests for that alone.
    if (!address) return nullptr;
#if defined(__EMSCRIPTEN__)
    error = "this build has no link to a server";
    return std::nullopt;
#else
    const auto root = platform::http::server_root(*address, error);
    if (!root) return std::nullopt;
    return std::make_shared<platform::http::HttpTransport>(*root);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
#if BLOCKFALL_DESKTOP
    platform::sdl::DesktopOptions desktop;
    if (!platform::sdl::take_desktop_options(args, desktop, error)) {
        std::cerr << "blockfall: " << error << '\n' << kUsage;
        return kUsageError;
    }
#endif
    auto options = platform::script::parse_options(args, error);
    if (!options) {
        std::cerr << "blockfall: " << error << '\n' << kUsage;
        return kUsageError;
    }
    const auto world = world_link(*options, error);
    if (!world) {
        std::cerr << "blockfall: --server or BLOCKFALL_SERVER: " << error << '\n' << kUsage;
        return kUsageError;
    }
    const platform::script::SceneFactory scene_factory = harness::game_scene_factory(*world);
    if (!options->headless) {
#if BLOCKFALL_DESKTOP
        // The parsed options carry a size and a seed whether or not they were typed, so the raw
        // arguments have to tell. A whole argument must match: "--size" counts, "--size=540x960"
        // does not.
        const auto given = [&](std::string_view option) {
            return std::ranges::find(args, option) != args.end();
        };
        // Done before the choice below, so a script and the game open at the same default size.
        if (!given("--size")) {
            options->runner.width = platform::sdl::GameSettings{}.width;
            options->runner.height = platform::sdl::GameSettings{}.height;
        }
        if (!options->script.empty())
            return platform::sdl::run_script_in_window(*options, desktop, scene_factory, std::cout,
                                                       std::cerr);
        // Values are matched by position, so their order must follow the struct's. The seed is
        // passed only when typed; otherwise an empty optional keeps "none given" distinct from the
        // parser's default.
        platform::sdl::GameSettings game{options->runner.width,
                                         options->runner.height,
                                         given("--seed") ? std::optional(options->seed) : std::nullopt,
                                         options->prefs,
                                         desktop,
                                         options->record,
                                         options->date,
                                         options->challenge};
        return platform::sdl::play_in_window(game, scene_factory, std::cerr);
#else
        std::cerr << "blockfall: this build has no window; run it headless\n" << kUsage;
        return kUsageError;
#endif
    }
    return platform::script::run_headless(*options, scene_factory, std::cout, std::cerr);
}
