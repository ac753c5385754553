#pragma once
// The world boards' HTTP API (JSON): submissions verified before they are stored, the boards, and the
// stored replays; and the web site's own files beside it.

#include <filesystem>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace server {

class Store;

struct Settings {
    std::string origin;                         // the only origin a browser may call from elsewhere
    double submitsPerMinute = 30;               // per address; 0: no limit
    double readsPerSecond = 100;                // every other request, per address; 0: no limit
    std::optional<std::filesystem::path> site;  // the web build's files
};

// The routes, the limits and the error bodies; the store must outlive the server.
void Serve(httplib::Server& http, Store& store, const Settings& settings);

}  // namespace server
