/*
 * Registers the script command "world" as two callbacks: the first checks a line and returns an
 * error text, or an empty string for a good line, and the second carries the line out on the
 * runner's scene. The second reads args[0] without testing for an empty list, so it relies on the
 * first having accepted the line. What goes wrong while it runs is reported through runner.fail.
 */
#include "harness/world_commands.h"

#include <string>

#include "game/world/world_player.h"
#include "platform/scene.h"
#include "platform/script/command_registry.h"
#include "platform/script/excerpt.h"
#include "platform/script/runner.h"
#include "platform/world/world_link.h"

namespace harness {
namespace {

// The failure text of the sync branch spells out 60 s by hand, so the two must change together.
constexpr double kSettleSeconds = 60;
constexpr const char* kUsage = "world takes sync, or name NAME (usage: world sync | world name NAME)";

// The name as written after "name", spaces inside it kept.
std::string name_of(const platform::script::ScriptLine& line) {
    const std::string& rest = line.rest;  // "name ...", trimmed
    // The search starts at 4, the length of "name": "name  Ann B" gives "Ann B", and a bare "name"
    // gives an empty string.
    const auto start = rest.find_first_not_of(" \t", 4);
    return start == std::string::npos ? std::string() : rest.substr(start);
}

}  // namespace

void add_world_commands(platform::script::CommandRegistry& registry) {
    registry.add({"world",
                  [](const platform::script::ScriptLine& line) {
                      if (line.args.size() == 1 && line.args[0] == "sync") return std::string();
                      if (line.args.empty() || line.args[0] != "name") return std::string(kUsage);
                      if (!world::ValidName(name_of(line)))
                          return "world name: " + platform::script::excerpt(name_of(line)) +
                                 " is not a name (1 to 16 letters, digits, spaces, - or _)";
                      return std::string();
                  },
                  [](platform::script::Runner& runner, const platform::script::ScriptLine& line) {
                      platform::Scene& scene = runner.scene();
                      if (line.args[0] == "sync") {
                          if (!scene.system<platform::world::WorldLink>().settle(kSettleSeconds))
                              runner.fail("world sync: the server has not answered within 60 s");
                          return;
                      }
                      std::string why;
                      if (!world::SetName(scene.prefs(), name_of(line), why))
                          runner.fail("world name: " + why);
                  }});
}

}  // namespace harness
