#pragma once
// The server's log on standard error, a line at a time. Never given a player's key.

#include <string_view>

namespace server {

void LogLine(std::string_view text);

}  // namespace server
